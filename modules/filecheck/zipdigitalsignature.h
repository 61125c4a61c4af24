#ifndef ZIPDIGITALSIGNATURE_H
#define ZIPDIGITALSIGNATURE_H

#include "zipsection.h"

// Digital signature record: not followed.
class ZipDigitalSignature : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPDIGITALSIGNATURE_H
