/*
 * Turns the event loop in 10 ms steps, rereading count and restarting the stall clock on each
 * change; false only after stallMs with no change.
 */
#include "progresswait.h"

#include <QElapsedTimer>
#include <QTest>

bool ProgressWait::until(const std::function<int()> &count, int target, int stallMs)
{
    int last = count();
    QElapsedTimer still;
    still.start();
    // The match is exact: a count that jumps past target keeps waiting and ends false once it
    // stalls.
    while (last != target) {
        QTest::qWait(10);
        const int now = count();
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= stallMs) {
            return false;
        }
    }
    return true;
}
