#ifndef SCANCOLLECTOR_H
#define SCANCOLLECTOR_H

#include "recoveryoptions.h"
#include "signals.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

namespace VYRRecover {
class TskAuto;
}

// A signal target for one scanner that keeps everything it reports, plus
// the few steps every scanning test needs.
class ScanCollector
{
public:
    struct Report
    {
        QString stored;
        QString name;
        QString pathname;
        qlonglong size;
        uint ctime;
    };

    ScanCollector();

    // Options for a scan of drive walking allocated and deleted entries.
    static VYRRecover::SharedOptions options(const QString &drive, const QStringList &filter = QStringList(),
                                             bool vaults = false);
    // Runs the scan on the calling thread: the scanner is bound to it for the
    // scan (the read hook reads nothing otherwise) and unbound afterwards.
    static void scanHere(const QSharedPointer<VYRRecover::TskAuto> &scanner);
    // Every file below folder, at any depth.
    static QStringList filesBelow(const QString &folder);

    VYRRecover::Signals target;
    QList<Report> closed;
    QList<Report> burst; // the same reports as they came in bursts
    QStringList opened; // folder path + name, as openFile gave them
    QStringList errors;
};

#endif // SCANCOLLECTOR_H
