/*
 * Drives RecoverFilesWidget, the results page that lists found files in three views (a tile grid,
 * rows and a folder tree) filtered by category, with one shared selection, a counter, a details
 * panel and an export to a chosen folder. ResultsFixture builds the files once in initTestCase and
 * fills each widget with their records; ResultsProbe reads and clicks the views' models and shows
 * a given view; MessageBoxAnswerer answers message boxes and records their texts, icons and
 * details. A chooser lambda replaces the folder dialog for the whole run, so each export case sets
 * chosenFolder before clicking Download, and written files are compared with the fixture's by
 * SHA-256.
 */
#include "recoverfileswidget.h"

#include "guitestenvironment.h"
#include "itemroles.h"
#include "messageboxanswerer.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "resultsfixture.h"
#include "resultsprobe.h"
#include "windowmanagerhints.h"
#include "testimage.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUuid>
#include <QWindow>
#include <QThreadPool>
#include <QtTest>

#include <functional>

// Each case builds its own widget on the stack, so selection, category and view never carry over;
// only the fixture, the work folder and the chooser are shared.
class RecoverFilesWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void filingByKind_data();
    void filingByKind();
    void sixthFileSitsAtRowOneColumnOne();
    void treeFoldersReusedAndVolumeSkipped();
    void treeColumnsShowWholeTexts();
    void filesWhileHiddenAndUnderOtherCategory();
    void clearFilesEmptiesEverything();
    void tickingFolderSelectsEachOnce();
    void untickingOneFileOfFullFolder();
    void ticksShowInAllViewsAfterRefill();
    void selectAllPerCategory_data();
    void selectAllPerCategory();
    void selectAllTakesInLaterFiles_data();
    void selectAllTakesInLaterFiles();
    void treeBoxesSelect_data();
    void treeBoxesSelect();
    void removeBoxUnticksAllViews();
    void counterTexts();
    void pressOnEmptyTileCell();
    void narrowWidget();
    void rightToLeftShowsTicksAndNames();
    void categoryAndViewSwitch();
    void treeRefilledOnScreen();
    void staleViewShowsWhatAFreshOneShows_data();
    void staleViewShowsWhatAFreshOneShows();
    void details_data();
    void details();
    void exportWritesTickedFiles();
    void exportReportsFailures_data();
    void exportReportsFailures();
    void cancelledFolderDialogChangesNothing();
    void downloadStaysDisabledWhileExporting();
    void exportProgressOffersNoClose();
    void tilesOpenAtTheTop();
    void exportOntoTheScannedDrive_data();
    void exportOntoTheScannedDrive();
    void exportIntoTheWorkingStoreRefused_data();
    void exportIntoTheWorkingStoreRefused();
    void destructionMidExportLeavesNoPartialFile();
    void abortExportStopsAndWaits();
    void screenshots();

private:
    // Returns a new, already created folder below the work directory for one export.
    QString exportFolder();
    // Every file shows the same tick in the three views, on exactly when it is selected.
    static void ticksMirrorSelection(const ResultsProbe &probe, const QStringList &paths);
    // True when the select-all picture shows its ticked state.
    static bool selectAllShownTicked(QWidget *widget);
    // What a view shows once it is shown: its files in order with their
    // ticks, in the tree the folders with theirs too.
    static QStringList viewContents(const ResultsProbe &probe, int view);
    // A click on the file's tick in the view, which is shown first.
    static bool tickIn(QWidget *widget, ResultsProbe &probe, int view, const QString &path);
    // Runs one SwitchScenario on the widget with home as the view left on screen between steps, so
    // two widgets given the same scenario and different home views can be compared.
    void runSwitchScenario(RecoverFilesWidget &widget, ResultsProbe &probe, int scenario, int home);

    // Made once in initTestCase and kept for the whole run.
    std::unique_ptr<GuiTestEnvironment> env;
    // Holds the fixture's files and every export folder; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir work;
    ResultsFixture fixture;
    // Times the chooser was called in the current case; reset in init.
    int chooserCalls = 0;
    // What the chooser returns; left empty it stands for a cancelled folder dialog.
    QString chosenFolder;
    // Running number that keeps export folder names unique within a run.
    int folders = 0;
};

void RecoverFilesWidgetTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    QVERIFY(work.isValid());
    QString error;
    QVERIFY2(fixture.build(work.path(), &error), qPrintable(error));
    // The chooser answers only the expected caption and Documents as the start folder, so a change
    // in either reads as a cancelled dialog and the export cases fail. It captures this, which is
    // why cleanupTestCase clears it.
    RecoverFilesWidget::setFolderChooser([this](QWidget *, const QString &caption, const QString &start) {
        ++chooserCalls;
        if (caption != QLatin1String("Select Download Folder") || start != env->documents())
            return QString();
        return chosenFolder;
    });
}

void RecoverFilesWidgetTest::cleanupTestCase()
{
    // Cleared so nothing later can call into the finished test object.
    RecoverFilesWidget::setFolderChooser(nullptr);
}

void RecoverFilesWidgetTest::init()
{
    // Both are per case: one case's answer or call count must not reach the next.
    chooserCalls = 0;
    chosenFolder.clear();
}

void RecoverFilesWidgetTest::cleanup()
{
    // No message box may outlive its case.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

QString RecoverFilesWidgetTest::exportFolder()
{
    // Gives export1, export2 and so on, so files from one case never show up in another's listing.
    const QString folder = work.filePath(QStringLiteral("export%1").arg(++folders));
    QDir().mkpath(folder);
    return folder;
}

void RecoverFilesWidgetTest::filingByKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    // Kind follows the suffix alone: broken.jpg cannot be decoded yet stays a photo, and a name
    // without a suffix goes to Other.
    QTest::newRow("jpg is a photo") << "IMG_0001.jpg" << int(PhotoKind);
    QTest::newRow("mp4 is a video") << "clip01.mp4" << int(VideoKind);
    QTest::newRow("jpeg is a photo") << "photo.jpeg" << int(PhotoKind);
    QTest::newRow("no suffix is other") << "notes" << int(OtherKind);
    QTest::newRow("undecodable jpg is still a photo") << "broken.jpg" << int(PhotoKind);
}

void RecoverFilesWidgetTest::filingByKind()
{
    QFETCH(QString, name);
    QFETCH(int, kind);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    fixture.fill(widget);
    const QString path = fixture.pathOf(name);
    // pathOf returns an empty string for a name the fixture lacks; checked so a typo in the data
    // fails here.
    QVERIFY(!path.isEmpty());
    widget.refreshView(AllCategory, true);
    QVERIFY(probe.rowsPaths().contains(path));
    widget.refreshView(PhotoCategory, true);
    // Under Photos the file shows only when it is a photo, under Videos only when it is a video.
    QCOMPARE(probe.rowsPaths().contains(path), kind == PhotoKind);
    widget.refreshView(VideoCategory, true);
    QCOMPARE(probe.rowsPaths().contains(path), kind == VideoKind);
    // types.at(kind) takes the kinds as indexes 0 to 2 in this order; the tree's type text must
    // match the kind of the data row.
    const QStringList types{photoTypeText, videoTypeText, otherTypeText};
    widget.refreshView(AllCategory, true);
    QCOMPARE(probe.treeIndex(path).data(FileTypeRole).toString(), types.at(kind));
}

void RecoverFilesWidgetTest::sixthFileSitsAtRowOneColumnOne()
{
    RecoverFilesWidget widget; // hidden: 4 tiles per row
    ResultsProbe probe(&widget);
    fixture.fill(widget);
    QStandardItemModel *tiles = probe.model("tableView");
    // With 4 tiles per row, record 5 lands at row 5 / 4 = 1 and column 5 % 4 = 1; in the rows view
    // each file has its own row, so it is row 5.
    QCOMPARE(tiles->item(1, 1)->data(FilePathRole).toString(), fixture.records.at(5).displayPath);
    QCOMPARE(tiles->columnCount(), 4);
    QCOMPARE(probe.model("listView")->item(5, 0)->data(FilePathRole).toString(),
             fixture.records.at(5).displayPath);
    // The tiles and rows items carry the record's values under the roles.
    const FileModel camera = fixture.byName(QStringLiteral("camera.jpg"));
    const QModelIndex tile = probe.tileIndex(camera.displayPath);
    QCOMPARE(tile.data(Qt::DisplayRole).toString(), camera.displayPath);
    QCOMPARE(tile.data(SizeRole).toString(), camera.sizeText);
    QCOMPARE(tile.data(DateRole).toString(), camera.dateText);
    QCOMPARE(tile.data(ValidityRole).toInt(), camera.validity);
    // The camera text is kept exactly as found, markup included; the details case checks it is
    // also drawn literally.
    QCOMPARE(tile.data(CameraRole).toString(), QStringLiteral("<b>x</b>"));
    QCOMPARE(tile.data(DimensionsRole).toString(), QStringLiteral("640 x 480"));
    // An EXIF block without pixel-size tags gives no dimensions, not "0 x 0".
    const QModelIndex gps = probe.tileIndex(fixture.pathOf(QStringLiteral("gps.jpg")));
    QCOMPARE(gps.data(CameraRole).toString(), QStringLiteral("GpsCam"));
    QCOMPARE(gps.data(DimensionsRole).toString(), QString());
    QCOMPARE(tile.data(LocationRole).toString(), QStringLiteral("48.8566, 2.3522"));
    // Latitude 0 on its own still gives a position; only both coordinates at 0 give no text, as
    // the loop below checks.
    QCOMPARE(gps.data(LocationRole).toString(), QStringLiteral("0, 4.9"));
    // No position in the EXIF block (turned.jpg) reads as 0, 0: no text, not a point at sea.
    for (const char *name : {"turned.jpg", "zero.jpg"}) {
        const QModelIndex none = probe.tileIndex(fixture.pathOf(QLatin1String(name)));
        // These two have a camera value, so their missing location is not from a missing EXIF
        // block.
        QVERIFY(none.data(CameraRole).isValid());
        QCOMPARE(none.data(LocationRole).toString(), QString());
    }
    QVERIFY(!tile.data(Qt::UserRole + 109).isValid());
    // root.jpg has no camera value at all, unlike turned.jpg and zero.jpg, whose value is valid.
    QVERIFY(!probe.tileIndex(fixture.pathOf(QStringLiteral("root.jpg"))).data(CameraRole).isValid());
}

