/*
 * Runs the results page. Found files come in through onNewFileRecover and go into FoundFiles,
 * whose added signal puts each one into the views of the current category and updates the counter.
 * Ticks from any view go through addToSelection and removeFromSelection, which mark the other
 * views and change the TickSelection. Its changed signal refreshes the list of selected files, the
 * counter and the download label. Category buttons prune the selection and refill the view on
 * screen, a press shows one file in the details panel, and the download label hands the ticked
 * paths to the ExportController.
 */
#include "recoverfileswidget.h"
#include "ui_recoverfileswidget.h"

#include "filedetails.h"
#include "help.h"
#include "iconcache.h"
#include "itemroles.h"
#include "resultstyles.h"

#include <QDebug>
#include <QKeyEvent>
#include <QScrollBar>

namespace {
const char checkedPicture[] = ":/res/checked.png";
const char uncheckedPicture[] = ":/res/unchecked.png";
const char downloadStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic.png)";
const char downloadGrayStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic_gray.png)";

// Page pictures are fetched through the shared IconCache.
QPixmap resourcePixmap(const char *path)
{
    return IconCache::instance()->pixmapFromResource(QLatin1String(path));
}
} // namespace

RecoverFilesWidget::RecoverFilesWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RecoverFilesWidget)
    , selectedDelegate(FileDelegate::SelectedMode)
    , exporter(this)
{
    ui->setupUi(this);
    // Built after setupUi because it takes the form's three views, and before connectControls,
    // which connects to it.
    views = std::make_unique<ResultViews>(files, selection, ui->tableView, ui->listView, ui->treeView);
    // The page filters its own events so that Ctrl+A reaches eventFilter.
    installEventFilter(this);
    ui->labelListView->setEnabled(true);

    connectControls();
    styleViews();
    resizeTreeColumns();
    // The list of selected files starts from the selection, which is empty here, and is later
    // rewritten in onSelectionChanged.
    selectedModel.setStringList(selection.toList());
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
    // The view numbers double as the stacked widget's page indexes, as in showView.
    ui->stackedWidget->setCurrentIndex(views->currentView());
    updateViewIcons();
    showNoDetails();
}

RecoverFilesWidget::~RecoverFilesWidget()
{
    // A running export must not outlive the page: no half-written file may
    // be left looking complete.
    exporter.abort();
    // The views hold pointers to the form's widgets, so they go before the form is deleted.
    views.reset();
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
    connect(views.get(), &ResultViews::fileChecked, this, &RecoverFilesWidget::onCheckedImage);
    connect(views.get(), &ResultViews::fileActivated, this, &RecoverFilesWidget::onFileActivated);
    connect(ui->labelHelp, &ClickableLabel::labelClicked, this, &RecoverFilesWidget::onLabelHelpClicked);
    connect(&selectedDelegate, &FileDelegate::removeSelectedItem, this, &RecoverFilesWidget::onRemoveSelectedItem);
    connect(ui->treeView, &QTreeView::pressed, this, &RecoverFilesWidget::onTreeViewSelected);
    connect(ui->treeView, &QTreeView::clicked, this, &RecoverFilesWidget::onTreeViewClicked);
    // A tick changed without a click counts as one on the item.
    connect(&views->treeTicks(), &TreeTicks::tickChanged, this, &RecoverFilesWidget::onTreeViewClicked);
    connect(&views->treeTicks(), &TreeTicks::fileTicked, this, &RecoverFilesWidget::onTreeFileTicked);
    connect(&files, &FoundFiles::added, this, &RecoverFilesWidget::onFileAdded);
    connect(&selection, &TickSelection::changed, this, &RecoverFilesWidget::onSelectionChanged);
    connect(&exporter, &ExportController::exportingChanged, this, &RecoverFilesWidget::updateDowloadButton);
}

void RecoverFilesWidget::styleViews()
{
    // Only the table view's vertical bar is styled; the other three views get both bars.
    ui->tableView->verticalScrollBar()->setStyleSheet(scrollBarStyle);
    const QList<QAbstractScrollArea *> scrolled{ui->listView, ui->treeView, ui->listViewSelectedFiles};
    for (QAbstractScrollArea *view : scrolled) {
        view->verticalScrollBar()->setStyleSheet(scrollBarStyle);
        view->horizontalScrollBar()->setStyleSheet(scrollBarStyle);
    }
}

// --- Category, views and controls ---------------------------------------

