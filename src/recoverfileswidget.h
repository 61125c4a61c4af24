#ifndef RECOVERFILESWIDGET_H
#define RECOVERFILESWIDGET_H

#include "exportcontroller.h"
#include "filedelegate.h"
#include "filemodel.h"
#include "foundfiles.h"
#include "resultviews.h"
#include "selectedfilesmodel.h"
#include "tickselection.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QFileDialog;

namespace Ui {
class RecoverFilesWidget;
}

// The results page proper: found files by category in tiles, rows or a
// folder tree, their ticks, the details of one file and the export of the
// ticked files. It holds the form and wires the page's parts together: the
// found files, their views, the ticks and the export. Files are filed
// whether the page is shown or not.
class RecoverFilesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RecoverFilesWidget(QWidget *parent = nullptr);
    ~RecoverFilesWidget() override;

    void setCategory(int category);
    // What a click on the category's button does: the view on screen
    // refilled, the other two when they are next shown.
    void switchCategory(int category) { onCategoryToggled(category, true); }
    void updateViewIcons();
    // Drops the ticked files that the current category does not list; the
    // views' ticks follow at the refill that comes next.
    void pruneSelection();
    // With rebuild, the view on screen is refilled and the others are left
    // to be refilled when shown; without, only the counter and the rows'
    // layout are written again.
    void refreshView(int category, bool rebuild);
    void resizeTreeColumns() { views->resizeTreeColumns(); }

    // Select all, unselect all when toggle and all are selected, else the
    // files that came since the last select all join it.
    void setAllChecked(bool toggle);
    void addToSelection(const QString &path);
    // allViews: also the view on screen loses the file's tick.
    bool removeFromSelection(const QString &path, bool allViews);
    void clearSelection() { selection.clear(); }
    void setSelectAllIcon(bool on);

    void showFileDetails(const QString &path, const QString &fileType);
    // The keyboard focus to the view on screen.
    void focusFileView();
    QString storedPathFor(const QString &displayPath) const { return files.storedPathFor(displayPath); }

    // The device node of the drive being scanned, such as "/dev/sdb1"; an
    // export into a folder on it asks first.
    void setSourceDevice(const QString &devicePath) { exporter.setSourceDevice(devicePath); }
    bool isExporting() const { return exporter.isExporting(); }
    // Stops a running export and waits for its thread; what was cut off is
    // removed by the worker.
    void abortExport() { exporter.abort(); }
    // The export in charge of the page's downloads.
    const ExportController &exportController() const { return exporter; }

    using FolderChooser = ExportController::FolderChooser;
    static void setFolderChooser(FolderChooser chooser) { ExportController::setFolderChooser(std::move(chooser)); }
    static void setPathsLeftToRight(QFileDialog *dialog) { ExportController::setPathsLeftToRight(dialog); }

signals:
    void minimizeRecoverySelection(bool minimize);

private slots:
    void onLabelTableClicked() { showView(TilesView); }
    void onLabelListClicked() { showView(RowsView); }
    void onLabelTreeClicked() { showView(TreeView); }
    void onLabelSelectAllClicked() { setAllChecked(true); }
    void onPushButtonAllToggled(bool checked) { onCategoryToggled(AllCategory, checked); }
    void onPushButtonPhotosToggled(bool checked) { onCategoryToggled(PhotoCategory, checked); }
    void onPushButtonVideosToggled(bool checked) { onCategoryToggled(VideoCategory, checked); }
    void onBackClicked();
    void onNextClicked();
    void onDownloadClicked() { exporter.start(selection.toVector(), files.storedPaths()); }
    void onCheckedImage(QString filePath, QString fileType, bool checked);
    void onLabelHelpClicked();
    void updateSelectionItem();
    void updateDowloadButton();
    void onTreeViewClicked(QModelIndex index);
    void onTreeViewSelected(QModelIndex index);
    void onFileActivated(const QString &path, const QString &fileType);
    void onPushButtonMinimizeRecSelectionToggled(bool checked);

public slots:
    void onNewFileRecover(FileModel fileModel);
    void onClearFiles();
    void onRemoveSelectedItem(QString filePath);
    // The scan has ended: the views show their first files, and files that
    // still come in no longer pull the tiles to the bottom.
    void onScanFinished() { views->stopFollowing(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectControls();
    void styleViews();
    void onCategoryToggled(int category, bool checked);
    void showView(int view);
    void onFileAdded(const FileModel &record, int kind);
    void onTreeFileTicked(const QString &path, bool on);
    void onSelectionChanged();
    void writeCounter();
    void updateTilesPerRow();
    void showDetails(const QString &path, int kind);
    void showNoDetails();

    Ui::RecoverFilesWidget *ui;
    bool allSelected = false;
    int currentCategory = AllCategory;
    // The file the details panel shows; empty when it shows none.
    QString detailsPath;
    FoundFiles files;
    TickSelection selection;
    std::unique_ptr<ResultViews> views;
    SelectedFilesModel selectedModel;
    FileDelegate selectedDelegate;
    ExportController exporter;
};

#endif // RECOVERFILESWIDGET_H
