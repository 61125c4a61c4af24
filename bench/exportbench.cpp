// Export throughput and memory.
//
//   exportbench speed  WORKDIR [MiB=1536] [RUNS=5]
//     CopyThread writing the stored copies of a set of mixed-size files out
//     (full paths on) against `cp -r` of the same plain files, alternating,
//     median of RUNS each.
//   exportbench memory WORKDIR [MiB=2048]
//     Peak resident memory (VmHWM) while exporting one file of that size,
//     against the process's level just before the export.
#include "median.h"
#include "processstatus.h"
#include "copythread.h"
#include "storebase.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

namespace {
// Sizes on the command line are given in MiB and are multiplied by this byte count.
const qint64 MiB = 1024 * 1024;
// Root of the working store. speed and memory set it to WORKDIR/store before any container or
// source path is built from it.
QString g_base;

// Resets the peak resident size to the current one (Linux clear_refs 5).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // The write can be refused. memory() then takes VmRSS as its baseline instead.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Writes size bytes in 2 MiB pieces to an open file, so that making it does
// not raise the memory level that the export is measured against.
bool fill(QIODevice &file, qint64 size, quint32 seed)
{
    // The piece is made once and written again and again. For example, a 5 MiB file is written as
    // 2, 2 and 1 MiB.
    const QByteArray piece = TestImage::randomBytes(int(qMin<qint64>(size, 2 * MiB)), seed);
    for (qint64 done = 0; done < size;) {
        const qint64 n = qMin<qint64>(size - done, piece.size());
        // A short write stops the fill. The caller then ends its mode with exit code 2.
        if (file.write(piece.constData(), n) != n)
            return false;
        done += n;
    }
    return true;
}

// Writes size seeded random bytes into a store container at path, creating its folder first.
// Returns false if the container does not open or a write falls short.
bool storeFile(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).path());
    VYRCryptoFile file(path);
    // writePlain gets the same seed for the same file, so both sides of the speed comparison carry
    // identical bytes.
    return file.openWithStoreKey(QIODevice::WriteOnly) == VYRCryptoFile::Opened && fill(file, size, seed);
}

bool writePlain(const QString &path, qint64 size, quint32 seed)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && fill(file, size, seed);
}

// One export on a fresh thread, as the results page runs it; milliseconds.
qint64 runExport(const QVector<QString> &paths, const QMap<QString, QString> &map, const QString &out,
                 int *errors)
{
    QThread thread;
    // Created without a parent, because Qt moves only parentless objects to another thread. It is
    // deleted below, after the thread has stopped.
    CopyThread *worker = new CopyThread(nullptr);
    worker->moveToThread(&thread);
    worker->setSourcePaths(paths);
    worker->setSourceUuidMap(map);
    worker->setDestinationFolder(out);
    QObject::connect(&thread, &QThread::started, worker, &CopyThread::start);
    // Queued, so quit is delivered through the event loop of the thread that owns the QThread
    // object, which ended.wait keeps running.
    QObject::connect(worker, &CopyThread::finished, &thread, &QThread::quit, Qt::QueuedConnection);
    QSignalSpy errorSpy(worker, &CopyThread::error);
    QSignalSpy ended(&thread, &QThread::finished);
    QElapsedTimer timer;
    timer.start();
    thread.start();
    // Runs the event loop for up to one hour. The elapsed time therefore ends at the finished
    // signal or at that timeout.
    ended.wait(3600 * 1000);
    const qint64 elapsed = timer.elapsed();
    // Joins the thread before the worker is deleted, so the worker is never destroyed while its
    // thread may still run.
    thread.wait();
    delete worker;
    if (errors)
        *errors = errorSpy.count();
    return elapsed;
}

