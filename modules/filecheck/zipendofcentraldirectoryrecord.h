#ifndef ZIPENDOFCENTRALDIRECTORYRECORD_H
#define ZIPENDOFCENTRALDIRECTORYRECORD_H

#include "zipsection.h"

// End of central directory record: skipped with its comment.
class ZipEndOfCentralDirectoryRecord : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPENDOFCENTRALDIRECTORYRECORD_H
