#ifndef SCANERRORTALLY_H
#define SCANERRORTALLY_H

#include <QList>
#include <QString>
#include <QStringList>

// The files that a scan could not read from the drive or store in the
// working store, and the folders whose entries it could not read (every file
// below such a folder is missing). Only the first failure of each kind is
// told with its path and system text; the others are counted and told as one
// line at the end, so that a failing drive or a full store does not flood
// the screens.
class ScanErrorTally
{
public:
    // The text to report now: empty unless this is the first of its kind.
    QString readFailed(const QString &file, const QString &systemText);
    QString storeFailed(const QString &file, int errorNumber);
    // folder ends with "/".
    QString folderFailed(const QString &folder, const QString &systemText);
    // One line per kind, in the order the kinds first came up.
    QStringList summary() const;

    // Told when a walk that did not fail listed nothing at all.
    static const char nothingListedText[];

private:
    enum What { Read, Store, Folder };

    struct Kind
    {
        What what;
        QString reason; // of a store failure: "disk full" or the system's text
        int files;      // or folders
    };

    bool count(What what, const QString &reason);

    QList<Kind> kinds;
};

#endif // SCANERRORTALLY_H
