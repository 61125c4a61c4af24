#ifndef THREADPRIORITY_H
#define THREADPRIORITY_H

// The scheduling priority of the calling thread alone. Background threads
// lower theirs so that the window, which shares the process's CPU share with
// them, and the user's other programs get the CPU first.
class ThreadPriority
{
public:
    // Raises the calling thread's nice value to niceness (0 normal, 19 the
    // lowest priority), once per thread: a thread may lower its priority but
    // not raise it back, and pool threads are reused. A thread already that
    // low, or lowered before, is left as it is. False where it failed.
    static bool lowerCurrent(int niceness);
    // The calling thread's nice value.
    static int current();

    // Benchmark seam: with false, lowerCurrent() leaves every thread as it is.
    static void setLoweringEnabled(bool enabled);
};

#endif // THREADPRIORITY_H
