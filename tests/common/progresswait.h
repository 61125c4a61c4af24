#ifndef PROGRESSWAIT_H
#define PROGRESSWAIT_H

#include <functional>

// Waits, turning the event loop, for a count to reach its target for as
// long as it keeps moving: gives up once it has stood still for stallMs.
// A lost wake-up then fails in seconds, while a slow machine still gets all
// the time a long run needs. True when the target was reached.
namespace ProgressWait {
bool until(const std::function<int()> &count, int target, int stallMs = 10000);
}

#endif // PROGRESSWAIT_H
