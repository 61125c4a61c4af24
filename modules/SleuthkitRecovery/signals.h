#ifndef VYRRECOVER_SIGNALS_H
#define VYRRECOVER_SIGNALS_H

#include <QObject>
#include <QString>

namespace VYRRecover {

// Declares the engine's signals. The controller derives from it; every
// scanner emits through one (the controller, or its own unconnected sink).
class Signals : public QObject
{
    Q_OBJECT
public:
    explicit Signals(QObject *parent = nullptr);

signals:
    void handleError(QString err);
    void openFile(QString filename, QString pathname, qlonglong size, uint ctime);
    void closeFile(QString uuidfilename, QString filename, QString pathname, qlonglong size, uint ctime);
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
