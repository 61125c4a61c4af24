#ifndef ORDEREDPIPELINE_H
#define ORDEREDPIPELINE_H

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

// Runs the slow part of each job on a pool of worker threads and its finish
// on the thread that made the pipeline, one job after the other in the
// order they were added, whatever order the workers end in. Finishes run in
// slices of a few milliseconds, each in a turn of the owner's event loop of
// its own, so that a burst of ready jobs does not hold that loop.
class OrderedPipeline
{
public:
    // threads <= 0: as many as the CPUs the process may use.
    explicit OrderedPipeline(int threads = 0);
    // Drops every job and waits for the work that is running.
    ~OrderedPipeline();
    OrderedPipeline(const OrderedPipeline &) = delete;
    OrderedPipeline &operator=(const OrderedPipeline &) = delete;

    // work runs on a worker thread and must not touch what the owner
    // thread uses; there currentScanStopped() answers whether the job has
    // been dropped. finish runs on the owner thread once work and every
    // earlier job are done.
    void add(std::function<void()> work, std::function<void()> finish);
    // Drops every job not finished yet without waiting: work not started
    // never runs, running work sees currentScanStopped(), and no finish of
    // those jobs runs. Jobs added afterwards run as usual.
    void stop();
    // Waits until no worker runs (after stop(): until the dropped work has
    // let go of what it read).
    void waitForWorkers();

    // Jobs added and not finished yet.
    int pending() const { return int(jobs.size()); }
    int threadCount() const { return pool.maxThreadCount(); }

    // The nice value the workers run at, set by each on its first job.
    static const int workerNiceness;

    // Test seam: called on the worker thread before each job's work; may
    // be set or cleared at any time, a job started afterwards sees it.
    using WorkHook = void (*)();
    static void setWorkHook(WorkHook hook);

private:
    struct Job
    {
        std::function<void()> finish;
        // Set by the worker; shared, so that a dropped job's worker may still set it.
        std::shared_ptr<std::atomic<bool>> done;
    };

    // On the owner thread, once for any number of works done since the
    // last time; it looks at the front job only.
    void workDone();
    void scheduleFinishes();
    void runFinishes();

    QThreadPool pool;
    // Receives the workers' reports on the owner thread; with it goes every
    // report still queued.
    QObject receiver;
    std::deque<Job> jobs;
    // A worker's report is queued to the owner thread only when none is on
    // its way: a burst of ends wakes that thread once, not once per job.
    std::atomic<bool> reportQueued {false};
    // Raised for the work of the jobs that stop() drops.
    std::shared_ptr<std::atomic<bool>> dropped;
    bool finishing = false;
    bool scheduled = false; // a slice of finishes is queued
};

#endif // ORDEREDPIPELINE_H
