#ifndef UDISKSVOLUMEOPENER_H
#define UDISKSVOLUMEOPENER_H

#include "volumeopener.h"

// Opens the device node read-only; where the user may not, asks udisks2 on
// the system bus for a read-only descriptor, which the desktop grants after
// its own authorisation prompt. Nothing runs as root, nothing is retried.
class UdisksVolumeOpener : public VolumeOpener
{
public:
    // How long the prompt may wait for the user's answer.
    static const int answerTimeoutMs = 10 * 60 * 1000;

    Result open(const QString &devicePath) override;

    // The udisks2 request alone, for a node that could not be opened;
    // *why gets the reason when there is no descriptor.
    static Descriptor openThroughUdisks(const QString &devicePath, QString *why);
};

#endif // UDISKSVOLUMEOPENER_H