void RecoverFilesWidget::setCategory(int category)
{
    // The category is stored even when it is out of range; only the button styles are skipped
    // then.
    currentCategory = category;
    QPushButton *buttons[] = {ui->pushButtonAll, ui->pushButtonPhotos, ui->pushButtonVideos};
    if (category < AllCategory || category > VideoCategory)
        return;
    for (int i = 0; i < 3; ++i)
        buttons[i]->setStyleSheet(i == category ? activeCategoryStyle : inactiveCategoryStyle);
}

void RecoverFilesWidget::onCategoryToggled(int category, bool checked)
{
    // The toggle that unchecks a button is ignored; only the button being checked switches the
    // page.
    if (!checked)
        return;
    setCategory(category);
    // All lists every file, so nothing ticked can fall outside it.
    if (category != AllCategory)
        pruneSelection();
    refreshView(category, true);
    setSelectAllIcon(false);
    updateSelectionItem();
    updateDowloadButton();
}

void RecoverFilesWidget::pruneSelection()
{
    if (currentCategory != PhotoCategory && currentCategory != VideoCategory)
        return;
    const QVector<QString> listed = files.paths(currentCategory);
    // With nothing listed in the category, every tick goes.
    if (listed.isEmpty()) {
        clearSelection();
        return;
    }
    // The views are refilled from the selection next: no tick marker of
    // theirs needs to change first.
    if (selection.keepOnly(listed))
        setSelectAllIcon(false);
}

void RecoverFilesWidget::refreshView(int category, bool rebuild)
{
    currentCategory = category;
    // markRefill comes before setOrder so that the new order refills the views.
    if (rebuild) {
        files.markRefill();
        views->setOrder(category);
    }
    views->setRowsCategory(category);
    writeCounter();
}

void RecoverFilesWidget::showView(int view)
{
    // The views switch first, then the counter and rows' layout are written for the current
    // category, then the page turns.
    views->showView(view, currentCategory);
    updateViewIcons();
    refreshView(currentCategory, false);
    ui->stackedWidget->setCurrentIndex(view);
}

void RecoverFilesWidget::focusFileView()
{
    // Ordered as the view numbers: tiles, rows, tree.
    QAbstractItemView *shown[] = {ui->tableView, ui->listView, ui->treeView};
    shown[views->currentView()]->setFocus(Qt::OtherFocusReason);
}

void RecoverFilesWidget::updateViewIcons()
{
    const int view = views->currentView();
    const bool tiles = view == TilesView;
    const bool rows = view == RowsView;
    const bool treeShown = view == TreeView;
    IconCache *icons = IconCache::instance();
    // The tree icon is an SVG loaded directly; the tile and row icons go through the cache.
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
    // When the recovery selection is minimized, the button shows the picture for showing it again.
    ui->minRecSelectionButton->setStyleSheet(
        checked ? QStringLiteral("border-image: url(:/res/show_usb_selection.svg); margin-left: -3px;")
                : QStringLiteral("border-image: url(:/res/hide_usb_selection.svg); margin-left: -3px;"));
}

void RecoverFilesWidget::onLabelHelpClicked()
{
    Help::instance()->onDisplayHelp(QStringLiteral("section2"));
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
    // ShortcutOverride is caught too, so no shortcut takes Ctrl+A first. Ctrl+A passes false: it
    // selects all, or adds the files that came later, but never unselects.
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
    // Refilled only when fitGridTo returns true, so a resize that keeps the grid costs no refill.
    if (views->fitGridTo(width()))
        refreshView(currentCategory, true);
}

void RecoverFilesWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Width is only final at resize and show, so the grid is fitted there.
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
    // The first number counts every ticked file, the second only the files of the current
    // category: 3 ticks among 120 photos reads "3 of 120".
    ui->filesCount->setText(QStringLiteral("%1 of %2").arg(selection.size()).arg(files.count(currentCategory)));
}

void RecoverFilesWidget::onNewFileRecover(FileModel fileModel)
{
    files.add(fileModel);
}

void RecoverFilesWidget::onFileAdded(const FileModel &record, int kind)
{
    writeCounter();
    // Files outside the current category are only counted; they reach the views when their
    // category is shown.
    if (!FoundFiles::shows(currentCategory, FileKind(kind)))
        return;
    // An unticked file is now shown: no longer are all files selected.
    if (allSelected)
        setSelectAllIcon(false);
    // The new file is the last of its category: with 5 files now counted it goes at index 4.
    views->addFile(record, FileKind(kind), files.count(currentCategory) - 1);
}

void RecoverFilesWidget::onClearFiles()
{
    views->clear();
    files.clear();
    clearSelection();
    // The counter is written directly because the category now holds nothing.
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
    {
        // The batch ends with this block, before the counter and the download label are written.
        const TickSelection::Batch batch(selection);
        views->treeTicks().click(index);
    }
    writeCounter();
    updateDowloadButton();
}

