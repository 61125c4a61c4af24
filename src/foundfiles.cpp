/*
 * Files each found record into one of three per-kind vectors by its suffix, keeps display-path
 * maps for the stored path, date text and thumbnail, and emits added with the stored copy.
 * markRefill snapshots each kind's size, and add logs every later arrival's kind. order rebuilds a
 * category's sequence from these: each shown kind up to its snapshot, then the later files by
 * replaying that log.
 */
#include "foundfiles.h"

#include "settingsstore.h"
#include "suffixaliases.h"

FoundFiles::FoundFiles(QObject *parent)
    : QObject(parent)
{
}

FileKind FoundFiles::kindOf(const QString &suffix)
{
    // The suffix goes through SuffixAliases::listed before the lookup; a suffix found in both
    // lists counts as a video.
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
    // The maps are keyed by display path, so a repeated path overwrites the earlier values, while
    // the record is still appended again to its kind's list.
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
    kindsSinceRefill.append(quint8(kind));
    // list(kind).last() is the copy just appended, not the caller's record.
    emit added(list(kind).last(), kind);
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
    // Zeroes refillCounts and empties the log, so that order starts from the new, empty lists.
    markRefill();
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

QVector<QString> FoundFiles::paths(int category) const
{
    QVector<QString> result;
    result.reserve(count(category));
    for (FileKind kind : kindsShown(category)) {
        for (const FileModel &record : list(kind))
            result.append(record.displayPath);
    }
    return result;
}

void FoundFiles::markRefill()
{
    for (FileKind kind : {PhotoKind, VideoKind, OtherKind})
        refillCounts[kind] = list(kind).size();
    kindsSinceRefill.clear();
}

QVector<FoundFiles::Entry> FoundFiles::order(int category) const
{
    QVector<Entry> entries;
    entries.reserve(count(category));
    int next[3] = {0, 0, 0};
    auto take = [&](FileKind kind, int end) {
        const QVector<FileModel> &files = list(kind);
        // next[kind] counts the files of that kind already taken; end is clamped to the list's
        // size.
        for (end = qMin(end, files.size()); next[kind] < end; ++next[kind])
            entries.append({&files.at(next[kind]), kind});
    };
    for (FileKind kind : kindsShown(category))
        take(kind, refillCounts[kind]);
    // Each logged kind takes one more file of its kind: with photos snapshot at 2 and the log
    // photo, video, photo, the photos at indexes 2 and 3 follow the snapshot part, with the next
    // video between them.
    for (quint8 kind : kindsSinceRefill) {
        if (shows(category, FileKind(kind)))
            take(FileKind(kind), next[kind] + 1);
    }
    return entries;
}
