/*
 * Checks the results page, RecoveryResult, against file records that a fixture builds once in a
 * temporary directory. The tests cover its splitter layout and how attaching a RecoverySelection
 * panel picks the active category button from the panel's photo and video boxes. They also check
 * that files arriving before or after that panel are counted and listed for the category, both as
 * rows and as tiles. The remaining tests cover the toggle that folds the panel, including its
 * effect on Tab focus, and how a RecoveryModel's signals fill and empty the list. Every test reads
 * fixture.records, so initTestCase must succeed first.
 */
#include "recoveryresult.h"

#include "foundfiles.h"
#include "guitestenvironment.h"
#include "itemroles.h"
#include "recoverfileswidget.h"
#include "recoverymodel.h"
#include "recoveryselection.h"
#include "resultsfixture.h"
#include "resultsprobe.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QApplication>
#include <QtTest>

class RecoveryResultTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void selectionPanelSetsCategory_data();
    void selectionPanelSetsCategory();
    void minimiseToggle();
    void connectModelFilesAndClears();

private:
    // Created in initTestCase and kept for the whole run, so that its isValid check guards every
    // later test.
    std::unique_ptr<GuiTestEnvironment> env;
    // The fixture's files live under this directory, which QTemporaryDir removes when the test
    // object is destroyed.
    QTemporaryDir work;
    ResultsFixture fixture;
};

void RecoveryResultTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    QVERIFY(work.isValid());
    QString error;
    // Fills fixture.records; on failure, the fixture's error text becomes the failure message.
    QVERIFY2(fixture.build(work.path(), &error), qPrintable(error));
}

void RecoveryResultTest::form()
{
    RecoveryResult page;
    QCOMPARE(page.objectName(), QStringLiteral("RecoveryResult"));
    auto *splitter = page.findChild<QSplitter *>(QStringLiteral("splitter"));
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    // A zero handle width here, and disabled handles below, keep the user from dragging the
    // divider.
    QCOMPARE(splitter->handleWidth(), 0);
    // Before a selection panel is attached, the splitter holds only the recover widget.
    QCOMPARE(splitter->count(), 1);
    QCOMPARE(splitter->widget(0), page.recoverFilesWidget());
    QCOMPARE(page.recoverFilesWidget()->objectName(), QStringLiteral("recoverWidget"));
    for (int i = 0; i < splitter->count(); ++i)
        QVERIFY(!splitter->handle(i)->isEnabled());
}

void RecoveryResultTest::selectionPanelSetsCategory_data()
{
    QTest::addColumn<bool>("photos");
    QTest::addColumn<bool>("videos");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("early"); // the files come before the category is set
    // Each of the three rows is added once with early false and once with early true, giving six
    // rows in all.
    for (bool early : {false, true}) {
        const char *when = early ? ", files first" : "";
        // With both boxes ticked, Photos wins as the active category.
        QTest::addRow("photos and videos give photos%s", when) << true << true << "pushButtonPhotos" << early;
        QTest::addRow("videos only%s", when) << false << true << "pushButtonVideos" << early;
        QTest::addRow("neither gives all%s", when) << false << false << "pushButtonAll" << early;
    }
}

void RecoveryResultTest::selectionPanelSetsCategory()
{
    QFETCH(bool, photos);
    QFETCH(bool, videos);
    QFETCH(QString, active);
    QFETCH(bool, early);
    RecoveryResult page;
    // As when the GUI thread is busy as the first scan starts: the files
    // reach the results page before the selection page is put on it.
    if (early) {
        for (const FileModel &record : qAsConst(fixture.records))
            page.recoverFilesWidget()->onNewFileRecover(record);
    }
    auto *selection = new RecoverySelection;
    auto *photo = selection->findChild<QCheckBox *>(QStringLiteral("cbPhoto"));
    auto *video = selection->findChild<QCheckBox *>(QStringLiteral("cbVideo"));
    // A box is clicked only when its state differs from the wanted one, so the result does not
    // depend on the panel's defaults.
    if (photo->isChecked() != photos)
        photo->click();
    if (video->isChecked() != videos)
        video->click();
    QCOMPARE(selection->isPhotoChecked(), photos);
    QCOMPARE(selection->isVideoChecked(), videos);

    // The panel goes in at index 0, ahead of the recover widget; as a splitter child it is deleted
    // with the page.
    page.setSelectionWidget(selection);
    auto *splitter = page.findChild<QSplitter *>(QStringLiteral("splitter"));
    QCOMPARE(splitter->count(), 2);
    QCOMPARE(splitter->widget(0), selection);
    // The attached panel is capped at 320 pixels wide.
    QCOMPARE(selection->maximumWidth(), 320);
    for (int i = 0; i < splitter->count(); ++i)
        QVERIFY(!splitter->handle(i)->isEnabled());
    // The button of the category looks active, although none is checked.
    for (const char *name : {"pushButtonAll", "pushButtonPhotos", "pushButtonVideos"}) {
        auto *button = page.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(!button->isChecked());
        QCOMPARE(button->styleSheet(), active == QLatin1String(name)
                                           ? QStringLiteral("background-color: white; color: black; border:none;")
                                           : QStringLiteral("background-color: rgb(187, 189, 191); color: white; border:none;"));
    }
    // Files arriving now, or there already, are counted and shown under that category.
    if (!early) {
        for (const FileModel &record : qAsConst(fixture.records))
            page.recoverFilesWidget()->onNewFileRecover(record);
    }
    // The fixture is expected to hold 20 photo records and 10 video records; with neither box
    // ticked, every record counts.
    const int expected = active == QLatin1String("pushButtonPhotos") ? 20
                         : active == QLatin1String("pushButtonVideos") ? 10 : fixture.records.size();
    ResultsProbe probe(page.recoverFilesWidget());
    QCOMPARE(probe.counter(), QStringLiteral("0 of %1").arg(expected));
    const int category = active == QLatin1String("pushButtonPhotos")   ? PhotoCategory
                         : active == QLatin1String("pushButtonVideos") ? VideoCategory
                                                                       : AllCategory;
    // Arrivals are shown as they come; files already there as a refill
    // shows them, kind by kind.
    QStringList shown;
    // Early files come back in a refill, grouped kind by kind in kindsShown order. Late files are
    // shown in arrival order, so the single PhotoKind entry only makes the outer loop run once,
    // and shows() does the filtering.
    const QVector<FileKind> kinds = early ? FoundFiles::kindsShown(category) : QVector<FileKind>{PhotoKind};
    for (FileKind kind : kinds) {
        for (const FileModel &record : qAsConst(fixture.records)) {
            const FileKind own = FoundFiles::kindOf(record.suffix);
            if (early ? own == kind : FoundFiles::shows(category, own))
                shown << record.displayPath;
        }
    }
    QCOMPARE(shown.size(), expected);
    QCOMPARE(probe.rowsPaths(), shown);
    // Every tile holds one of them, each once, once the tiles are shown.
    probe.showView(TilesView);
    QStandardItemModel *tiles = probe.model("tableView");
    QStringList tiled;
    for (int row = 0; row < tiles->rowCount(); ++row) {
        for (int column = 0; column < tiles->columnCount(); ++column) {
            // Cells without an item are skipped, so only real tiles are compared.
            if (QStandardItem *item = tiles->item(row, column))
                tiled << item->data(FilePathRole).toString();
        }
    }
    QCOMPARE(tiled, shown);
}

