/*
 * Tells whether a Sleuth Kit entry is one of the file system's own structures, using only its type
 * and name. Only exFAT and the HFS family are checked; every other type answers false.
 */
#include "filesystemmetadata.h"

#include <cstring>

namespace {
// The names The Sleuth Kit gives them; only in the root folder.
const char *const exfatNames[] = {"$ALLOC_BITMAP", "$UPCASE_TABLE", "$VOLUME_GUID", "$TEX_FAT",
                                  "$ACCESS_CONTROL_TABLE", "$EMPTY_VOLUME_LABEL"};
const char *const hfsNames[] = {"$ExtentsFile", "$CatalogFile", "$BadBlockFile", "$AllocationFile",
                                "$StartupFile", "$AttributesFile", "$RepairCatalogFile", "$BogusExtentFile",
                                "$BitMapFile", "$BootFile"};

// The array size is a template parameter, so the range-for covers exactly the listed names.
template <size_t count>
bool named(const char *name, const char *const (&names)[count])
{
    // The comparison is exact and case-sensitive, so "$upcase_table" matches nothing.
    for (const char *known : names) {
        if (std::strcmp(name, known) == 0)
            return true;
    }
    return false;
}
} // namespace

bool FileSystemMetadata::isOwnFile(const TSK_FS_FILE *file, const char *path)
{
    // Null pointers, or any path other than the empty one the root folder's entries carry, mean
    // false.
    if (!file || !file->fs_info || !file->name || !file->name->name || !path || path[0] != '\0')
        return false;
    const TSK_FS_TYPE_ENUM type = file->fs_info->ftype;
    if (type == TSK_FS_TYPE_EXFAT)
        return named(file->name->name, exfatNames);
    if (TSK_FS_TYPE_ISHFS(type))
        return named(file->name->name, hfsNames);
    return false;
}
