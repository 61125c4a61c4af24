#include "foundfiles.h"

#include "settingsstore.h"
#include "suffixaliases.h"

FileKind FoundFiles::kindOf(const QString &suffix)
{
    const QString upper = SuffixAliases::listed(suffix);
    if (videoExtensions.contains(upper))
        return VideoKind;
    if (photoExtensions.contains(upper))
        return PhotoKind;
    return OtherKind;
}

bool FoundFiles::shows(int category, FileKind kind)
{
    switch (category) {
    case PhotoCategory:
        return kind == PhotoKind;
    case VideoCategory:
        return kind == VideoKind;
    default:
        return true;
    }
}

QVector<FileKind> FoundFiles::kindsShown(int category)
{
    switch (category) {
    case PhotoCategory:
        return {PhotoKind};
    case VideoCategory:
        return {VideoKind};
    default:
        return {PhotoKind, VideoKind, OtherKind};
    }
}

FileKind FoundFiles::add(const FileModel &record)
{
    storedPathMap.insert(record.displayPath, record.storedPath);
    dateTextMap.insert(record.displayPath, record.dateText);
    thumbnailMap.insert(record.displayPath, record.thumbnail);
    const FileKind kind = kindOf(record.suffix);
    switch (kind) {
    case PhotoKind:
        photos.append(record);
        break;
    case VideoKind:
        videos.append(record);
        break;
    case OtherKind:
        others.append(record);
        break;
    }
    return kind;
}

void FoundFiles::clear()
{
    // clear() keeps the capacity: the next scan finds about as many files.
    photos.clear();
    videos.clear();
    others.clear();
    storedPathMap.clear();
    dateTextMap.clear();
    thumbnailMap.clear();
}

const QVector<FileModel> &FoundFiles::list(FileKind kind) const
{
    switch (kind) {
    case PhotoKind:
        return photos;
    case VideoKind:
        return videos;
    default:
        return others;
    }
}

int FoundFiles::count(int category) const
{
    switch (category) {
    case PhotoCategory:
        return photos.size();
    case VideoCategory:
        return videos.size();
    default:
        return photos.size() + videos.size() + others.size();
    }
}

QString FoundFiles::storedPathFor(const QString &displayPath) const
{
    return storedPathMap.value(displayPath);
}

QString FoundFiles::dateTextFor(const QString &displayPath) const
{
    return dateTextMap.value(displayPath);
}

CompactThumbnail FoundFiles::thumbnailFor(const QString &displayPath) const
{
    return thumbnailMap.value(displayPath);
}
