#include "zipcentraldirectorystructure.h"

#include "filevalidity.h"
#include "zipreadstate.h"

int ZipCentralDirectoryStructure::validate(ZipReadState *state)
{
    // Versions, flags, method, time, date, CRC-32 and both sizes.
    state->skip(24);
    const quint32 nameLength = state->readNumber(2);
    const quint32 extraLength = state->readNumber(2);
    const quint32 commentLength = state->readNumber(2);
    // Disk number, internal and external attributes, local header offset.
    state->skip(int(nameLength + extraLength + commentLength + 12));
    return FileValidity::Good;
}
