#ifndef ZIPARCHIVEDECRYPTIONHEADER_H
#define ZIPARCHIVEDECRYPTIONHEADER_H

#include "zipsection.h"

// Archive decryption header: central directory encryption is not followed.
class ZipArchiveDecryptionHeader : public ZipSection
{
public:
    int validate(ZipReadState *state) override;
};

#endif // ZIPARCHIVEDECRYPTIONHEADER_H