// User plus system time in milliseconds, of this process or of its
// finished children.
qint64 cpuMs(int who)
{
    struct rusage usage {};
    // RUSAGE_SELF covers every thread of this process, including the export's worker.
    // RUSAGE_CHILDREN covers only children that have already been waited for.
    getrusage(who, &usage);
    // For example, 1 s 600000 us user time plus 0 s 500000 us system time gives 1000 + 1100 = 2100
    // ms.
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

void settle()
{
    // Flushes dirty pages, so write-back left over from the previous step is not counted in the
    // next one's time.
    TestImage::run(QStringLiteral("sync"), {});
}

int speed(const QString &work, qint64 totalMiB, int runs)
{
    const QString plain = work + QStringLiteral("/plain");
    g_base = work + QStringLiteral("/store");
    StoreBase::setCurrent(g_base);
    QVector<QString> paths;
    QMap<QString, QString> map;
    // A fixed start state, so the same MiB value always yields the same file sizes.
    quint32 state = 12345;
    qint64 total = 0;
    int count = 0;
    // Log-uniform sizes from 4 KiB to 64 MiB in 24 folders.
    while (total < totalMiB * MiB) {
        state = state * 1664525u + 1013904223u;
        // Takes the top 24 bits of the state and scales them to u in [0, 1).
        const double u = (state >> 8) / double(1 << 24);
        // 4096 × 16384^u runs from 4 KiB at u = 0 towards 64 MiB; u = 0.5 gives 512 KiB. The cap
        // lets the total overshoot the target by at most 4096 bytes.
        const qint64 size = qMin<qint64>(qint64(4096 * std::pow(16384.0, u)), totalMiB * MiB - total + 4096);
        const QString relative = QStringLiteral("R/folder%1/file%2.bin").arg(count % 24).arg(count);
        if (!writePlain(plain + QLatin1Char('/') + relative, size, quint32(count + 1))
            || !storeFile(g_base + QStringLiteral("/R/stored/%1").arg(count), size, quint32(count + 1)))
            return 2;
        // Display paths under the store mirror the plain tree. With full paths on, the export
        // therefore rebuilds the same R/folderN layout that cp -r copies. The map points each
        // display path to its container.
        paths << g_base + QLatin1Char('/') + relative;
        map.insert(paths.last(), g_base + QStringLiteral("/R/stored/%1").arg(count));
        total += size;
        ++count;
    }
    std::printf("data set: %d files, %.1f MiB\n", count, double(total) / MiB);
    QSettings().setValue(QStringLiteral("general/extractFullPath"), QStringLiteral("true"));

    QList<qint64> exportMs, copyMs, exportCpu, copyCpu;
    const QString outA = work + QStringLiteral("/outA");
    const QString outB = work + QStringLiteral("/outB");
    // Run 0 warms the caches and is not counted.
    for (int run = 0; run <= runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            settle();
            // Even runs start with the export and odd runs with cp, so neither side always gets
            // the warmer caches.
            if ((run + turn) % 2 == 0) {
                QDir().mkpath(outA);
                int errors = 0;
                const qint64 cpu = cpuMs(RUSAGE_SELF);
                exportMs << runExport(paths, map, outA, &errors);
                exportCpu << cpuMs(RUSAGE_SELF) - cpu;
                if (errors)
                    std::printf("export reported %d errors\n", errors);
            } else {
                QElapsedTimer timer;
                timer.start();
                const qint64 cpu = cpuMs(RUSAGE_CHILDREN);
                // outB does not exist yet, so cp -r creates it as a copy of the plain folder
                // rather than nesting the folder inside it.
                TestImage::run(QStringLiteral("cp"), {QStringLiteral("-r"), plain, outB}, nullptr, 3600 * 1000);
                copyMs << timer.elapsed();
                copyCpu << cpuMs(RUSAGE_CHILDREN) - cpu;
            }
        }
        if (run == 0) {
            // Dropping the warm-up figures leaves exactly RUNS values per list for the medians.
            exportMs.clear(), copyMs.clear(), exportCpu.clear(), copyCpu.clear();
        } else {
            std::printf("run %d: CopyThread %lld ms (cpu %lld ms), cp -r %lld ms (cpu %lld ms)\n", run,
                        exportMs.last(), exportCpu.last(), copyMs.last(), copyCpu.last());
        }
        QDir(outA).removeRecursively();
        QDir(outB).removeRecursively();
    }
    // A ratio above 1 means CopyThread was slower than cp -r.
    const double a = median(exportMs), b = median(copyMs);
    std::printf("median wall: CopyThread %.0f ms (%.0f MiB/s), cp -r %.0f ms (%.0f MiB/s), ratio %.2f\n", a,
                total / MiB / (a / 1000.0), b, total / MiB / (b / 1000.0), a / b);
    std::printf("median cpu:  CopyThread %.0f ms, cp -r %.0f ms, ratio %.2f\n", median(exportCpu),
                median(copyCpu), median(exportCpu) / median(copyCpu));
    return 0;
}

// Returns 0 only if the whole file was written, no error was signalled and the peak rose by at
// most 64 MiB. Returns 1 otherwise, and 2 if the file cannot be stored.
int memory(const QString &work, qint64 sizeMiB)
{
    g_base = work + QStringLiteral("/store");
    StoreBase::setCurrent(g_base);
    const QString display = g_base + QStringLiteral("/R/big.bin");
    const QString stored = g_base + QStringLiteral("/R/stored-big");
    if (!storeFile(stored, sizeMiB * MiB, 7))
        return 2;
    // With full paths off, the file lands directly under out, which is where the size check below
    // looks for big.bin.
    QSettings().setValue(QStringLiteral("general/extractFullPath"), QStringLiteral("false"));
    const QString out = work + QStringLiteral("/out");
    QDir().mkpath(out);
    const bool reset = resetPeak();
    // After a reset, VmHWM equals the current resident size. Without a reset, the old high-water
    // mark may already include storing the file, so VmRSS is used instead.
    const qint64 before = reset ? statusKiB("VmHWM:") : statusKiB("VmRSS:");
    int errors = 0;
    const qint64 ms = runExport({display}, {{display, stored}}, out, &errors);
    const qint64 peak = statusKiB("VmHWM:");
    const qint64 written = QFileInfo(out + QStringLiteral("/big.bin")).size();
    std::printf("exported %lld MiB in %lld ms, %d errors\n", written / MiB, ms, errors);
    std::printf("resident before %lld KiB%s, peak during export %lld KiB, rise %lld KiB (limit 65536 KiB): %s\n",
                before, reset ? " (peak reset)" : "", peak, peak - before,
                peak - before <= 64 * 1024 ? "within" : "OVER");
    return written == sizeMiB * MiB && errors == 0 && peak - before <= 64 * 1024 ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: exportbench speed|memory WORKDIR [MiB] [RUNS]\n");
        return 2;
    }
    const QString work = QDir(args[2]).absolutePath();
    QDir().mkpath(work);
    // On Linux the native format is an INI file, so settings written by the modes go under
    // WORKDIR/settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work + QStringLiteral("/settings"));
    // These names select the file that QSettings() opens in speed and memory, so they must be set
    // before either mode runs.
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    if (args[1] == QLatin1String("speed"))
        return speed(work, args.value(3, QStringLiteral("1536")).toLongLong(), args.value(4, QStringLiteral("5")).toInt());
    if (args[1] == QLatin1String("memory"))
        return memory(work, args.value(3, QStringLiteral("2048")).toLongLong());
    // An unknown mode returns 2 without printing the usage line.
    return 2;
}
