#ifndef ZIPZIP64ENDOFCENTRALDIRECTORYLOCATOR_H
#define ZIPZIP64ENDOFCENTRALDIRECTORYLOCATOR_H

#include "zipsection.h"

// ZIP64 end of central directory locator: not followed.
class ZipZip64EndOfCentralDirectoryLocator : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPZIP64ENDOFCENTRALDIRECTORYLOCATOR_H
