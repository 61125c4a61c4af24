// A camera card through the real results page, offscreen, with a 10 ms
// heartbeat timer on the GUI thread:
//   camerabench generate <folder> <count> <width> <height> [<thumbnails>]
//                                 varied JPEG photos (and their thumbnails)
//   camerabench scan <image> [loaded | sessions=<N>]
//                                 time to the last listed photo against the
//                                 scanner's last stored one, the longest GUI
//                                 pause, ticking one photo; "loaded" keeps a
//                                 busy thread on every allowed CPU meanwhile,
//                                 "sessions=N" N busy processes, each in a
//                                 session of its own, as other programs on a
//                                 desktop; VYR_BENCH_PRIORITY=off leaves the
//                                 workers and the scan thread at the window's
//                                 priority; VYR_BENCH_PAUSES_ONLY=1 stops
//                                 after the scan's figures
//   camerabench burst <count> [loaded]
//                                 the longest GUI pause while that many small
//                                 photos, stored ahead, are reported in bursts
//   camerabench stops <MiB>       how long Cancel, a new scan's clear and the
//                                 window's close hold the GUI thread while a
//                                 ZIP of that size unpacked is being checked
//   camerabench memory <count>    resident memory with that many small
//                                 photos listed; select all, a category
//                                 switch and a view switch over them
// Figures go to stderr.

#include "allowedcpus.h"
#include "filecheckfixture.h"
#include "guiresources.h"
#include "itemroles.h"
#include "median.h"
#include "processstatus.h"
#include "recoverfileswidget.h"
#include "recoveryresult.h"
#include "recoverymodel.h"
#include "recoverysandbox.h"
#include "stepclock.h"
#include "threadpriority.h"
#include "recoveryselection.h"
#include "signals.h"
#include "slots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QUuid>
#include <QtConcurrent>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <execinfo.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
const char serial[] = "CAMERA0001CARD0001";
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return bytes;
}

// Gradients, shapes and noise: photo-like JPEG sizes at quality 92.
QImage picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int noise = int(state & 31);
            line[x] = qRgb((x * 255 / width + seed * 13 + noise) & 0xff, (y * 255 / height + noise) & 0xff,
                           ((x ^ y) + seed + noise) & 0xff);
        }
    }
    QPainter painter(&image);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv((seed * 37 + i * 29) % 360, 160, 200));
        painter.drawEllipse((seed * 97 + i * 331) % width, (seed * 53 + i * 197) % height, width / 5, height / 4);
    }
    painter.end();
    return image;
}

QByteArray photo(int width, int height, int seed)
{
    return jpeg(picture(width, height, seed));
}

void clickLabel(QWidget &widget, const char *name)
{
    QTest::mouseClick(widget.findChild<QLabel *>(QLatin1String(name)), Qt::LeftButton);
}

