#include "recoverfileswidget.h"
#include "ui_recoverfileswidget.h"

#include "copythread.h"
#include "filedetails.h"
#include "help.h"
#include "iconcache.h"
#include "itemroles.h"
#include "lefttorighttextstyle.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "resultstyles.h"
#include "treefileitem.h"
#include "volumecheck.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QThread>

namespace {
const char checkedPicture[] = ":/res/checked.png";
const char uncheckedPicture[] = ":/res/unchecked.png";
const char downloadStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic.png)";
const char downloadGrayStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic_gray.png)";

RecoverFilesWidget::FolderChooser folderChooser;

QString chooseFolder(QWidget *parent, const QString &caption, const QString &start)
{
    if (folderChooser)
        return folderChooser(parent, caption, start);
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    RecoverFilesWidget::setPathsLeftToRight(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QPixmap resourcePixmap(const char *path)
{
    return IconCache::instance()->pixmapFromResource(QLatin1String(path));
}

// Counts a nesting level for the lifetime of the object.
class Nested
{
public:
    explicit Nested(int &depth)
        : depth(depth)
    {
        ++depth;
    }
    ~Nested() { --depth; }
    Nested(const Nested &) = delete;
    Nested &operator=(const Nested &) = delete;

private:
    int &depth;
};
} // namespace

RecoverFilesWidget::RecoverFilesWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RecoverFilesWidget)
    , tilesDelegate(0)
    , rowsDelegate(1)
    , selectedDelegate(2)
    , shown(&tilesModel, &rowsModel)
    , tree(&treeModel, QIcon(resourcePixmap(":/res/folder.png")))
{
    ui->setupUi(this);
    tilesScroll.setSingleShot(true);
    tilesScroll.setInterval(0);
    connect(&tilesScroll, &QTimer::timeout, ui->tableView, &QTableView::scrollToBottom);
    installEventFilter(this);

    exportDialog = new ProgressDialog(this);
    // Nothing stops an export: closing would only hide the progress. On X11
    // the close button goes only with a customised title bar, and the window
    // manager is told which functions it has only when one is named: the
    // minimise button, so that a window in the way can be put aside.
    exportDialog->setWindowFlags((exportDialog->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowMinimizeButtonHint)
                                 & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                     | Qt::WindowMaximizeButtonHint));
    exportDialog->setDownloadMode();
    exportDialog->hide();

    ui->tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableView->verticalHeader()->setDefaultSectionSize(128);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableView->horizontalHeader()->setDefaultSectionSize(160);
    ui->tableView->setModel(&tilesModel);
    ui->tableView->setItemDelegate(&tilesDelegate);
    ui->listView->setModel(&rowsModel);
    ui->listView->setItemDelegate(&rowsDelegate);
    ui->treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->treeView->setModel(&treeModel);
    treeRoot = tree.root();
    ui->labelListView->setEnabled(true);

    connectControls();
    styleViews();
    resizeTreeColumns();
    selectedModel.setStringList(selected.toList());
    ui->listViewSelectedFiles->setModel(&selectedModel);
    ui->listViewSelectedFiles->setItemDelegate(&selectedDelegate);

    ui->labelSelectAllIcon->setPixmap(resourcePixmap(uncheckedPicture));
    ui->labelBackIcon->setPixmap(resourcePixmap(":/res/arrow_left.png"));
    ui->labelNextIcon->setPixmap(resourcePixmap(":/res/arrow_right.png"));
    // No paging: every view is one scrolling list.
    for (ClickableLabel *control : {ui->labelBackIcon, ui->labelNextIcon, ui->labelBackText, ui->labelNextText}) {
        control->setEnabled(false);
        control->hide();
    }

    updateDowloadButton();
    ui->stackedWidget->setCurrentIndex(currentView);
    updateViewIcons();
    showEmptyDetails();
}

RecoverFilesWidget::~RecoverFilesWidget()
{
    // A running export must not outlive the page: no half-written file may
    // be left looking complete.
    abortExport();
    releaseExport();
    delete ui;
}

