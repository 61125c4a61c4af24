#ifndef EXIFCOORDINATE_H
#define EXIFCOORDINATE_H

// One GPS coordinate as the EXIF block stores it.
struct ExifCoordinate
{
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    char direction = '?'; // N/S or E/W; '?' while the block gave no reference letter
};

#endif // EXIFCOORDINATE_H
