// Scan throughput and memory of the scanner on a real image.
//
//   scanbench throughput <image>   stores every file of the image; prints the
//                                  bytes stored per second next to the rate of
//                                  `cat <image> > /dev/null`, both in this run
//   scanbench memory <image> <suffix>
//                                  stores only the files with that suffix (one
//                                  large file) and prints the peak resident
//                                  memory (VmHWM) before and after
//
// bench/scan.sh builds a suitable image and runs both.

#include "processstatus.h"
#include "recoveryoptions.h"
#include "signals.h"
#include "tskauto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Drops debug messages and sends everything else to stderr, so stdout holds only the results.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

qint64 peakResidentKiB()
{
    return statusKiB("VmHWM:");
}

double mibPerSecond(qint64 bytes, qint64 ms)
{
    // A zero or negative time yields 0 instead of a division by zero.
    return ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(ms) / 1000.0) : 0.0;
}

// Reads the image with cat, as the ceiling for any scan of it.
qint64 catMs(const QString &image)
{
    QElapsedTimer timer;
    timer.start();
    // The image path is passed as $0 of the sh -c script, so spaces or quotes in it need no
    // escaping. QProcess::execute blocks until cat ends.
    QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cat \"$0\" > /dev/null"), image});
    return timer.elapsed();
}

struct ScanResult
{
    qint64 ms = 0;
    qint64 storedBytes = 0;
    int storedFiles = 0;
    int failedFiles = 0;
    int errors = 0;
};

// An empty filter, as throughput passes it, stores every file.
ScanResult scan(const QString &image, const QStringList &filter)
{
    // The temporary store and everything written into it are removed when scan returns, so stored
    // files do not pile up between scans.
    QTemporaryDir store;
    VYRRecover::Signals target;
    ScanResult result;
    QObject::connect(&target, &VYRRecover::Signals::closeFile,
                     [&result](QString stored, QString, QString, qlonglong size, uint) {
                         // An empty stored path marks a file that was not kept. throughput prints
                         // these as failed size checks.
                         if (stored.isEmpty()) {
                             ++result.failedFiles;
                         } else {
                             ++result.storedFiles;
                             result.storedBytes += size;
                         }
                     });
    QObject::connect(&target, &VYRRecover::Signals::handleError, [&result](QString) { ++result.errors; });

    VYRRecover::SharedOptions options = VYRRecover::SharedOptions::create();
    options->drive = image;
    options->filter = filter;
    options->doAllocated = true;
    options->doUnallocated = true;
    QSharedPointer<VYRRecover::TskAuto> scanner(new VYRRecover::TskAuto(options, &target, store.path()));
    // The scanner is registered as current only around run(), and the timer covers run() alone.
    VYRRecover::setCurrentScanner(scanner);
    QElapsedTimer timer;
    timer.start();
    scanner->run();
    result.ms = timer.elapsed();
    VYRRecover::clearCurrentScanner();
    return result;
}

int throughput(const QString &image)
{
    const qint64 imageBytes = QFileInfo(image).size();
    const qint64 catBefore = catMs(image);
    const ScanResult result = scan(image, QStringList());
    const qint64 catAfter = catMs(image);
    // Uses the faster of the two cat runs, so a cold cache before the scan does not lower the
    // reference rate.
    const double catRate = mibPerSecond(imageBytes, qMin(catBefore, catAfter));
    const double scanRate = mibPerSecond(result.storedBytes, result.ms);
    std::printf("image            %s (%.1f MiB apparent)\n", qPrintable(image), imageBytes / 1048576.0);
    std::printf("cat              %lld ms before, %lld ms after the scan: %.1f MiB/s (faster run)\n",
                static_cast<long long>(catBefore), static_cast<long long>(catAfter), catRate);
    std::printf("scan             %d files, %.1f MiB stored in %lld ms: %.1f MiB/s stored\n", result.storedFiles,
                result.storedBytes / 1048576.0, static_cast<long long>(result.ms), scanRate);
    std::printf("                 %d failed size checks, %d errors\n", result.failedFiles, result.errors);
    std::printf("stored/cat       %.2f\n", catRate > 0 ? scanRate / catRate : 0.0);
    // Exit 1 when nothing was stored.
    return result.storedFiles > 0 ? 0 : 1;
}

int memory(const QString &image, const QString &suffix)
{
    // VmHWM never falls, so growth is measured above the highest level reached before the scan,
    // including startup.
    const qint64 before = peakResidentKiB();
    const ScanResult result = scan(image, {suffix});
    const qint64 after = peakResidentKiB();
    const qint64 grownKiB = after - before;
    std::printf("stored           %d file(s), %.1f MiB in %lld ms\n", result.storedFiles,
                result.storedBytes / 1048576.0, static_cast<long long>(result.ms));
    std::printf("VmHWM            %lld kB before, %lld kB after: +%.1f MiB (limit 64 MiB)\n",
                static_cast<long long>(before), static_cast<long long>(after), grownKiB / 1024.0);
    // Passes only if at least one file was stored and the peak grew by at most 64 × 1024 KiB.
    return result.storedFiles > 0 && grownKiB <= 64 * 1024 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietDebug);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("throughput"))
        return throughput(args[2]);
    if (args.size() >= 4 && args[1] == QLatin1String("memory"))
        return memory(args[2], args[3]);
    // Unknown modes and missing arguments both end here with exit code 2.
    std::fprintf(stderr, "usage: %s throughput <image> | memory <image> <suffix>\n", argv[0]);
    return 2;
}
