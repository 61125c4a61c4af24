#ifndef ZIPCENTRALDIRECTORYSTRUCTURE_H
#define ZIPCENTRALDIRECTORYSTRUCTURE_H

#include "zipsection.h"

// Central directory file header: nothing to check, skipped.
class ZipCentralDirectoryStructure : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPCENTRALDIRECTORYSTRUCTURE_H