void RecoverFilesWidgetTest::treeFoldersReusedAndVolumeSkipped()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    fixture.fill(widget);
    QStandardItemModel *tree = probe.model("treeView");
    QStringList top;
    for (int row = 0; row < tree->rowCount(); ++row)
        top << tree->index(row, 0).data(FilePathRole).toString();
    // Folders once each, the drive's root files directly under the root, and
    // no item for the first folder vol_0.
    QHeaderView *header = widget.findChild<QTreeView *>(QStringLiteral("treeView"))->header();
    // Four columns: the name and three detail columns, the first of them the date.
    QCOMPARE(header->count(), 4);
    QCOMPARE(top.count(QStringLiteral("DCIM")), 1);
    QCOMPARE(top.count(QStringLiteral("Videos")), 1);
    QVERIFY(!top.contains(QStringLiteral("vol_0")));
    QVERIFY(top.contains(fixture.pathOf(QStringLiteral("root.jpg"))));
    QVERIFY(top.contains(fixture.pathOf(QStringLiteral("inner.jpg"))));
    const QModelIndex canon = probe.treeIndex(QStringLiteral("100CANON"));
    // Folders are found by name through the probe; 100CANON must hang under the single DCIM item.
    QCOMPARE(canon.parent().data(FilePathRole).toString(), QStringLiteral("DCIM"));
    // All twelve files of the folder sit under one folder item, not under repeated ones.
    QCOMPARE(tree->rowCount(canon), 12);
    // The file item holds its path without the working store's base path.
    const QString relative = tree->itemFromIndex(tree->index(0, 0, canon))->data(Qt::DisplayRole).toString();
    QCOMPARE(relative.left(1), QStringLiteral("/"));
    QVERIFY(relative.endsWith(QLatin1String("/DCIM/100CANON/IMG_0001.jpg")));
    QVERIFY(!relative.contains(RecoveryModel::basePath()));
}

void RecoverFilesWidgetTest::treeColumnsShowWholeTexts()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    auto *tree = widget.findChild<QTreeView *>(QStringLiteral("treeView"));
    QHeaderView *header = tree->header();
    for (int round = 0; round < 2; ++round) {
        // Again after a clearing, which resets the header.
        if (round == 1)
            widget.onClearFiles();
        fixture.fill(widget);
        tree->expandAll();
        // The name column stretches to take the spare width; the others stay interactive so a user
        // can drag them, as the end of the case does.
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
        for (int section = 1; section < 4; ++section)
            QCOMPARE(header->sectionResizeMode(section), QHeaderView::Interactive);
        QVERIFY(header->sectionsMovable());
        // The four columns fill the view without a horizontal scroll.
        QTRY_COMPARE(header->length(), tree->viewport()->width());
        const QFontMetrics metrics(tree->font());
        // Fixed allowance in the name column for the tick box and the icon beside the text.
        const int checkAndIcon = 60;
        int files = 0;
        // Recurses through folders and checks only leaves, which are the files.
        std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                const QModelIndex name = tree->model()->index(row, 0, parent);
                if (tree->model()->hasChildren(name)) {
                    walk(name, depth + 1);
                    continue;
                }
                ++files;
                // Each level adds one indentation, plus one for the root's decoration: a file
                // under DCIM/100CANON is walked at depth 2, so it sits 3 indentations in.
                const int indent = (depth + 1) * tree->indentation();
                QVERIFY2(header->sectionSize(0) >= indent + checkAndIcon + metrics.horizontalAdvance(name.data().toString()),
                         qPrintable(name.data().toString()));
                for (int column = 1; column < 4; ++column) {
                    const QString text = tree->model()->index(row, column, parent).data().toString();
                    // Six pixels of margin on top of the text width in each detail column.
                    QVERIFY2(header->sectionSize(column) >= metrics.horizontalAdvance(text) + 6, qPrintable(text));
                }
            }
        };
        walk(QModelIndex(), 0);
        // Every record must be reached as a leaf, so no file is hidden or shown twice.
        QCOMPARE(files, fixture.records.size());
    }
    // A column dragged wider stays so.
    const int date = header->sectionSize(1);
    // One pixel left of the section's right edge, on the handle where the header resizes section
    // 1.
    const QPoint handle(header->sectionViewportPosition(1) + date - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, handle);
    // The move is sent as a raw event carrying the held left button, since it must reach the
    // header as a drag.
    QMouseEvent move(QEvent::MouseMove, handle + QPoint(40, 0), header->viewport()->mapToGlobal(handle + QPoint(40, 0)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &move);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, handle + QPoint(40, 0));
    // A 40-pixel drag widens the date column by exactly 40, e.g. from 120 to 160, and the width is
    // kept after release.
    QCOMPARE(header->sectionSize(1), date + 40);
    GuiTestEnvironment::screenshot(&widget, QStringLiteral("results-tree"));
}

void RecoverFilesWidgetTest::filesWhileHiddenAndUnderOtherCategory()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    // The category is set while the widget is hidden and before any file arrives.
    widget.setCategory(PhotoCategory);
    fixture.fill(widget);
    QVERIFY(!widget.isVisible());
    // Videos and others are filed but not shown; the counter counts photos.
    QCOMPARE(probe.counter(), QStringLiteral("0 of 20"));
    // All 20 photos are filed into the rows view although the widget was never shown.
    QCOMPARE(probe.rowsPaths().size(), 20);
    QVERIFY(!probe.rowsPaths().contains(fixture.pathOf(QStringLiteral("clip01.mp4"))));
    widget.refreshView(AllCategory, true);
    QCOMPARE(probe.rowsPaths().size(), fixture.records.size());
    // Switching to All brings the filed videos and others in without a new fill.
    QCOMPARE(probe.counter(), QStringLiteral("0 of %1").arg(fixture.records.size()));
}

void RecoverFilesWidgetTest::clearFilesEmptiesEverything()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QVERIFY(probe.clickLabel("labelListView"));
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonVideos"))->click();
    QVERIFY(probe.clickLabel("labelSelectAllIcon"));
    // The ten videos are selected through the select-all picture.
    QCOMPARE(probe.selection().size(), 10);
    const QString clip = fixture.pathOf(QStringLiteral("clip01.mp4"));
    // storedPathFor maps a display path to its copy in the working store; it must be forgotten
    // after the clear.
    QVERIFY(!widget.storedPathFor(clip).isEmpty());

    widget.onClearFiles();
    QCOMPARE(probe.counter(), QStringLiteral("0 of 0"));
    QVERIFY(probe.selection().isEmpty());
    QCOMPARE(probe.model("tableView")->rowCount(), 0);
    QCOMPARE(probe.model("listView")->rowCount(), 0);
    QCOMPARE(probe.model("treeView")->rowCount(), 0);
    QVERIFY(widget.storedPathFor(clip).isEmpty());
    // With nothing selected, Download is disabled.
    QVERIFY(!probe.downloadEnabled());
    // Category and view stay; a new scan's files arrive under them.
    fixture.fill(widget, {QStringLiteral("clip02.mp4"), QStringLiteral("root.jpg")});
    // Still under Videos, only clip02.mp4 of the two new files counts.
    QCOMPARE(probe.counter(), QStringLiteral("0 of 1"));
    QCOMPARE(widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), int(RowsView));
    // Select all starts afresh.
    QVERIFY(probe.clickLabel("labelSelectAllIcon"));
    // The earlier select all must not carry over to the new files: only the one video now shown is
    // selected.
    QCOMPARE(probe.selection(), QStringList({fixture.pathOf(QStringLiteral("clip02.mp4"))}));
}

