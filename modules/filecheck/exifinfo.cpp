/*
 * Fills the ExifInfo record from the EXIF block of a JPEG held in memory. parseFrom checks the
 * JPEG start and end markers, finds an APP1 marker and passes the bytes after its length field to
 * parseFromExifSegment. That method checks the TIFF header, walks the main directory and then the
 * Exif and GPS subdirectories its pointer entries name. One apply method per directory copies a
 * value only when the entry's format is the one the field expects. Each directory is
 * bounds-checked before its walk, and values taken from an earlier directory stay in the record
 * when a later one is damaged.
 */
#include "exifinfo.h"

#include "exifbuffer.h"
#include "exifentry.h"

#include <cstring>

namespace {
// Main-directory tags, including the two pointers to the Exif and GPS subdirectories.
enum MainTag : quint16 {
    BitsPerSample = 0x0102,
    ImageDescription = 0x010E,
    Make = 0x010F,
    Model = 0x0110,
    Orientation = 0x0112,
    Software = 0x0131,
    DateTime = 0x0132,
    RightsNotice = 0x8298,
    ExifPointer = 0x8769,
    GpsPointer = 0x8825
};

enum ExifTag : quint16 {
    ExposureTime = 0x829A,
    FNumber = 0x829D,
    ExposureProgram = 0x8822,
    IsoSpeedRatings = 0x8827,
    DateTimeOriginal = 0x9003,
    DateTimeDigitized = 0x9004,
    ShutterSpeedValue = 0x9201,
    ExposureBiasValue = 0x9204,
    SubjectDistance = 0x9206,
    MeteringMode = 0x9207,
    Flash = 0x9209,
    FocalLength = 0x920A,
    SubSecTimeOriginal = 0x9291,
    PixelXDimension = 0xA002,
    PixelYDimension = 0xA003,
    FocalPlaneXResolution = 0xA20E,
    FocalPlaneYResolution = 0xA20F,
    FocalLengthIn35mmFilm = 0xA405,
    LensSpecification = 0xA432,
    LensMake = 0xA433,
    LensModel = 0xA434
};

enum GpsTag : quint16 {
    LatitudeRef = 1,
    Latitude = 2,
    LongitudeRef = 3,
    Longitude = 4,
    AltitudeRef = 5,
    Altitude = 6,
    Dop = 11
};

bool isText(const ExifEntry &entry) { return entry.format == ExifEntry::Ascii; }
// These helpers also require a value, so an entry with a zero count leaves the field as clear set
// it.
bool hasShort(const ExifEntry &entry) { return entry.format == ExifEntry::Short && !entry.shorts.empty(); }
bool hasRational(const ExifEntry &entry)
{
    return entry.format == ExifEntry::Rational && !entry.rationals.empty();
}
// GPS values accept signed as well as unsigned rationals; both are read through block.rational.
bool isAnyRational(const ExifEntry &entry)
{
    return entry.format == ExifEntry::Rational || entry.format == ExifEntry::SignedRational;
}
// The reference letter is the first byte of the entry's data field, in file order.
char firstDataByte(const ExifBuffer &block, quint64 entryPosition)
{
    // Offset 8 skips tag, format and count; directoryCount has already fitted the whole entry into
    // the block.
    return char(block.byte(entryPosition + 8));
}

// Count of a directory at position when its entries and the next-directory
// pointer fit into the block; -1 when they don't.
int directoryCount(const ExifBuffer &block, quint64 position)
{
    // Example: count 3 needs 2 + 36 + 4 = 42 bytes from position, for the count, three entries and
    // the next-directory pointer; the 6 in the test is the count plus that pointer.
    const quint16 count = block.u16(position);
    if (!block.contains(position, 6 + 12 * quint64(count)))
        return -1;
    return count;
}
} // namespace

ExifInfo::ExifInfo()
{
    clear();
}

