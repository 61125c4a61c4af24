#ifndef WORKGATE_H
#define WORKGATE_H

#include <QSemaphore>

#include <atomic>

// Holds the first work of a model's pool that comes by after arm() until
// let go, at most 3 s: shorter than every wait of the engine's own, so that
// a step that waits for the work shows as a work not let go in time.
namespace WorkGate {
extern std::atomic<int> letGoInTime; // -1 while held or unarmed, then 1 or 0
extern QSemaphore entered;           // released when the held work comes by
extern QSemaphore letGo;
// Clears the semaphores and installs the pool's work hook.
void arm();
// Removes the pool's work hook.
void disarm();
} // namespace WorkGate

#endif // WORKGATE_H