void RecoverFilesWidget::connectControls()
{
    connect(ui->labelTableView, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onLabelTableClicked);
    connect(ui->labelListView, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onLabelListClicked);
    connect(ui->labelTreeView, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onLabelTreeClicked);
    connect(ui->labelSelectAllIcon, &ClickableLabel::labelClicked, this,
            &RecoverFilesWidget::onLabelSelectAllClicked);
    connect(ui->pushButtonAll, &QPushButton::toggled, this, &RecoverFilesWidget::onPushButtonAllToggled);
    connect(ui->pushButtonPhotos, &QPushButton::toggled, this, &RecoverFilesWidget::onPushButtonPhotosToggled);
    connect(ui->pushButtonVideos, &QPushButton::toggled, this, &RecoverFilesWidget::onPushButtonVideosToggled);
    connect(ui->minRecSelectionButton, &QPushButton::toggled, this,
            &RecoverFilesWidget::onPushButtonMinimizeRecSelectionToggled);
    connect(ui->labelBackIcon, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onBackClicked);
    connect(ui->labelBackText, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onBackClicked);
    connect(ui->labelNextIcon, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onNextClicked);
    connect(ui->labelNextText, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onNextClicked);
    connect(ui->labelDownload, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onDownloadClicked);
    connect(&tilesDelegate, &FileDelegate::checkedItem, this, &RecoverFilesWidget::onCheckedImage);
    connect(&rowsDelegate, &FileDelegate::checkedItem, this, &RecoverFilesWidget::onCheckedImage);
    connect(ui->labelHelp, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onLabelHelpClicked);
    connect(&selectedDelegate, &FileDelegate::removeSelectedItem, this, &RecoverFilesWidget::onRemoveSelectedItem);
    connect(ui->treeView, &QTreeView::pressed, this, &RecoverFilesWidget::onTreeViewSelected);
    connect(ui->treeView, &QTreeView::clicked, this, &RecoverFilesWidget::onTreeViewClicked);
    // The check box changes the tick before any click is reported, and the
    // space key changes it without one.
    connect(&treeModel, &QAbstractItemModel::dataChanged, this, &RecoverFilesWidget::onTreeCheckChanged);
}

void RecoverFilesWidget::styleViews()
{
    ui->tableView->verticalScrollBar()->setStyleSheet(scrollBarStyle);
    const QList<QAbstractScrollArea *> views{ui->listView, ui->treeView, ui->listViewSelectedFiles};
    for (QAbstractScrollArea *view : views) {
        view->verticalScrollBar()->setStyleSheet(scrollBarStyle);
        view->horizontalScrollBar()->setStyleSheet(scrollBarStyle);
    }
}

// --- Category, views and controls ---------------------------------------

void RecoverFilesWidget::setCategory(int category)
{
    currentCategory = category;
    QPushButton *buttons[] = {ui->pushButtonAll, ui->pushButtonPhotos, ui->pushButtonVideos};
    if (category < AllCategory || category > VideoCategory)
        return;
    for (int i = 0; i < 3; ++i)
        buttons[i]->setStyleSheet(i == category ? activeCategoryStyle : inactiveCategoryStyle);
}

void RecoverFilesWidget::switchCategory(int category)
{
    onCategoryToggled(category, true);
}

void RecoverFilesWidget::onCategoryToggled(int category, bool checked)
{
    if (!checked)
        return;
    setCategory(category);
    if (category != AllCategory)
        pruneSelection();
    refreshView(category, true);
    setSelectAllIcon(false);
    updateSelectionItem();
    updateDowloadButton();
}

void RecoverFilesWidget::onPushButtonAllToggled(bool checked)
{
    onCategoryToggled(AllCategory, checked);
}

void RecoverFilesWidget::onPushButtonPhotosToggled(bool checked)
{
    onCategoryToggled(PhotoCategory, checked);
}

void RecoverFilesWidget::onPushButtonVideosToggled(bool checked)
{
    onCategoryToggled(VideoCategory, checked);
}

