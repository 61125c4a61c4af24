/*
 * Collects what went wrong in one scan and turns it into a status-bar line and an end-of-scan
 * summary. begin resets the report for one device; addError keeps each distinct message once, in
 * arrival order. accessProblem reads the first error carrying the opener's open-failed text and
 * maps its wording to a cause, and denied adds a probe of the device's read rights, cached for the
 * scan. statusText and summary choose their wording from both, so the advice follows the opener's
 * words and the device's permissions together.
 */
#include "scanerrorreport.h"

#include "scanerrortally.h"
#include "volumeopener.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace {
// One drive can fail on every file; the box shows the first few.
const int shownErrors = 5;
} // namespace

// Setting deniedState back to -1 makes the next denied() call probe the new device.
void ScanErrorReport::begin(const QString &devicePath)
{
    device = devicePath;
    errors.clear();
    found = 0;
    deniedState = -1;
}

// A drive that fails the same way on every file adds one line only.
void ScanErrorReport::addError(const QString &message)
{
    if (!errors.contains(message))
        errors << message;
}

// Only a refused read counts: a missing device (ENOENT) or any other failure of access() gives
// false, and an empty path gives false without a call.
bool ScanErrorReport::readDenied(const QString &devicePath)
{
    if (devicePath.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(devicePath);
    return ::access(path.constData(), R_OK) != 0 && errno == EACCES;
}

// Only a scan that could not open the drive is a question of rights: one
// opened through the desktop may still fail on a bad sector.
bool ScanErrorReport::denied() const
{
    // The answer is kept until the next begin; errors added after the first call do not change it.
    if (deniedState < 0) {
        const bool openFailed = !errors.filter(QLatin1String(VolumeOpener::openFailedText)).isEmpty();
        deniedState = openFailed && readDenied(device) ? 1 : 0;
    }
    return deniedState == 1;
}

QString ScanErrorReport::readAccessHelp(const QString &devicePath)
{
    return tr("To read USB drives such as %1 without being asked, an administrator can install the udev rule "
              "that comes with this program (see \"Read access to USB drives\" in the README), after which you "
              "unplug the drive and plug it in again; or add your user to the \"disk\" group, after which you log "
              "in again.")
        .arg(devicePath);
}

// Only the first error with the open-failed text decides. Its ending is tried against four texts,
// then its content against three, in this order, so an error holding both the busy and
// wrong-device texts is Busy; one matching none is Unasked.
ScanErrorReport::AccessProblem ScanErrorReport::accessProblem() const
{
    for (const QString &error : errors) {
        if (!error.contains(QLatin1String(VolumeOpener::openFailedText)))
            continue;
        if (error.endsWith(QLatin1String(VolumeOpener::refusedText)))
            return AccessProblem::Refused;
        if (error.endsWith(QLatin1String(VolumeOpener::dismissedText)))
            return AccessProblem::Dismissed;
        if (error.endsWith(QLatin1String(VolumeOpener::noPromptText)))
            return AccessProblem::NoPrompt;
        if (error.endsWith(QLatin1String(VolumeOpener::noServiceText)))
            return AccessProblem::NoService;
        if (error.contains(QLatin1String(VolumeOpener::busyText)))
            return AccessProblem::Busy;
        if (error.contains(QLatin1String(VolumeOpener::wrongDeviceText)))
            return AccessProblem::WrongDevice;
        if (error.contains(QLatin1String(VolumeOpener::serviceFailedText)))
            return AccessProblem::ServiceFailed;
        return AccessProblem::Unasked;
    }
    return AccessProblem::None;
}

QString ScanErrorReport::accessRequestText() const
{
    // Each cause gets its advice; None gives an empty string.
    switch (accessProblem()) {
    case AccessProblem::Refused:
        // Debian's policy asks for an administrator's password (auth_admin_keep).
        return tr("The system refused access to the drive: its policy does not let you open it, or the password "
                  "given was not accepted. Asking again helps only if you can give an administrator's password; "
                  "otherwise ask an administrator for the access described below.");
    case AccessProblem::Dismissed:
        return tr("The password prompt for the drive was closed without an answer, so the drive was not opened. "
                  "Start the scan again and enter an administrator's password when the desktop asks for it.");
    case AccessProblem::NoPrompt:
        return tr("The desktop was asked for access to the drive, but no password prompt could be shown: no "
                  "authentication agent is running. Start the program in a desktop session, whose agent shows "
                  "the prompt, or install the udev rule described below.");
    case AccessProblem::NoService:
        return tr("The desktop could not be asked for access to the drive: there is no udisks2 service.");
    case AccessProblem::Busy:
        return tr("The drive is in use, so the desktop's disk service (udisks2) could not open it. Unmount "
                  "the drive (in the file manager, the eject or unmount button beside it, or \"udisksctl "
                  "unmount -b %1\"), leave it plugged in and start the scan again.")
            .arg(device);
    case AccessProblem::WrongDevice:
        return tr("The desktop's disk service (udisks2) handed over something other than the drive, so "
                  "nothing was read.");
    case AccessProblem::ServiceFailed:
        return tr("The desktop was asked for access to the drive, but its disk service (udisks2) could "
                  "not open it.");
    case AccessProblem::Unasked:
        return tr("You may not read the drive %1.").arg(device);
    case AccessProblem::None:
        break;
    }
    return QString();
}

// Without denied the message is shown as it came. Denied needs an open-failed error, so the cause
// is never None here; NoService, WrongDevice, ServiceFailed and Unasked share the last line.
QString ScanErrorReport::statusText(const QString &message) const
{
    if (!denied())
        return tr("Scan error: %1").arg(message);
    switch (accessProblem()) {
    case AccessProblem::Refused:
        return tr("Scan error: access to the drive %1 was refused").arg(device);
    case AccessProblem::Dismissed:
        return tr("Scan error: the password prompt for the drive %1 was dismissed").arg(device);
    case AccessProblem::NoPrompt:
        return tr("Scan error: no password prompt could be shown for the drive %1").arg(device);
    case AccessProblem::Busy:
        return tr("Scan error: the drive %1 is in use").arg(device);
    default:
        return tr("Scan error: you may not read the drive %1").arg(device);
    }
}

// No errors, no summary. The opening depends on whether any file was found; an error equal to the
// nothing-listed text replaces it. Access advice follows only when denied, then the errors
// themselves.
QString ScanErrorReport::summary() const
{
    if (errors.isEmpty())
        return QString();
    QString text = found == 0 ? tr("The scan found no files because of errors.")
                              : tr("The scan ended with errors; some files may be missing.");
    if (errors.contains(QLatin1String(ScanErrorTally::nothingListedText)))
        text = tr("The file system on the drive looks damaged: nothing on it could be listed, so the scan "
                  "found no files.");
    if (denied()) {
        const QString asked = accessRequestText();
        if (!asked.isEmpty())
            text += QLatin1String("\n\n") + asked;
        // A busy drive is no question of rights.
        if (accessProblem() != AccessProblem::Busy)
            text += QLatin1String("\n\n") + readAccessHelp(device);
    }
    text += QLatin1String("\n");
    // At most shownErrors lines: eight distinct errors give five lines and "(3 more)".
    for (int i = 0; i < errors.size() && i < shownErrors; ++i)
        text += QLatin1String("\n") + errors.at(i);
    if (errors.size() > shownErrors)
        text += QLatin1String("\n") + tr("(%n more)", nullptr, int(errors.size() - shownErrors));
    return text;
}
