#include "orderedpipeline.h"

#include <QMetaObject>
#include <QRunnable>
#include <QThread>

#include <utility>

OrderedPipeline::OrderedPipeline(int threads)
{
    pool.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount()));
}

OrderedPipeline::~OrderedPipeline()
{
    stop();
}

void OrderedPipeline::add(std::function<void()> work, std::function<void()> finish)
{
    Job job;
    job.finish = std::move(finish);
    jobs.push_back(std::move(job));
    const quint64 number = firstNumber + jobs.size() - 1;
    const quint64 current = generation;
    QObject *to = &receiver;
    QRunnable *runnable = QRunnable::create([this, to, work = std::move(work), current, number] {
        work();
        // Queued to the owner thread; dropped there when stop() came first,
        // and with the receiver when the pipeline is gone.
        QMetaObject::invokeMethod(to, [this, current, number] { workDone(current, number); },
                                  Qt::QueuedConnection);
    });
    pool.start(runnable);
}

void OrderedPipeline::stop()
{
    pool.clear();
    pool.waitForDone();
    jobs.clear();
    ++generation;
    firstNumber = 0;
}

void OrderedPipeline::workDone(quint64 reportGeneration, quint64 number)
{
    if (reportGeneration != generation || number < firstNumber || number - firstNumber >= jobs.size())
        return;
    jobs[size_t(number - firstNumber)].done = true;
    // A finish that turns the event loop may bring the next report here.
    if (finishing)
        return;
    finishing = true;
    while (!jobs.empty() && jobs.front().done) {
        std::function<void()> finish = std::move(jobs.front().finish);
        jobs.pop_front();
        ++firstNumber;
        const quint64 before = generation;
        finish();
        if (generation != before)
            break; // stopped by the finish itself
    }
    finishing = false;
}