void RecoverFilesWidgetTest::tickingFolderSelectsEachOnce()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    fixture.fill(widget);
    const QString first = fixture.pathOf(QStringLiteral("IMG_0001.jpg"));
    // Selected first, so the folder tick must not add it a second time.
    probe.tickInTree(probe.treeIndex(first), true); // one file already selected
    probe.tickInTree(probe.treeIndex(QStringLiteral("DCIM")), true);
    const QStringList selected = probe.selection();
    // 17 distinct files: the list size and its set size both equal 17, so nothing is doubled.
    QCOMPARE(selected.size(), 17);
    QCOMPARE(selected.count(first), 1);
    QCOMPARE(QSet<QString>(selected.begin(), selected.end()).size(), 17);
    for (const FileModel &record : qAsConst(fixture.records)) {
        // Paths that contain /vol_0/ are expected unticked even when they also contain /DCIM/.
        const bool underDcim = record.displayPath.contains(QLatin1String("/DCIM/"))
                               && !record.displayPath.contains(QLatin1String("/vol_0/"));
        const ResultsProbe::Ticks shown = probe.ticks(record.displayPath);
        QCOMPARE(shown.tile, underDcim);
        QCOMPARE(shown.row, underDcim);
        // The tree shows full Checked or Unchecked per file, mirrored by the tile and row ticks.
        QCOMPARE(shown.tree, underDcim ? int(Qt::Checked) : int(Qt::Unchecked));
    }
    QCOMPARE(probe.treeIndex(QStringLiteral("100CANON")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(probe.counter(), QStringLiteral("17 of %1").arg(fixture.records.size()));
    // A non-empty selection enables Download.
    QVERIFY(probe.downloadEnabled());

    // Unticking the fully ticked folder unticks everything below it.
    probe.tickInTree(probe.treeIndex(QStringLiteral("DCIM")), false);
    QVERIFY(probe.selection().isEmpty());
    QCOMPARE(probe.ticks(first).tree, int(Qt::Unchecked));
    QVERIFY(!probe.ticks(first).tile);
    QVERIFY(!probe.downloadEnabled());
}

void RecoverFilesWidgetTest::untickingOneFileOfFullFolder()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    fixture.fill(widget);
    probe.tickInTree(probe.treeIndex(QStringLiteral("DCIM")), true);
    const QString third = fixture.pathOf(QStringLiteral("IMG_0003.jpg"));
    probe.tickInTree(probe.treeIndex(third), false);
    // One unticked file makes both enclosing folders Unchecked, not partly checked.
    QCOMPARE(probe.treeIndex(QStringLiteral("100CANON")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(probe.treeIndex(QStringLiteral("DCIM")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(probe.ticks(third).tree, int(Qt::Unchecked));
    QVERIFY(!probe.ticks(third).tile && !probe.ticks(third).row);
    const QString second = fixture.pathOf(QStringLiteral("IMG_0002.jpg"));
    QCOMPARE(probe.ticks(second).tree, int(Qt::Checked));
    QVERIFY(probe.ticks(second).tile && probe.ticks(second).row);
    // 17 files under DCIM less the one unticked gives 16.
    QCOMPARE(probe.selection().size(), 16);
    QVERIFY(!probe.selection().contains(third));
    // Ticking it again brings the folders back.
    probe.tickInTree(probe.treeIndex(third), true);
    // With all files ticked again the top folder turns Checked once more.
    QCOMPARE(probe.treeIndex(QStringLiteral("DCIM")).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void RecoverFilesWidgetTest::ticksShowInAllViewsAfterRefill()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QVERIFY(probe.clickLabel("labelTableView"));
    // A photo, a video and an other file, ticked as tiles.
    const QStringList names{"IMG_0004.jpg", "clip03.mp4", "notes"};
    for (const QString &name : names)
        QVERIFY(probe.clickTile(fixture.pathOf(name)));
    QCOMPARE(probe.selection().size(), 3);
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonPhotos"))->click();
    // Photos only: the video and the other file leave the selection.
    QCOMPARE(probe.selection(), QStringList({fixture.pathOf(QStringLiteral("IMG_0004.jpg"))}));
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonAll"))->click();
    const ResultsProbe::Ticks photo = probe.ticks(fixture.pathOf(QStringLiteral("IMG_0004.jpg")));
    QVERIFY(photo.tile && photo.row);
    QCOMPARE(photo.tree, int(Qt::Checked));
    const ResultsProbe::Ticks video = probe.ticks(fixture.pathOf(QStringLiteral("clip03.mp4")));
    // Back under All, the dropped video is not ticked again in any view.
    QVERIFY(!video.tile && !video.row);
    QCOMPARE(video.tree, int(Qt::Unchecked));
    // After a refill the order is photos, videos, others.
    const QStringList rows = probe.rowsPaths();
    // root.jpg, a photo, comes before clip01.mp4, a video, and clip10.mp4 before notes, an other
    // file.
    QVERIFY(rows.indexOf(fixture.pathOf(QStringLiteral("root.jpg"))) < rows.indexOf(fixture.pathOf(QStringLiteral("clip01.mp4"))));
    QVERIFY(rows.indexOf(fixture.pathOf(QStringLiteral("clip10.mp4"))) < rows.indexOf(fixture.pathOf(QStringLiteral("notes"))));
}

void RecoverFilesWidgetTest::selectAllPerCategory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("count");
    QTest::newRow("all files, tiles") << int(AllCategory) << int(TilesView) << 34;
    QTest::newRow("photos, rows") << int(PhotoCategory) << int(RowsView) << 20;
    QTest::newRow("videos, tree") << int(VideoCategory) << int(TreeView) << 10;
}

void RecoverFilesWidgetTest::selectAllPerCategory()
{
    QFETCH(int, category);
    QFETCH(int, view);
    QFETCH(int, count);
    QCOMPARE(fixture.records.size(), 34);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    // Both arrays are indexed by the category and view values, which the data rows pass as 0, 1
    // and 2.
    const char *buttons[] = {"pushButtonAll", "pushButtonPhotos", "pushButtonVideos"};
    const char *labels[] = {"labelTableView", "labelListView", "labelTreeView"};
    widget.findChild<QPushButton *>(QLatin1String(buttons[category]))->click();
    QVERIFY(probe.clickLabel(labels[view]));
    QVERIFY(probe.clickLabel("labelSelectAllIcon"));
    const QStringList selected = probe.selection();
    QCOMPARE(selected.size(), count);
    // Every shown file selected reads, for example, "20 of 20" under Photos.
    QCOMPARE(probe.counter(), QStringLiteral("%1 of %1").arg(count));
    // Photos first, then videos, then others, each in the order found.
    QStringList expected;
    for (int kind : {int(PhotoKind), int(VideoKind), int(OtherKind)}) {
        for (const FileModel &record : qAsConst(fixture.records)) {
            // FoundFiles::shows keeps only the kinds the category lists, so the expected list runs
            // kind by kind, each in fixture order.
            if (FoundFiles::kindOf(record.suffix) == kind && FoundFiles::shows(category, FileKind(kind)))
                expected << record.displayPath;
        }
    }
    QCOMPARE(selected, expected);
    for (const QString &path : expected) {
        const ResultsProbe::Ticks shown = probe.ticks(path);
        QVERIFY(shown.tile && shown.row);
        QCOMPARE(shown.tree, int(Qt::Checked));
    }

    // The select-all key again changes nothing, sent to a child view.
    auto *views = widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    views->currentWidget()->setFocus();
    // Ctrl+A when everything is already selected leaves the selection unchanged, unlike the
    // picture, which toggles.
    QTest::keyClick(views->currentWidget(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(probe.selection(), expected);
    // The picture again unselects them all.
    QVERIFY(probe.clickLabel("labelSelectAllIcon"));
    QVERIFY(probe.selection().isEmpty());
    QCOMPARE(probe.counter(), QStringLiteral("0 of %1").arg(count));
    for (const QString &path : expected)
        QCOMPARE(probe.ticks(path).tree, int(Qt::Unchecked));
    // And the key selects all.
    QTest::keyClick(views->currentWidget(), Qt::Key_A, Qt::ControlModifier);
    // After the picture cleared the selection, Ctrl+A selects the same files in the same order.
    QCOMPARE(probe.selection(), expected);
}

void RecoverFilesWidgetTest::ticksMirrorSelection(const ResultsProbe &probe, const QStringList &paths)
{
    const QStringList selected = probe.selection();
    for (const QString &path : paths) {
        // A path counts as on when the selection holds it; the tile, row and tree ticks must all
        // agree with that.
        const bool on = selected.contains(path);
        const ResultsProbe::Ticks shown = probe.ticks(path);
        QVERIFY2(shown.tile == on && shown.row == on, qPrintable(path));
        QCOMPARE(shown.tree, on ? int(Qt::Checked) : int(Qt::Unchecked));
    }
}

bool RecoverFilesWidgetTest::selectAllShownTicked(QWidget *widget)
{
    // Compared pixel by pixel with the resource picture; both are converted to ARGB32 first so a
    // format difference alone cannot fail the check.
    const QPixmap shown = widget->findChild<QLabel *>(QStringLiteral("labelSelectAllIcon"))->pixmap(Qt::ReturnByValue);
    const QImage ticked = QPixmap(QStringLiteral(":/res/checked.png")).toImage().convertToFormat(QImage::Format_ARGB32);
    return shown.toImage().convertToFormat(QImage::Format_ARGB32) == ticked;
}

void RecoverFilesWidgetTest::selectAllTakesInLaterFiles_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("tiles, key") << int(TilesView) << true;
    QTest::newRow("tiles, picture") << int(TilesView) << false;
    QTest::newRow("rows, key") << int(RowsView) << true;
    QTest::newRow("rows, picture") << int(RowsView) << false;
    QTest::newRow("tree, key") << int(TreeView) << true;
    QTest::newRow("tree, picture") << int(TreeView) << false;
}

// Files keep arriving while a scan runs: a select all made before they came
// must neither show them ticked nor leave them out of the next select all.
void RecoverFilesWidgetTest::selectAllTakesInLaterFiles()
{
    QFETCH(int, view);
    QFETCH(bool, byKey);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    // Five files first: a photo, an other file, two videos and a pdf.
    const QStringList early{"root.jpg", "notes", "clip01.mp4", "clip02.mp4", "paper.pdf"};
    const QStringList later{"IMG_0001.jpg", "clip03.mp4", "sheet.txt"};
    QStringList paths;
    for (const QString &name : early + later)
        paths << fixture.pathOf(name);
    // An empty string would mean a name missing from the fixture.
    QVERIFY(!paths.contains(QString()));
    fixture.fill(widget, early);
    const char *labels[] = {"labelTableView", "labelListView", "labelTreeView"};
    QVERIFY(probe.clickLabel(labels[view]));
    auto *views = widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    const auto selectAll = [&]() {
        if (byKey) {
            views->currentWidget()->setFocus();
            QTest::keyClick(views->currentWidget(), Qt::Key_A, Qt::ControlModifier);
        } else {
            QVERIFY(probe.clickLabel("labelSelectAllIcon"));
        }
    };
    selectAll();
    QCOMPARE(probe.selection().size(), 5);
    // With all five selected the picture shows ticked.
    QVERIFY(selectAllShownTicked(&widget));

    fixture.fill(widget, later);
    // Three later files join unticked, giving "5 of 8".
    QCOMPARE(probe.counter(), QStringLiteral("5 of 8"));
    // Not all are selected now, and the new files show no tick.
    QVERIFY(!selectAllShownTicked(&widget));
    ticksMirrorSelection(probe, paths);
    // A failed check inside the helper returns only from the helper, so the case stops here on its
    // own.
    if (QTest::currentTestFailed())
        return;

    selectAll();
    QStringList selected = probe.selection();
    // The second select all takes in all eight, the later three too.
    QCOMPARE(selected.size(), 8);
    selected.sort();
    QStringList expected = paths;
    expected.sort();
    QCOMPARE(selected, expected);
    QCOMPARE(probe.counter(), QStringLiteral("8 of 8"));
    QVERIFY(selectAllShownTicked(&widget));
    ticksMirrorSelection(probe, paths);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(probe.downloadEnabled());

    // A video arriving under Photos changes nothing that is shown.
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonPhotos"))->click();
    selectAll();
    QCOMPARE(probe.counter(), QStringLiteral("2 of 2"));
    fixture.fill(widget, {QStringLiteral("clip04.mp4")});
    QVERIFY(selectAllShownTicked(&widget));
    // A video arriving under Photos neither counts nor unticks the picture.
    QCOMPARE(probe.counter(), QStringLiteral("2 of 2"));
}

void RecoverFilesWidgetTest::treeBoxesSelect_data()
{
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<QString>("target");
    QTest::newRow("space key, file") << false << "IMG_0002.jpg";
    QTest::newRow("space key, folder") << false << "100CANON";
    QTest::newRow("mouse, file") << true << "IMG_0002.jpg";
    QTest::newRow("mouse, folder") << true << "100CANON";
}

// However the tree's box changes, the file joins or leaves the selection.
void RecoverFilesWidgetTest::treeBoxesSelect()
{
    QFETCH(bool, mouse);
    QFETCH(QString, target);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QStringList all;
    QStringList expected;
    for (const FileModel &record : qAsConst(fixture.records)) {
        all << record.displayPath;
        // A target matches the file of that name or every file whose path passes through a folder
        // of that name.
        if (QFileInfo(record.displayPath).fileName() == target
            || record.displayPath.contains(QLatin1Char('/') + target + QLatin1Char('/')))
            expected << record.displayPath;
    }
    QVERIFY(!expected.isEmpty());
    // A file name matches one record and a folder several, so more than one match marks the folder
    // row.
    const bool folder = expected.size() > 1;
    const QModelIndex index = probe.treeIndex(folder ? target : expected.first());
    QVERIFY(index.isValid());
    auto *tree = widget.findChild<QTreeView *>(QStringLiteral("treeView"));
    tree->setFocus();
    // The mouse path clicks the box, which flips it; the other path passes the wanted state to
    // tickInTree.
    const auto toggle = [&](bool on) {
        if (mouse)
            QVERIFY(probe.clickTreeBox(index));
        else
            probe.tickInTree(index, on);
        // After each toggle the tree row must show the state asked for.
        QCOMPARE(index.data(Qt::CheckStateRole).toInt(), on ? int(Qt::Checked) : int(Qt::Unchecked));
    };

    toggle(true);
    QStringList selected = probe.selection();
    selected.sort();
    expected.sort();
    QCOMPARE(selected, expected);
    // The counter's first number is the count of matched files and the second all records.
    QCOMPARE(probe.counter(), QStringLiteral("%1 of %2").arg(expected.size()).arg(all.size()));
    QVERIFY(probe.downloadEnabled());
    ticksMirrorSelection(probe, all);
    if (QTest::currentTestFailed())
        return;

    // Turning the box off again must empty the selection and disable Download.
    toggle(false);
    QVERIFY(probe.selection().isEmpty());
    QCOMPARE(probe.counter(), QStringLiteral("0 of %1").arg(all.size()));
    QVERIFY(!probe.downloadEnabled());
    ticksMirrorSelection(probe, all);
}

void RecoverFilesWidgetTest::removeBoxUnticksAllViews()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QVERIFY(probe.clickLabel("labelTableView"));
    const QString clip = fixture.pathOf(QStringLiteral("clip05.mp4"));
    QVERIFY(probe.clickTile(clip));
    QCOMPARE(probe.ticks(clip).tree, int(Qt::Checked));
    QVERIFY(probe.ticks(clip).tile && probe.ticks(clip).row);
    auto *list = widget.findChild<QListView *>(QStringLiteral("listViewSelectedFiles"));
    // The first row of the selected-files list holds the one selected clip.
    const QRect bar = list->visualRect(list->model()->index(0, 0));
    // Ten pixels in from the row's top-left corner, on its remove box.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, bar.topLeft() + QPoint(10, 10));
    QVERIFY(probe.selection().isEmpty());
    const ResultsProbe::Ticks shown = probe.ticks(clip);
    // Removing it from the list unticks its tile, row and tree box.
    QVERIFY(!shown.tile && !shown.row);
    QCOMPARE(shown.tree, int(Qt::Unchecked));
    QVERIFY(!probe.downloadEnabled());
}

void RecoverFilesWidgetTest::counterTexts()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    // Before any file and before showing, the counter already reads "0 of 0".
    QCOMPARE(probe.counter(), QStringLiteral("0 of 0"));
    QVERIFY(probe.show());
    fixture.fill(widget);
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonVideos"))->click();
    QVERIFY(probe.clickLabel("labelTableView"));
    for (const QString &name : {QStringLiteral("clip01.mp4"), QStringLiteral("clip04.mp4"), QStringLiteral("clip09.mp4")})
        QVERIFY(probe.clickTile(fixture.pathOf(name)));
    // Three videos of ten ticked by tile clicks.
    QCOMPARE(probe.counter(), QStringLiteral("3 of 10"));
    // A second press on a tile unticks it.
    QVERIFY(probe.clickTile(fixture.pathOf(QStringLiteral("clip04.mp4"))));
    QCOMPARE(probe.counter(), QStringLiteral("2 of 10"));
}

void RecoverFilesWidgetTest::pressOnEmptyTileCell()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    QVERIFY(probe.clickLabel("labelTableView"));
    fixture.fill(widget, {QStringLiteral("root.jpg"), QStringLiteral("notes"), QStringLiteral("clip01.mp4"),
                  QStringLiteral("clip02.mp4"), QStringLiteral("clip03.mp4"), QStringLiteral("paper.pdf")});
    auto *view = widget.findChild<QTableView *>(QStringLiteral("tableView"));
    // Five tiles per row: the second row holds one file and four empty cells.
    QCOMPARE(probe.model("tableView")->columnCount(), 5);
    const QModelIndex empty = probe.model("tableView")->index(1, 3);
    // The cell at row 1, column 3 is one of the empty ones and carries no path.
    QVERIFY(!probe.model("tableView")->itemFromIndex(empty)->data(FilePathRole).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(empty).center());
    // A press on an empty cell selects nothing and leaves Download disabled.
    QVERIFY(probe.selection().isEmpty());
    QCOMPARE(probe.counter(), QStringLiteral("0 of 6"));
    QVERIFY(!probe.downloadEnabled());
}

void RecoverFilesWidgetTest::narrowWidget()
{
    QWidget holder;
    holder.resize(400, 800);
    auto *widget = new RecoverFilesWidget(&holder);
    ResultsProbe probe(widget);
    // The holder has no layout, so the widget keeps the 150 pixels it is given.
    widget->setGeometry(0, 0, 150, 800);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(widget->width(), 150);
    QVERIFY(probe.clickLabel("labelTableView"));
    fixture.fill(*widget, {QStringLiteral("root.jpg"), QStringLiteral("notes"), QStringLiteral("clip01.mp4")});
    QStandardItemModel *tiles = probe.model("tableView");
    // At 150 pixels the grid has one column, so three files take three rows.
    QCOMPARE(tiles->columnCount(), 1);
    QCOMPARE(tiles->rowCount(), 3);
    // Wider: the grid is laid out again, in the same order.
    widget->setGeometry(0, 0, 1000, 800);
    // At 1000 pixels the grid has five columns and the three files fit in one row.
    QCOMPARE(tiles->columnCount(), 5);
    QCOMPARE(tiles->rowCount(), 1);
    // The tile in column 2 is the third file of the rows view: relaying the grid keeps the order.
    QCOMPARE(tiles->index(0, 2).data(FilePathRole).toString(), probe.rowsPaths().at(2));
}

// In Arabic the rows and the selected files open with their tick boxes and
// names in view: mirrored to the right, where a right-to-left view starts.
void RecoverFilesWidgetTest::rightToLeftShowsTicksAndNames()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The scope guard restores left-to-right on every exit, also when a QVERIFY returns early, so
    // later cases are unaffected.
    auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QTest::mouseClick(widget.findChild<QLabel *>(QStringLiteral("labelListView")), Qt::LeftButton);
    auto *rows = widget.findChild<QListView *>(QStringLiteral("listView"));
    QTRY_VERIFY(rows->isVisible());
    const QModelIndex first = rows->model()->index(0, 0);
    // 20 pixels in from the row's right edge and 15 down, where the tick sits when mirrored.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualRect(first).topRight() + QPoint(-20, 15));
    // Qt::UserRole holds a row's tick; the click must have turned it on.
    QTRY_VERIFY(first.data(Qt::UserRole).toBool());
    QRect item = rows->visualRect(first);
    // Tick box and 200-pixel name column from the item's right edge.
    QVERIFY(rows->viewport()->rect().contains(QRect(item.right() - 250, item.top() + 3, 240, 24)));

    auto *selectedList = widget.findChild<QListView *>(QStringLiteral("listViewSelectedFiles"));
    QTRY_COMPARE(selectedList->model()->rowCount(), 1);
    item = selectedList->visualRect(selectedList->model()->index(0, 0));
    // Remove box and the start of the name.
    QVERIFY(selectedList->viewport()->rect().contains(QPoint(item.right() - 10, item.top() + 10)));
    QVERIFY(selectedList->viewport()->rect().contains(QPoint(item.right() - 60, item.top() + 10)));
    GuiTestEnvironment::screenshot(&widget, QStringLiteral("results-rows-rtl"));
}

void RecoverFilesWidgetTest::categoryAndViewSwitch()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    auto *photos = widget.findChild<QPushButton *>(QStringLiteral("pushButtonPhotos"));
    auto *all = widget.findChild<QPushButton *>(QStringLiteral("pushButtonAll"));
    photos->click();
    // The checked category button is white and the others grey; the style strings are compared
    // exactly.
    QCOMPARE(photos->styleSheet(), QStringLiteral("background-color: white; color: black; border:none;"));
    QCOMPARE(all->styleSheet(), QStringLiteral("background-color: rgb(187, 189, 191); color: white; border:none;"));
    QCOMPARE(probe.counter(), QStringLiteral("0 of 20"));
    // The checked button again does nothing.
    photos->click();
    QVERIFY(photos->isChecked());
    // A second click on the checked button leaves it checked and the 20 photo rows as they were.
    QCOMPARE(probe.rowsPaths().size(), 20);
    // A view switch leaves models and selection alone.
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("root.jpg"))), true);
    // The item pointer is kept to prove the view switch did not rebuild the rows model.
    QStandardItem *before = probe.model("listView")->item(0, 0);
    QVERIFY(probe.clickLabel("labelListView"));
    QCOMPARE(probe.model("listView")->item(0, 0), before);
    QCOMPARE(probe.selection().size(), 1);
    QCOMPARE(widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), int(RowsView));
    // Neither label is visible in the rows view.
    QVERIFY(!widget.findChild<QLabel *>(QStringLiteral("labelBackText"))->isVisible());
    QVERIFY(!widget.findChild<QLabel *>(QStringLiteral("labelNextIcon"))->isVisible());
    // The minimise toggle reports its state.
    QSignalSpy minimize(&widget, &RecoverFilesWidget::minimizeRecoverySelection);
    widget.findChild<QPushButton *>(QStringLiteral("minRecSelectionButton"))->click();
    QCOMPARE(minimize.count(), 1);
    // One click emits once, with true as the new state.
    QCOMPARE(minimize.first().at(0).toBool(), true);
}

