#ifndef QIMAGEVALIDATOR_H
#define QIMAGEVALIDATOR_H

#include "validatorinterface.h"

#include <QSize>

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
    // holding the content decodes it only once. A JPEG larger than a valid
    // jpegSize is decoded at that size (the decoder's own scaling), with
    // the same verdict as a full decode. A picture whose data ends before
    // its format's end (PictureEnd) is Bad.
    static int judge(QIODevice *content, const QString &path, QImage *picture = nullptr,
                     const QSize &jpegSize = QSize());
};

#endif // QIMAGEVALIDATOR_H
