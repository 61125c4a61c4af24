/*
 * Exercises ResultViews, which keeps three Qt views (a tile grid, a list of rows and a tree) over
 * one FoundFiles collection and a TickSelection. Each test builds a Page, which feeds files into
 * FoundFiles and hands each file that the page's category shows to the views as it arrives. The
 * tree is on screen first. Tests then reorder, switch views, mark or tick files, and read every
 * view back through contents(). The rule checked again and again is that a refill or a tick
 * reaches only the view on screen; the other views keep their old items until showView refills
 * them.
 */
#include "resultviews.h"

#include "foundfiles.h"
#include "tickselection.h"
#include "treefileitem.h"

#include <QAccessible>
#include <QListView>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

namespace {
// Photos a.jpg and b.jpg, the video v.mp4 and c.jpg, in that order.
struct Page
{
    // The constructor sends the four files through add, so every Page starts with the contents
    // listed in all.
    Page() { add({"a.jpg", "b.jpg", "v.mp4", "c.jpg"}); }

    void add(std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            const QString fileName = QLatin1String(name);
            // section(-1) takes the text after the last dot, "jpg" for "a.jpg", and passes it with
            // the path to the record.
            FileModel record(false, path(name), fileName.section(QLatin1Char('.'), -1));
            record.storedPath = QStringLiteral("/work/store/") + fileName + QStringLiteral(".enc");
            // The size text counts the files already held: the first file gets "1.5M", b.jpg
            // "2.5M", v.mp4 "3.5M". tilesAndRowsReadAsSeen expects exactly these values.
            record.sizeText = QStringLiteral("%1.5M").arg(files.count(AllCategory) + 1);
            record.dateText = QStringLiteral("02/03/2024 11:12:13");
            // Names that start with 'b' get validity 2 and the rest get 1, which the accessibility
            // test reads as "Damaged" and "Intact".
            record.validity = fileName.startsWith(QLatin1Char('b')) ? 2 : 1;
            // files.add returns the kind the record was filed under. Only a kind that the page's
            // category shows reaches the views, placed at the last index of that category, count
            // minus one.
            const FileKind kind = files.add(record);
            if (FoundFiles::shows(category, kind))
                views.addFile(files.list(kind).last(), kind, files.count(category) - 1);
        }
    }
    // Every file path lies under /store/R/. contents() relies on this to tell file items from
    // filler cells and folders.
    static QString path(const char *name) { return QStringLiteral("/store/R/") + QLatin1String(name); }

    QStandardItemModel *model(int view) const
    {
        // The array is indexed by the view constant, so this relies on TilesView, RowsView and
        // TreeView being 0, 1 and 2. qobject_cast yields null if the view's model is not a
        // QStandardItemModel.
        const QAbstractItemView *shown[] = {&tiles, &rows, &tree};
        return qobject_cast<QStandardItemModel *>(shown[view]->model());
    }
    // The paths of a view's files in their order, "+" before a ticked one.
    QStringList contents(int view) const
    {
        QStringList result;
        QStandardItemModel *items = model(view);
        // A std::function lets the lambda call itself for tree folders. The column loop covers
        // every grid cell: null cells are skipped, items with children are walked into rather than
        // listed, and items without a /store path (tile fillers, folders) are left out.
        std::function<void(QStandardItem *)> walk = [&](QStandardItem *parent) {
            for (int row = 0; row < parent->rowCount(); ++row) {
                for (int column = 0; column < parent->columnCount(); ++column) {
                    QStandardItem *item = parent->child(row, column);
                    if (!item)
                        continue;
                    const QString filePath = item->data(FilePathRole).toString();
                    if (item->hasChildren()) {
                        walk(item);
                    } else if (filePath.startsWith(QLatin1String("/store"))) {
                        // The tree keeps its tick as a check state, while tiles and rows keep it
                        // as a bool in Qt::UserRole.
                        const bool on = view == TreeView ? item->data(Qt::CheckStateRole).toInt() == Qt::Checked
                                                         : item->data(Qt::UserRole).toBool();
                        // section('/', -1) keeps only the file name, so "/store/R/b.jpg" is listed
                        // as "b.jpg" or "+b.jpg".
                        result << (on ? "+" : "") + filePath.section(QLatin1Char('/'), -1);
                    }
                }
            }
        };
        walk(items->invisibleRootItem());
        return result;
    }

