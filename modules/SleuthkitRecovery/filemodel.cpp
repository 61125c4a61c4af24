/*
 * Gives a found-file record copy and move operations in which a moved-from record's strings are
 * always left empty, whichever of the two moves produced it. Copies are the compiler's memberwise
 * ones. Moves hand the strings over through takeText, move the thumbnail and exif values, and copy
 * the flags and validity.
 */
#include "filemodel.h"

#include <utility>

namespace {
// A moved-from record must read as empty, also after a move assignment
// (QString's own move assignment swaps).
QString takeText(QString &text)
{
    return std::exchange(text, QString());
}
} // namespace

FileModel::FileModel(bool isChecked, const QString &path, const QString &fileSuffix)
    : checked(isChecked)
    , displayPath(path)
    , suffix(fileSuffix)
    , validity(Unknown)
    , exifRead(false)
{
}

FileModel::FileModel(const FileModel &other) = default;

// Because checked, validity and exifRead are copied rather than reset, the source keeps those
// values alongside its emptied strings.
FileModel::FileModel(FileModel &&other) noexcept
    : storedPath(takeText(other.storedPath))
    , checked(other.checked)
    , displayPath(takeText(other.displayPath))
    , suffix(takeText(other.suffix))
    , spare(takeText(other.spare))
    , thumbnail(std::move(other.thumbnail))
    , dateText(takeText(other.dateText))
    , sizeText(takeText(other.sizeText))
    , validity(other.validity)
    , exifRead(other.exifRead)
    , exif(std::move(other.exif))
{
}

FileModel &FileModel::operator=(const FileModel &other) = default;

FileModel &FileModel::operator=(FileModel &&other) noexcept
{
    // A self-move returns at once, so the thumbnail and exif members are never moved onto
    // themselves.
    if (this == &other)
        return *this;
    storedPath = takeText(other.storedPath);
    checked = other.checked;
    displayPath = takeText(other.displayPath);
    suffix = takeText(other.suffix);
    spare = takeText(other.spare);
    thumbnail = std::move(other.thumbnail);
    dateText = takeText(other.dateText);
    sizeText = takeText(other.sizeText);
    validity = other.validity;
    exifRead = other.exifRead;
    exif = std::move(other.exif);
    return *this;
}

FileModel::~FileModel() = default;
