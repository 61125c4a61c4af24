/*
 * Reads X11 window properties by running xprop and parsing its text output, and activates windows
 * through xdotool; every call blocks until the child process ends.
 */
#include "windowmanagerhints.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace WindowManagerHints {
namespace {
// The value part of "NAME(TYPE) = a, b, c", split at the commas.
QStringList property(quintptr window, const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QLatin1String(name)});
    if (!xprop.waitForFinished(60000) || xprop.exitCode() != 0)
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    // A property that is not set prints no " = ", so it yields an empty list.
    // "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0" yields five strings.
    const int equals = line.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return {};
    QStringList values = line.mid(equals + 3).split(QLatin1Char(','));
    for (QString &value : values)
        value = value.trimmed();
    return values;
}
} // namespace

bool managed()
{
    // Both conditions must hold: the xcb platform alone does not mean a manager is running.
    return QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsSet("VYR_WINDOW_MANAGER");
}

QStringList allowedActions(quintptr window)
{
    return property(window, "_NET_WM_ALLOWED_ACTIONS");
}

QVector<quint32> motifHints(quintptr window)
{
    QVector<quint32> numbers;
    for (const QString &value : property(window, "_MOTIF_WM_HINTS")) {
        bool ok = false;
        // Base 0 accepts xprop's 0x-prefixed values. A single entry that fails to parse makes the
        // whole result empty rather than partial.
        const quint32 number = value.toUInt(&ok, 0);
        if (!ok)
            return {};
        numbers << number;
    }
    return numbers;
}

quintptr activeWindow()
{
    // "_NET_ACTIVE_WINDOW(WINDOW): window id # 0x200007"
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!xprop.waitForFinished(60000) || xprop.exitCode() != 0)
        return 0;
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("# (0x[0-9a-fA-F]+)"))
                                              .match(QString::fromLocal8Bit(xprop.readAllStandardOutput()));
    bool ok = false;
    const quintptr id = match.hasMatch() ? match.captured(1).toULongLong(&ok, 16) : 0;
    // No match and a bad number both give 0, the same value as no active window.
    return ok ? id : 0;
}

bool activate(quintptr window)
{
    // execute returns negative values when xdotool cannot start or crashes, so only 0 counts as
    // success.
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)}) == 0;
}

} // namespace WindowManagerHints
