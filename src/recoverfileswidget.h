#ifndef RECOVERFILESWIDGET_H
#define RECOVERFILESWIDGET_H

#include "exportreport.h"
#include "filedelegate.h"
#include "fileselection.h"
#include "filemodel.h"
#include "foundfiles.h"
#include "recoveryfiletreemodel.h"
#include "resulttree.h"
#include "shownfiles.h"

#include <QModelIndex>
#include <QPointer>
#include <QStandardItemModel>
#include <QStringList>
#include <QStringListModel>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CopyThread;
class ProgressDialog;
class QFileDialog;
class QStandardItem;
class QThread;
class TreeFileItem;

namespace Ui {
class RecoverFilesWidget;
}

// The results page proper: found files by category in tiles, rows or a
// folder tree, their ticks, the details of one file and the export of the
// ticked files. Files are filed whether the page is shown or not.
class RecoverFilesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RecoverFilesWidget(QWidget *parent = nullptr);
    ~RecoverFilesWidget() override;

    void setCategory(int category);
    // What a click on the category's button does: the view on screen
    // refilled, the other two when they are next shown.
    void switchCategory(int category);
    void updateViewIcons();
    // Drops the ticked files that the current category does not list; the
    // views' ticks follow at the refill that comes next.
    void pruneSelection();
    // With rebuild, the view on screen is refilled and the others are left
    // to be refilled when shown.
    void refreshView(int category, bool rebuild);
    void resizeTreeColumns();

    void setAllChecked(bool toggle);
    void addToSelection(const QString &path);
    bool removeFromSelection(const QString &path, bool allViews);
    void clearSelection();
    void setSelectAllIcon(bool on);

    void showFileDetails(const QString &path, const QString &fileType);
    QString storedPathFor(const QString &displayPath) const;

    // The device node of the drive being scanned, such as "/dev/sdb1"; an
    // export into a folder on it asks first.
    void setSourceDevice(const QString &devicePath);
    bool isExporting() const;
    // Stops a running export and waits for its thread; what was cut off is
    // removed by the worker.
    void abortExport();

    // The destination question; QFileDialog::getExistingDirectory unless a
    // test answers it. An empty function restores the dialog.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &start)>;
    static void setFolderChooser(FolderChooser chooser);
    // Gives the paths of Qt's own folder dialog their left-to-right order,
    // also in a right-to-left layout.
    static void setPathsLeftToRight(QFileDialog *dialog);

signals:
    void minimizeRecoverySelection(bool minimize);

private slots:
    void onLabelTableClicked();
    void onLabelListClicked();
    void onLabelTreeClicked();
    void onLabelSelectAllClicked();
    void onPushButtonAllToggled(bool checked);
    void onPushButtonPhotosToggled(bool checked);
    void onPushButtonVideosToggled(bool checked);
    void onBackClicked();
    void onNextClicked();
    void onDownloadClicked();
    void onCheckedImage(QString filePath, QString fileType, bool checked);
    void onLabelHelpClicked();
    void updateSelectionItem();
    void setDownloadProgress(qlonglong value, qlonglong total);
    void setDownloadFinished();
    void setDownloadError(QString error);
    void updateDowloadButton();
    void onTreeViewClicked(QModelIndex index);
    void onTreeViewSelected(QModelIndex index);
    void onPushButtonMinimizeRecSelectionToggled(bool checked);

public slots:
    void onNewFileRecover(FileModel fileModel);
    void onClearFiles();
    void onRemoveSelectedItem(QString filePath);
    // The scan has ended: the views show their first files, and files that
    // still come in no longer pull the tiles to the bottom.
    void onScanFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectControls();
    void styleViews();
    void onCategoryToggled(int category, bool checked);
    void showView(int view);

    void addFileToViews(int category, int kind);
    QStandardItem *makeItem(const FileModel &record, int kind, bool ticked) const;
    // The tree's items leave out what only the tiles and rows paint: the
    // thumbnail, validity and EXIF texts.
    TreeFileItem *makeTreeItem(const FileModel &record, int kind) const;
    struct Shown {
        const FileModel *record;
        int kind;
    };
    // The category's files in the order of the last refill: kind by kind as
    // they were then, and those that came since in their order.
    QVector<Shown> filesInOrder() const;
    // Fills one view with filesInOrder(), each ticked when selected.
    void refill(int view);
    // From here on the files each kind holds are shown kind by kind.
    void markRefillPoint();
    void addTreeItem(const FileModel &record, int kind, int index);
    void placeItem(const FileModel &record, int kind, int index);
    QStandardItem *findOrAddFolder(QStandardItem *parent, const QString &name)
    {
        return tree.findOrAddFolder(parent, name);
    }
    static void updateParentCheckState(QStandardItem *item) { ResultTree::updateParentCheckState(item); }
    // The three markers: a file's tick in each view.
    void setTilesChecked(const QString &path, bool on) { shown.setTilesChecked(path, on); }
    void setRowsChecked(const QString &path, bool on) { shown.setRowsChecked(path, on); }
    void setTreeChecked(const QString &path, bool on);
    void markOtherViews(const QString &path, bool on);
    void treeClicked(const QModelIndex &index, bool top);
    // A tick the user changed in the tree view, by mouse or keyboard; the
    // page's own changes of the tree's ticks are not followed.
    void onTreeCheckChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void writeCounter();
    void updateTilesPerRow();

    // Mass changes reset the selected-files list once, at their end.
    void selectionChanged();
    void beginBatch() { ++batchDepth; }
    void endBatch();

    void showDetails(const QString &path, int kind);
    void showEmptyDetails();

    void startExport(const QString &folder);
    void releaseExport();
    void showExportEnd();

    Ui::RecoverFilesWidget *ui;
    bool allSelected = false;
    int currentView = TreeView;
    FileDelegate tilesDelegate;
    FileDelegate rowsDelegate;
    QStandardItemModel tilesModel;
    QStandardItemModel rowsModel;
    RecoveryFileTreeModel treeModel;
    QStandardItem *treeRoot = nullptr;
    QStringListModel selectedModel;
    FileDelegate selectedDelegate;
    FoundFiles files;
    FileSelection selected;
    ShownFiles shown;
    ResultTree tree;
    int currentCategory = AllCategory;
    // A view that still shows an earlier refill's files; it is refilled
    // when it is shown, so that a category switch refills one view.
    bool stale[3] = {false, false, false};
    // The files of each kind at the last refill, and the kinds of the shown
    // files that came since, in their order.
    int refillCounts[3] = {0, 0, 0};
    QVector<quint8> arrivals;
    QString sourceDevice;
    QTimer tilesScroll;
    bool followScan = true;
    int batchDepth = 0;
    bool selectionPending = false;
    // Above 0 while the page itself sets ticks in the tree.
    int treeEditing = 0;

    ProgressDialog *exportDialog = nullptr;
    CopyThread *copyThread = nullptr;
    QThread *exportThread = nullptr;
    bool exporting = false;
    ExportReport report;
};

#endif // RECOVERFILESWIDGET_H
