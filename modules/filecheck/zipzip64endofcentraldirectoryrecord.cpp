/*
 * Returns Unknown without reading anything, so the walk stops here.
 */
#include "zipzip64endofcentraldirectoryrecord.h"

#include "filevalidity.h"

int ZipZip64EndOfCentralDirectoryRecord::validate(ZipReadState *)
{
    return FileValidity::Unknown;
}
