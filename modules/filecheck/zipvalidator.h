#ifndef ZIPVALIDATOR_H
#define ZIPVALIDATOR_H

#include "validatorinterface.h"

#include <QHash>

class ZipSection;

// Judges ZIP-based documents by walking their records front to back once
// and checking the CRC-32 of every entry's data.
class ZipValidator : public ValidatorInterface
{
public:
    // The one process-wide instance.
    static ZipValidator *instance();

    // Record signature to its validator, filled before main runs.
    static const QHash<quint32, ZipSection *> &records();

    int validate(const QString &path) override;
};

#endif // ZIPVALIDATOR_H
