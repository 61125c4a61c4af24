#include "descriptorimage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The Sleuth Kit hands back the pointer to the first member.
struct Storage
{
    TSK_IMG_INFO info;
    int fd;
};

Storage *storageOf(TSK_IMG_INFO *info)
{
    return reinterpret_cast<Storage *>(info);
}

ssize_t preadFully(int fd, void *buffer, size_t length, off_t offset)
{
    ssize_t got;
    do {
        got = ::pread(fd, buffer, length, offset);
    } while (got < 0 && errno == EINTR);
    return got;
}

ssize_t readAt(TSK_IMG_INFO *info, TSK_OFF_T offset, char *buffer, size_t length)
{
    return preadFully(storageOf(info)->fd, buffer, length, off_t(offset));
}

// Direct reads want buffers, offsets and lengths aligned to the device's
// logical block, which is at most this.
const size_t directBlock = 4096;

void closeImage(TSK_IMG_INFO *info)
{
    Storage *storage = storageOf(info);
    ::close(storage->fd);
    std::free(storage);
}

void describe(TSK_IMG_INFO *info, FILE *out)
{
    std::fprintf(out, "Image Type: descriptor\nSize in bytes: %lld\n", static_cast<long long>(info->size));
}
} // namespace

DescriptorImage::DescriptorImage(VolumeOpener::Descriptor descriptor)
{
    const off_t size = ::lseek(descriptor.fd(), 0, SEEK_END);
    if (size < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // The image holds The Sleuth Kit's read cache: megabytes, zeroed.
    Storage *storage = static_cast<Storage *>(std::calloc(1, sizeof(Storage)));
    if (!storage) {
        reason = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return;
    }
    storage->fd = descriptor.release();
    image = tsk_img_open_external(storage, TSK_OFF_T(size), 0, readAt, closeImage, describe);
    if (!image) {
        const char *text = tsk_error_get();
        reason = text ? QString::fromLocal8Bit(text) : QStringLiteral("not an image");
        closeImage(&storage->info);
    }
}

DescriptorImage::~DescriptorImage()
{
    if (image)
        tsk_img_close(image);
}

int DescriptorImage::fd() const
{
    return image ? storageOf(image)->fd : -1;
}

// A descriptor from udisks2 cannot be opened again, so the direct read is
// switched on for this one read on the descriptor itself. Where the file
// system has no direct reads (an image on tmpfs), the block is dropped from
// the cache first instead.
bool DescriptorImage::firstBlockAnswers(int *error) const
{
    *error = 0;
    const int descriptor = fd();
    if (descriptor < 0)
        return false;
    void *memory = nullptr;
    if (::posix_memalign(&memory, directBlock, directBlock) != 0) {
        *error = ENOMEM;
        return false;
    }
    const std::unique_ptr<void, void (*)(void *)> buffer(memory, std::free);
    const size_t wanted = size_t(std::min<TSK_OFF_T>(TSK_OFF_T(directBlock), image->size));

    const int flags = ::fcntl(descriptor, F_GETFL);
    const bool direct = flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_DIRECT) == 0;
    ssize_t got = -1;
    if (direct) {
        got = preadFully(descriptor, buffer.get(), directBlock, 0);
        *error = got < 0 ? errno : 0;
        ::fcntl(descriptor, F_SETFL, flags);
    }
    if (!direct || (got < 0 && *error == EINVAL)) {
        ::posix_fadvise(descriptor, 0, off_t(directBlock), POSIX_FADV_DONTNEED);
        got = preadFully(descriptor, buffer.get(), wanted, 0);
        *error = got < 0 ? errno : 0;
    }
    return got >= 0 && size_t(got) >= wanted && wanted > 0;
}