// A category switch replaces the tree's rows under an expanded view with a
// current row and a tick; the old rows are deleted after the switch.
void RecoverFilesWidgetTest::treeRefilledOnScreen()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    QVERIFY(probe.clickLabel("labelTreeView"));
    auto *tree = widget.findChild<QTreeView *>(QStringLiteral("treeView"));
    tree->expandAll();
    const QString clip = fixture.pathOf(QStringLiteral("clip05.mp4"));
    const QString root = fixture.pathOf(QStringLiteral("root.jpg"));
    const QString photo = fixture.pathOf(QStringLiteral("IMG_0002.jpg"));
    // Scrolled into view first so the click at its centre lands on the row.
    tree->scrollTo(probe.treeIndex(clip));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(probe.treeIndex(clip)).center());
    QCOMPARE(tree->currentIndex(), probe.treeIndex(clip));
    QVERIFY(probe.clickTreeBox(probe.treeIndex(root)));

    QVERIFY(probe.clickButton("pushButtonPhotos"));
    // Under Photos the clip has no tree row left.
    QVERIFY(!probe.treeIndex(clip).isValid());
    // root.jpg was ticked before the switch and its tick shows in the refilled tree.
    QCOMPARE(probe.treeIndex(root).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(probe.clickTreeBox(probe.treeIndex(photo)));
    // The selection lists the files in the order they were ticked.
    QCOMPARE(probe.selection(), QStringList({root, photo}));
    // Painting and the deletion of the old rows, which starts from the event
    // loop, then a switch back.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Events are processed before and after waiting for the pool's threads, so work they queued is
    // delivered before the switch back.
    QCoreApplication::processEvents();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    QVERIFY(probe.clickButton("pushButtonAll"));
    // Back under All, the clip's row returns and can be ticked like any other.
    QVERIFY(probe.treeIndex(clip).isValid());
    QVERIFY(probe.clickTreeBox(probe.treeIndex(clip)));
    QCOMPARE(probe.selection(), QStringList({root, photo, clip}));
    for (const QString &path : {root, photo, clip})
        QCOMPARE(probe.ticks(path).tree, int(Qt::Checked));
    QCOMPARE(probe.counter(), QStringLiteral("3 of %1").arg(fixture.records.size()));
}

