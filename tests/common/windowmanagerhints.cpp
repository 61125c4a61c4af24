#include "windowmanagerhints.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

namespace WindowManagerHints {
namespace {
// The value part of "NAME(TYPE) = a, b, c", split at the commas.
QStringList property(const QStringList &which, const char *name)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), which + QStringList{QLatin1String(name)});
    if (!xprop.waitForFinished(60000) || xprop.exitCode() != 0)
        return {};
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput()).trimmed();
    const int equals = line.indexOf(QLatin1String(" = "));
    if (equals < 0)
        return {};
    QStringList values = line.mid(equals + 3).split(QLatin1Char(','));
    for (QString &value : values)
        value = value.trimmed();
    return values;
}

QStringList property(quintptr window, const char *name)
{
    return property({QStringLiteral("-id"), QString::number(window)}, name);
}
} // namespace

bool managed()
{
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
        const quint32 number = value.toUInt(&ok, 0);
        if (!ok)
            return {};
        numbers << number;
    }
    return numbers;
}

quintptr activeWindow()
{
    // "window id # 0x200007"
    const QStringList value = property({QStringLiteral("-root")}, "_NET_ACTIVE_WINDOW");
    if (value.size() != 1)
        return 0;
    bool ok = false;
    const quintptr id = value.first().section(QLatin1Char(' '), -1).toULongLong(&ok, 0);
    return ok ? id : 0;
}

bool activate(quintptr window)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QString::number(window)}) == 0;
}

} // namespace WindowManagerHints
