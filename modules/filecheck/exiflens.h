/*
 * Filled from the Exif subdirectory; fields stay zero or empty when their tags are absent or hold
 * another format.
 */
#ifndef EXIFLENS_H
#define EXIFLENS_H

#include <QByteArray>

// Lens data of a photo.
struct ExifLens
{
    double fStopMin = 0;
    double fStopMax = 0;
    double focalLengthMin = 0;
    double focalLengthMax = 0;
    double focalPlaneXResolution = 0;
    double focalPlaneYResolution = 0;
    QByteArray make;
    QByteArray model;
};

#endif // EXIFLENS_H
