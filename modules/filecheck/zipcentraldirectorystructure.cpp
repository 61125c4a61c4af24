/*
 * Reads one central directory file header and answers Unknown when it points to ZIP64 records,
 * through a ZIP64 extra block or any size, disk or offset field at its ZIP64 marker value;
 * otherwise it answers Good and the walk goes on.
 */
#include "zipcentraldirectorystructure.h"

#include "filevalidity.h"
#include "zipreadstate.h"

int ZipCentralDirectoryStructure::validate(ZipReadState *state)
{
    // Versions, flags, method, time, date and CRC-32.
    state->skip(16);
    const quint32 compressedSize = state->readNumber(4);
    const quint32 uncompressedSize = state->readNumber(4);
    const quint32 nameLength = state->readNumber(2);
    const quint32 extraLength = state->readNumber(2);
    const quint32 commentLength = state->readNumber(2);
    const quint32 diskStart = state->readNumber(2);
    state->skip(6); // internal and external attributes
    const quint32 localHeaderOffset = state->readNumber(4);
    // The name, extra field and comment follow the fixed part in that order, so skipping all three
    // leaves the stream at the next record's signature.
    state->skip(int(nameLength));
    const bool zip64Block = state->skipExtraField(extraLength);
    state->skip(int(commentLength));
    if (zip64Block || compressedSize == ZipReadState::zip64Mark32
        || uncompressedSize == ZipReadState::zip64Mark32 || diskStart == ZipReadState::zip64Mark16
        || localHeaderOffset == ZipReadState::zip64Mark32)
        return FileValidity::Unknown;
    return FileValidity::Good;
}
