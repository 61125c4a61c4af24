#ifndef DESCRIPTORIMAGE_H
#define DESCRIPTORIMAGE_H

#include "volumeopener.h"

#include <QString>

#include <tsk/libtsk.h>

// A volume read through an open descriptor, as The Sleuth Kit's external
// image: reads are pread()s on it. Owns the descriptor; both are closed with
// the object.
class DescriptorImage
{
public:
    explicit DescriptorImage(VolumeOpener::Descriptor descriptor);
    ~DescriptorImage();
    DescriptorImage(const DescriptorImage &) = delete;
    DescriptorImage &operator=(const DescriptorImage &) = delete;

    // Null when the volume could not be made an image; error() tells why.
    TSK_IMG_INFO *info() const { return image; }
    QString error() const { return reason; }
    // The descriptor the reads go through; -1 without an image.
    int fd() const;

    // Whether the drive still gives its first block, read past the page
    // cache, which answers for a drive that is gone; *error gets errno of a
    // failed read, or 0 when the read gave too little.
    bool firstBlockAnswers(int *error) const;

private:
    TSK_IMG_INFO *image = nullptr;
    QString reason;
};

#endif // DESCRIPTORIMAGE_H
