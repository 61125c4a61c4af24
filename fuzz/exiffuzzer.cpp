// Feeds arbitrary bytes to the EXIF reader, as a whole picture and as an
// APP1 payload. libFuzzer hands over a buffer of exactly the input's size,
// so any read past its end is caught by AddressSanitizer.
#include "exifinfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const unsigned length = unsigned(size);
    ExifInfo info;
    info.parseFrom(data, length);
    ExifInfo segment;
    segment.parseFromExifSegment(data, length);
    return 0;
}