// With VYR_BENCH_TRACE set, the GUI thread's events of every pause over
// 100 ms are printed: which receiver ran long.
class EventTrace : public QObject
{
public:
    struct Entry
    {
        qint64 at = -1;
        int type = 0;
        const char *receiver = "";
    };
    explicit EventTrace(const QElapsedTimer &clock)
        : clock(clock)
        , entries(512)
        , gui(pthread_self())
    {
        qApp->installEventFilter(this);
        // A pause outside any event shows as the GUI thread's stack, taken
        // 80 ms into it.
        std::signal(SIGUSR2, [](int) {
            void *frames[48];
            backtrace_symbols_fd(frames, backtrace(frames, 48), 2);
        });
        watchdog = std::thread([this] {
            qint64 sampled = -1;
            while (!stopping) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const qint64 beat = lastBeat;
                if (beat != sampled && this->clock.nsecsElapsed() - beat > 80000000) {
                    sampled = beat;
                    std::fprintf(stderr, "GUI thread stack 80 ms into a pause at %.2f s:\n", beat / 1e9);
                    pthread_kill(gui, SIGUSR2);
                    // And every other thread's but the busy ones: which holds what the GUI thread waits for.
                    if (qEnvironmentVariableIsSet("VYR_BENCH_TRACE_ALL"))
                        printOtherStacks();
                }
            }
        });
    }
    ~EventTrace() override
    {
        stopping = true;
        watchdog.join();
    }
    std::atomic<qint64> lastBeat {0};
    static void printOtherStacks()
    {
        const pid_t self = pid_t(syscall(SYS_gettid));
        QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &name : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const pid_t tid = pid_t(name.toInt());
            QFile comm(tasks.filePath(name + QStringLiteral("/comm")));
            QFile wchan(tasks.filePath(name + QStringLiteral("/stat")));
            if (tid == self || tid == getpid() || !comm.open(QIODevice::ReadOnly))
                continue;
            const QByteArray what = comm.readAll().trimmed();
            if (what != "Thread (pooled)")
                continue;
            wchan.open(QIODevice::ReadOnly);
            const QByteArray state = wchan.readAll().split(' ').value(2);
            std::fprintf(stderr, "thread %d (%s), state %s:\n", int(tid), what.constData(), state.constData());
            syscall(SYS_tgkill, getpid(), tid, SIGUSR2);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        Entry &entry = entries[next++ % entries.size()];
        entry.at = clock.nsecsElapsed();
        entry.type = int(event->type());
        entry.receiver = receiver->metaObject()->className();
        return false;
    }
    void print(qint64 from, qint64 to) const
    {
        std::fprintf(stderr, "pause %.1f ms at %.2f s:\n", (to - from) / 1e6, to / 1e9);
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries[(next + i) % entries.size()];
            const Entry &after = entries[(next + i + 1) % entries.size()];
            // The one before the pause may be the event that ran long.
            if (entry.at > to || (entry.at < from && after.at < from))
                continue;
            const qint64 end = after.at >= entry.at ? after.at : to;
            std::fprintf(stderr, "  +%7.1f ms  event %3d to %-28s then %.1f ms\n", (entry.at - from) / 1e6,
                         entry.type, entry.receiver, (end - entry.at) / 1e6);
        }
    }

private:
    const QElapsedTimer &clock;
    std::vector<Entry> entries;
    size_t next = 0;
    pthread_t gui;
    std::thread watchdog;
    std::atomic<bool> stopping {false};
};

// The calling thread's time on a CPU, time runnable but waiting for one
// (the scheduler's) and its switches away, voluntary (blocked: a lock, a
// read) and not (preempted).
struct ThreadTimes
{
    qint64 onCpu = 0;
    qint64 waiting = 0;
    qint64 voluntary = 0;
    qint64 preempted = 0;
    static ThreadTimes now()
    {
        ThreadTimes times;
        if (FILE *file = std::fopen("/proc/thread-self/schedstat", "r")) {
            long long slices = 0;
            if (std::fscanf(file, "%lld %lld %lld", &times.onCpu, &times.waiting, &slices) != 3)
                times.onCpu = times.waiting = 0;
            std::fclose(file);
        }
        if (FILE *file = std::fopen("/proc/thread-self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, file)) {
                long long value = 0;
                if (std::sscanf(line, "voluntary_ctxt_switches: %lld", &value) == 1)
                    times.voluntary = value;
                else if (std::sscanf(line, "nonvoluntary_ctxt_switches: %lld", &value) == 1)
                    times.preempted = value;
            }
            std::fclose(file);
        }
        return times;
    }
};

