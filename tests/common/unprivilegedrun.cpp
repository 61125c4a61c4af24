/*
 * Runs one test of the current test binary again as uid and gid 65534 through setpriv. First it
 * copies the binary, and any sanitizer suppression file, into a temporary folder that user may
 * read and run from. That folder is also the child's home and working directory. rerun reports
 * success only for a normal exit with code 0 within ten minutes.
 */
#include "unprivilegedrun.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
const char nobody[] = "65534";
const QFileDevice::Permissions everyoneMayRun = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::ExeOther;
// Others need write access to the folder, since the child uses it as its home and working
// directory.
const QFileDevice::Permissions everyoneMayWrite = everyoneMayRun | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The sanitizers' suppression file may lie where that user cannot read it.
QString optionsWithCopiedSuppressions(const QString &options, const QString &folder)
{
    // The captured path runs up to the next ':' because LSAN_OPTIONS separates options with
    // colons. In "suppressions=/root/s.supp:verbosity=1" only "/root/s.supp" is replaced by the
    // copy.
    const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
    const QRegularExpressionMatch match = suppressions.match(options);
    if (!match.hasMatch())
        return options;
    const QString copy = folder + QStringLiteral("/lsan.supp");
    QFile::copy(match.captured(1), copy);
    QFile::setPermissions(copy, everyoneMayRun);
    QString changed = options;
    return changed.replace(match.capturedStart(1), match.capturedLength(1), copy);
}
} // namespace

bool UnprivilegedRun::isRoot()
{
    return geteuid() == 0;
}

bool UnprivilegedRun::rerun(const QString &testFunctionAndRow, QString *output)
{
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::setPermissions(folder.path(), everyoneMayWrite)) {
        *output = QStringLiteral("no folder for the program");
        return false;
    }
    const QString program = folder.filePath(QCoreApplication::applicationName());
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program)
        || !QFile::setPermissions(program, everyoneMayRun)) {
        *output = QStringLiteral("cannot copy the program");
        return false;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME and the working directory point at a folder the child may write to. XDG_RUNTIME_DIR is
    // dropped so the child does not use the parent's runtime folder.
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       optionsWithCopiedSuppressions(environment.value(QStringLiteral("LSAN_OPTIONS")),
                                                     folder.path()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --reuid and --regid set both the real and effective ids, and --clear-groups drops the
    // supplementary groups, so the child keeps none of root's rights. The test function and row
    // follow the program as its only argument.
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(QLatin1String(nobody)),
                   QStringLiteral("--regid=%1").arg(QLatin1String(nobody)), QStringLiteral("--clear-groups"),
                   QStringLiteral("--"), program, testFunctionAndRow});
    // If setpriv cannot start, waitForFinished returns false and the run counts as failed.
    const bool ended = process.waitForFinished(600000);
    *output = QString::fromLocal8Bit(process.readAll());
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
