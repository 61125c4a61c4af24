#ifndef TURNEDTHUMBNAIL_H
#define TURNEDTHUMBNAIL_H

#include <QPixmap>
#include <QSize>

// The thumbnail of a photo that is to be turned 90 degrees clockwise:
// exactly picture.transformed(rotate 90, fast).scaled(box, keep aspect
// ratio, fast), without making the turned full-size picture first.
class TurnedThumbnail
{
public:
    static QPixmap make(const QPixmap &picture, const QSize &box);
    // The same by the plain route.
    static QPixmap plain(const QPixmap &picture, const QSize &box);
};

#endif // TURNEDTHUMBNAIL_H
