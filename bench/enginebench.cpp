// The recovery engine against The Sleuth Kit's own tsk_recover, on images
// that bench/engine.sh builds. Every figure comes from runs in this one
// process, the sides taking turns, median of RUNS.
//
//   enginebench scan IMAGE WORK RUNS
//     Storing "All files" (allocated and deleted entries, no extension
//     filter) against `tsk_recover -e` and `cat IMAGE`; then CopyThread
//     writing the stored copies out (full paths on) against `cp -r` of
//     tsk_recover's output.
//   enginebench small IMAGE WORK RUNS
//     Storing against `tsk_recover -e` only, in files per second.
//   enginebench memory IMAGE SUFFIX WORK
//     Peak resident memory (VmHWM) while storing the files with SUFFIX and
//     then exporting them, against the level before.
//   enginebench store IMAGE WORK [export]
//     The engine alone, once, for a profiler: stores "All files", then
//     exports them when asked, and removes both.
//
// The scanner and the export worker run on threads of their own and report
// to this thread queued, as they report to the recovery model and the
// results page. Before each timed step the image is read once untimed and
// the page cache is synced, so that every side reads the same cached image
// and no side pays for the writes of the one before. The check that both
// sides recovered the same contents runs untimed in the first run.
#include "debugoutput.h"
#include "median.h"
#include "processstatus.h"
#include "copythread.h"
#include "storebase.h"
#include "recoveryoptions.h"
#include "signals.h"
#include "tskauto.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <openssl/evp.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const double MiB = 1024.0 * 1024.0;
QString g_base;