    // The category add() uses to decide which new files reach the views.
    int category = AllCategory;
    FoundFiles files;
    TickSelection selection;
    QTableView tiles;
    QListView rows;
    QTreeView tree;
    // Members are built in declaration order, so views is built after the collection, the
    // selection and the three widgets it is given.
    ResultViews views{files, selection, &tiles, &rows, &tree};
};

// Every view's contents after the Page constructor, in arrival order, none ticked.
const QStringList all{"a.jpg", "b.jpg", "v.mp4", "c.jpg"};
} // namespace

class ResultViewsTest : public QObject
{
    Q_OBJECT
private slots:
    void filesGoToEveryView();
    void newOrderRefillsTheViewOnScreenOnly();
    void staleViewTakesLaterFilesAtItsRefill();
    void marksLeaveTheViewOnScreen();
    void tickAllTicksTheViewOnScreen_data();
    void tickAllTicksTheViewOnScreen();
    void gridWidthFollowsThePage();
    void pressOnATileIsReported();
    void returnNamesTheCurrentFile_data();
    void returnNamesTheCurrentFile();
    void tilesAndRowsReadAsSeen();
};

void ResultViewsTest::filesGoToEveryView()
{
    Page page;
    // The tree is the view on screen before any showView call.
    QCOMPARE(page.views.currentView(), int(TreeView));
    for (int view : {TilesView, RowsView, TreeView})
        QCOMPARE(page.contents(view), all);
    page.views.clear();
    for (int view : {TilesView, RowsView, TreeView})
        QVERIFY(page.contents(view).isEmpty());
}

// b.jpg is selected before the refill, so the refilled tree takes its tick from the selection. The
// photo order leaves v.mp4 out. The off-screen views keep all four unticked files until showView
// refills the tiles; the rows stay stale even then.
void ResultViewsTest::newOrderRefillsTheViewOnScreenOnly()
{
    Page page;
    page.selection.add(Page::path("b.jpg"));
    // Each refill test calls markRefill before setOrder.
    page.files.markRefill();
    page.views.setOrder(PhotoCategory);
    // Photos kind by kind, ticked as selected; the others keep what they had.
    QCOMPARE(page.contents(TreeView), (QStringList{"a.jpg", "+b.jpg", "c.jpg"}));
    QCOMPARE(page.contents(TilesView), all);
    QCOMPARE(page.contents(RowsView), all);
    page.views.showView(TilesView, PhotoCategory);
    QCOMPARE(page.views.currentView(), int(TilesView));
    QCOMPARE(page.contents(TilesView), (QStringList{"a.jpg", "+b.jpg", "c.jpg"}));
    QCOMPARE(page.contents(RowsView), all);
}

// Files added after a refill are appended in arrival order, so d.jpg follows w.mp4 although it is
// a photo. The rows view keeps the old four files until showView refills it with the same six.
void ResultViewsTest::staleViewTakesLaterFilesAtItsRefill()
{
    Page page;
    page.files.markRefill();
    page.views.setOrder(AllCategory);
    // The order of the refill (photos first), then the new files as they came.
    page.add({"w.mp4", "d.jpg"});
    const QStringList expected{"a.jpg", "b.jpg", "c.jpg", "v.mp4", "w.mp4", "d.jpg"};
    QCOMPARE(page.contents(TreeView), expected);
    QCOMPARE(page.contents(RowsView), all);
    page.views.showView(RowsView, AllCategory);
    QCOMPARE(page.contents(RowsView), expected);
}

