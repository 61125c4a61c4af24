#include "exportcontroller.h"

#include "copythread.h"
#include "lefttorighttextstyle.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "volumecheck.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>

// The texts stay in the catalogues under the page's name, "RecoverFilesWidget".

// The worker lives on the thread; the thread is stopped before either goes.
struct ExportController::Run
{
    explicit Run(quint64 id)
        : id(id)
    {
        worker.moveToThread(&thread);
    }
    ~Run()
    {
        thread.quit();
        thread.wait();
    }
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;

    const quint64 id;
    QThread thread;
    CopyThread worker;
};

ExportController::FolderChooser ExportController::folderChooser;

void ExportController::setFolderChooser(FolderChooser chooser)
{
    folderChooser = std::move(chooser);
}

void ExportController::setPathsLeftToRight(QFileDialog *dialog)
{
    // The leading "/" of a path stays in front.
    if (QWidget *path = dialog->findChild<QWidget *>(QStringLiteral("fileNameEdit")))
        path->setLayoutDirection(Qt::LeftToRight);
    if (QWidget *folders = dialog->findChild<QWidget *>(QStringLiteral("lookInCombo")))
        LeftToRightTextStyle::apply(folders);
}

ExportController::ExportController(QWidget *page, QObject *parent)
    : QObject(parent)
    , page(page)
    , dialog(new ProgressDialog(page))
{
    // Nothing stops an export: closing would only hide the progress. On X11
    // the close button goes only with a customised title bar, and the window
    // manager is told which functions it has only when one is named: the
    // minimise button, so that a window in the way can be put aside.
    dialog->setWindowFlags((dialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowMinimizeButtonHint)
                           & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint));
    dialog->setDownloadMode();
    dialog->hide();
}

ExportController::~ExportController()
{
    abort();
}

QString ExportController::chooseFolder()
{
    const QString caption = QStringLiteral("Select Download Folder");
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folderChooser)
        return folderChooser(page, caption, start);
    QFileDialog chooser(page, caption, start);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    setPathsLeftToRight(&chooser);
    if (chooser.exec() != QDialog::Accepted)
        return QString();
    return chooser.selectedFiles().value(0);
}

bool ExportController::folderAccepted(const QString &folder)
{
    // The working store's folders are removed at the end of a launch and at
    // the next start: files saved there would go with them.
    const QString storeRoot = QFileInfo(RecoveryModel::basePath()).path();
    if (!RecoveryModel::basePath().isEmpty() && VolumeCheck::insideFolder(folder, storeRoot)) {
        QMessageBox::warning(page, QCoreApplication::translate("RecoverFilesWidget", "Recover files"),
                             QCoreApplication::translate("RecoverFilesWidget",
                                                         "The folder you chose belongs to the program's working "
                                                         "folder, which is deleted when the program ends. Please "
                                                         "choose another folder."));
        return false;
    }
    if (!VolumeCheck::sameVolume(folder, sourceDevice))
        return true;
    // Writing there can overwrite the very files still to be recovered.
    const QMessageBox::StandardButton answer = QMessageBox::question(
        page, QCoreApplication::translate("RecoverFilesWidget", "Recover files"),
        QCoreApplication::translate("RecoverFilesWidget",
                                    "The folder you chose is on the drive being recovered. Saving files there can "
                                    "overwrite deleted files that have not been recovered yet.\n\nSave there "
                                    "anyway?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void ExportController::start(const QVector<QString> &paths, const QMap<QString, QString> &storedPaths)
{
    if (paths.isEmpty() || isExporting())
        return;
    qDebug().nospace() << "Files for download: " << paths;
    const QString folder = chooseFolder();
    qDebug().nospace().noquote() << "Selected download folder: " << folder;
    if (folder.isEmpty() || !folderAccepted(folder))
        return;
    begin(paths, storedPaths, folder);
}

void ExportController::begin(const QVector<QString> &paths, const QMap<QString, QString> &storedPaths,
                             const QString &folder)
{
    run = std::make_unique<Run>(++runs);
    const quint64 id = run->id;
    CopyThread *worker = &run->worker;
    report.start(paths.size());
    dialog->setProgress(0);
    dialog->show();
    worker->setSourcePaths(paths);
    worker->setSourceUuidMap(storedPaths);
    worker->setDestinationFolder(folder);

    // Each report names its run: one aborted before it arrived is ignored.
    connect(&run->thread, &QThread::started, worker, &CopyThread::start);
    connect(worker, &CopyThread::progress, this,
            [this, id](qlonglong value, qlonglong total) { onProgress(id, value, total); });
    connect(worker, &CopyThread::error, this, [this, id](const QString &error) { onError(id, error); });
    connect(worker, &CopyThread::finished, this, [this, id] { onFinished(id); });

    emit exportingChanged(true);
    run->thread.start(QThread::InheritPriority);
}

void ExportController::abort()
{
    if (!run)
        return;
    run->worker.abort();
    // The thread is stopped and waited for as the run goes.
    run.reset();
    dialog->close();
    emit exportingChanged(false);
}

void ExportController::onProgress(quint64 runId, qlonglong value, qlonglong total)
{
    if (!run || run->id != runId || total <= 0)
        return;
    dialog->setProgress(int(double(value) / double(total) * 100));
}

void ExportController::onError(quint64 runId, const QString &error)
{
    if (!run || run->id != runId)
        return;
    qDebug() << error;
    report.addError(error);
}

void ExportController::onFinished(quint64 runId)
{
    if (!run || run->id != runId)
        return;
    run.reset();
    emit exportingChanged(false);
    dialog->close();
    showEnd();
}

void ExportController::showEnd()
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::translate("RecoverFilesWidget", "Recover files"),
                    QCoreApplication::translate("RecoverFilesWidget", "Recovering of selected files is completed."),
                    QMessageBox::Ok, page);
    if (report.hasFailures()) {
        box.setIcon(QMessageBox::Warning);
        box.setText(QCoreApplication::translate("RecoverFilesWidget", "%1 of %2 files could not be recovered.")
                        .arg(report.failedFiles())
                        .arg(report.fileCount()));
        box.setDetailedText(report.details());
    }
    box.exec();
}
