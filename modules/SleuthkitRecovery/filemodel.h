#ifndef FILEMODEL_H
#define FILEMODEL_H

#include "compactthumbnail.h"
#include "exifinfo.h"

#include <QMetaType>
#include <QPixmap>
#include <QString>

// One found file as the screens see it. A plain value: copied freely,
// passed by value through signals on the GUI thread.
class FileModel
{
public:
    enum Validity { Unknown = 0, Good = 1, Bad = 2 };

    FileModel(bool checked = false, const QString &displayPath = QString(), const QString &suffix = QString());
    FileModel(const FileModel &other);
    FileModel(FileModel &&other) noexcept;
    FileModel &operator=(const FileModel &other);
    FileModel &operator=(FileModel &&other) noexcept;
    ~FileModel();

    QString storedPath;   // the encrypted copy in the working store
    bool checked;
    QString displayPath;  // unique among all files of this run; names no file on disk
    QString suffix;       // after the last dot of the display name, case as found
    QString spare;
    CompactThumbnail thumbnail; // at most 145 by 82, null when there is none
    QString dateText;     // "dd/MM/yyyy hh:mm:ss", local time
    QString sizeText;
    qint32 validity;      // Validity
    bool exifRead;        // exif holds parsed values
    ExifInfo exif;
};

Q_DECLARE_METATYPE(FileModel)

#endif // FILEMODEL_H
