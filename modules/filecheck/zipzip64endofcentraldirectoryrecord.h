#ifndef ZIPZIP64ENDOFCENTRALDIRECTORYRECORD_H
#define ZIPZIP64ENDOFCENTRALDIRECTORYRECORD_H

#include "zipsection.h"

// ZIP64 end of central directory record: ZIP64 archives are not followed.
class ZipZip64EndOfCentralDirectoryRecord : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPZIP64ENDOFCENTRALDIRECTORYRECORD_H
