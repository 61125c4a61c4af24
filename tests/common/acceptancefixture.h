#ifndef ACCEPTANCEFIXTURE_H
#define ACCEPTANCEFIXTURE_H

#include <QByteArray>
#include <QList>
#include <QString>

// A FAT32 image holding what users bring: photos with EXIF (kept and deleted),
// videos, documents and archives (intact and damaged), nested folders and a
// vault folder with a deleted file.
namespace AcceptanceFixture {

struct Entry
{
    QString folder;      // folder path on the drive, "" or "a/b/"
    QString name;        // name as a scan of all files reports it ("_MG_0002.JPG" once deleted)
    QString vaultName;   // name as a scan with vaults reports it (deleted vault names repaired)
    bool inVault = false;
    QByteArray sha256;   // of the content put on the image (hex)
    qint64 size = 0;
    bool deleted = false;
    int validity = 0;    // the found-file mark: 0 unknown, 1 good, 2 bad
};

// A JPEG of width by height with EXIF values written by exiftool: the make,
// the model "<make> One", a date and a position. Scratch files go to scratch;
// empty with *error set when exiftool fails.
QByteArray makeExifJpeg(const QString &scratch, int width, int height, const QString &make, QString *error);

// Builds the image at workDir/accept.img from a tree under workDir/tree.
// Returns false with *error set when a tool fails.
bool build(const QString &workDir, QString *imagePath, QList<Entry> *entries, QString *error);

} // namespace AcceptanceFixture

#endif // ACCEPTANCEFIXTURE_H