void RecoverFilesWidget::pruneSelection()
{
    FileKind kind;
    if (currentCategory == PhotoCategory)
        kind = PhotoKind;
    else if (currentCategory == VideoCategory)
        kind = VideoKind;
    else
        return;
    const QVector<FileModel> &list = files.list(kind);
    if (list.isEmpty()) {
        clearSelection();
        return;
    }
    QSet<QString> listed;
    listed.reserve(list.size());
    for (const FileModel &record : list)
        listed.insert(record.displayPath);
    // The views are refilled from the selection next: no tick marker of
    // theirs needs to change first.
    bool pruned = false;
    for (const QString &path : selected.toVector()) {
        if (!listed.contains(path))
            pruned = selected.removeFirst(path) || pruned;
    }
    if (pruned) {
        selectionChanged();
        setSelectAllIcon(false);
    }
}

void RecoverFilesWidget::showView(int view)
{
    currentView = view;
    updateViewIcons();
    if (stale[view])
        refill(view);
    refreshView(currentCategory, false);
    ui->stackedWidget->setCurrentIndex(currentView);
}

void RecoverFilesWidget::onLabelTableClicked()
{
    showView(TilesView);
}

void RecoverFilesWidget::onLabelListClicked()
{
    showView(RowsView);
}

void RecoverFilesWidget::onLabelTreeClicked()
{
    showView(TreeView);
}

void RecoverFilesWidget::updateViewIcons()
{
    if (currentView < TilesView || currentView > TreeView)
        return;
    const bool tiles = currentView == TilesView;
    const bool rows = currentView == RowsView;
    const bool treeShown = currentView == TreeView;
    IconCache *icons = IconCache::instance();
    ui->labelTreeView->setPixmap(QPixmap(treeShown ? QStringLiteral(":/res/treeview_active.svg")
                                                   : QStringLiteral(":/res/treeview_inactive.svg")));
    ui->labelTableView->setPixmap(icons->pixmapFromResource(tiles ? QStringLiteral(":/res/tileicon_activ.png")
                                                                  : QStringLiteral(":/res/tileicon_inactiv.png")));
    ui->labelListView->setPixmap(icons->pixmapFromResource(rows ? QStringLiteral(":/res/gridicon_activ.png")
                                                                : QStringLiteral(":/res/gridicon_inactiv.png")));
}

void RecoverFilesWidget::onPushButtonMinimizeRecSelectionToggled(bool checked)
{
    emit minimizeRecoverySelection(checked);
    ui->minRecSelectionButton->setStyleSheet(
        checked ? QStringLiteral("border-image: url(:/res/show_usb_selection.svg); margin-left: -3px;")
                : QStringLiteral("border-image: url(:/res/hide_usb_selection.svg); margin-left: -3px;"));
}

void RecoverFilesWidget::onLabelHelpClicked()
{
    Help::instance()->onDisplayHelp(QStringLiteral("section2"));
}

void RecoverFilesWidget::onLabelSelectAllClicked()
{
    setAllChecked(true);
}

void RecoverFilesWidget::onBackClicked()
{
    qDebug() << "Back Clicked";
}

void RecoverFilesWidget::onNextClicked()
{
    qDebug() << "Next Clicked";
}

bool RecoverFilesWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            qDebug() << "RecoverFilesWidget CTRL-A Key pressed" << key->key();
            setAllChecked(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RecoverFilesWidget::updateTilesPerRow()
{
    // Lay the grid out again only when its width in tiles changes: a drag
    // of the window edge sends many resizes.
    const int columns = ShownFiles::tilesPerRowFor(width());
    if (columns == shown.tilesPerRow())
        return;
    if (currentView == TilesView) {
        shown.setTilesPerRow(columns);
        refreshView(currentCategory, true);
    } else {
        // The other views keep their state; only the grid moves.
        shown.setTilesPerRow(columns);
    }
}

void RecoverFilesWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateTilesPerRow();
}

void RecoverFilesWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateTilesPerRow();
}

// --- Filing ---------------------------------------------------------------

