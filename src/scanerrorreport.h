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
    static QString readAccessHelp(const QString &devicePath);

    // What came of asking the desktop for access, in the user's words; empty
    // when it was not asked.
    QString accessRequestText() const;

private:
    bool denied() const;

    QString device;
    QStringList errors;
    int found = 0;
    mutable int deniedState = -1; // -1 not probed yet
};

#endif // SCANERRORREPORT_H