// The longest gap between two beats of a 10 ms timer on the GUI thread.
struct Heartbeat
{
    Heartbeat()
    {
        if (qEnvironmentVariableIsSet("VYR_BENCH_TRACE"))
            trace.reset(new EventTrace(clock));
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.nsecsElapsed();
            const double gap = (now - last) / 1e6;
            ThreadTimes times;
            if (trace)
                times = ThreadTimes::now();
            if (gap > 100 && trace) {
                trace->print(last, now);
                // The rest of the wall time the thread was blocked.
                std::fprintf(stderr, "  GUI thread: %.1f ms on a CPU, %.1f ms runnable waiting for one,"
                                     " %.1f ms blocked; %lld voluntary and %lld forced switches\n",
                             (times.onCpu - lastTimes.onCpu) / 1e6, (times.waiting - lastTimes.waiting) / 1e6,
                             ((now - last) - (times.onCpu - lastTimes.onCpu) - (times.waiting - lastTimes.waiting))
                                 / 1e6,
                             times.voluntary - lastTimes.voluntary, times.preempted - lastTimes.preempted);
            }
            if (trace) {
                trace->lastBeat = now;
                lastTimes = ThreadTimes::now();
            }
            if (gap > longest) {
                longest = gap;
                longestAt = now / 1e9;
            }
            if (gap > 50)
                ++over50;
            if (gap > 100)
                ++over100;
            if (gap > 1000)
                ++overSecond;
            last = now;
        });
        clock.start();
        timer.start();
    }
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    ThreadTimes lastTimes;
    double longest = 0;
    double longestAt = 0; // s after the start
    int over50 = 0;
    int over100 = 0;
    int overSecond = 0;
    std::unique_ptr<EventTrace> trace;
};

// With a thumbnail folder, a 160x120 copy of each photo goes there, as a
// camera writes into the EXIF block.
int generate(const QString &folder, int count, int width, int height, const QString &thumbnails)
{
    QDir().mkpath(folder);
    if (!thumbnails.isEmpty())
        QDir().mkpath(thumbnails);
    QVector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers << i;
    std::atomic<int> failed {0};
    QtConcurrent::blockingMap(numbers, [&](int i) {
        const QString name = QStringLiteral("DSC%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        const QImage image = picture(width, height, i);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg(image)) < 0)
            ++failed;
        if (thumbnails.isEmpty())
            return;
        QFile small(thumbnails + QLatin1Char('/') + name);
        const QImage scaled = image.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!small.open(QIODevice::WriteOnly) || small.write(jpeg(scaled)) < 0)
            ++failed;
    });
    return failed ? 1 : 0;
}

struct Page
{
    RecoverySandbox sandbox;
    RecoveryModel *model = nullptr;
    RecoveryResult *page = nullptr;

    // The card is plugged in before the model enumerates the drives.
    explicit Page(const QString &image = QString())
    {
        if (!image.isEmpty())
            sandbox.addStick(QStringLiteral("/media/user/CARD/"), image, QLatin1String(serial));
        model = new RecoveryModel;
        page = new RecoveryResult;
        page->connectModel(model);
        page->setSelectionWidget(new RecoverySelection);
        page->resize(1400, 800);
        page->show();
        if (!QTest::qWaitForWindowExposed(page))
            std::fprintf(stderr, "the page was not exposed: its painting is not counted\n");
    }
    ~Page()
    {
        delete page;
        delete model;
    }
    RecoverFilesWidget &widget() { return *page->recoverFilesWidget(); }
};

// A busy thread on every CPU the process may use, as other work on the
// machine; at normal priority, like a compiler or a browser.
class CoreLoad
{
public:
    explicit CoreLoad(bool on)
    {
        if (!on)
            return;
        const int cpus = AllowedCpus::count();
        for (int i = 0; i < cpus; ++i) {
            threads.emplace_back([this] {
                volatile quint64 sink = 0;
                while (!stopping.load(std::memory_order_relaxed))
                    sink = sink + 1;
            });
        }
        std::fprintf(stderr, "load: %d busy threads\n", cpus);
    }
    ~CoreLoad()
    {
        stopping = true;
        for (std::thread &thread : threads)
            thread.join();
    }

private:
    std::vector<std::thread> threads;
    std::atomic<bool> stopping {false};
};