void RecoverFilesWidget::writeCounter()
{
    ui->filesCount->setText(QStringLiteral("%1 of %2").arg(selected.size()).arg(files.count(currentCategory)));
}

void RecoverFilesWidget::onNewFileRecover(FileModel fileModel)
{
    const FileKind kind = files.add(fileModel);
    addFileToViews(currentCategory, kind);
}

void RecoverFilesWidget::addFileToViews(int category, int kind)
{
    currentCategory = category;
    writeCounter();
    const int index = files.count(category) - 1;
    if (!FoundFiles::shows(category, FileKind(kind)))
        return;
    arrivals.append(quint8(kind));
    // An unticked file is now shown: no longer are all files selected.
    if (allSelected)
        setSelectAllIcon(false);
    addTreeItem(files.list(FileKind(kind)).last(), kind, index);
}

TreeFileItem *RecoverFilesWidget::makeTreeItem(const FileModel &record, int kind) const
{
    return new TreeFileItem(record.displayPath,
                            kind == PhotoKind ? photoTypeText : kind == VideoKind ? videoTypeText : otherTypeText,
                            record.sizeText, record.dateText);
}

QStandardItem *RecoverFilesWidget::makeItem(const FileModel &record, int kind, bool ticked) const
{
    auto *item = new QStandardItem;
    item->setData(ticked, Qt::UserRole);
    item->setData(record.displayPath, FilePathRole);
    if (kind == PhotoKind) {
        item->setData(photoTypeText, FileTypeRole);
        item->setData(record.sizeText, SizeRole);
        item->setData(record.dateText, DateRole);
        item->setData(record.validity, ValidityRole);
        item->setData(record.displayPath, Qt::DisplayRole);
        item->setData(record.thumbnail, ThumbnailRole);
        if (record.exifRead) {
            const ExifInfo &exif = record.exif;
            item->setData(FileDetails::cameraText(exif.model), CameraRole);
            item->setData(FileDetails::cameraText(exif.dateTime), ExifDateRole);
            item->setData(FileDetails::dimensionText(int(exif.imageWidth), int(exif.imageHeight)), DimensionsRole);
            item->setData(FileDetails::locationText(exif.gps.latitude, exif.gps.longitude), LocationRole);
        }
        return item;
    }
    item->setData(record.thumbnail, ThumbnailRole);
    item->setData(kind == VideoKind ? videoTypeText : otherTypeText, FileTypeRole);
    item->setData(record.sizeText, SizeRole);
    item->setData(record.dateText, DateRole);
    item->setData(record.validity, ValidityRole);
    item->setData(record.displayPath, Qt::DisplayRole);
    return item;
}

void RecoverFilesWidget::placeItem(const FileModel &record, int kind, int index)
{
    const Nested editing(treeEditing);
    // A stale view gets the file with the rest at its refill.
    if (!stale[TilesView] || !stale[RowsView]) {
        QStandardItem *item = makeItem(record, kind, record.checked);
        if (!stale[TilesView])
            shown.placeTile(stale[RowsView] ? item : item->clone(), index);
        if (!stale[RowsView])
            shown.placeRow(item, index);
    }
    if (stale[TreeView])
        return;
    const bool ticked = selected.contains(record.displayPath);
    tree.addFile(makeTreeItem(record, kind), RecoveryModel::basePath(), ticked);
}

void RecoverFilesWidget::addTreeItem(const FileModel &record, int kind, int index)
{
    placeItem(record, kind, index);
    // Once per turn of the event loop, not once per file of a burst; a
    // timer already started is not started again for each file.
    if (followScan && !tilesScroll.isActive())
        tilesScroll.start();
}

void RecoverFilesWidget::refreshView(int category, bool rebuild)
{
    currentCategory = category;
    if (rebuild) {
        markRefillPoint();
        for (bool &old : stale)
            old = true;
        refill(currentView);
    }
    rowsDelegate.setCategory(category);
    writeCounter();
}

void RecoverFilesWidget::markRefillPoint()
{
    for (FileKind kind : {PhotoKind, VideoKind, OtherKind})
        refillCounts[kind] = files.list(kind).size();
    arrivals.clear();
}

