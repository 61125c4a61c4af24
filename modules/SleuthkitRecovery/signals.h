#ifndef VYRRECOVER_SIGNALS_H
#define VYRRECOVER_SIGNALS_H

#include "foundfile.h"

#include <QObject>
#include <QString>

namespace VYRRecover {

// Declares the engine's signals. The controller derives from it; every
// scanner emits through one (the controller, or its own unconnected sink).
// A scanner emits while it holds the lock that its detach() waits for, so
// that no report reaches a target after the detach (all but openFile, which
// may detach from a direct slot): connect to them directly or queued, never
// with Qt::BlockingQueuedConnection, whose receiver may be the very thread
// that detaches the scanner.
class Signals : public QObject
{
    Q_OBJECT
public:
    explicit Signals(QObject *parent = nullptr);

signals:
    void handleError(QString err);
    void openFile(QString filename, QString pathname, qlonglong size, uint ctime);
    void closeFile(QString uuidfilename, QString filename, QString pathname, qlonglong size, uint ctime);
    // The same reports, gathered: one queued call for many files, in order.
    void closeFiles(VYRRecover::FoundFiles files);
    void writeFile(QString filename, int len);
    void progress(int percent);
    void timeRemaining(QString time);
    void clearFiles();
    void started();
    void canceled();
    void finished();
};

} // namespace VYRRecover

#endif // VYRRECOVER_SIGNALS_H
