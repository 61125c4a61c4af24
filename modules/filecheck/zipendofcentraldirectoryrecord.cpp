#include "zipendofcentraldirectoryrecord.h"

#include "filevalidity.h"
#include "zipreadstate.h"

int ZipEndOfCentralDirectoryRecord::validate(ZipReadState *state)
{
    // Disk numbers, entry counts, directory size and offset.
    state->skip(16);
    const quint32 commentLength = state->readNumber(2);
    state->skip(int(commentLength));
    return FileValidity::Good;
}
