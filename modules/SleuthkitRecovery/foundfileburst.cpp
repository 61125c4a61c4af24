/*
 * Gathers found-file reports into one batch that is due after 256 reports, or 50 ms after its
 * first report.
 */
#include "foundfileburst.h"

namespace VYRRecover {

bool FoundFileBurst::add(const FoundFile &file, qint64 now)
{
    if (files.isEmpty()) {
        // Only the first report of a burst sets firstAt: one at 1000 ms makes the burst due at
        // 1050 ms.
        firstAt = now;
        files.reserve(maxFiles);
    }
    files.append(file);
    return due(now);
}

bool FoundFileBurst::due(qint64 now) const
{
    return !files.isEmpty() && (files.size() >= maxFiles || now - firstAt >= maxWaitMs);
}

FoundFiles FoundFileBurst::take()
{
    FoundFiles taken;
    taken.swap(files);
    return taken;
}

} // namespace VYRRecover
