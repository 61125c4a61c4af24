#ifndef SCANERRORREPORT_H
#define SCANERRORREPORT_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What one scan went through: the errors the engine reported, how many files
// it found, and whether this user may read the drive at all. A scan that ends
// with errors must not look like one that simply found nothing.
class ScanErrorReport
{
    Q_DECLARE_TR_FUNCTIONS(ScanErrorReport)

public:
    // A new scan of the drive behind devicePath; forgets the last one.
    void begin(const QString &devicePath);
    void addError(const QString &message);
    void addFound() { ++found; }

    bool hasErrors() const { return !errors.isEmpty(); }
    int foundCount() const { return found; }
    QString devicePath() const { return device; }

    // The line for the status bar, for one error of the current scan.
    QString statusText(const QString &message) const;
    // The warning shown when the scan ended; empty when there is nothing to say.
    QString summary() const;

    // Whether the device exists but this user may not read it; probed once
    // per scan, at its first error.
    static bool readDenied(const QString &devicePath);
    // The ways to read drives without asking the desktop, for an administrator.
    static QString readAccessHelp(const QString &devicePath);

    // What stopped the open, from the opener's words: each cause has its own
    // advice, as asking again helps after a dismissed prompt only.
    enum class AccessProblem {
        None,          // the drive was opened, or no open failed
        Unasked,       // the desktop was not asked
        Refused,       // the policy said no, or the password was wrong
        Dismissed,     // the user closed the prompt
        NoPrompt,      // no authentication agent: nothing could ask
        NoService,     // no udisks2
        Busy,          // in use: not a question of rights
        WrongDevice,   // udisks2 handed over something else
        ServiceFailed, // udisks2 failed otherwise
    };
    AccessProblem accessProblem() const;

    // What came of asking the desktop for access, in the user's words, with
    // what can help; empty when no open failed.
    QString accessRequestText() const;

private:
    bool denied() const;

    QString device;
    QStringList errors;
    int found = 0;
    mutable int deniedState = -1; // -1 not probed yet
};

#endif // SCANERRORREPORT_H
