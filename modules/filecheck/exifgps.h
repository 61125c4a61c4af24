#ifndef EXIFGPS_H
#define EXIFGPS_H

#include "exifcoordinate.h"

// The GPS position of a photo; degrees are signed (south and west negative).
struct ExifGps
{
    double latitude = 0;
    double longitude = 0;
    double altitude = 0; // metres, negative below sea level
    char altitudeRef = 0;
    double dop = 0;
    ExifCoordinate latitudeParts;
    ExifCoordinate longitudeParts;
};

#endif // EXIFGPS_H
