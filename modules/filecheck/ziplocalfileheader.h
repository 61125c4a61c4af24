#ifndef ZIPLOCALFILEHEADER_H
#define ZIPLOCALFILEHEADER_H

#include "zipsection.h"

// Local file header and the entry's data: checks the data.
class ZipLocalFileHeader : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPLOCALFILEHEADER_H