void ResultViewsTest::marksLeaveTheViewOnScreen()
{
    Page page;
    // markOtherViews skips the view on screen, here the tree.
    page.views.markOtherViews(Page::path("v.mp4"), true);
    QCOMPARE(page.contents(TilesView), (QStringList{"a.jpg", "b.jpg", "+v.mp4", "c.jpg"}));
    QCOMPARE(page.contents(RowsView), (QStringList{"a.jpg", "b.jpg", "+v.mp4", "c.jpg"}));
    QCOMPARE(page.contents(TreeView), all);
    // markAllViews reaches all three views while none of them is stale.
    page.views.markAllViews(Page::path("a.jpg"), true);
    for (int view : {TilesView, RowsView, TreeView})
        QVERIFY(page.contents(view).contains("+a.jpg"));
    // A stale view is left for its refill.
    page.files.markRefill();
    page.views.setOrder(AllCategory);
    // The tiles, now stale, keep their earlier tick on a.jpg. The tree, refilled from an empty
    // selection and then unmarked, shows a.jpg unticked.
    page.views.markAllViews(Page::path("a.jpg"), false);
    QVERIFY(page.contents(TilesView).contains("+a.jpg"));
    QVERIFY(!page.contents(TreeView).contains("+a.jpg"));
}

void ResultViewsTest::tickAllTicksTheViewOnScreen_data()
{
    QTest::addColumn<int>("view");
    // One row per view, so each can be the one on screen.
    QTest::newRow("tiles") << int(TilesView);
    QTest::newRow("rows") << int(RowsView);
    QTest::newRow("tree") << int(TreeView);
}

void ResultViewsTest::tickAllTicksTheViewOnScreen()
{
    QFETCH(int, view);
    Page page;
    page.views.showView(view, AllCategory);
    // tickAll ticks every file of the view on screen; the loop below checks that the other two
    // views are left untouched.
    page.views.tickAll(true);
    QCOMPARE(page.contents(view), (QStringList{"+a.jpg", "+b.jpg", "+v.mp4", "+c.jpg"}));
    for (int other : {TilesView, RowsView, TreeView}) {
        if (other != view)
            QCOMPARE(page.contents(other), all);
    }
    // Unticking all leaves the view exactly as it was filled.
    page.views.tickAll(false);
    QCOMPARE(page.contents(view), all);
}

void ResultViewsTest::gridWidthFollowsThePage()
{
    Page page;
    // Off screen the grid moves without a refill.
    QVERIFY(!page.views.fitGridTo(1000));
    // Five columns for width 1000, matching ShownFiles::tilesPerRowFor(1000).
    QCOMPARE(page.model(TilesView)->columnCount(), 5);
    page.views.showView(TilesView, AllCategory);
    // fitGridTo returns true only when it rebuilds the grid on screen: 1199 returns false, while
    // 999 returns true and leaves 4 columns with the file order unchanged.
    QVERIFY(!page.views.fitGridTo(1199));
    QVERIFY(page.views.fitGridTo(999));
    QCOMPARE(page.model(TilesView)->columnCount(), 4);
    QCOMPARE(page.contents(TilesView), all);
}

void ResultViewsTest::pressOnATileIsReported()
{
    Page page;
    page.views.showView(TilesView, AllCategory);
    // The widget must be shown and exposed before visualRect and the mouse click give real
    // coordinates.
    page.tiles.resize(800, 400);
    page.tiles.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.tiles));
    QSignalSpy checked(&page.views, &ResultViews::fileChecked);
    // With several tiles per row, b.jpg, the second file, sits at row 0, column 1 of the grid.
    const QModelIndex b = page.model(TilesView)->index(0, 1);
    QTest::mouseClick(page.tiles.viewport(), Qt::LeftButton, Qt::NoModifier, page.tiles.visualRect(b).center());
    // QTRY_COMPARE keeps processing events until the signal has arrived or the wait times out.
    QTRY_COMPARE(checked.count(), 1);
    QCOMPARE(checked.first().at(0).toString(), Page::path("b.jpg"));
}

void ResultViewsTest::returnNamesTheCurrentFile_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("tiles") << int(TilesView);
    QTest::newRow("rows") << int(RowsView);
    QTest::newRow("tree") << int(TreeView);
}

