#ifndef ITEMROLES_H
#define ITEMROLES_H

#include <QString>
#include <Qt>

// The vocabulary the results screens share: categories, kinds, views, the
// type texts and the item data roles every file item carries.

// The results page's current category; the buttons "All", "Photos", "Videos".
enum ResultCategory { AllCategory = 0, PhotoCategory = 1, VideoCategory = 2 };

// A found file's kind, from its upper-cased suffix and the stored lists.
enum FileKind { PhotoKind = 0, VideoKind = 1, OtherKind = 2 };

// The shown page of the view stack.
enum ResultView { TilesView = 0, RowsView = 1, TreeView = 2 };

enum ItemRole {
    FilePathRole = Qt::UserRole + 100,
    ThumbnailRole = Qt::UserRole + 101,
    FileTypeRole = Qt::UserRole + 102,
    SizeRole = Qt::UserRole + 103,
    DateRole = Qt::UserRole + 104,
    CameraRole = Qt::UserRole + 105,
    ExifDateRole = Qt::UserRole + 106,
    DimensionsRole = Qt::UserRole + 107,
    LocationRole = Qt::UserRole + 108,
    // Qt::UserRole + 109 is never used.
    ValidityRole = Qt::UserRole + 110
};

// "Photo", "Video", "Other": made through QObject::tr before main runs, so
// before any catalogue is installed; they stay English under every language.
extern const QString photoTypeText;
extern const QString videoTypeText;
extern const QString otherTypeText;

// What assistive technology reads for a found file, as a sighted user sees
// it: its name, size and date, and its validity where the view shows one
// (a negative validity leaves it out). Never the stored copy's full path.
QString accessibleFileText(const QString &path, const QString &size, const QString &date, int validity = -1);
// "Not checked", "Intact", "Damaged", in the program's language.
QString validityText(int validity);

#endif // ITEMROLES_H