QStringList RecoverFilesWidgetTest::viewContents(const ResultsProbe &probe, int view)
{
    probe.showView(view);
    QStringList contents;
    // The tree gives one line per item at any depth: one leading space per level, then the path
    // role, the display text and the check state, separated by tabs.
    if (view == TreeView) {
        QStandardItemModel *tree = probe.model("treeView");
        std::function<void(const QModelIndex &, const QString &)> walk = [&](const QModelIndex &parent,
                                                                              const QString &indent) {
            for (int row = 0; row < tree->rowCount(parent); ++row) {
                const QModelIndex index = tree->index(row, 0, parent);
                contents << QStringLiteral("%1%2\t%3\t%4")
                                .arg(indent, index.data(FilePathRole).toString(), index.data().toString())
                                .arg(index.data(Qt::CheckStateRole).toInt());
                walk(index, indent + QLatin1Char(' '));
            }
        };
        walk(QModelIndex(), QString());
        return contents;
    }
    // Tiles and rows give one line per file: its path and a 0 or 1 tick, row by row and column by
    // column.
    QStandardItemModel *model = probe.model(view == TilesView ? "tableView" : "listView");
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // Empty grid cells carry no path and are skipped, so grids of different widths read
            // the same.
            if (!index.data(FilePathRole).toString().isEmpty())
                contents << QStringLiteral("%1\t%2").arg(index.data(FilePathRole).toString()).arg(
                                index.data(Qt::UserRole).toBool());
        }
    }
    return contents;
}

bool RecoverFilesWidgetTest::tickIn(QWidget *widget, ResultsProbe &probe, int view, const QString &path)
{
    probe.showView(view);
    // The view is shown first so the click hits laid-out geometry.
    if (view == TilesView)
        return probe.clickTile(path);
    if (view == TreeView)
        return probe.clickTreeBox(probe.treeIndex(path));
    auto *list = widget->findChild<QListView *>(QStringLiteral("listView"));
    QAbstractItemModel *rows = list->model();
    // The rows are searched by path; a file the category hides has no row, and the result is
    // false.
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        if (index.data(FilePathRole).toString() != path)
            continue;
        list->scrollTo(index);
        // The test relies on a click at the row's centre toggling that file's tick.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
        return true;
    }
    return false;
}

namespace {
// The step sequences runSwitchScenario knows, passed as data values.
enum SwitchScenario {
    TickThenSwitch,
    TickAfterSwitchBack,
    FilesWhileStale,
    ViewSwitchDuringScan,
    FolderTickThenSwitch,
    SelectAllThenSwitch,
    RemovedFromListAfterSwitch
};
// Six files arriving first: three photos, two videos and an other file.
const QStringList earlyNames{"root.jpg", "notes", "clip01.mp4", "IMG_0001.jpg", "IMG_0002.jpg", "clip02.mp4"};
// Six files arriving after a category switch, of every kind.
const QStringList laterNames{"IMG_0003.jpg", "paper.pdf", "clip03.mp4", "IMG_0004.jpg", "sheet.txt", "IMG_0005.jpg"};
} // namespace

// The same steps, with home the view on screen between them; ticks are
// clicked in the view named, which is shown for the click.
void RecoverFilesWidgetTest::runSwitchScenario(RecoverFilesWidget &widget, ResultsProbe &probe, int scenario,
                                               int home)
{
    // Each tick goes back to home afterwards so the home view is on screen between steps. A failed
    // QVERIFY2 returns only from the lambda; the caller checks currentTestFailed afterwards.
    const auto tick = [&](int view, const char *name) {
        QVERIFY2(tickIn(&widget, probe, view, fixture.pathOf(QLatin1String(name))), name);
        probe.showView(home);
    };
    switch (scenario) {
    case TickThenSwitch:
    case TickAfterSwitchBack:
        fixture.fill(widget);
        probe.showView(home);
        tick(TilesView, "IMG_0002.jpg");
        tick(RowsView, "clip02.mp4");
        tick(TreeView, "notes");
        // IMG_0007.jpg is ticked through the tree; the switch-back scenario unticks it again
        // below.
        tick(TreeView, "IMG_0007.jpg");
        // The switch to Photos drops the ticked video and other file from the selection.
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        if (scenario == TickThenSwitch)
            return;
        QVERIFY(probe.clickButton("pushButtonAll"));
        tick(home, "IMG_0005.jpg");
        tick(home, "clip04.mp4");
        tick(home, "IMG_0007.jpg"); // off again
        return;
    case FilesWhileStale:
        fixture.fill(widget, earlyNames);
        probe.showView(home);
        tick(home, "IMG_0001.jpg");
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        QVERIFY(probe.clickButton("pushButtonAll"));
        // These files arrive after the home view was refilled for All, while the other views still
        // hold their earlier rows.
        fixture.fill(widget, laterNames);
        tick(home, "IMG_0003.jpg");
        tick(home, "clip03.mp4");
        return;
    case ViewSwitchDuringScan:
        fixture.fill(widget, earlyNames);
        probe.showView(home);
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        tick(home, "IMG_0001.jpg");
        // The first three later files come under Photos, then every view is shown once before the
        // rest arrive.
        fixture.fill(widget, laterNames.mid(0, 3));
        for (int view : {TilesView, RowsView, TreeView})
            probe.showView(view);
        probe.showView(home);
        fixture.fill(widget, laterNames.mid(3));
        QVERIFY(probe.clickButton("pushButtonAll"));
        // A video and a photo come after the switch back to All.
        fixture.fill(widget, {QStringLiteral("clip04.mp4"), QStringLiteral("IMG_0006.jpg")});
        return;
    case FolderTickThenSwitch:
        fixture.fill(widget);
        probe.showView(TreeView);
        // Ticking 100CANON selects all its files at once.
        QVERIFY(probe.clickTreeBox(probe.treeIndex(QStringLiteral("100CANON"))));
        probe.showView(home);
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        QVERIFY(probe.clickButton("pushButtonAll"));
        tick(home, "IMG_0003.jpg"); // off: its folders go unticked
        return;
    case SelectAllThenSwitch:
        fixture.fill(widget, earlyNames);
        probe.showView(home);
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        QVERIFY(probe.clickLabel("labelSelectAllIcon"));
        QVERIFY(probe.clickButton("pushButtonAll"));
        fixture.fill(widget, laterNames);
        // Ctrl+A goes to the view on screen, after later files arrived under All.
        widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->setFocus();
        QTest::keyClick(widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget(),
                        Qt::Key_A, Qt::ControlModifier);
        tick(home, "IMG_0004.jpg");
        return;
    case RemovedFromListAfterSwitch: {
        fixture.fill(widget);
        probe.showView(home);
        tick(home, "IMG_0002.jpg");
        tick(home, "IMG_0003.jpg");
        QVERIFY(probe.clickButton("pushButtonPhotos"));
        // The remove box of the first selected file.
        auto *list = widget.findChild<QListView *>(QStringLiteral("listViewSelectedFiles"));
        const QRect bar = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, bar.topLeft() + QPoint(10, 10));
        // Both photos survive the switch to Photos; removing the first from the list leaves
        // IMG_0003.jpg alone.
        QCOMPARE(probe.selection(), QStringList({fixture.pathOf(QStringLiteral("IMG_0003.jpg"))}));
        return;
    }
    }
}

