#ifndef ORDEREDPIPELINE_H
#define ORDEREDPIPELINE_H

#include <QObject>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

// Runs the slow part of each job on a pool of worker threads and its finish
// on the thread that made the pipeline, one job after the other in the
// order they were added, whatever order the workers end in.
class OrderedPipeline
{
public:
    // threads <= 0: as many as the machine runs at once.
    explicit OrderedPipeline(int threads = 0);
    ~OrderedPipeline();
    OrderedPipeline(const OrderedPipeline &) = delete;
    OrderedPipeline &operator=(const OrderedPipeline &) = delete;

    // work runs on a worker thread and must not touch what the owner
    // thread uses; finish runs on the owner thread once work and every
    // earlier job are done.
    void add(std::function<void()> work, std::function<void()> finish);
    // Drops every job not finished yet and waits for the work that is
    // running: when it returns no worker runs and no finish of those jobs
    // will run. Jobs added afterwards run as usual.
    void stop();

    // Jobs added and not finished yet.
    int pending() const { return int(jobs.size()); }
    int threadCount() const { return pool.maxThreadCount(); }

private:
    struct Job
    {
        std::function<void()> finish;
        bool done = false;
    };

    void workDone(quint64 generation, quint64 number);

    QThreadPool pool;
    // Receives the workers' reports on the owner thread; with it goes every
    // report still queued.
    QObject receiver;
    std::deque<Job> jobs;
    quint64 firstNumber = 0; // number of jobs.front()
    quint64 generation = 0;  // raised by stop(): reports of older jobs are dropped
    bool finishing = false;
};

#endif // ORDEREDPIPELINE_H