void RecoverFilesWidget::onTreeFileTicked(const QString &path, bool on)
{
    // The membership checks keep a path from being added twice or removed when absent.
    if (on && !selection.contains(path))
        addToSelection(path);
    else if (!on && selection.contains(path))
        removeFromSelection(path, false);
}

// --- Selection ------------------------------------------------------------

void RecoverFilesWidget::onSelectionChanged()
{
    selectedModel.setStringList(selection.toList());
    writeCounter();
    updateDowloadButton();
}

void RecoverFilesWidget::addToSelection(const QString &path)
{
    // The view that was clicked already shows the tick, so only the other views are marked.
    views->markOtherViews(path, true);
    selection.add(path);
}

bool RecoverFilesWidget::removeFromSelection(const QString &path, bool allViews)
{
    if (allViews)
        views->markAllViews(path, false);
    else
        views->markOtherViews(path, false);
    const bool removed = selection.remove(path);
    // Any removal means not all files are selected any more.
    setSelectAllIcon(false);
    return removed;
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
    // A tick shows the file; an untick shows the last file still ticked, or nothing.
    if (checked) {
        if (!selection.contains(filePath))
            addToSelection(filePath);
        showFileDetails(filePath, fileType);
    } else {
        // False when the path was not in the selection; this is only logged.
        if (!removeFromSelection(filePath, false))
            qDebug() << "File: " << filePath << " was not removed from selected files";
        updateSelectionItem();
    }
    writeCounter();
    updateDowloadButton();
}

void RecoverFilesWidget::onRemoveSelectedItem(QString filePath)
{
    // The removal starts in the list of selected files, so no view has dropped the tick yet and
    // all views are marked.
    removeFromSelection(filePath, true);
    refreshView(currentCategory, false);
    updateDowloadButton();
}

void RecoverFilesWidget::setAllChecked(bool toggle)
{
    {
        const TickSelection::Batch batch(selection);
        // Only the current category's files are ticked or unticked.
        const QVector<QString> shown = files.paths(currentCategory);
        // Example: with nothing selected and 10 photos shown, all 10 are ticked and the icon turns
        // on; a second click on the icon (toggle) unticks them all; Ctrl+A instead ticks only the
        // photos that arrived after the first select all.
        if (!allSelected) {
            setSelectAllIcon(true);
            selection.selectAll(shown);
            views->markOtherViews(shown, true);
        } else if (toggle) {
            setSelectAllIcon(false);
            selection.unselectAll();
            views->markOtherViews(shown, false);
        } else {
            views->markOtherViews(selection.takeInLaterFiles(shown), true);
        }
        // Whichever branch ran, the view on screen's ticks follow allSelected.
        views->tickAll(allSelected);
    }
    writeCounter();
    updateSelectionItem();
    updateDowloadButton();
}

void RecoverFilesWidget::updateDowloadButton()
{
    // One export at a time: a second would have to wait for the first.
    const bool enabled = !selection.isEmpty() && !exporter.isExporting();
    const QLatin1String style(enabled ? downloadStyle : downloadGrayStyle);
    // Each tick asks; a style sheet set again costs a polish of the label.
    if (ui->labelDownload->isEnabled() == enabled && ui->labelDownload->styleSheet() == style)
        return;
    ui->labelDownload->setEnabled(enabled);
    ui->labelDownload->setStyleSheet(style);
}

// --- Details panel ----------------------------------------------------------

void RecoverFilesWidget::showFileDetails(const QString &path, const QString &fileType)
{
    showDetails(path, FileDetails::kindOfType(fileType));
}

void RecoverFilesWidget::updateSelectionItem()
{
    if (selection.isEmpty()) {
        showNoDetails();
        return;
    }
    // The last ticked path is shown; its kind comes from the path, since no type is known here.
    const QString path = selection.last();
    showDetails(path, FileDetails::kindOfPath(path));
}

void RecoverFilesWidget::onFileActivated(const QString &path, const QString &fileType)
{
    // Styles that activate on a single click do so after the press that
    // already showed the file: its photo is not decoded a second time.
    if (path != detailsPath)
        showFileDetails(path, fileType);
}

void RecoverFilesWidget::showNoDetails()
{
    detailsPath.clear();
    ui->detailsPanel->showEmpty();
}

void RecoverFilesWidget::showDetails(const QString &path, int kind)
{
    // Stored so that onFileActivated can tell that this file is already shown.
    detailsPath = path;
    ui->detailsPanel->show(path, kind, storedPathFor(path), files.dateTextFor(path),
                           files.thumbnailFor(path).pixmap());
}

// --- Export -----------------------------------------------------------------