QVector<RecoverFilesWidget::Shown> RecoverFilesWidget::filesInOrder() const
{
    QVector<Shown> shownFiles;
    shownFiles.reserve(files.count(currentCategory));
    int next[3] = {0, 0, 0};
    auto take = [&](FileKind kind, int end) {
        const QVector<FileModel> &list = files.list(kind);
        for (end = qMin(end, list.size()); next[kind] < end; ++next[kind])
            shownFiles.append({&list.at(next[kind]), kind});
    };
    const QVector<FileKind> kinds = FoundFiles::kindsShown(currentCategory);
    for (FileKind kind : kinds)
        take(kind, refillCounts[kind]);
    for (quint8 kind : arrivals) {
        if (FoundFiles::shows(currentCategory, FileKind(kind)))
            take(FileKind(kind), next[kind] + 1);
    }
    // Files filed under another category since the last refill.
    for (FileKind kind : kinds)
        take(kind, files.list(kind).size());
    return shownFiles;
}

void RecoverFilesWidget::refill(int view)
{
    const Nested editing(treeEditing);
    stale[view] = false;
    const QVector<Shown> inOrder = filesInOrder();
    if (view == TreeView) {
        tree.clear();
        treeRoot = tree.root();
        resizeTreeColumns();
        QVector<TreeFileItem *> items;
        QVector<bool> ticks;
        items.reserve(inOrder.size());
        ticks.reserve(inOrder.size());
        for (const Shown &file : inOrder) {
            items.append(makeTreeItem(*file.record, file.kind));
            ticks.append(selected.contains(file.record->displayPath));
        }
        tree.addFiles(items, RecoveryModel::basePath(), ticks);
        return;
    }
    QVector<QStandardItem *> items;
    items.reserve(inOrder.size());
    for (const Shown &file : inOrder)
        items.append(makeItem(*file.record, file.kind, selected.contains(file.record->displayPath)));
    if (view == RowsView) {
        shown.fillRows(items);
        return;
    }
    shown.fillTiles(items);
    if (followScan)
        tilesScroll.start();
}

void RecoverFilesWidget::resizeTreeColumns()
{
    QHeaderView *header = ui->treeView->header();
    header->setDefaultSectionSize(400);
    // The name takes the room that the date, type and size leave; those three
    // are as wide as their texts and stay draggable. A cleared model resets
    // the modes, so they are set again each time.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics metrics(ui->treeView->font());
    const int padding = 2 * (ui->treeView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 8;
    auto fit = [&](int section, const QStringList &samples) {
        int width = header->sectionSizeHint(section);
        for (const QString &sample : samples)
            width = qMax(width, metrics.horizontalAdvance(sample) + padding);
        header->resizeSection(section, width);
    };
    fit(1, {QStringLiteral("00/00/0000 00:00:00")});
    fit(2, {photoTypeText, videoTypeText, otherTypeText});
    fit(3, {QStringLiteral("0000.0M")});
    ui->treeView->update();
}

void RecoverFilesWidget::onScanFinished()
{
    followScan = false;
    tilesScroll.stop();
    ui->tableView->scrollToTop();
    ui->listView->scrollToTop();
}

void RecoverFilesWidget::onClearFiles()
{
    // A new scan: its files are followed as they come.
    followScan = true;
    shown.clear();
    files.clear();
    clearSelection();
    tree.clear();
    treeRoot = tree.root();
    for (bool &old : stale)
        old = false;
    markRefillPoint();
    ui->filesCount->setText(QStringLiteral("0 of 0"));
    updateSelectionItem();
    updateDowloadButton();
    setSelectAllIcon(false);
    resizeTreeColumns();
}

void RecoverFilesWidget::onTreeViewSelected(QModelIndex index)
{
    showFileDetails(index.data(FilePathRole).toString(), index.data(FileTypeRole).toString());
}

void RecoverFilesWidget::onTreeViewClicked(QModelIndex index)
{
    const Nested editing(treeEditing);
    beginBatch();
    treeClicked(index, true);
    endBatch();
    writeCounter();
    updateDowloadButton();
}

void RecoverFilesWidget::treeClicked(const QModelIndex &index, bool top)
{
    if (index.column() != 0)
        return;
    QStandardItem *item = treeModel.itemFromIndex(index);
    if (!item)
        return;
    const int state = item->data(Qt::CheckStateRole).toInt();
    const QString path = item->data(FilePathRole).toString();
    // Below the clicked item every folder gets its state directly, so only
    // the clicked one has folders above it to bring up to date.
    if (top)
        updateParentCheckState(item);
    if (item->hasChildren()) {
        if (state != Qt::Checked && !ResultTree::allChildrenChecked(item))
            return;
        const Qt::CheckState childState = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row, 0);
            if (!child || !(child->flags() & Qt::ItemIsUserCheckable))
                continue;
            child->setData(childState, Qt::CheckStateRole);
            treeClicked(child->index(), false);
        }
        return;
    }
    if (path.isEmpty())
        return;
    if (state == Qt::Checked && !selected.contains(path))
        addToSelection(path);
    else if (state != Qt::Checked && selected.contains(path))
        removeFromSelection(path, false);
}