// Busy processes, each in a session of its own: under the kernel's group
// scheduling each then weighs as much as this whole program, as another
// application on a desktop does. They inherit the allowed CPUs.
class SessionLoad
{
public:
    explicit SessionLoad(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                setsid();
                volatile quint64 sink = 0;
                for (;;)
                    sink = sink + 1;
            }
            if (child > 0)
                children.push_back(child);
        }
        std::fprintf(stderr, "load: %d busy processes in sessions of their own on %d allowed CPUs\n",
                     int(children.size()), AllowedCpus::count());
    }
    ~SessionLoad()
    {
        for (pid_t child : children)
            kill(child, SIGKILL);
        for (pid_t child : children)
            waitpid(child, nullptr, 0);
    }

private:
    std::vector<pid_t> children;
};

void printPauses(const char *what, const Heartbeat &beat)
{
    std::fprintf(stderr, "%-44s %10.1f ms at %.2f s (over 50 ms: %d, over 100 ms: %d, over 1 s: %d)\n", what,
                 beat.longest, beat.longestAt, beat.over50, beat.over100, beat.overSecond);
}

struct TickFigures
{
    double gui = 0; // the click on the GUI thread, with what it left pending
    // From the click until the photo's preview is shown, and until its last
    // picture is (a quick one may come first): photos whose EXIF block holds
    // a thumbnail, then photos without EXIF.
    double preview[2] = {0, 0};
    double sharp[2] = {0, 0};
    int photos[2] = {0, 0};
};

TickFigures tickOnePhoto(RecoverFilesWidget &widget)
{
    auto *tiles = widget.findChild<QTableView *>(QStringLiteral("tableView"));
    auto *preview = widget.findChild<QLabel *>(QStringLiteral("labelSelectedInfo"));
    clickLabel(widget, "labelTableView");
    QCoreApplication::processEvents();
    std::vector<double> ticks, shown[2], sharp[2];
    for (int i = 0; i < 12; ++i) {
        const QModelIndex tile = tiles->model()->index(i / 2, i % 2);
        // The card's photos with EXIF carry a thumbnail in it.
        const int group = tile.data(CameraRole).toString().isEmpty() ? 1 : 0;
        tiles->scrollTo(tile);
        QCoreApplication::processEvents();
        const QPoint at = tiles->visualRect(tile).center();
        const qint64 before = preview->pixmap(Qt::ReturnByValue).cacheKey();
        QElapsedTimer clock;
        clock.start();
        ticks.push_back(elapsedMs([&] { QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, at); }));
        while (preview->pixmap(Qt::ReturnByValue).cacheKey() == before && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        shown[group].push_back(clock.nsecsElapsed() / 1e6);
        // A sharper picture may follow; none comes later than a second.
        qint64 key = preview->pixmap(Qt::ReturnByValue).cacheKey();
        double last = shown[group].back();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            const qint64 now = preview->pixmap(Qt::ReturnByValue).cacheKey();
            if (now != key) {
                key = now;
                last = clock.nsecsElapsed() / 1e6;
            }
        }
        sharp[group].push_back(last);
    }
    TickFigures figures;
    figures.gui = median(ticks);
    for (int group = 0; group < 2; ++group) {
        figures.photos[group] = int(shown[group].size());
        if (!shown[group].empty()) {
            figures.preview[group] = median(shown[group]);
            figures.sharp[group] = median(sharp[group]);
        }
    }
    return figures;
}