// parseFrom calls this only once the JPEG markers pass, so a NotJpeg result leaves the previous
// values in place.
void ExifInfo::clear()
{
    byteOrder = 0;
    imageDescription.clear();
    make.clear();
    model.clear();
    orientation = 0;
    bitsPerSample = 0;
    software.clear();
    dateTime.clear();
    dateTimeOriginal.clear();
    dateTimeDigitized.clear();
    subSecTimeOriginal.clear();
    rightsNotice.clear();
    exposureTime = 0;
    fNumber = 0;
    exposureProgram = 0;
    isoSpeedRatings = 0;
    shutterSpeedValue = 0;
    exposureBiasValue = 0;
    subjectDistance = 0;
    focalLength = 0;
    focalLength35mm = 0;
    flashFired = 0;
    flashReturnedLight = 0;
    flashMode = 0;
    meteringMode = 0;
    imageWidth = 0;
    imageHeight = 0;
    gps = ExifGps();
    lens = ExifLens();
}

int ExifInfo::parseFrom(const unsigned char *buffer, unsigned length)
{
    // Four bytes is the least that holds the FF D8 start marker and an FF D9 end marker.
    if (!buffer || length < 4 || buffer[0] != 0xFF || buffer[1] != 0xD8)
        return NotJpeg;

    // Pictures may carry padding of zero or FF bytes after their end marker.
    unsigned end = length;
    // Example: a file ending FF D9 00 FF stops trimming at D9. The end > 2 bound keeps the start
    // marker out of the trim.
    while (end > 2 && (buffer[end - 1] == 0x00 || buffer[end - 1] == 0xFF))
        --end;
    if (end > 2 && !(buffer[end - 1] == 0xD9 && buffer[end - 2] == 0xFF))
        return NotJpeg;

    clear();

    // A plain byte scan: the first FF E1 wherever it lies.
    unsigned marker = 0;
    bool found = false;
    for (unsigned i = 0; i + 1 < end; ++i) {
        if (buffer[i] == 0xFF && buffer[i + 1] == 0xE1) {
            marker = i;
            found = true;
            break;
        }
    }
    if (!found || end - marker < 4)
        return NoExifBlock;

    // The big-endian length counts its own two bytes; 16 is that field plus the six-byte Exif
    // header and the eight-byte TIFF header. The segment must end within the trimmed picture.
    const unsigned segmentLength = unsigned(buffer[marker + 2]) << 8 | buffer[marker + 3];
    if (segmentLength < 16 || quint64(marker) + 2 + segmentLength > end)
        return DamagedBlock;

    // The walk is bounded by the end of the picture, not by the segment.
    return parseFromExifSegment(buffer + marker + 4, end - marker - 4);
}

int ExifInfo::parseFromExifSegment(const unsigned char *buffer, unsigned length)
{
    if (!buffer || length < 6 || std::memcmp(buffer, "Exif\0\0", 6) != 0)
        return NoExifBlock;
    // Fourteen bytes cover the Exif header and the TIFF header: byte order, the number 42 and the
    // main-directory offset.
    if (length < 14)
        return DamagedBlock;

    bool little = false;
    // II marks little-endian and MM big-endian; every later read goes through ExifBuffer with this
    // order.
    if (buffer[6] == 'I' && buffer[7] == 'I')
        little = true;
    else if (!(buffer[6] == 'M' && buffer[7] == 'M'))
        return BadByteOrder;
    byteOrder = little ? 1 : 0;

    const ExifBuffer block(buffer, length, little);
    if (block.u16(8) != 42)
        return DamagedBlock;

    // TIFF offsets count from the TIFF header, six bytes into the block; example: offset 8 puts
    // the main directory at 14. The two-byte check guards the count that directoryCount reads
    // before its own test.
    const quint64 mainPosition = quint64(block.u32(10)) + ExifEntry::tiffOffset;
    if (!block.contains(mainPosition, 2))
        return DamagedBlock;
    const int mainCount = directoryCount(block, mainPosition);
    if (mainCount < 0)
        return DamagedBlock;

    // Starting past the end of the block, a position that no pointer entry replaced fails the
    // bounds tests below, and that directory is skipped.
    quint64 exifPosition = length;
    quint64 gpsPosition = length;
    // The next-directory pointer is not followed: the thumbnail's
    // directory holds nothing the record wants.
    for (int i = 0; i < mainCount; ++i)
        applyMainEntry(ExifEntry::read(block, mainPosition + 2 + 12 * quint64(i)), exifPosition, gpsPosition);

    // A pointer that leaves no room for four bytes skips the directory; one whose entries overrun
    // the block ends with DamagedBlock after the main values are stored.
    if (block.contains(exifPosition, 4)) {
        const int count = directoryCount(block, exifPosition);
        if (count < 0)
            return DamagedBlock;
        for (int i = 0; i < count; ++i)
            applyExifEntry(ExifEntry::read(block, exifPosition + 2 + 12 * quint64(i)));
    }

    if (!block.contains(gpsPosition, 4))
        return Parsed;
    const int gpsCount = directoryCount(block, gpsPosition);
    if (gpsCount < 0)
        return DamagedBlock;
    // Only the header is decoded here: applyGpsEntry reads the reference byte and the rationals
    // itself, each with its own bounds check.
    for (int i = 0; i < gpsCount; ++i) {
        const quint64 position = gpsPosition + 2 + 12 * quint64(i);
        applyGpsEntry(block, ExifEntry::readHeader(block, position), position);
    }
    return Parsed;
}

