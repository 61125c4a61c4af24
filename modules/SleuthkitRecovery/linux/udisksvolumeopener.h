#ifndef UDISKSVOLUMEOPENER_H
#define UDISKSVOLUMEOPENER_H

#include "volumeopener.h"

// Opens the device node read-only; where the user may not, asks udisks2 on
// the system bus for a read-only descriptor, which the desktop grants after
// its own authorisation prompt. Nothing runs as root, nothing is retried.
// The request waits as long as udisks2 does, and is dropped as soon as the
// scan on the calling thread is stopped.
class UdisksVolumeOpener : public VolumeOpener
{
public:
    Result open(const QString &devicePath) override;

    // The udisks2 request alone, for a node that could not be opened;
    // *why gets the reason when there is no descriptor.
    static Descriptor openThroughUdisks(const QString &devicePath, QString *why);

    // Why fd is not of the node at devicePath (for a device node: a block
    // device of the same number; for an image file: that file); empty when
    // it is.
    static QString descriptorMismatch(int fd, const QString &devicePath);
};

#endif // UDISKSVOLUMEOPENER_H
