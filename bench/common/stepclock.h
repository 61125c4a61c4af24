#ifndef STEPCLOCK_H
#define STEPCLOCK_H

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

// Milliseconds a step takes on the calling thread, together with what it
// left for the event loop (layout, painting).
inline double elapsedMs(const std::function<void()> &step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    QCoreApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

#endif // STEPCLOCK_H