int scan(const QString &image, bool loaded, int sessions)
{
    Page page(image);
    CoreLoad load(loaded);
    SessionLoad others(sessions);
    QElapsedTimer clock;
    std::atomic<qint64> lastStored {0};
    std::atomic<int> stored {0};
    QObject::connect(RecoveryModel::controllerInstance(), &VYRRecover::Signals::closeFile,
                     RecoveryModel::controllerInstance(),
                     [&](QString, QString, QString, qlonglong, uint) {
                         lastStored = clock.nsecsElapsed();
                         ++stored;
                     },
                     Qt::DirectConnection);
    qint64 lastListed = 0;
    int listed = 0;
    QObject::connect(page.model, &RecoveryModel::newFileRecover, [&] {
        lastListed = clock.nsecsElapsed();
        ++listed;
    });
    bool finished = false;
    QObject::connect(page.model, &RecoveryModel::workerTaskFinished, [&] { finished = true; });
    Heartbeat beat;
    clock.start();
    page.model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    // Blocking, as the program's event loop does: the variant with a time
    // limit never waits and kept the GUI thread spinning, which a busy
    // machine's scheduler then made wait for its share.
    while (!(finished && page.model->pendingFiles() == 0))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    const double longest = beat.longest;
    const double listedS = lastListed / 1e9;
    const double storedS = lastStored / 1e9;
    std::fprintf(stderr, "camera card scan%s: %d stored, %d listed, %d worker threads, background priority %s\n",
                 loaded ? ", every allowed CPU busy" : "", stored.load(), listed, AllowedCpus::count(),
                 qgetenv("VYR_BENCH_PRIORITY") == "off" ? "off" : "on");
    std::fprintf(stderr, "%-44s %10.2f s\n", "last photo stored (scan thread)", storedS);
    std::fprintf(stderr, "%-44s %10.2f s\n", "last photo listed (GUI thread)", listedS);
    std::fprintf(stderr, "%-44s %10.2f\n", "listed/stored", storedS > 0 ? listedS / storedS : 0);
    std::fprintf(stderr, "%-44s %10.1f ms at %.2f s (over 50 ms: %d, over 100 ms: %d, over 1 s: %d)\n",
                 "longest GUI-thread pause during the scan", longest, beat.longestAt, beat.over50, beat.over100,
                 beat.overSecond);
    if (qEnvironmentVariableIsSet("VYR_BENCH_PAUSES_ONLY"))
        return 0;
    const TickFigures tick = tickOnePhoto(page.widget());
    std::fprintf(stderr, "%-44s %10.1f ms\n", "tick one photo, details panel shown (median)", tick.gui);
    const char *groups[] = {"with an EXIF thumbnail", "without EXIF"};
    for (int group = 0; group < 2; ++group) {
        std::fprintf(stderr, "  %s (%d photos):\n", groups[group], tick.photos[group]);
        std::fprintf(stderr, "%-44s %10.1f ms\n", "    its preview shown after (median)", tick.preview[group]);
        std::fprintf(stderr, "%-44s %10.1f ms\n", "    its last picture shown after (median)", tick.sharp[group]);
    }
    return 0;
}

