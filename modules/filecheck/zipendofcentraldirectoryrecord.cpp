/*
 * Reads the fixed fields of the end of central directory record and skips its comment. It answers
 * Unknown if any disk number, entry count, size or offset holds its ZIP64 marker value, and Good
 * otherwise.
 */
#include "zipendofcentraldirectoryrecord.h"

#include "filevalidity.h"
#include "zipreadstate.h"

int ZipEndOfCentralDirectoryRecord::validate(ZipReadState *state)
{
    const quint32 diskNumber = state->readNumber(2);
    const quint32 directoryDisk = state->readNumber(2);
    const quint32 entriesOnDisk = state->readNumber(2);
    const quint32 entries = state->readNumber(2);
    const quint32 directorySize = state->readNumber(4);
    const quint32 directoryOffset = state->readNumber(4);
    const quint32 commentLength = state->readNumber(2);
    // Skipping the whole comment lets ZipValidator find the stream at its end right after this
    // record.
    state->skip(int(commentLength));
    // Any field at its limit means the real value is in the ZIP64 records.
    for (const quint32 field : {diskNumber, directoryDisk, entriesOnDisk, entries})
        if (field == ZipReadState::zip64Mark16)
            return FileValidity::Unknown;
    if (directorySize == ZipReadState::zip64Mark32 || directoryOffset == ZipReadState::zip64Mark32)
        return FileValidity::Unknown;
    return FileValidity::Good;
}