// Return on the current file names it, with its type; on an empty tile cell
// or a folder of the tree nothing is named.
void ResultViewsTest::returnNamesTheCurrentFile()
{
    QFETCH(int, view);
    Page page;
    // A fifth file puts d.jpg alone in the second row of the four-column grid, which gives the
    // empty cells used below.
    page.add({"d.jpg"});
    page.views.showView(view, AllCategory);
    QAbstractItemView *shown[] = {&page.tiles, &page.rows, &page.tree};
    QAbstractItemView *widget = shown[view];
    widget->resize(800, 400);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    widget->setFocus();
    QSignalSpy activated(&page.views, &ResultViews::fileActivated);
    // Home moves to the first index of the view.
    QTest::keyClick(widget, Qt::Key_Home);
    if (view == TreeView) {
        // The first row is a folder.
        QVERIFY(page.tree.model()->hasChildren(page.tree.currentIndex()));
        // Return on a folder must not emit fileActivated; the count checked below stays at one.
        // The asterisk key makes QTreeView expand everything below the current folder, so moving
        // down reaches a file.
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Asterisk);
        while (page.tree.model()->hasChildren(page.tree.currentIndex()))
            QTest::keyClick(widget, Qt::Key_Down);
    } else {
        // In the grid, Down from a.jpg lands on d.jpg at row 1, column 0; in the list it lands on
        // b.jpg.
        QTest::keyClick(widget, Qt::Key_Down);
    }
    const QString path = widget->currentIndex().data(FilePathRole).toString();
    QVERIFY(path.startsWith(QLatin1String("/store/R/")));
    QTest::keyClick(widget, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().at(0).toString(), path);
    // The second signal argument is the type text: the video text for an .mp4 file, the photo text
    // otherwise.
    QCOMPARE(activated.first().at(1).toString(), path.endsWith(QLatin1String(".mp4")) ? videoTypeText : photoTypeText);
    if (view == TilesView) {
        // d.jpg alone in the second row: its other cells are empty.
        QTest::keyClick(widget, Qt::Key_End);
        QVERIFY(widget->currentIndex().data(FilePathRole).toString().isEmpty());
        QTest::keyClick(widget, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
    }
    // The view leaves the key to the page: nothing of it is ticked.
    QVERIFY(!page.contents(view).join(QString()).contains(QLatin1Char('+')));
}

// A screen reader reads a tile or a row as a sighted user sees it: the
// file's name, size, date and validity, its type as the description; never
// the folder of the run or the stored copy.
void ResultViewsTest::tilesAndRowsReadAsSeen()
{
    Page page;
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(&page.tiles),
                                    static_cast<QAbstractItemView *>(&page.rows)}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(view);
        QVERIFY(face && face->tableInterface());
        const bool tiles = view == &page.tiles;
        // Maps a place in arrival order onto four tiles per row (place 1 gives row 0, column 1;
        // place 2 gives row 0, column 2) or onto row place of the single-column list.
        auto cell = [&](int place) {
            return face->tableInterface()->cellAt(tiles ? place / 4 : place, tiles ? place % 4 : 0);
        };
        QAccessibleInterface *b = cell(1);
        QVERIFY(b);
        QCOMPARE(b->text(QAccessible::Name), QStringLiteral("b.jpg, 2.5M, 02/03/2024 11:12:13, Damaged"));
        QCOMPARE(b->text(QAccessible::Description), photoTypeText);
        QAccessibleInterface *v = cell(2);
        QCOMPARE(v->text(QAccessible::Name), QStringLiteral("v.mp4, 3.5M, 02/03/2024 11:12:13, Intact"));
        QCOMPARE(v->text(QAccessible::Description), videoTypeText);
        // Neither the stored path nor the folder part of the path may reach the spoken name.
        QVERIFY(!v->text(QAccessible::Name).contains(QLatin1String("store")));
    }
    // A refilled view reads the same.
    page.views.showView(RowsView, AllCategory);
    // With the rows on screen, setOrder rebuilds their items. The new items must still carry the
    // accessible text, and a.jpg comes first because photos are ordered first.
    page.views.setOrder(AllCategory);
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(&page.rows);
    QCOMPARE(rows->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
             QStringLiteral("a.jpg, 1.5M, 02/03/2024 11:12:13, Intact"));
}

QTEST_MAIN(ResultViewsTest)
#include "resultviewstest.moc"