void ExifInfo::applyMainEntry(const ExifEntry &entry, quint64 &exifPosition, quint64 &gpsPosition)
{
    // An entry whose values lie outside the block arrives with tag 0xFF, which no case matches.
    switch (entry.tag) {
    case BitsPerSample:
        if (hasShort(entry))
            bitsPerSample = entry.shorts.front();
        break;
    case ImageDescription:
        if (isText(entry))
            imageDescription = entry.bytes;
        break;
    case Make:
        if (isText(entry))
            make = entry.bytes;
        break;
    case Model:
        if (isText(entry))
            model = entry.bytes;
        break;
    case Orientation:
        if (hasShort(entry))
            orientation = entry.shorts.front();
        break;
    case Software:
        if (isText(entry))
            software = entry.bytes;
        break;
    case DateTime:
        if (isText(entry))
            dateTime = entry.bytes;
        break;
    case RightsNotice:
        if (isText(entry))
            rightsNotice = entry.bytes;
        break;
    case ExifPointer:
        // The data field is used as an offset whatever the entry's format; a repeated pointer
        // entry replaces the earlier one.
        exifPosition = quint64(entry.data) + ExifEntry::tiffOffset;
        break;
    case GpsPointer:
        gpsPosition = quint64(entry.data) + ExifEntry::tiffOffset;
        break;
    default:
        break;
    }
}

void ExifInfo::applyExifEntry(const ExifEntry &entry)
{
    switch (entry.tag) {
    case ExposureTime:
        if (hasRational(entry))
            exposureTime = entry.rationals.front();
        break;
    case FNumber:
        if (hasRational(entry))
            fNumber = entry.rationals.front();
        break;
    case ExposureProgram:
        if (hasShort(entry))
            exposureProgram = entry.shorts.front();
        break;
    case IsoSpeedRatings:
        if (hasShort(entry))
            isoSpeedRatings = entry.shorts.front();
        break;
    case DateTimeOriginal:
        if (isText(entry))
            dateTimeOriginal = entry.bytes;
        break;
    case DateTimeDigitized:
        if (isText(entry))
            dateTimeDigitized = entry.bytes;
        break;
    case ShutterSpeedValue:
        if (hasRational(entry))
            shutterSpeedValue = entry.rationals.front();
        break;
    case ExposureBiasValue:
        if (hasRational(entry))
            exposureBiasValue = entry.rationals.front();
        break;
    case SubjectDistance:
        if (hasRational(entry))
            subjectDistance = entry.rationals.front();
        break;
    case MeteringMode:
        if (hasShort(entry))
            meteringMode = entry.shorts.front();
        break;
    case Flash:
        if (hasShort(entry)) {
            // Bit 0 is fired, bits 1-2 returned light, bits 3-4 the mode; example: 0x19 (binary
            // 11001) gives fired 1, returned light 0, mode 3.
            const quint16 flash = entry.shorts.front();
            flashFired = char(flash & 1);
            flashReturnedLight = (flash >> 1) & 3;
            flashMode = (flash >> 3) & 3;
        }
        break;
    case FocalLength:
        if (hasRational(entry))
            focalLength = entry.rationals.front();
        break;
    case SubSecTimeOriginal:
        if (isText(entry))
            subSecTimeOriginal = entry.bytes;
        break;
    case PixelXDimension:
        // Width and height accept Short or Long, keeping the first value.
        if (hasShort(entry))
            imageWidth = entry.shorts.front();
        else if (entry.format == ExifEntry::Long && !entry.longs.empty())
            imageWidth = entry.longs.front();
        break;
    case PixelYDimension:
        if (hasShort(entry))
            imageHeight = entry.shorts.front();
        else if (entry.format == ExifEntry::Long && !entry.longs.empty())
            imageHeight = entry.longs.front();
        break;
    case FocalPlaneXResolution:
        if (hasRational(entry))
            lens.focalPlaneXResolution = entry.rationals.front();
        break;
    case FocalPlaneYResolution:
        if (hasRational(entry))
            lens.focalPlaneYResolution = entry.rationals.front();
        break;
    case FocalLengthIn35mmFilm:
        if (hasShort(entry))
            focalLength35mm = entry.shorts.front();
        break;
    case LensSpecification:
        if (entry.format == ExifEntry::Rational) {
            // The four rationals fill, in this order, minimum and maximum focal length and minimum
            // and maximum f-stop; with fewer values the rest keep what they held.
            double *const targets[] = {&lens.focalLengthMin, &lens.focalLengthMax, &lens.fStopMin,
                                       &lens.fStopMax};
            for (size_t i = 0; i < entry.rationals.size() && i < 4; ++i)
                *targets[i] = entry.rationals[i];
        }
        break;
    case LensMake:
        if (isText(entry))
            lens.make = entry.bytes;
        break;
    case LensModel:
        if (isText(entry))
            lens.model = entry.bytes;
        break;
    default:
        break;
    }
}

