#ifndef SCANENDHOLD_H
#define SCANENDHOLD_H

// Holds a scan thread just before it reports its end, while held, so that a
// test can act while the scan still runs (hand the model a found file, close
// the window, press Cancel).
namespace ScanEndHold {
// Installs the scan thread's step hook; nothing is held yet.
void install();
// The next scan to reach its end waits there until release().
void hold();
// Whether a held scan reached its end within ms.
bool waitHeld(int ms);
// Lets a held scan end; does nothing when none was held.
void release();
// Ends any hold and forgets what the last one left behind.
void reset();
} // namespace ScanEndHold

#endif // SCANENDHOLD_H
