#ifndef SCANSTOP_H
#define SCANSTOP_H

#include <atomic>

// The stop flag of the scan that runs on the calling thread, for work done
// inside a scan (the file checks) that knows nothing of the scanner. Each
// thread sees only its own binding; a thread without one is never stopped.
class ScanStop
{
public:
    // Binds flag to the calling thread, null unbinds. The flag must outlive
    // the binding (the scanner holds it and is kept while bound).
    static void bind(const std::atomic<bool> *flag);
    static bool raised();
};

// True only on a scan thread whose scan was told to stop.
bool currentScanStopped();

#endif // SCANSTOP_H
