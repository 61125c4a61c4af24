/*
 * Returns Unknown without reading anything, so the walk stops here.
 */
#include "ziparchivedecryptionheader.h"

#include "filevalidity.h"

int ZipArchiveDecryptionHeader::validate(ZipReadState *)
{
    return FileValidity::Unknown;
}
