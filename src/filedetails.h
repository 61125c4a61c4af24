#ifndef FILEDETAILS_H
#define FILEDETAILS_H

#include "itemroles.h"

#include <QByteArray>
#include <QString>

// The texts of the results page's details panel. Values from the drive stay
// data: the camera model is shown as plain text and the map link is made
// from the two numbers alone.
namespace FileDetails {

// From the item's type text: photo, video, else other.
FileKind kindOfType(const QString &typeText);
// From the path's upper-cased suffix; the photo list is asked first.
FileKind kindOfPath(const QString &path);

QString fileName(const QString &displayPath);
// A name, path, size or date set apart as left-to-right text, so that a
// right-to-left layout keeps its order ("_MG_0005.JPG", "/media/stick").
QString leftToRight(const QString &text);
// The text with a break chance between any two characters, for a wrapped
// label that must show a long name without blanks whole.
QString breakableAnywhere(const QString &text);
// Empty when either side is not known (zero).
QString dimensionText(int width, int height);
// The bytes up to the first zero, read as UTF-8.
QString cameraText(const QByteArray &model);
// "latitude, longitude"; empty at 0, 0, which is what a photo without a
// position in its EXIF block reads as.
QString locationText(double latitude, double longitude);
// A link to the position on the map; empty at 0, 0.
QString locationLink(double latitude, double longitude);

} // namespace FileDetails

#endif // FILEDETAILS_H