void RecoverFilesWidgetTest::staleViewShowsWhatAFreshOneShows_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("look");
    const char *names[] = {"tiles", "rows", "tree"};
    // Pairs each scenario with the name used in its data row.
    const struct
    {
        int scenario;
        const char *name;
    } scenarios[] = {{TickThenSwitch, "ticks, switch"},
                     {TickAfterSwitchBack, "ticks, switch and back, ticks"},
                     {FilesWhileStale, "files while stale"},
                     {ViewSwitchDuringScan, "view switches during a scan"},
                     {FolderTickThenSwitch, "folder tick, switch and back"},
                     {SelectAllThenSwitch, "select all, switch, later files, Ctrl+A"},
                     {RemovedFromListAfterSwitch, "switch, removed from the selected files"}};
    for (const auto &scenario : scenarios) {
        for (int home : {TilesView, RowsView, TreeView}) {
            for (int look : {TilesView, RowsView, TreeView}) {
                // Seven scenarios, three home views and two other views each give 42 rows.
                if (look != home)
                    QTest::addRow("%s; in %s, then %s", scenario.name, names[home], names[look])
                        << scenario.scenario << home << look;
            }
        }
    }
}

// A category switch refills the view on screen only; another view, refilled
// when it is shown, shows what it would have shown had it been on screen
// all along: the same files in the same order, the same ticks and folders.
void RecoverFilesWidgetTest::staleViewShowsWhatAFreshOneShows()
{
    QFETCH(int, scenario);
    QFETCH(int, home);
    QFETCH(int, look);
    // The lazy widget keeps home on screen, so look is refilled only when viewContents shows it.
    RecoverFilesWidget lazy;
    ResultsProbe lazyProbe(&lazy);
    QVERIFY(lazyProbe.show());
    runSwitchScenario(lazy, lazyProbe, scenario, home);
    // runSwitchScenario's checks return only from it, so a failure inside stops the case here.
    if (QTest::currentTestFailed())
        return;
    const QStringList shown = viewContents(lazyProbe, look);

    // The fresh widget runs the same steps with look on screen throughout, which gives the
    // expected picture.
    RecoverFilesWidget fresh;
    ResultsProbe freshProbe(&fresh);
    QVERIFY(freshProbe.show());
    runSwitchScenario(fresh, freshProbe, scenario, look);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lazyProbe.selection(), freshProbe.selection());
    QCOMPARE(lazyProbe.counter(), freshProbe.counter());
    QCOMPARE(selectAllShownTicked(&lazy), selectAllShownTicked(&fresh));
    // The lazily refilled view must read line for line like the fresh one.
    QCOMPARE(shown, viewContents(freshProbe, look));
    // A non-empty listing keeps two empty views from passing as equal.
    QVERIFY(!shown.isEmpty());

    // Each file is ticked exactly when selected, and after a refill the
    // files come kind by kind, those filed since in their order.
    const QStringList selected = lazyProbe.selection();
    QSet<QString> found;
    for (const FileModel &record : qAsConst(fixture.records))
        found.insert(record.displayPath);
    QStringList files;
    for (const QString &entry : shown) {
        // The first field, trimmed of the tree's indentation, is the path; folder lines and other
        // items whose path is not a recorded file are skipped.
        const QString path = entry.section(QLatin1Char('\t'), 0, 0).trimmed();
        if (!found.contains(path))
            continue;
        files << path;
        const int state = entry.section(QLatin1Char('\t'), -1).toInt();
        // The tree's state is compared with Qt::Checked; tiles and rows carry the 1 or 0 written
        // from the tick's bool.
        const bool on = look == TreeView ? state == Qt::Checked : state == 1;
        QVERIFY2(on == selected.contains(path), qPrintable(entry));
    }
    // In tiles and rows the early six come grouped by kind, as the switch refilled them, then the
    // later six in fixture order, as they arrived after the refill.
    if (scenario == FilesWhileStale && look != TreeView) {
        QStringList expected;
        for (int kind : {int(PhotoKind), int(VideoKind), int(OtherKind)}) {
            for (const FileModel &record : qAsConst(fixture.records)) {
                const QString name = QFileInfo(record.displayPath).fileName();
                if (earlyNames.contains(name) && FoundFiles::kindOf(record.suffix) == kind)
                    expected << record.displayPath;
            }
        }
        for (const FileModel &record : qAsConst(fixture.records)) {
            if (laterNames.contains(QFileInfo(record.displayPath).fileName()))
                expected << record.displayPath;
        }
        QCOMPARE(files, expected);
    }
}

void RecoverFilesWidgetTest::details_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QSize>("preview");
    // Each preview keeps its photo's proportions: 300 x 200 becomes 174 x 116, and 640 x 480
    // becomes 165 x 124.
    QTest::newRow("latitude 0, longitude 4.9")
        << "gps.jpg" << "<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=0,4.9\">0, 4.9</a>"
        << "GpsCam" << "300 x 200" << QSize(174, 116);
    QTest::newRow("at 0, 0 no link") << "zero.jpg" << "" << "ZeroCam" << "300 x 200" << QSize(174, 116);
    // EXIF orientation 6 is a quarter turn, so the 200 x 100 photo gives a taller-than-wide 62 x
    // 124 preview while its dimension text stays as stored.
    QTest::newRow("orientation 6 turns the preview")
        << "turned.jpg" << "" << "TurnCam" << "200 x 100" << QSize(62, 124);
    // A copy that cannot be decoded gives an empty preview, no camera and no dimensions.
    QTest::newRow("undecodable copy") << "broken.jpg" << "" << "" << "" << QSize(0, 0);
    QTest::newRow("camera model shown literally")
        << "camera.jpg"
        << "<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=48.8566,2.3522\">48.8566, 2.3522</a>"
        << "<b>x</b>" << "640 x 480" << QSize(165, 124);
}

void RecoverFilesWidgetTest::details()
{
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, camera);
    QFETCH(QString, dimension);
    QFETCH(QSize, preview);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    const FileModel record = fixture.byName(name);
    auto *tree = widget.findChild<QTreeView *>(QStringLiteral("treeView"));
    // The pressed signal is emitted as the tree would on a mouse press, choosing the record for
    // the details panel without needing its geometry.
    emit tree->pressed(probe.treeIndex(record.displayPath));

    auto label = [&](const char *object) { return widget.findChild<QLabel *>(QLatin1String(object)); };
    // What a label reads as, without the marks that set its direction and break chances.
    auto text = [&](const char *object) {
        return label(object)->text().remove(QChar(0x200E)).remove(QChar(0x200B));
    };
    // The photo is decoded on a pool thread (the listed thumbnail may show
    // first); what the panel shows once that thread is done and its results
    // are delivered.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    // QTRY_COMPARE waits until the decoded preview has reached the label.
    QTRY_COMPARE(label("labelSelectedInfo")->pixmap(Qt::ReturnByValue).size(), preview);
    QCOMPARE(text("labelFileName"), name);
    QCOMPARE(text("labelFileSize"), record.sizeText);
    QCOMPARE(text("labelFileDate"), record.dateText);
    QCOMPARE(text("labelLocationPos"), location);
    QCOMPARE(text("labelCameraType"), camera);
    // Both labels use plain text, so markup in a camera model or file name is drawn as characters.
    QCOMPARE(label("labelCameraType")->textFormat(), Qt::PlainText);
    QCOMPARE(label("labelFileName")->textFormat(), Qt::PlainText);
    QCOMPARE(text("labelImageDimension"), dimension);
    QVERIFY(label("labelCameraType")->isVisible());
    // A photo shows no duration line.
    QVERIFY(!label("labelDuration")->isVisible());
    const QPixmap shown = label("labelSelectedInfo")->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.size(), preview);
    if (camera == QLatin1String("<b>x</b>")) {
        // Drawn as the five characters, not as bold markup.
        QVERIFY(label("labelCameraType")->sizeHint().width()
                > label("labelCameraType")->fontMetrics().horizontalAdvance(QStringLiteral("x")) * 3);
    }
}

void RecoverFilesWidgetTest::exportWritesTickedFiles()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    const QStringList names{"IMG_0007.jpg", "camera.jpg", "clip02.mp4", "notes", "paper.pdf", "inner.jpg"};
    // Six files of different kinds and folders, ticked through the tree.
    for (const QString &name : names)
        probe.tickInTree(probe.treeIndex(fixture.pathOf(name)), true);
    chosenFolder = exportFolder();
    // Every box is answered Ok and its text and icon recorded.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(probe.clickLabel("labelDownload"));
    // The folder dialog is asked exactly once per export.
    QCOMPARE(chooserCalls, 1);
    // Up to 60 seconds for the one completion box.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("Recovering of selected files is completed."));
    QCOMPARE(answerer.icons.first(), QMessageBox::Information);
    QStringList expected = names;
    expected.sort();
    // The chosen folder holds exactly the ticked names, no more.
    QCOMPARE(ResultsFixture::namesBelow(chosenFolder), expected);
    for (const QString &name : names)
        QCOMPARE(TestImage::fileSha256(chosenFolder + QLatin1Char('/') + name), fixture.sha256.value(name));
    // After the completion box the export has ended, Download is enabled again and the progress
    // dialog is hidden.
    QVERIFY(!widget.isExporting());
    QVERIFY(probe.downloadEnabled());
    QVERIFY(!widget.findChild<ProgressDialog *>()->isVisible());
}

