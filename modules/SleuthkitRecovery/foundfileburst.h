#ifndef VYRRECOVER_FOUNDFILEBURST_H
#define VYRRECOVER_FOUNDFILEBURST_H

#include "foundfile.h"

namespace VYRRecover {

// The found-file reports of a scan gathered for one queued call each burst:
// a burst is due when it holds maxFiles reports or its first report has
// waited maxWaitMs, so that a slow drive still lists its files promptly.
class FoundFileBurst
{
public:
    static constexpr int maxFiles = 256;
    static constexpr qint64 maxWaitMs = 50;

    // Adds a report at time now (milliseconds); true when the burst is due.
    bool add(const FoundFile &file, qint64 now);
    bool due(qint64 now) const;
    bool isEmpty() const { return files.isEmpty(); }
    // The reports in the order they came; the burst is empty after.
    FoundFiles take();

private:
    FoundFiles files;
    qint64 firstAt = 0;
};

} // namespace VYRRecover

#endif // VYRRECOVER_FOUNDFILEBURST_H
