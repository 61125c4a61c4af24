#ifndef QIMAGEVALIDATOR_H
#define QIMAGEVALIDATOR_H

#include "validatorinterface.h"

class QImage;
class QIODevice;

// Judges a picture by decoding its stored copy in full.
class QImageValidator : public ValidatorInterface
{
public:
    // The one process-wide instance.
    static QImageValidator *instance();

    // Whether the image reader lists the suffix (any case) as readable.
    static bool supports(const QString &suffix);

    int validate(const QString &path) override;

    // The check itself, on the plain content of the stored copy at path
    // (position 0 its first byte): Good when the picture decodes and the
    // decoder reported no lost or corrupt data. What decoded goes to
    // *picture when asked for, damaged or not, so that a caller already
    // holding the content decodes it only once.
    static int judge(QIODevice *content, const QString &path, QImage *picture = nullptr);
};

#endif // QIMAGEVALIDATOR_H
