/*
 * Holds the fixed error texts, a descriptor that closes its file descriptor when destroyed or
 * assigned over, and the choice of opener. setFactory and create share one factory under a mutex,
 * so the GUI thread may replace it while scan threads are creating openers.
 */
#include "volumeopener.h"

#include <QMutex>
#include <QMutexLocker>

#include <unistd.h>

const char VolumeOpener::openFailedText[] = "could not open the drive";
const char VolumeOpener::refusedText[] = "authorisation was refused";
const char VolumeOpener::dismissedText[] = "the password prompt was dismissed";
const char VolumeOpener::noPromptText[] = "no password prompt could be shown";
const char VolumeOpener::noServiceText[] = "no udisks2 service";
const char VolumeOpener::busyText[] = "the drive is in use";
const char VolumeOpener::wrongDeviceText[] = "udisks2 handed over a descriptor that is not of the drive";
const char VolumeOpener::serviceFailedText[] = "udisks2 could not open the drive";

namespace {
// Set on the GUI thread, read on scan threads.
QMutex factoryMutex;

VolumeOpener::Factory &factory()
{
    static VolumeOpener::Factory current;
    return current;
}
} // namespace

VolumeOpener::Descriptor::~Descriptor()
{
    if (handle >= 0)
        ::close(handle);
}

VolumeOpener::Descriptor &VolumeOpener::Descriptor::operator=(Descriptor &&other) noexcept
{
    // On a self-move the handle would be closed and then taken back from itself, leaving an object
    // that holds a closed descriptor.
    if (this != &other) {
        if (handle >= 0)
            ::close(handle);
        handle = other.release();
    }
    return *this;
}

int VolumeOpener::Descriptor::release()
{
    const int fd = handle;
    // The object now holds -1, so its destructor no longer closes the descriptor the caller has
    // taken over.
    handle = -1;
    return fd;
}

VolumeOpener::~VolumeOpener() = default;

std::unique_ptr<VolumeOpener> VolumeOpener::create()
{
    Factory current;
    {
        QMutexLocker locker(&factoryMutex);
        // The factory is copied under the lock and called outside it, so a slow factory never
        // holds the mutex and a concurrent setFactory cannot swap it mid-call.
        current = factory();
    }
    if (current)
        return current();
    return createSystemOpener();
}

void VolumeOpener::setFactory(Factory replacement)
{
    QMutexLocker locker(&factoryMutex);
    factory() = std::move(replacement);
}
