/*
 * Returns Unknown without reading anything, so the walk stops here.
 */
#include "zipzip64endofcentraldirectorylocator.h"

#include "filevalidity.h"

int ZipZip64EndOfCentralDirectoryLocator::validate(ZipReadState *)
{
    return FileValidity::Unknown;
}