void RecoverFilesWidget::onTreeCheckChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                            const QVector<int> &roles)
{
    if (treeEditing > 0 || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
        return;
    if (topLeft.column() != 0)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        onTreeViewClicked(topLeft.sibling(row, 0));
}

// --- Selection ------------------------------------------------------------

void RecoverFilesWidget::endBatch()
{
    if (--batchDepth == 0 && selectionPending)
        selectionChanged();
}

void RecoverFilesWidget::selectionChanged()
{
    if (batchDepth > 0) {
        selectionPending = true;
        return;
    }
    selectionPending = false;
    selectedModel.setStringList(selected.toList());
}

void RecoverFilesWidget::setTreeChecked(const QString &path, bool on)
{
    const Nested editing(treeEditing);
    tree.setChecked(path, on);
}

void RecoverFilesWidget::markOtherViews(const QString &path, bool on)
{
    // A stale view takes its ticks from the selection when it is shown.
    if (currentView != TilesView && !stale[TilesView])
        setTilesChecked(path, on);
    if (currentView != RowsView && !stale[RowsView])
        setRowsChecked(path, on);
    if (currentView != TreeView && !stale[TreeView])
        setTreeChecked(path, on);
}

void RecoverFilesWidget::addToSelection(const QString &path)
{
    markOtherViews(path, true);
    selected.append(path);
    selectionChanged();
}

bool RecoverFilesWidget::removeFromSelection(const QString &path, bool allViews)
{
    if (allViews) {
        if (!stale[TilesView])
            setTilesChecked(path, false);
        if (!stale[RowsView])
            setRowsChecked(path, false);
        if (!stale[TreeView])
            setTreeChecked(path, false);
    } else {
        markOtherViews(path, false);
    }
    const bool removed = selected.removeFirst(path);
    selectionChanged();
    setSelectAllIcon(false);
    return removed;
}

void RecoverFilesWidget::clearSelection()
{
    selected.clear();
    selectionChanged();
}

void RecoverFilesWidget::setSelectAllIcon(bool on)
{
    // Unselect all calls this once per file; the picture changes at most once.
    if (on != allSelected)
        ui->labelSelectAllIcon->setPixmap(resourcePixmap(on ? checkedPicture : uncheckedPicture));
    allSelected = on;
}

void RecoverFilesWidget::onCheckedImage(QString filePath, QString fileType, bool checked)
{
    // A press on an empty cell of the tiles grid names no file.
    if (filePath.isEmpty())
        return;
    if (checked) {
        if (!selected.contains(filePath))
            addToSelection(filePath);
        showFileDetails(filePath, fileType);
    } else {
        if (!removeFromSelection(filePath, false))
            qDebug() << "File: " << filePath << " was not removed from selected files";
        updateSelectionItem();
    }
    writeCounter();
    updateDowloadButton();
}

void RecoverFilesWidget::onRemoveSelectedItem(QString filePath)
{
    removeFromSelection(filePath, true);
    refreshView(currentCategory, false);
    updateDowloadButton();
}

void RecoverFilesWidget::setAllChecked(bool toggle)
{
    const Nested editing(treeEditing);
    beginBatch();
    if (!allSelected) {
        setSelectAllIcon(true);
        clearSelection();
        for (FileKind kind : FoundFiles::kindsShown(currentCategory)) {
            for (const FileModel &record : files.list(kind))
                addToSelection(record.displayPath);
        }
    } else if (toggle) {
        setSelectAllIcon(false);
        for (FileKind kind : FoundFiles::kindsShown(currentCategory)) {
            for (const FileModel &record : files.list(kind))
                removeFromSelection(record.displayPath, false);
        }
        clearSelection();
    } else {
        // Files that arrived since the last select all join it, so every
        // tick below is a selected file.
        for (FileKind kind : FoundFiles::kindsShown(currentCategory)) {
            for (const FileModel &record : files.list(kind)) {
                if (!selected.contains(record.displayPath))
                    addToSelection(record.displayPath);
            }
        }
    }
    if (currentView == TilesView) {
        ShownFiles::setEveryCell(&tilesModel, allSelected);
    } else if (currentView == RowsView) {
        ShownFiles::setEveryCell(&rowsModel, allSelected);
    } else if (currentView == TreeView) {
        for (int row = 0; row < treeRoot->rowCount(); ++row) {
            QStandardItem *item = treeRoot->child(row, 0);
            if (!item || !(item->flags() & Qt::ItemIsUserCheckable))
                continue;
            item->setData(allSelected ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            treeClicked(item->index(), true);
        }
    }
    endBatch();
    writeCounter();
    updateSelectionItem();
    updateDowloadButton();
}

void RecoverFilesWidget::updateDowloadButton()
{
    // One export at a time: a second would have to wait for the first.
    const bool enabled = !selected.isEmpty() && !exporting;
    ui->labelDownload->setEnabled(enabled);
    ui->labelDownload->setStyleSheet(QLatin1String(enabled ? downloadStyle : downloadGrayStyle));
}

// --- Details panel ----------------------------------------------------------

QString RecoverFilesWidget::storedPathFor(const QString &displayPath) const
{
    return files.storedPathFor(displayPath);
}

void RecoverFilesWidget::showFileDetails(const QString &path, const QString &fileType)
{
    showDetails(path, FileDetails::kindOfType(fileType));
}

void RecoverFilesWidget::updateSelectionItem()
{
    if (selected.isEmpty()) {
        showEmptyDetails();
        return;
    }
    const QString path = selected.last();
    showDetails(path, FileDetails::kindOfPath(path));
}

void RecoverFilesWidget::showDetails(const QString &path, int kind)
{
    ui->detailsPanel->show(path, kind, storedPathFor(path), files.dateTextFor(path),
                           files.thumbnailFor(path).pixmap());
}

void RecoverFilesWidget::showEmptyDetails()
{
    ui->detailsPanel->showEmpty();
}

// --- Export -----------------------------------------------------------------

void RecoverFilesWidget::setPathsLeftToRight(QFileDialog *dialog)
{
    // The leading "/" of a path stays in front.
    if (QWidget *path = dialog->findChild<QWidget *>(QStringLiteral("fileNameEdit")))
        path->setLayoutDirection(Qt::LeftToRight);
    if (QWidget *folders = dialog->findChild<QWidget *>(QStringLiteral("lookInCombo")))
        LeftToRightTextStyle::apply(folders);
}

void RecoverFilesWidget::setFolderChooser(FolderChooser chooser)
{
    folderChooser = std::move(chooser);
}

void RecoverFilesWidget::setSourceDevice(const QString &devicePath)
{
    sourceDevice = devicePath;
}

bool RecoverFilesWidget::isExporting() const
{
    return exporting;
}

void RecoverFilesWidget::onDownloadClicked()
{
    if (selected.isEmpty() || exporting)
        return;
    qDebug().nospace() << "Files for download: " << selected.toVector();
    const QString folder =
        chooseFolder(this, QStringLiteral("Select Download Folder"),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    qDebug().nospace().noquote() << "Selected download folder: " << folder;
    if (folder.isEmpty())
        return;
    // The working store's folders are removed at the end of a launch and at
    // the next start: files saved there would go with them.
    const QString storeRoot = QFileInfo(RecoveryModel::basePath()).path();
    if (!RecoveryModel::basePath().isEmpty() && VolumeCheck::insideFolder(folder, storeRoot)) {
        QMessageBox::warning(this, tr("Recover files"),
                             tr("The folder you chose belongs to the program's working folder, which is "
                                "deleted when the program ends. Please choose another folder."));
        return;
    }
    if (VolumeCheck::sameVolume(folder, sourceDevice)) {
        // Writing there can overwrite the very files still to be recovered.
        const QMessageBox::StandardButton answer = QMessageBox::question(
            this, tr("Recover files"),
            tr("The folder you chose is on the drive being recovered. Saving files there can overwrite "
               "deleted files that have not been recovered yet.\n\nSave there anyway?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
    }
    startExport(folder);
}

void RecoverFilesWidget::releaseExport()
{
    if (exportThread) {
        exportThread->quit();
        exportThread->wait();
    }
    delete copyThread;
    copyThread = nullptr;
    delete exportThread;
    exportThread = nullptr;
}

void RecoverFilesWidget::startExport(const QString &folder)
{
    releaseExport();
    exportThread = new QThread;
    copyThread = new CopyThread;
    report.start(selected.size());

    exportDialog->setProgress(0);
    exportDialog->show();
    copyThread->moveToThread(exportThread);
    copyThread->setSourcePaths(selected.toVector());
    copyThread->setSourceUuidMap(files.storedPaths());
    copyThread->setDestinationFolder(folder);

    connect(exportThread, SIGNAL(started()), copyThread, SLOT(start()));
    connect(copyThread, SIGNAL(progress(qint64,qint64)), this, SLOT(setDownloadProgress(qint64,qint64)));
    connect(copyThread, SIGNAL(finished()), this, SLOT(setDownloadFinished()));
    connect(copyThread, SIGNAL(error(QString)), this, SLOT(setDownloadError(QString)));
    connect(copyThread, SIGNAL(finished()), exportThread, SLOT(quit()), Qt::QueuedConnection);

    exporting = true;
    updateDowloadButton();
    exportThread->start(QThread::InheritPriority);
}

void RecoverFilesWidget::abortExport()
{
    if (!exporting || !exportThread)
        return;
    copyThread->abort();
    // The queued quit cannot arrive while this thread waits.
    exportThread->quit();
    exportThread->wait();
    exporting = false;
    exportDialog->close();
    updateDowloadButton();
}

void RecoverFilesWidget::setDownloadProgress(qlonglong value, qlonglong total)
{
    if (sender() != copyThread || !exportDialog || total <= 0)
        return;
    exportDialog->setProgress(int(double(value) / double(total) * 100));
}

void RecoverFilesWidget::setDownloadError(QString error)
{
    if (sender() != copyThread)
        return;
    qDebug() << error;
    report.addError(error);
}

void RecoverFilesWidget::setDownloadFinished()
{
    // An export that was aborted or replaced reports nothing.
    if (sender() != copyThread || !exporting)
        return;
    exporting = false;
    updateDowloadButton();
    exportDialog->close();
    showExportEnd();
}

void RecoverFilesWidget::showExportEnd()
{
    QMessageBox box(QMessageBox::Information, tr("Recover files"), tr("Recovering of selected files is completed."),
                    QMessageBox::Ok, this);
    if (report.hasFailures()) {
        box.setIcon(QMessageBox::Warning);
        box.setText(tr("%1 of %2 files could not be recovered.").arg(report.failedFiles()).arg(report.fileCount()));
        box.setDetailedText(report.details());
    }
    box.exec();
}
