#include "orderedpipeline.h"

#include "allowedcpus.h"
#include "scanstop.h"
#include "threadpriority.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QRunnable>

#include <utility>

namespace {
// Finishes run for this long, then the event loop gets its turn.
const qint64 sliceMs = 8;

std::atomic<OrderedPipeline::WorkHook> workHook {nullptr};
} // namespace

// The lowest: the process's threads share one CPU share under the kernel's
// group scheduling, and CPU-bound workers at the window's priority made the
// GUI thread wait 90-130 ms for a CPU on a busy machine; at 19 the window's
// thread gets the CPU first, and the user's other programs do too.
const int OrderedPipeline::workerNiceness = 19;

OrderedPipeline::OrderedPipeline(int threads)
    : dropped(std::make_shared<std::atomic<bool>>(false))
{
    pool.setMaxThreadCount(threads > 0 ? threads : AllowedCpus::count());
}

OrderedPipeline::~OrderedPipeline()
{
    stop();
    waitForWorkers();
}

void OrderedPipeline::setWorkHook(WorkHook hook)
{
    workHook.store(hook);
}

void OrderedPipeline::add(std::function<void()> work, std::function<void()> finish)
{
    Job job;
    job.finish = std::move(finish);
    job.done = std::make_shared<std::atomic<bool>>(false);
    QObject *to = &receiver;
    QRunnable *runnable = QRunnable::create([this, to, work = std::move(work), done = job.done, stop = dropped] {
        ThreadPriority::lowerCurrent(workerNiceness);
        if (WorkHook hook = workHook.load())
            hook();
        // A check deep inside the work (the ZIP walk) gives up once dropped.
        ScanStop::bind(stop.get());
        if (!stop->load(std::memory_order_acquire))
            work();
        ScanStop::bind(nullptr);
        done->store(true, std::memory_order_release);
        // Queued to the owner thread, and dropped with the receiver when the
        // pipeline is gone; a dropped job is no longer in the list it reads.
        if (!reportQueued.exchange(true, std::memory_order_acq_rel))
            QMetaObject::invokeMethod(to, [this] { workDone(); }, Qt::QueuedConnection);
    });
    jobs.push_back(std::move(job));
    pool.start(runnable);
}

void OrderedPipeline::stop()
{
    dropped->store(true, std::memory_order_release);
    dropped = std::make_shared<std::atomic<bool>>(false);
    pool.clear();
    jobs.clear();
}

void OrderedPipeline::waitForWorkers()
{
    pool.waitForDone();
}

void OrderedPipeline::workDone()
{
    // Cleared before the list is read: a work done after this queues a
    // report of its own, and every work that found a report on its way is
    // seen done here.
    reportQueued.exchange(false, std::memory_order_acq_rel);
    if (!jobs.empty() && jobs.front().done->load(std::memory_order_acquire))
        scheduleFinishes();
}

void OrderedPipeline::scheduleFinishes()
{
    if (scheduled)
        return;
    scheduled = true;
    // Posted now, run in the event loop's next turn: input and painting
    // queued meanwhile go first.
    QMetaObject::invokeMethod(&receiver, [this] { runFinishes(); }, Qt::QueuedConnection);
}

void OrderedPipeline::runFinishes()
{
    scheduled = false;
    // A finish that turns the event loop may bring a slice here; the outer
    // one goes on with whatever is ready then, jobs added after a stop too.
    if (finishing)
        return;
    finishing = true;
    QElapsedTimer slice;
    slice.start();
    while (!jobs.empty() && jobs.front().done->load(std::memory_order_acquire)) {
        if (slice.elapsed() >= sliceMs) {
            scheduleFinishes();
            break;
        }
        std::function<void()> finish = std::move(jobs.front().finish);
        jobs.pop_front();
        finish();
    }
    finishing = false;
}
