#ifndef FILESYSTEMMETADATA_H
#define FILESYSTEMMETADATA_H

#include <tsk/libtsk.h>

// The file systems' own structures that The Sleuth Kit lists among the files
// of the root folder and that no user wrote: exFAT's allocation bitmap,
// up-case table and other special entries, HFS+'s catalog, extents and
// other special files. (NTFS's and FAT's own are The Sleuth Kit's own tests;
// ext keeps its structures out of folders.)
class FileSystemMetadata
{
public:
    static bool isOwnFile(const TSK_FS_FILE *file, const char *path);
};

#endif // FILESYSTEMMETADATA_H