void ExifInfo::applyGpsEntry(const ExifBuffer &block, const ExifEntry &entry, quint64 position)
{
    // Read for every entry but used only by the Ref tags, whose value sits inside the data field.
    const char reference = firstDataByte(block, position);
    // For the value tags the data field is an offset from the TIFF header.
    const quint64 at = ExifEntry::tiffOffset + entry.data;
    switch (entry.tag) {
    case LatitudeRef:
    case LongitudeRef: {
        const bool isLatitude = entry.tag == LatitudeRef;
        ExifCoordinate &parts = isLatitude ? gps.latitudeParts : gps.longitudeParts;
        double &degrees = isLatitude ? gps.latitude : gps.longitude;
        parts.direction = reference == 0 ? '?' : reference;
        // Whichever of reference and value comes second applies the sign.
        if (parts.direction == (isLatitude ? 'S' : 'W'))
            degrees = -degrees;
        break;
    }
    case Latitude:
    case Longitude: {
        // Degrees, minutes and seconds must be exactly three rationals, 24 bytes at that offset.
        if (!isAnyRational(entry) || entry.length != 3 || !block.contains(at, 24))
            break;
        const bool isLatitude = entry.tag == Latitude;
        ExifCoordinate &parts = isLatitude ? gps.latitudeParts : gps.longitudeParts;
        double &degrees = isLatitude ? gps.latitude : gps.longitude;
        parts.degrees = block.rational(at);
        parts.minutes = block.rational(at + 8);
        parts.seconds = block.rational(at + 16);
        // Example: 48/1, 51/1 and 30/1 give 48 + 0.85 + 0.008333 = 48.858333, or -48.858333 when
        // the direction read earlier is S.
        degrees = parts.degrees + parts.minutes / 60 + parts.seconds / 3600;
        if (parts.direction == (isLatitude ? 'S' : 'W'))
            degrees = -degrees;
        break;
    }
    case AltitudeRef:
        // The code treats 1 as below sea level; as with the coordinates, whichever of reference
        // and altitude comes second applies the sign.
        gps.altitudeRef = reference;
        if (gps.altitudeRef == 1)
            gps.altitude = -gps.altitude;
        break;
    case Altitude:
        if (!isAnyRational(entry) || !block.contains(at, 8))
            break;
        gps.altitude = block.rational(at);
        if (gps.altitudeRef == 1)
            gps.altitude = -gps.altitude;
        break;
    case Dop:
        if (isAnyRational(entry) && block.contains(at, 8))
            gps.dop = block.rational(at);
        break;
    default:
        break;
    }
}