// User plus system milliseconds of this process (every thread) or of its
// finished children.
qint64 cpuMs(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

struct Step
{
    qint64 ms = 0;
    qint64 cpu = 0;
    int files = 0;
    qint64 bytes = 0;
    int errors = 0;
};

// Runs a program to its end; its standard output goes to *output, or
// nowhere when output is null.
Step runChild(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    const qint64 cpu = cpuMs(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool ended = process.waitForFinished(-1);
    Step step;
    step.ms = timer.elapsed();
    step.cpu = cpuMs(RUSAGE_CHILDREN) - cpu;
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("!! %s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        step.errors = 1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return step;
}

// The image read once, untimed, and the writes of earlier steps flushed.
void settle(const QString &image)
{
    runChild(QStringLiteral("cat"), {image});
    runChild(QStringLiteral("sync"), {});
}

void countFiles(const QString &folder, Step *step)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++step->files;
        step->bytes += it.fileInfo().size();
    }
}

void removeFolder(const QString &folder)
{
    QDir(folder).removeRecursively();
}

struct Store
{
    QVector<QString> displayPaths;
    QMap<QString, QString> storedPaths;
};

// One scan on a scan thread of its own.
Step scan(const QString &image, const QString &base, const QStringList &filter, Store *store)
{
    Step step;
    VYRRecover::Signals target;
    const auto closeFile = [&](QString stored, QString name, QString pathname, qlonglong size) {
        if (stored.isEmpty()) {
            ++step.errors;
            return;
        }
        // The display path and its clash renaming, as the model makes them.
        QString display = base + QLatin1Char('/') + pathname + name;
        for (int n = 1; store->storedPaths.contains(display); ++n) {
            const QFileInfo info(display);
            display = info.path() + QLatin1Char('/') + info.baseName()
                + QStringLiteral("(%1).").arg(n) + info.completeSuffix();
        }
        store->displayPaths << display;
        store->storedPaths.insert(display, stored);
        ++step.files;
        step.bytes += size;
    };
    // In bursts, as the recovery model takes them.
    QObject::connect(&target, &VYRRecover::Signals::closeFiles, &target,
                     [&](VYRRecover::FoundFiles files) {
                         for (const VYRRecover::FoundFile &file : files)
                             closeFile(file.uuidfilename, file.filename, file.pathname, file.size);
                     },
                     Qt::QueuedConnection);
    QObject::connect(&target, &VYRRecover::Signals::handleError, &target, [&step](QString) { ++step.errors; },
                     Qt::QueuedConnection);

    VYRRecover::SharedOptions options(new RecoveryOptions);
    options->setDrive(image);
    options->setFilter(filter);
    options->setDoVaults(false);
    options->setDoAllocated(true);
    options->setDoUnallocated(true);
    QSharedPointer<VYRRecover::TskAuto> scanner(new VYRRecover::TskAuto(options, &target, base));

    const qint64 cpu = cpuMs(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> thread(QThread::create([scanner] {
        VYRRecover::setCurrentScanner(scanner);
        scanner->run();
        VYRRecover::clearCurrentScanner();
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    QCoreApplication::processEvents(); // reports still queued at the end
    step.ms = timer.elapsed();
    step.cpu = cpuMs(RUSAGE_SELF) - cpu;
    return step;
}

// One export on a fresh thread, as the results page runs it.
Step exportStore(const Store &store, const QString &out)
{
    Step step;
    QDir().mkpath(out);
    QThread thread;
    CopyThread *worker = new CopyThread(nullptr);
    worker->moveToThread(&thread);
    worker->setSourcePaths(store.displayPaths);
    worker->setSourceUuidMap(store.storedPaths);
    worker->setDestinationFolder(QDir(out).absolutePath());
    QObject receiver;
    QObject::connect(&thread, &QThread::started, worker, &CopyThread::start);
    QObject::connect(worker, &CopyThread::progress, &receiver, [&step](qlonglong value, qlonglong) {
        step.bytes = value;
    });
    QObject::connect(worker, &CopyThread::error, &receiver, [&step](QString) { ++step.errors; });
    QObject::connect(worker, &CopyThread::finished, &thread, &QThread::quit, Qt::QueuedConnection);
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit);
    const qint64 cpu = cpuMs(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    thread.start();
    loop.exec();
    thread.wait();
    QCoreApplication::processEvents();
    step.ms = timer.elapsed();
    step.cpu = cpuMs(RUSAGE_SELF) - cpu;
    step.files = store.displayPaths.size();
    delete worker;
    return step;
}

QByteArray fileSha256(const QString &path)
{
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    QFile file(path);
    if (!context || !file.open(QIODevice::ReadOnly) || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return QByteArray();
    std::vector<char> buffer(1 << 20);
    for (qint64 n; (n = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
        EVP_DigestUpdate(context.get(), buffer.data(), size_t(n));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}

QStringList contentHashes(const QString &folder)
{
    QStringList hashes;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        hashes << QString::fromLatin1(fileSha256(it.next()));
    hashes.sort();
    return hashes;
}

// Same contents, file for file, whatever the names: both sides did the same work.
void compareContents(const QString &exported, const QString &recovered)
{
    const QStringList a = contentHashes(exported), b = contentHashes(recovered);
    int onlyA = 0, onlyB = 0;
    for (int i = 0, j = 0; i < a.size() || j < b.size();) {
        if (j == b.size() || (i < a.size() && a[i] < b[j]))
            ++onlyA, ++i;
        else if (i == a.size() || b[j] < a[i])
            ++onlyB, ++j;
        else
            ++i, ++j;
    }
    std::printf("check: %d exported files, %d tsk_recover files; contents only in the export: %d, only in "
                "tsk_recover's output: %d\n",
                int(a.size()), int(b.size()), onlyA, onlyB);
}

void printStep(const char *name, const Step &step)
{
    std::printf("  %-12s %8.2f s  cpu %7.2f s  %6d files %9.1f MiB%s\n", name, step.ms / 1000.0,
                step.cpu / 1000.0, step.files, step.bytes / MiB,
                step.errors ? qPrintable(QStringLiteral("  %1 errors").arg(step.errors)) : "");
}

void printRatio(const char *what, const std::vector<double> &a, const std::vector<double> &b, double goal)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(b[i] > 0 ? a[i] / b[i] : 0);
    const double r = median(ratios);
    std::printf("%-44s %6.2f  (medians %.2f s / %.2f s)", what, r, median(a) / 1000, median(b) / 1000);
    if (goal > 0)
        std::printf("  goal <= %.2f: %s", goal, r <= goal ? "met" : "MISSED");
    std::printf("\n");
}

enum Side { Engine, Tsk, Cat };

// Each timed step starts from the same state: the image cached, the output
// of the step before removed and synced. The export inputs are then made
// afresh, untimed, and one untimed copy meets the memory they left behind.
int scanJob(const QString &image, const QString &work, int runs, bool small)
{
    const QString base = work + QStringLiteral("/store");
    const QString recovered = work + QStringLiteral("/tsk");
    const QString exported = work + QStringLiteral("/export");
    const QString copied = work + QStringLiteral("/copy");
    g_base = base;
    StoreBase::setCurrent(g_base);
    QSettings().setValue(QStringLiteral("general/extractFullPath"), QStringLiteral("true"));
    const double imageMiB = QFileInfo(image).size() / MiB;
    std::vector<double> engineMs, tskMs, catMs, exportMs, copyMs;
    std::vector<Side> sides = {Engine, Tsk};
    if (!small)
        sides.push_back(Cat);
    double files = 0, bytes = 0;
    for (const QString &folder : {base, recovered, exported, copied})
        removeFolder(folder);
    const auto runEngine = [&](Store *store) {
        QDir().mkpath(base);
        return scan(image, base, QStringList(), store);
    };
    const auto runTsk = [&] {
        QString said;
        Step step = runChild(QStringLiteral("tsk_recover"), {QStringLiteral("-e"), image, recovered}, &said);
        countFiles(recovered, &step);
        return step;
    };
    const auto runCopy = [&] {
        Step step = runChild(QStringLiteral("cp"), {QStringLiteral("-r"), recovered, copied});
        countFiles(copied, &step);
        removeFolder(copied);
        return step;
    };
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        std::rotate(sides.begin(), sides.begin() + 1, sides.end());
        for (Side side : sides) {
            settle(image);
            if (run == 1 && side == sides.front()) {
                QString cached;
                runChild(QStringLiteral("fincore"), {QStringLiteral("-nbo"), QStringLiteral("RES,SIZE"), image},
                         &cached);
                std::printf("  image in page cache before each step (resident, size): %s", qPrintable(cached));
            }
            if (side == Engine) {
                Store store;
                const Step step = runEngine(&store);
                engineMs.push_back(step.ms);
                files = step.files, bytes = step.bytes;
                printStep("engine", step);
                removeFolder(base);
            } else if (side == Tsk) {
                const Step step = runTsk();
                tskMs.push_back(step.ms);
                printStep("tsk_recover", step);
                removeFolder(recovered);
            } else {
                const Step step = runChild(QStringLiteral("cat"), {image});
                catMs.push_back(step.ms);
                printStep("cat", step);
            }
        }
        if (small && run > 1)
            continue;
        Store store;
        runEngine(&store);
        runTsk();
        if (run == 1) {
            exportStore(store, exported);
            compareContents(exported, recovered);
            removeFolder(exported);
        }
        if (!small) {
            runChild(QStringLiteral("sync"), {});
            runCopy();
            // A B B A, then B A A B.
            const bool engineFirst = run % 2 == 1;
            double exportSum = 0, copySum = 0;
            for (int turn = 0; turn < 4; ++turn) {
                runChild(QStringLiteral("sync"), {});
                if ((turn == 0 || turn == 3) == engineFirst) {
                    const Step step = exportStore(store, exported);
                    exportSum += step.ms;
                    printStep("CopyThread", step);
                    removeFolder(exported);
                } else {
                    const Step step = runCopy();
                    copySum += step.ms;
                    printStep("cp -r", step);
                }
            }
            exportMs.push_back(exportSum / 2);
            copyMs.push_back(copySum / 2);
        }
        removeFolder(base);
        removeFolder(recovered);
        std::fflush(stdout);
    }
    std::printf("median of %d runs; image %.0f MiB, %.0f files, %.1f MiB stored\n", runs, imageMiB, files,
                bytes / MiB);
    printRatio(small ? "many small files: engine/tsk_recover" : "scan: engine/tsk_recover", engineMs, tskMs,
               small ? 1.0 : 1.1);
    if (small) {
        std::printf("files per second: engine %.0f, tsk_recover %.0f\n", files / (median(engineMs) / 1000),
                    files / (median(tskMs) / 1000));
        return 0;
    }
    printRatio("scan: engine/cat", engineMs, catMs, 0);
    printRatio("scan: tsk_recover/cat", tskMs, catMs, 0);
    std::printf("rates: engine %.0f MiB/s stored, tsk_recover %.0f MiB/s, cat %.0f MiB/s of image\n",
                bytes / MiB / (median(engineMs) / 1000), bytes / MiB / (median(tskMs) / 1000),
                imageMiB / (median(catMs) / 1000));
    printRatio("export: CopyThread/cp -r (2 each per run)", exportMs, copyMs, 1.3);
    return 0;
}

int memoryJob(const QString &image, const QString &suffix, const QString &work)
{
    g_base = work + QStringLiteral("/store");
    StoreBase::setCurrent(g_base);
    QDir().mkpath(g_base);
    QSettings().setValue(QStringLiteral("general/extractFullPath"), QStringLiteral("false"));
    // Key, settings and Qt are set up by now: the idle engine's level.
    const qint64 baseline = statusKiB("VmHWM:");
    Store store;
    const Step stored = scan(image, g_base, {suffix}, &store);
    const qint64 afterStore = statusKiB("VmHWM:");
    const Step done = exportStore(store, work + QStringLiteral("/out"));
    const qint64 peak = statusKiB("VmHWM:");
    printStep("stored", stored);
    printStep("exported", done);
    const bool within = peak - baseline <= 64 * 1024;
    std::printf("VmHWM: baseline %lld KiB, after storing %lld KiB, after exporting %lld KiB; rise %.1f MiB "
                "(goal <= 64 MiB: %s)\n",
                baseline, afterStore, peak, (peak - baseline) / 1024.0, within ? "met" : "MISSED");
    removeFolder(g_base);
    removeFolder(work + QStringLiteral("/out"));
    return stored.files > 0 && done.errors == 0 && within ? 0 : 1;
}
int storeJob(const QString &image, const QString &work, bool andExport)
{
    g_base = work + QStringLiteral("/store");
    StoreBase::setCurrent(g_base);
    QDir().mkpath(g_base);
    QSettings().setValue(QStringLiteral("general/extractFullPath"), QStringLiteral("true"));
    Store store;
    const Step stored = scan(image, g_base, QStringList(), &store);
    printStep("stored", stored);
    if (andExport)
        printStep("exported", exportStore(store, work + QStringLiteral("/out")));
    removeFolder(g_base);
    removeFolder(work + QStringLiteral("/out"));
    return stored.files > 0 ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // As the program's main does.
    DebugOutput::install();
    const QStringList args = app.arguments();
    if (args.size() < 4 || (args.size() < 5 && args[1] != QLatin1String("store"))) {
        std::fprintf(stderr,
                     "usage: %s scan|small IMAGE WORK RUNS | memory IMAGE SUFFIX WORK | store IMAGE WORK [export]\n",
                     argv[0]);
        return 2;
    }
    const QString job = args[1];
    const QString image = QFileInfo(args[2]).absoluteFilePath();
    const QString work = QDir(job == QLatin1String("memory") ? args[4] : args[3]).absolutePath();
    QDir().mkpath(work);
    // Settings of our own, never the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work + QStringLiteral("/settings"));
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    if (job == QLatin1String("memory"))
        return memoryJob(image, args[3], work);
    if (job == QLatin1String("store"))
        return storeJob(image, work, args.value(4) == QLatin1String("export"));
    return scanJob(image, work, std::max(1, args[4].toInt()), job == QLatin1String("small"));
}