// Reports come as a scan thread sends them, queued to the GUI thread: here
// from a thread of their own, in bursts of 100 every 20 ms, as a fast card gives them.
int burst(int count, bool loaded)
{
    Page page;
    const QByteArray small = photo(320, 240, 7);
    const QString folder = RecoveryModel::basePath() + QStringLiteral("/{burst}/");
    QDir().mkpath(folder);
    QStringList stored;
    for (int i = 0; i < count; ++i) {
        stored << folder + QUuid::createUuid().toString();
        if (!FileCheckFixture::writeContainer(stored.last(), small))
            return 1;
    }
    int listed = 0;
    QObject::connect(page.model, &RecoveryModel::newFileRecover, [&] { ++listed; });
    CoreLoad load(loaded);
    Heartbeat beat;
    QElapsedTimer clock;
    clock.start();
    const ThreadTimes start = ThreadTimes::now();
    std::thread reporter([&] {
        for (int i = 0; i < count; ++i) {
            QMetaObject::invokeMethod(page.model, [&page, &stored, &small, i] {
                page.model->closeFile(stored.at(i), QStringLiteral("IMG_%1.JPG").arg(i),
                                      QStringLiteral("{burst}/DCIM/"), small.size(), 1620284889u);
            }, Qt::QueuedConnection);
            if (i % 100 == 99)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // Blocking, as in the scan; the heartbeat wakes the loop meanwhile.
    while (listed < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double listedS = clock.nsecsElapsed() / 1e9;
    const ThreadTimes end = ThreadTimes::now();
    reporter.join();
    std::fprintf(stderr, "%d small photos reported in bursts%s, %d worker threads\n", count,
                 loaded ? ", every allowed CPU busy" : "", AllowedCpus::count());
    std::fprintf(stderr, "%-44s %10.2f s\n", "last photo listed", listedS);
    // The GUI thread's own work, and how long it was runnable but not given a CPU.
    std::fprintf(stderr, "%-44s %10.2f s (%.1f us per photo), %.2f s waiting for a CPU\n",
                 "GUI thread on a CPU while listing", (end.onCpu - start.onCpu) / 1e9,
                 (end.onCpu - start.onCpu) / 1e3 / count, (end.waiting - start.waiting) / 1e9);
    printPauses("longest GUI-thread pause while listing", beat);
    return 0;
}

// One ZIP of the given unpacked size (text, as in an office document) on the pool; each stop is timed on the GUI
// thread once its check has run for 200 ms.
int stops(int mib)
{
    Page page;
    QString error;
    const QByteArray zip = FileCheckFixture::buildWithPython(FileCheckFixture::largeZipScript(mib), QDir::tempPath(), &error);
    if (zip.isEmpty()) {
        std::fprintf(stderr, "no ZIP: %s\n", qPrintable(error));
        return 1;
    }
    const QString folder = RecoveryModel::basePath() + QStringLiteral("/{stops}/");
    QDir().mkpath(folder);
    const QString stored = folder + QStringLiteral("report.docx");
    if (!FileCheckFixture::writeContainer(stored, zip))
        return 1;
    QElapsedTimer checkClock;
    int verdict = -1;
    QObject::connect(page.model, &RecoveryModel::newFileRecover, [&verdict](const FileModel &record) {
        verdict = record.validity;
    });
    auto checkRuns = [&](int n) {
        checkClock.start();
        page.model->closeFile(stored, QStringLiteral("report%1.docx").arg(n), QStringLiteral("{stops}/"),
                              zip.size(), 1620284889u);
        QTest::qWait(200);
    };
    std::fprintf(stderr, "stops during the check of a ZIP of %d MiB unpacked (%lld bytes)\n", mib, qlonglong(zip.size()));
    checkRuns(1);
    std::fprintf(stderr, "%-44s %10.2f ms\n", "Cancel (GUI thread)", elapsedMs([&] { page.model->stopRecovery(); }));
    // Cancel lets the reported file's check go on to its verdict.
    while (page.model->pendingFiles() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::fprintf(stderr, "%-44s %10.2f s (verdict %d)\n", "  the ZIP's record listed after",
                 checkClock.nsecsElapsed() / 1e9, verdict);
    checkRuns(2);
    std::fprintf(stderr, "%-44s %10.2f ms\n", "a new scan's clear (GUI thread)",
                 elapsedMs([&] { emit RecoveryModel::controllerInstance()->clearFiles(); }));
    checkRuns(3);
    std::fprintf(stderr, "%-44s %10.2f ms\n", "window closed (GUI thread)", elapsedMs([&] {
                     page.model->stopRecovery();
                     page.model->shutdown(false);
                 }));
    QElapsedTimer end;
    end.start();
    delete page.page;
    page.page = nullptr;
    delete page.model;
    page.model = nullptr;
    std::fprintf(stderr, "%-44s %10.2f ms\n", "  then the store removed (program's end)", end.nsecsElapsed() / 1e6);
    return 0;
}

int memory(int count)
{
    Page page;
    const QByteArray small = photo(320, 240, 7);
    const qint64 before = statusKiB("VmRSS:");
    int listed = 0;
    QObject::connect(page.model, &RecoveryModel::newFileRecover, [&] { ++listed; });
    const QString folder = RecoveryModel::basePath() + QStringLiteral("/{memory}/");
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString stored = folder + QUuid::createUuid().toString();
        if (!FileCheckFixture::writeContainer(stored, small))
            return 1;
        page.model->closeFile(stored, QStringLiteral("IMG_%1.JPG").arg(i), QStringLiteral("{memory}/DCIM/"),
                              small.size(), 1620284889u);
        if (i % 500 == 499)
            QCoreApplication::processEvents();
    }
    while (listed < count)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    const qint64 after = statusKiB("VmRSS:");
    RecoverFilesWidget &widget = page.widget();
    std::fprintf(stderr, "%d small photos (320x240) listed\n", count);
    std::fprintf(stderr, "%-32s %10lld KiB (before %lld KiB): %.1f KiB per photo\n", "resident at the end",
                 after, before, double(after - before) / count);
    // Until the views' deferred layout and painting are done too, so that
    // none of a step's work is counted in the next.
    auto settled = [](const std::function<void()> &step) {
        return elapsedMs([&] {
            step();
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
        });
    };
    auto category = [&](const char *button) {
        return settled([&] { widget.findChild<QPushButton *>(QLatin1String(button))->click(); });
    };
    auto selectAll = [&] { return settled([&] { clickLabel(widget, "labelSelectAllIcon"); }); };
    clickLabel(widget, "labelTableView");
    QCoreApplication::processEvents();
    // Nothing ticked, then every file ticked before the switch; the tiles view.
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch all to photos", category("pushButtonPhotos"));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch photos to videos", category("pushButtonVideos"));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch videos to all", category("pushButtonAll"));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "select all, tiles", selectAll());
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch all to videos, ticked", category("pushButtonVideos"));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch videos to photos", category("pushButtonPhotos"));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "select all, photos", selectAll());
    std::fprintf(stderr, "%-32s %10.1f ms\n", "switch photos to all, ticked", category("pushButtonAll"));
    // A view that a switch left to be refilled when shown is refilled here.
    std::fprintf(stderr, "%-32s %10.1f ms\n", "view switch to rows",
                 settled([&] { clickLabel(widget, "labelListView"); }));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "view switch to tree",
                 settled([&] { clickLabel(widget, "labelTreeView"); }));
    std::fprintf(stderr, "%-32s %10.1f ms\n", "view switch to tiles",
                 settled([&] { clickLabel(widget, "labelTableView"); }));
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 6 && args[1] == QLatin1String("generate"))
        return generate(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt(), args.value(6));
    GuiResources::init();
    qInstallMessageHandler(&quiet);
    qRegisterMetaType<FileModel>();
    // Off only to measure what the lowering gives; the program always lowers.
    if (qgetenv("VYR_BENCH_PRIORITY") == "off")
        ThreadPriority::setLoweringEnabled(false);
    const bool loaded = args.size() >= 4 && args[3] == QLatin1String("loaded");
    const int sessions = args.size() >= 4 && args[3].startsWith(QLatin1String("sessions="))
                             ? args[3].mid(9).toInt()
                             : 0;
    if (args.size() >= 3 && args[1] == QLatin1String("scan"))
        return scan(args[2], loaded, sessions);
    if (args.size() >= 3 && args[1] == QLatin1String("burst"))
        return burst(args[2].toInt(), loaded);
    if (args.size() >= 3 && args[1] == QLatin1String("stops"))
        return stops(args[2].toInt());
    if (args.size() >= 3 && args[1] == QLatin1String("memory"))
        return memory(args[2].toInt());
    std::fprintf(stderr, "usage: camerabench generate <folder> <count> <width> <height> [<thumbnails>]"
                         " | scan <image> [loaded | sessions=<N>] | burst <count> [loaded] | stops <MiB> | memory <count>\n");
    return 2;
}
