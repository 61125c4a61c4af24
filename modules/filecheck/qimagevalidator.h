#ifndef QIMAGEVALIDATOR_H
#define QIMAGEVALIDATOR_H

#include "validatorinterface.h"

// Judges a picture by decoding its stored copy in full.
class QImageValidator : public ValidatorInterface
{
public:
    // The one process-wide instance.
    static QImageValidator *instance();

    // Whether the image reader lists the suffix (any case) as readable.
    static bool supports(const QString &suffix);

    int validate(const QString &path) override;
};

#endif // QIMAGEVALIDATOR_H