void RecoverFilesWidgetTest::exportReportsFailures_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QString>("text");
    // The text counts missing files against ticked ones: one of three gives "1 of 3".
    QTest::newRow("one stored copy gone")
        << QStringList{"IMG_0008.jpg", "IMG_0009.jpg", "sheet.txt"} << QStringList{"IMG_0009.jpg"}
        << "1 of 3 files could not be recovered.";
    // Copies removed behind the program's back (the store's folder deleted).
    QTest::newRow("every copy gone")
        << QStringList{"IMG_0010.jpg", "clip06.mp4"} << QStringList{"IMG_0010.jpg", "clip06.mp4"}
        << "2 of 2 files could not be recovered.";
}

void RecoverFilesWidgetTest::exportReportsFailures()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, removed);
    QFETCH(QString, text);
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    for (const QString &name : names)
        probe.tickInTree(probe.treeIndex(fixture.pathOf(name)), true);
    for (const QString &name : removed) {
        const QString stored = fixture.byName(name).storedPath;
        // Renaming hides the stored copy from the export while keeping it for the restore below.
        QVERIFY(QFile::rename(stored, stored + QStringLiteral(".away")));
    }
    chosenFolder = exportFolder();
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(probe.clickLabel("labelDownload"));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    for (const QString &name : removed) {
        const QString stored = fixture.byName(name).storedPath;
        // Restored before the detail check, so the shared fixture is whole again for later cases.
        QVERIFY(QFile::rename(stored + QStringLiteral(".away"), stored));
        // The user's file by its folder on the drive and its name, not its
        // copy in the working store.
        QVERIFY2(answerer.details.first().contains(QLatin1Char('/') + name + QStringLiteral(" doesn't exist!")),
                 qPrintable(answerer.details.first()));
    }
    QVERIFY2(!answerer.details.first().contains(RecoveryModel::basePath()), qPrintable(answerer.details.first()));
    QCOMPARE(answerer.texts.first(), text);
    QCOMPARE(answerer.icons.first(), QMessageBox::Warning);
    // Only the copies left in place are written: 3 - 1 gives 2 and 2 - 2 gives 0.
    QCOMPARE(ResultsFixture::namesBelow(chosenFolder).size(), names.size() - removed.size());
}

void RecoverFilesWidgetTest::cancelledFolderDialogChangesNothing()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("root.jpg"))), true);
    // An empty answer stands for a cancelled folder dialog.
    chosenFolder.clear();
    QVERIFY(probe.clickLabel("labelDownload"));
    QCOMPARE(chooserCalls, 1);
    QVERIFY(!widget.isExporting());
    QVERIFY(!widget.findChild<ProgressDialog *>()->isVisible());
    QVERIFY(probe.downloadEnabled());
    // Nothing starts: no export, no progress, and the selection is kept.
    QCOMPARE(probe.selection().size(), 1);
}

void RecoverFilesWidgetTest::downloadStaysDisabledWhileExporting()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    // The largest file, so the export is still running when the checks below run.
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("big.bin"))), true);
    chosenFolder = exportFolder();
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(probe.clickLabel("labelDownload"));
    auto *download = widget.findChild<QLabel *>(QStringLiteral("labelDownload"));
    // Nothing of the export has come back yet: the events wait for this thread.
    QVERIFY(widget.isExporting());
    QVERIFY(!download->isEnabled());
    auto *progress = widget.findChild<ProgressDialog *>();
    QVERIFY(progress->isVisible());
    // The export cannot be stopped, so the title bar offers no close.
    QVERIFY(!(progress->windowHandle()->flags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(progress->windowFlags() & Qt::WindowContextHelpButtonHint));
    // A selection change does not give the control back.
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("notes"))), true);
    QVERIFY(!download->isEnabled());
    widget.onRemoveSelectedItem(fixture.pathOf(QStringLiteral("notes")));
    QVERIFY(!download->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("Recovering of selected files is completed."));
    // Only the end of the export enables Download again.
    QVERIFY(download->isEnabled());
    QCOMPARE(chooserCalls, 1);
    // The selection changes during the export did not change what it wrote.
    QCOMPARE(TestImage::fileSha256(chosenFolder + QStringLiteral("/big.bin")), fixture.sha256.value("big.bin"));
}

// While a scan runs the tiles follow its files to the bottom; when it has
// ended they show the first files, also when more records come in late.
void RecoverFilesWidgetTest::tilesOpenAtTheTop()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    QVERIFY(probe.clickLabel("labelTableView"));
    auto *tiles = widget.findChild<QTableView *>(QStringLiteral("tableView"));
    QVERIFY(tiles->isVisible());
    QScrollBar *bar = tiles->verticalScrollBar();
    // Many more files than the view holds.
    auto feed = [&](int from, int count) {
        for (int i = from; i < from + count; ++i) {
            // Records are reused in a cycle with unique display paths: i = 40 takes record 40 % 34
            // = 6 and gets "/{run}/DCIM/40_" plus its file name.
            FileModel record = fixture.records.at(i % fixture.records.size());
            record.displayPath = QStringLiteral("/{run}/DCIM/%1_%2").arg(i).arg(QFileInfo(record.displayPath).fileName());
            widget.onNewFileRecover(record);
        }
    };
    feed(0, 62);
    QTRY_VERIFY(bar->maximum() > 0);
    // While the scan runs, the tiles keep scrolled to the newest files at the bottom.
    QTRY_COMPARE(bar->value(), bar->maximum());
    widget.onScanFinished();
    // The end of the scan scrolls the tiles back to the top.
    QTRY_COMPARE(bar->value(), 0);
    // A resize that lays the grid out anew, and late records, leave it there.
    widget.resize(widget.width() + 200, widget.height());
    // Five late records, numbered 62 to 66, after the resize relaid the grid.
    feed(62, 5);
    QCoreApplication::processEvents();
    QTRY_VERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);
    // The top-left cell still holds the first row.
    QCOMPARE(tiles->indexAt(QPoint(1, 1)).row(), 0);
    // A new scan follows its files again.
    widget.onClearFiles();
    feed(0, 62);
    QTRY_VERIFY(bar->maximum() > 0);
    QTRY_COMPARE(bar->value(), bar->maximum());
}

namespace {
// Counts Close events reaching the watched object and returns false, so the dialog's own handling
// of them still runs.
struct CloseCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};
} // namespace

// The window manager is told that the export's progress cannot be closed;
// run under openbox by the window-manager test.
void RecoverFilesWidgetTest::exportProgressOffersNoClose()
{
    if (!WindowManagerHints::managed())
        QSKIP("needs a window manager on X11 (withwindowmanager.sh)");
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    // Shown as an export shows it.
    auto *progress = widget.findChild<ProgressDialog *>();
    progress->show();
    QVERIFY(QTest::qWaitForWindowExposed(progress));
    // winId gives the native window id that the X property queries use.
    const quintptr id = progress->winId();
    // The allowed-actions property is set once the window manager manages the window; waiting for
    // it keeps the checks below from reading too early.
    QTRY_VERIFY_WITH_TIMEOUT(!WindowManagerHints::allowedActions(id).isEmpty(), 60000);
    // Motif hints: flags (functions and decorations named), functions,
    // decorations; the functions name no close (bit 5) and are not "all
    // but the named ones" (bit 0); moving and minimising stay.
    const QVector<quint32> motif = WindowManagerHints::motifHints(id);
    QVERIFY(motif.size() >= 3);
    QCOMPARE(motif.at(0) & 3, 3u);
    QCOMPARE(motif.at(1) & 0x21, 0u);
    // 0x21 is bits 0 and 5 (1 + 32); 0x0c is 4 + 8, the move and minimise bits.
    QCOMPARE(motif.at(1) & 0x0c, 0x0cu);
    // openbox keeps its close action whatever the hints say; its close
    // request leaves the window up.
    const QStringList actions = WindowManagerHints::allowedActions(id);
    QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")), qPrintable(actions.join(' ')));
    // The key press is tried only when the manager offers a close action; without one there is
    // nothing to refuse.
    if (actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) {
        // Alt+F4 as a user presses it, through the window manager.
        CloseCounter closes;
        progress->installEventFilter(&closes);
        // The manager's binding acts on the window it holds active, which
        // must be this one before the key goes.
        QVERIFY(WindowManagerHints::activate(id));
        QTRY_COMPARE_WITH_TIMEOUT(WindowManagerHints::activeWindow(), id, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(progress->isActiveWindow(), 60000);
        // xdotool sends the key through the X server, as a keyboard would; an exit code of 0 means
        // it was sent.
        QVERIFY(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")}) == 0);
        // A Close event arriving shows the manager's request reached the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(closes.count > 0, 60000);
        QCoreApplication::processEvents();
        // After the request is handled the dialog is still shown.
        QVERIFY(progress->isVisible());
    }
    // A title bar stays, to move it by.
    QVERIFY(progress->frameGeometry().top() < progress->geometry().top());
    progress->hide();
}

void RecoverFilesWidgetTest::exportOntoTheScannedDrive_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("exported");
    // No leaves the drive empty of exports; Yes writes the one ticked file.
    QTest::newRow("No keeps the drive untouched") << int(QMessageBox::No) << 0;
    QTest::newRow("Yes exports there") << int(QMessageBox::Yes) << 1;
}

void RecoverFilesWidgetTest::exportOntoTheScannedDrive()
{
    QFETCH(int, answer);
    QFETCH(int, exported);
    // The drive being recovered is the file system the export folder is on.
    chosenFolder = exportFolder();
    // The mount source of the export folder's file system stands for the scanned drive.
    const QString source = ResultsFixture::mountSourceOf(chosenFolder);
    if (source.isEmpty())
        QSKIP("the export folder's file system is not in the mount table");

    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    widget.setSourceDevice(source);
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("sheet.txt"))), true);
    MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
    QVERIFY(probe.clickLabel("labelDownload"));
    // The question comes up during the click itself, before any export begins.
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(answerer.texts.first().contains(QLatin1String("on the drive being recovered")));
    if (exported) {
        // Yes adds the completion box as a second text.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 2, 60000);
        QCOMPARE(answerer.texts.last(), QStringLiteral("Recovering of selected files is completed."));
    }
    QVERIFY(!widget.isExporting());
    // No writes nothing and Yes writes one file.
    QCOMPARE(ResultsFixture::namesBelow(chosenFolder).size(), exported);
    // Another drive: no question.
    widget.setSourceDevice(QStringLiteral("/dev/no-such-drive"));
    chosenFolder = exportFolder();
    QVERIFY(probe.clickLabel("labelDownload"));
    // An unmounted device raises no question, so only a completion box is added: 1 + 1 = 2 texts
    // after No, 2 + 1 = 3 after Yes.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), exported + 2, 60000);
    QCOMPARE(answerer.texts.last(), QStringLiteral("Recovering of selected files is completed."));
}