void RecoveryResultTest::minimiseToggle()
{
    RecoveryResult page;
    auto *selection = new RecoverySelection;
    page.setSelectionWidget(selection);
    // The page is shown at a fixed size so that the panel has real widths and the screenshots can
    // be compared.
    page.resize(1400, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const FileModel &record : qAsConst(fixture.records))
        page.recoverFilesWidget()->onNewFileRecover(record);
    QCoreApplication::processEvents();
    GuiTestEnvironment::screenshot(&page, QStringLiteral("results-page"));
    auto *toggle = page.findChild<QPushButton *>(QStringLiteral("minRecSelectionButton"));
    // Folding sets the panel's maximum width to 0 and swaps the icon to the "show" picture; the
    // actual width follows only after layout, hence QTRY.
    toggle->click();
    QCOMPARE(selection->maximumWidth(), 0);
    QCOMPARE(toggle->styleSheet(), QStringLiteral("border-image: url(:/res/show_usb_selection.svg); margin-left: -3px;"));
    QTRY_COMPARE(selection->width(), 0);
    QCoreApplication::processEvents();
    GuiTestEnvironment::screenshot(&page, QStringLiteral("results-page-minimised"));
    // Folded away, its controls take no focus: a round of Tab never lands
    // in it; unfolded, they are reached again.
    auto tabRoundReaches = [&](QWidget *inside) {
        QApplication::setActiveWindow(&page);
        toggle->setFocus(Qt::TabFocusReason);
        bool reached = false;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached = reached || inside->isAncestorOf(QApplication::focusWidget());
            if (QApplication::focusWidget() == toggle)
                break;
        }
        return reached;
    };
    QVERIFY(!tabRoundReaches(selection));
    toggle->setFocus(Qt::TabFocusReason);
    // Space on the focused toggle works like a click and unfolds the panel.
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(selection->maximumWidth(), 320);
    QVERIFY(tabRoundReaches(selection));
    // Two more clicks show that the toggle keeps alternating, ending unfolded with the "hide"
    // icon.
    toggle->click();
    QCOMPARE(selection->maximumWidth(), 0);
    toggle->click();
    QCOMPARE(selection->maximumWidth(), 320);
    QCOMPARE(toggle->styleSheet(), QStringLiteral("border-image: url(:/res/hide_usb_selection.svg); margin-left: -3px;"));
    QTRY_VERIFY(selection->width() > 0);
}

void RecoveryResultTest::connectModelFilesAndClears()
{
    RecoveryResult page;
    RecoveryModel *model = fixture.recoveryModel();
    // After connectModel, the model's newFileRecover and clearFiles signals reach the page's
    // recover widget.
    page.connectModel(model);
    // Hidden, as before the first scan shows the page.
    emit model->newFileRecover(fixture.records.first());
    emit model->newFileRecover(fixture.records.last());
    ResultsProbe probe(page.recoverFilesWidget());
    // The number after "of" counts the files received: here, the first record and the last.
    QCOMPARE(probe.counter(), QStringLiteral("0 of 2"));
    QCOMPARE(probe.rowsPaths(), QStringList({fixture.records.first().displayPath, fixture.records.last().displayPath}));
    // clearFiles empties both the rows and the count.
    emit model->clearFiles();
    QCOMPARE(probe.counter(), QStringLiteral("0 of 0"));
    QVERIFY(probe.rowsPaths().isEmpty());
}

QTEST_MAIN(RecoveryResultTest)
#include "recoveryresulttest.moc"
