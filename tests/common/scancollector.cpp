/*
 * Gathers everything one scanner reports through its VYRRecover::Signals target into lists, via
 * lambdas connected with the target as context. The static helpers build scan options, run a
 * scanner on the calling thread and list the files a scan left behind.
 */
#include "scancollector.h"

#include "tskauto.h"

#include <QDir>
#include <QDirIterator>

ScanCollector::ScanCollector()
{
    // Each closeFile becomes one Report, with stored first, in the order of the signal's
    // arguments.
    QObject::connect(&target, &VYRRecover::Signals::closeFile, &target,
                     [this](QString stored, QString name, QString pathname, qlonglong size, uint ctime) {
                         closed.append({stored, name, pathname, size, ctime});
                     });
    // A closeFiles burst is split into one Report per file, in the order given.
    QObject::connect(&target, &VYRRecover::Signals::closeFiles, &target, [this](VYRRecover::FoundFiles files) {
        for (const VYRRecover::FoundFile &file : files)
            burst.append({file.uuidfilename, file.filename, file.pathname, file.size, file.ctime});
    });
    QObject::connect(&target, &VYRRecover::Signals::openFile, &target,
                     [this](QString name, QString pathname, qlonglong, uint) { opened << pathname + name; });
    QObject::connect(&target, &VYRRecover::Signals::handleError, &target, [this](QString err) { errors << err; });
}

VYRRecover::SharedOptions ScanCollector::options(const QString &drive, const QStringList &filter, bool vaults)
{
    // Both allocated and unallocated entries are always scanned; only drive, filter and vaults
    // vary.
    VYRRecover::SharedOptions options = VYRRecover::SharedOptions::create();
    options->drive = drive;
    options->filter = filter;
    options->doVaults = vaults;
    options->doAllocated = true;
    options->doUnallocated = true;
    return options;
}

void ScanCollector::scanHere(const QSharedPointer<VYRRecover::TskAuto> &scanner)
{
    // Binds the scanner for the length of run() and unbinds it as soon as run() returns.
    VYRRecover::setCurrentScanner(scanner);
    scanner->run();
    VYRRecover::clearCurrentScanner();
}

QStringList ScanCollector::filesBelow(const QString &folder)
{
    QStringList files;
    // Full paths, hidden files included, at every depth.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
