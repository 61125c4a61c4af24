#ifndef EXPORTCONTROLLER_H
#define EXPORTCONTROLLER_H

#include "exportreport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class ProgressDialog;
class QFileDialog;
class QWidget;

// One export of the results page at a time, from the folder question to the
// closing message: the worker on its own thread and the progress window are
// one run, which ends when the worker has finished or is aborted.
class ExportController : public QObject
{
    Q_OBJECT
public:
    // The destination question; QFileDialog::getExistingDirectory unless a
    // test answers it. An empty function restores the dialog.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &start)>;
    static void setFolderChooser(FolderChooser chooser);
    // Gives the paths of Qt's own folder dialog their left-to-right order,
    // also in a right-to-left layout.
    static void setPathsLeftToRight(QFileDialog *dialog);

    // The page is the parent of the progress window and of every question.
    explicit ExportController(QWidget *page, QObject *parent = nullptr);
    // A running export is aborted first: no half-written file may be left
    // looking complete.
    ~ExportController() override;

    // The device node of the drive being scanned, such as "/dev/sdb1"; an
    // export into a folder on it asks first.
    void setSourceDevice(const QString &devicePath) { sourceDevice = devicePath; }

    // Asks for the folder and exports the files there, their stored copies
    // found through storedPaths; nothing while an export runs.
    void start(const QVector<QString> &paths, const QMap<QString, QString> &storedPaths);
    bool isExporting() const { return bool(run); }
    // Stops a running export and waits for its thread; what was cut off is
    // removed by the worker.
    void abort();
    // Whether a scan may start now: a new scan removes the stored copies
    // that a running export still reads.
    bool scanMayStart() const { return !isExporting(); }

signals:
    void exportingChanged(bool exporting);

private:
    struct Run;

    QString chooseFolder();
    bool folderAccepted(const QString &folder);
    void begin(const QVector<QString> &paths, const QMap<QString, QString> &storedPaths, const QString &folder);
    void onProgress(quint64 runId, qlonglong value, qlonglong total);
    void onError(quint64 runId, const QString &error);
    void onFinished(quint64 runId);
    void showEnd();

    static FolderChooser folderChooser;

    QWidget *page;
    ProgressDialog *dialog;
    std::unique_ptr<Run> run;
    quint64 runs = 0;
    QString sourceDevice;
    ExportReport report;
};

#endif // EXPORTCONTROLLER_H
