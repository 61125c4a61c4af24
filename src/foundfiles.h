#ifndef FOUNDFILES_H
#define FOUNDFILES_H

#include "filemodel.h"
#include "itemroles.h"

#include <QMap>
#include <QString>
#include <QVector>

// Every found file of the results page, filed by kind in the order of
// arrival, with the display-path maps the details panel and the export read.
class FoundFiles
{
public:
    // From the upper-cased suffix; the video list is asked first.
    static FileKind kindOf(const QString &suffix);
    // Whether a result category lists files of the kind.
    static bool shows(int category, FileKind kind);

    // Files the record and returns its kind; a known display path gets the
    // new stored path and date.
    FileKind add(const FileModel &record);
    void clear();

    const QVector<FileModel> &list(FileKind kind) const;
    // Files a category lists: photos, videos, or all three kinds.
    int count(int category) const;
    // The kinds a category lists, in the order a refill shows them.
    static QVector<FileKind> kindsShown(int category);

    QString storedPathFor(const QString &displayPath) const;
    QString dateTextFor(const QString &displayPath) const;
    CompactThumbnail thumbnailFor(const QString &displayPath) const;
    const QMap<QString, QString> &storedPaths() const { return storedPathMap; }

private:
    QVector<FileModel> photos;
    QVector<FileModel> videos;
    QVector<FileModel> others;
    QMap<QString, QString> storedPathMap;
    QMap<QString, QString> dateTextMap;
    QMap<QString, CompactThumbnail> thumbnailMap;
};

#endif // FOUNDFILES_H
