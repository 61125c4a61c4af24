#include "ziplocalfileheader.h"

#include "filevalidity.h"
#include "zipreadstate.h"

namespace {
// Bits 1 and 2 only choose the deflate level; every other flag (encryption,
// data descriptor, UTF-8 names, ...) is a feature the walk does not follow.
const quint32 deflateOptionBits = 0x0006;
const quint32 methodStored = 0;
const quint32 methodDeflated = 8;
} // namespace

int ZipLocalFileHeader::validate(ZipReadState *state)
{
    state->skip(2); // version needed
    const quint32 flags = state->readNumber(2);
    const quint32 method = state->readNumber(2);
    state->skip(4); // time and date
    const quint32 crc = state->readNumber(4);
    const quint32 compressedSize = state->readNumber(4);
    const quint32 uncompressedSize = state->readNumber(4);
    const quint32 nameLength = state->readNumber(2);
    const quint32 extraLength = state->readNumber(2);
    state->skip(int(nameLength));
    const bool zip64Block = state->skipExtraField(extraLength);

    if (flags & ~deflateOptionBits)
        return FileValidity::Unknown;
    // The real sizes are in the ZIP64 block; taken literally, 0xFFFFFFFF
    // would have the check read 4 GiB that aren't there.
    if (zip64Block || compressedSize == ZipReadState::zip64Mark32
        || uncompressedSize == ZipReadState::zip64Mark32)
        return FileValidity::Unknown;
    if (method == methodStored)
        return state->checkData(crc, uncompressedSize, 0);
    if (method == methodDeflated)
        return state->checkData(crc, compressedSize, uncompressedSize);
    return FileValidity::Unknown;
}