void RecoverFilesWidgetTest::exportIntoTheWorkingStoreRefused_data()
{
    // Where the folder dialog points, below the Documents folder.
    QTest::addColumn<QString>("below");
    QTest::newRow("the store's root") << "VYR Recovery";
    QTest::newRow("a folder made in the root") << "VYR Recovery/Photos";
    // {launch} and {run} are replaced below by paths relative to Documents.
    QTest::newRow("this launch's folder") << "{launch}";
    QTest::newRow("a run folder of this launch") << "{launch}/{run}";
    // A symbolic link beside the store that points to its root.
    QTest::newRow("a link to the root") << "link to store";
}

void RecoverFilesWidgetTest::exportIntoTheWorkingStoreRefused()
{
    QFETCH(QString, below);
    // The fixture's model holds this launch's store.
    const QString launch = RecoveryModel::basePath();
    // The store of this launch lies below Documents/VYR Recovery.
    QVERIFY(launch.startsWith(env->documents() + QStringLiteral("/VYR Recovery/")));
    // A run folder named by a fresh UUID, so each data row gets its own.
    const QString run = launch + QLatin1Char('/') + QUuid::createUuid().toString();
    QVERIFY(QDir().mkpath(run));
    QVERIFY(QDir().mkpath(env->documents() + QStringLiteral("/VYR Recovery/Photos")));
    // QFile::link does not replace an existing link, so a link left by an earlier row stays and
    // points to the same store.
    QFile::link(env->documents() + QStringLiteral("/VYR Recovery"), env->documents() + QStringLiteral("/link to store"));
    QString folder = env->documents() + QLatin1Char('/') + below;
    // "{launch}/{run}" must be replaced before "{launch}", which would otherwise leave a bare
    // "/{run}" at the end.
    folder.replace(QStringLiteral("{launch}/{run}"), run.mid(env->documents().size() + 1));
    folder.replace(QStringLiteral("{launch}"), launch.mid(env->documents().size() + 1));
    QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    // A listing taken before the attempt, to prove nothing was written into the store.
    const QStringList before = ResultsFixture::namesBelow(launch);

    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("sheet.txt"))), true);
    chosenFolder = folder;
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(probe.clickLabel("labelDownload"));
    QCOMPARE(chooserCalls, 1);
    // One warning box and no export.
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.first().contains(QLatin1String("Please choose another folder.")),
             qPrintable(answerer.texts.first()));
    QCOMPARE(answerer.icons.first(), QMessageBox::Warning);
    QVERIFY(!widget.isExporting());
    QVERIFY(!widget.findChild<ProgressDialog *>()->isVisible());
    QVERIFY(probe.downloadEnabled());
    QCOMPARE(ResultsFixture::namesBelow(launch), before);
    // sheet.txt appears nowhere below the store's root, the link's target included.
    QVERIFY(!ResultsFixture::namesBelow(env->documents() + QStringLiteral("/VYR Recovery")).contains("sheet.txt"));

    // Beside the store, in Documents, the export goes ahead.
    QTemporaryDir beside(env->documents() + QStringLiteral("/Exports-XXXXXX"));
    QVERIFY(beside.isValid());
    chosenFolder = beside.path();
    QVERIFY(probe.clickLabel("labelDownload"));
    // The second box is the completion of the export beside the store.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 2, 60000);
    QCOMPARE(answerer.texts.last(), QStringLiteral("Recovering of selected files is completed."));
    QCOMPARE(ResultsFixture::namesBelow(beside.path()), QStringList{QStringLiteral("sheet.txt")});
}

void RecoverFilesWidgetTest::destructionMidExportLeavesNoPartialFile()
{
    // Allocated on the heap so it can be destroyed while its export runs.
    auto *widget = new RecoverFilesWidget;
    ResultsProbe probe(widget);
    QVERIFY(probe.show());
    fixture.fill(*widget);
    // On a fast machine the export may end before the wait below sees the
    // file: its completion box then needs an answer.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    probe.tickInTree(probe.treeIndex(fixture.pathOf(QStringLiteral("big.bin"))), true);
    chosenFolder = exportFolder();
    QVERIFY(probe.clickLabel("labelDownload"));
    QVERIFY(widget->isExporting());
    const QString target = chosenFolder + QStringLiteral("/big.bin");
    // Waits until some bytes are written, so the destruction falls during the copy on all but the
    // fastest machines.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() > 0, 60000);
    delete widget;
    // Either the whole file or none of it.
    if (QFileInfo::exists(target))
        QCOMPARE(TestImage::fileSha256(target), fixture.sha256.value("big.bin"));
    // Destruction leaves no modal box behind.
    QVERIFY(!QApplication::activeModalWidget());
}

void RecoverFilesWidgetTest::abortExportStopsAndWaits()
{
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    probe.tickInTree(fixture.pathOf(QStringLiteral("big.bin")), true);
    chosenFolder = exportFolder();
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QVERIFY(probe.clickLabel("labelDownload"));
    QVERIFY(widget.isExporting());
    // abortExport returns once the export has stopped, so isExporting is false straight away.
    widget.abortExport();
    QVERIFY(!widget.isExporting());
    QVERIFY(probe.downloadEnabled());
    QVERIFY(!widget.findChild<ProgressDialog *>()->isVisible());
    const QString target = chosenFolder + QStringLiteral("/big.bin");
    // A file left behind must be whole.
    if (QFileInfo::exists(target))
        QCOMPARE(TestImage::fileSha256(target), fixture.sha256.value("big.bin"));
    // The aborted export's end reports nothing; the next export runs.
    QCoreApplication::processEvents();
    // Processing events gives any queued end report its chance; none must come.
    QVERIFY(answerer.texts.isEmpty());
    chosenFolder = exportFolder();
    // The same selection exports in full the next time.
    QVERIFY(probe.clickLabel("labelDownload"));
    QTRY_COMPARE_WITH_TIMEOUT(answerer.texts.size(), 1, 60000);
    QCOMPARE(answerer.texts.first(), QStringLiteral("Recovering of selected files is completed."));
}

void RecoverFilesWidgetTest::screenshots()
{
    // The views lay their items out from the event loop.
    auto shot = [](QWidget *shown, const QString &name) {
        QCoreApplication::processEvents();
        GuiTestEnvironment::screenshot(shown, name);
    };
    RecoverFilesWidget widget;
    ResultsProbe probe(&widget);
    QVERIFY(probe.show());
    fixture.fill(widget);
    const char *buttons[] = {"pushButtonAll", "pushButtonPhotos", "pushButtonVideos"};
    const char *categories[] = {"all", "photos", "videos"};
    const char *labels[] = {"labelTableView", "labelListView", "labelTreeView"};
    const char *views[] = {"tiles", "rows", "tree"};
    // Every category with every view, nine shots in all.
    for (int category = 0; category < 3; ++category) {
        widget.findChild<QPushButton *>(QLatin1String(buttons[category]))->click();
        for (int view = 0; view < 3; ++view) {
            QVERIFY(probe.clickLabel(labels[view]));
            if (view == TreeView)
                widget.findChild<QTreeView *>(QStringLiteral("treeView"))->expandAll();
            shot(&widget, QStringLiteral("results-%1-%2").arg(categories[category], views[view]));
        }
    }
    widget.findChild<QPushButton *>(QStringLiteral("pushButtonAll"))->click();
    QVERIFY(probe.clickLabel("labelTableView"));
    for (const QString &name : {QStringLiteral("IMG_0002.jpg"), QStringLiteral("clip01.mp4"), QStringLiteral("notes"),
                                QStringLiteral("camera.jpg")})
        QVERIFY(probe.clickTile(fixture.pathOf(name)));
    QCOMPARE(probe.selection().size(), 4);
    shot(&widget, QStringLiteral("results-all-tiles-ticked"));
    QVERIFY(probe.clickLabel("labelListView"));
    shot(&widget, QStringLiteral("results-all-rows-ticked"));
    QVERIFY(probe.clickLabel("labelTreeView"));
    widget.findChild<QTreeView *>(QStringLiteral("treeView"))->expandAll();
    shot(&widget, QStringLiteral("results-all-tree-ticked"));
    // The details of the photo with its map link.
    QCOMPARE(widget.findChild<QLabel *>(QStringLiteral("labelFileName"))->toolTip(),
             QStringLiteral("<p style='white-space:pre'>camera.jpg</p>"));
    shot(widget.findChild<QWidget *>(QStringLiteral("rightFrame")),
                                   QStringLiteral("results-details-gps"));
}

// QTEST_MAIN creates the application object and runs the cases; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(RecoverFilesWidgetTest)
#include "recoverfileswidgettest.moc"
