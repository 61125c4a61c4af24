#include "descriptorimage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

ssize_t readAt(TSK_IMG_INFO *info, TSK_OFF_T offset, char *buffer, size_t length)
{
    ssize_t got;
    do {
        got = ::pread(storageOf(info)->fd, buffer, length, off_t(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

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
