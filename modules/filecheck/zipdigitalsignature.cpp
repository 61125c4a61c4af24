/*
 * Returns Unknown without reading anything, so the walk stops here.
 */
#include "zipdigitalsignature.h"

#include "filevalidity.h"

int ZipDigitalSignature::validate(ZipReadState *)
{
    return FileValidity::Unknown;
}
