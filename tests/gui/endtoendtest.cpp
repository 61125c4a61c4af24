// The whole application through its screens: the main window as a user
// starts it, a fake USB entry backed by a generated FAT drive with photos,
// videos and documents (some deleted, in nested folders), a recovery, ticks
// in each view, a download into a folder picked in the folder dialog, and
// every exported file held against the file that was put on the drive.

#include "acceptancefixture.h"
#include "fakeusbplatform.h"
#include "guitestenvironment.h"
#include "help.h"
#include "itemroles.h"
#include "mainwindow.h"
#include "modalanswer.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "testfiles.h"
#include "testimage.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {
const char serial[] = "4C530001230101114234";

// Views lay their items out from the event loop; let that happen first.
void shot(QWidget *widget, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("VYR_SCREENSHOT_DIR"))
        return;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    GuiTestEnvironment::screenshot(widget, name);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    return focused() ? focused()->objectName() : QString();
}

// Tab (or Shift+Tab) until the focus is on target; false if it never comes.
bool tabTo(QWidget *target, bool backwards = false)
{
    for (int i = 0; i < 60 && focused() != target; ++i)
        QTest::keyClick(focused(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return focused() == target;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recoverAndDownload();
    void photosNamedJpeg();
    void otherLanguages_data();
    void otherLanguages();
    void keyboardOnly_data();
    void keyboardOnly();

private:
    bool openWindow();
    // Started by a click on "Download", or with the keys by Tab to it and Return.
    void download(const QString &folder, bool byKeys = false);
    QWidget *find(const char *name);
    static QModelIndex folderWithout(QAbstractItemModel *model, const QSet<QString> &ticked,
                                     const QModelIndex &parent = QModelIndex());
    static void collectFiles(QAbstractItemModel *model, const QModelIndex &index, QSet<QString> *paths);
    static void clickCheckBox(QTreeView *tree, const QModelIndex &index);
    void compareWithDrive(const QMap<QString, QByteArray> &exported, const QSet<QString> &ticked);

    std::unique_ptr<GuiTestEnvironment> env;
    QTemporaryDir work;
    QString imagePath;
    QList<AcceptanceFixture::Entry> entries;
    std::shared_ptr<FakeUsbPlatform::Table> table;
    std::unique_ptr<MainWindow> window;
};

void EndToEndTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    QString error;
    QVERIFY2(AcceptanceFixture::build(work.path(), &imagePath, &entries, &error), qPrintable(error));
    table = std::make_shared<FakeUsbPlatform::Table>();
    table->volumes = {{QStringLiteral("/media/user/STICK/"), imagePath, 1}};
    table->identifiers = {{1, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(serial)}};
    FakeUsbPlatform::install(table);
}

void EndToEndTest::cleanupTestCase()
{
    window.reset();
    FakeUsbPlatform::uninstall();
}

// A new main window started as the program starts it, shown.
bool EndToEndTest::openWindow()
{
    window.reset(new MainWindow(nullptr));
    if (!window->initialize({QStringLiteral("vyrrecovery")}))
        return false;
    window->adjustSize();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

QWidget *EndToEndTest::find(const char *name)
{
    return window->findChild<QWidget *>(QLatin1String(name));
}

void EndToEndTest::download(const QString &folder, bool byKeys)
{
    QDir().mkpath(folder);
    QString done;
    // The folder dialog first, then the box that reports the end.
    ModalAnswer::whenShown([folder, &done](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        GuiTestEnvironment::screenshot(dialog, QStringLiteral("download-folder"));
        dialog->setDirectory(folder);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        ModalAnswer::whenShown(
            [&done](QWidget *modal) {
                auto *box = static_cast<QMessageBox *>(modal);
                done = box->text();
                box->button(QMessageBox::Ok)->click();
            },
            120000, "QMessageBox");
    }, 30000, "QFileDialog");
    QWidget *button = find("labelDownload");
    if (byKeys) {
        QVERIFY(tabTo(button));
        shot(window.get(), QStringLiteral("keyboard-download-") + QLatin1String(QTest::currentDataTag()));
        QTest::keyClick(button, Qt::Key_Return);
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, QStringLiteral("Recovering of selected files is completed."), 120000);
}

void EndToEndTest::recoverAndDownload()
{
    QVERIFY(openWindow());

    auto *combo = qobject_cast<QComboBox *>(find("cbSelectUsb"));
    QVERIFY(combo);
    QTest::mouseClick(combo, Qt::LeftButton);
    const int index = combo->findData(QLatin1String(serial));
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
    QTest::keyClick(combo, Qt::Key_Escape);
    QTest::mouseClick(find("labelRecoverFiles"), Qt::LeftButton);
    auto *model = window->findChild<RecoveryModel *>();
    auto *progress = window->findChild<ProgressDialog *>();
    QTRY_VERIFY_WITH_TIMEOUT(!model->isIdle(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle() && model->pendingFiles() == 0 && !progress->isVisible(), 120000);
    QTRY_COMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(), QStringLiteral("0 of %1").arg(entries.size()));
    // A scan started by a click leaves the keyboard focus out of the file views.
    QVERIFY(!qobject_cast<QAbstractItemView *>(window->focusWidget()));
    shot(window.get(), QStringLiteral("endtoend-results"));

    // A few ticks in each view: two tiles, one row, one folder and one file
    // in the tree.
    auto *tiles = qobject_cast<QTableView *>(find("tableView"));
    auto *rows = qobject_cast<QListView *>(find("listView"));
    auto *tree = qobject_cast<QTreeView *>(find("treeView"));
    QVERIFY(tiles && rows && tree);
    QTest::mouseClick(find("labelTableView"), Qt::LeftButton);
    QTRY_VERIFY(tiles->isVisible());
    QSet<QString> ticked;
    for (int column : {0, 1}) {
        const QModelIndex tile = tiles->model()->index(0, column);
        ticked << tile.data(FilePathRole).toString();
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualRect(tile).center());
    }
    shot(window.get(), QStringLiteral("endtoend-tiles"));
    QTest::mouseClick(find("labelListView"), Qt::LeftButton);
    QTRY_VERIFY(rows->isVisible());
    const QModelIndex row = rows->model()->index(2, 0);
    ticked << row.data(FilePathRole).toString();
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(row).center());
    shot(window.get(), QStringLiteral("endtoend-rows"));
    QTest::mouseClick(find("labelTreeView"), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    tree->expandAll();
    const int fromOtherViews = ticked.size();
    QCOMPARE(fromOtherViews, 3);
    const QModelIndex folder = folderWithout(tree->model(), ticked);
    QVERIFY(folder.isValid());
    clickCheckBox(tree, folder);
    collectFiles(tree->model(), folder, &ticked);
    QVERIFY(ticked.size() >= fromOtherViews + 2);
    shot(window.get(), QStringLiteral("endtoend-tree"));
    auto *chosen = qobject_cast<QListView *>(find("listViewSelectedFiles"));
    QTRY_COMPARE(chosen->model()->rowCount(), ticked.size());
    QCOMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(),
             QStringLiteral("%1 of %2").arg(ticked.size()).arg(entries.size()));

    const QString first = work.filePath(QStringLiteral("download-ticked"));
    download(first);
    compareWithDrive(TestFiles::hashesBelow(first), ticked);

    // Then everything, ticked at once.
    QTest::mouseClick(find("labelSelectAllIcon"), Qt::LeftButton);
    QTRY_COMPARE(chosen->model()->rowCount(), entries.size());
    const QString all = work.filePath(QStringLiteral("download-all"));
    download(all);
    QSet<QString> everything;
    for (int i = 0; i < chosen->model()->rowCount(); ++i)
        everything << chosen->model()->index(i, 0).data().toString();
    compareWithDrive(TestFiles::hashesBelow(all), everything);
}

// Photos named .jpeg, .JPEG and .jpe are found by a "Photos" scan and listed
// as photos, with their pictures and EXIF values.
void EndToEndTest::photosNamedJpeg()
{
    window.reset();
    env->resetSettings();
    const QString tree = work.filePath(QStringLiteral("jpeg-tree"));
    const QString scratch = work.filePath(QStringLiteral("jpeg-scratch"));
    QDir().mkpath(scratch);
    QString error;
    const QByteArray photo = AcceptanceFixture::makeExifJpeg(scratch, 320, 240, QStringLiteral("Jpeg"), &error);
    QVERIFY2(!photo.isEmpty(), qPrintable(error));
    const QStringList photos{QStringLiteral("a.jpeg"), QStringLiteral("DCIM/b.JPEG"), QStringLiteral("c.jpe")};
    for (const QString &name : photos)
        QVERIFY(TestImage::writeFile(tree + QLatin1Char('/') + name, photo));
    // Not a photo: the filter leaves it on the drive.
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/notes.txt"), QByteArray("some notes\n").repeated(50)));
    const QString image = work.filePath(QStringLiteral("jpeg.img"));
    QVERIFY2(TestImage::makeFat(image, 16, 32, tree, QStringList(), &error), qPrintable(error));
    const QString jpegSerial = QStringLiteral("4C530001230101114299");
    table->volumes.append({QStringLiteral("/media/user/PHOTOS/"), image, 2});
    table->identifiers.insert(2, QStringLiteral("USB\\VID_0781&PID_5567\\") + jpegSerial);

    QVERIFY(openWindow());
    auto *combo = qobject_cast<QComboBox *>(find("cbSelectUsb"));
    const int index = combo->findData(jpegSerial);
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
    auto *photoBox = qobject_cast<QCheckBox *>(find("cbPhoto"));
    QTest::mouseClick(photoBox, Qt::LeftButton, Qt::NoModifier, QPoint(15, photoBox->height() / 2));
    QVERIFY(photoBox->isChecked());
    QTest::mouseClick(find("labelRecoverFiles"), Qt::LeftButton);
    auto *model = window->findChild<RecoveryModel *>();
    auto *progress = window->findChild<ProgressDialog *>();
    QTRY_VERIFY_WITH_TIMEOUT(!model->isIdle() || progress->isVisible(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle() && !progress->isVisible(), 120000);

    // The results page opens on Photos and lists the three.
    QTRY_COMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(), QStringLiteral("0 of 3"));
    QCOMPARE(find("pushButtonPhotos")->styleSheet(),
             QStringLiteral("background-color: white; color: black; border:none;"));
    // The rows view, looked at once shown: the switch to Photos refilled
    // only the view on screen.
    QTest::mouseClick(find("labelListView"), Qt::LeftButton);
    QAbstractItemModel *rows = qobject_cast<QListView *>(find("listView"))->model();
    QCOMPARE(rows->rowCount(), 3);
    QStringList names;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex item = rows->index(row, 0);
        const QString path = item.data(FilePathRole).toString();
        names << QFileInfo(path).fileName();
        QCOMPARE(item.data(FileTypeRole).toString(), photoTypeText);
        // The picture itself, fitted into the thumbnail box, and its EXIF values.
        const QPixmap thumbnail = item.data(ThumbnailRole).value<QPixmap>();
        QCOMPARE(thumbnail.size(), QSize(109, 82));
        QCOMPARE(item.data(CameraRole).toString(), QStringLiteral("Jpeg One"));
    }
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("a.jpeg"), QStringLiteral("b.JPEG"), QStringLiteral("c.jpe")}));
    // All files: still only these three, under Photos' type.
    qobject_cast<QPushButton *>(find("pushButtonAll"))->click();
    QCOMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(), QStringLiteral("0 of 3"));
    window.reset();
}

// A folder holding at least two files, none of them ticked.
QModelIndex EndToEndTest::folderWithout(QAbstractItemModel *model, const QSet<QString> &ticked,
                                        const QModelIndex &parent)
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex child = model->index(r, 0, parent);
        if (!model->hasChildren(child))
            continue;
        QSet<QString> below;
        collectFiles(model, child, &below);
        if (below.size() >= 2 && !below.intersects(ticked))
            return child;
        const QModelIndex deeper = folderWithout(model, ticked, child);
        if (deeper.isValid())
            return deeper;
    }
    return QModelIndex();
}

void EndToEndTest::collectFiles(QAbstractItemModel *model, const QModelIndex &index, QSet<QString> *paths)
{
    if (!model->hasChildren(index)) {
        *paths << index.data(FilePathRole).toString();
        return;
    }
    for (int r = 0; r < model->rowCount(index); ++r)
        collectFiles(model, model->index(r, 0, index), paths);
}

void EndToEndTest::clickCheckBox(QTreeView *tree, const QModelIndex &index)
{
    tree->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay
                      | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
    option.text = index.data().toString();
    option.widget = tree;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    const Qt::CheckState before = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    QTRY_VERIFY(Qt::CheckState(index.data(Qt::CheckStateRole).toInt()) != before);
}

// Every exported file is the file put on the drive: same folder path below
// the run folder, same name, same SHA-256; and the export holds what was ticked.
void EndToEndTest::compareWithDrive(const QMap<QString, QByteArray> &exported, const QSet<QString> &ticked)
{
    QCOMPARE(exported.size(), ticked.size());
    QHash<QString, AcceptanceFixture::Entry> byPath;
    for (const AcceptanceFixture::Entry &e : qAsConst(entries))
        byPath.insert(e.folder + e.name, e);
    QSet<QString> exportedPaths;
    for (auto it = exported.cbegin(); it != exported.cend(); ++it) {
        // <run folder>/<path on the drive>
        const QString onDrive = it.key().mid(it.key().indexOf(QLatin1Char('/')) + 1);
        QVERIFY2(byPath.contains(onDrive), qPrintable(it.key()));
        QCOMPARE(it.value(), byPath.value(onDrive).sha256);
        exportedPaths << onDrive;
    }
    QSet<QString> tickedPaths;
    for (const QString &display : ticked) {
        // <base>/<run folder>/<path on the drive>
        const QString below = display.mid(RecoveryModel::basePath().size() + 1);
        tickedPaths << below.mid(below.indexOf(QLatin1Char('/')) + 1);
    }
    QCOMPARE(exportedPaths, tickedPaths);
}

void EndToEndTest::otherLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("fr") << "fr_FR" << "Télécharger" << false;
    QTest::newRow("de") << "de_DE" << "Herunterladen" << false;
    QTest::newRow("ar") << "ar_EG" << "Download" << true;
}

// The same road in another language: every screen takes the language of
// the start, and Arabic turns the layout.
void EndToEndTest::otherLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, download);
    QFETCH(bool, rightToLeft);
    const QString tag = QLatin1String(QTest::currentDataTag());
    window.reset();
    env->resetSettings();
    QSettings().setValue(QStringLiteral("general/language"), language);
    QVERIFY(openWindow());
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    shot(window.get(), QStringLiteral("selection-") + tag);

    auto *combo = qobject_cast<QComboBox *>(find("cbSelectUsb"));
    combo->setCurrentIndex(combo->findData(QLatin1String(serial)));
    QTest::mouseClick(find("labelRecoverFiles"), Qt::LeftButton);
    auto *model = window->findChild<RecoveryModel *>();
    auto *progress = window->findChild<ProgressDialog *>();
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible() || model->isIdle(), 30000);
    shot(progress, QStringLiteral("progress-") + tag);
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle() && model->pendingFiles() == 0 && !progress->isVisible(), 120000);
    QCOMPARE(qobject_cast<QLabel *>(find("labelDownload"))->text(), download);
    QTest::mouseClick(find("labelSelectAllIcon"), Qt::LeftButton);
    QTest::mouseClick(find("labelTableView"), Qt::LeftButton);
    shot(window.get(), QStringLiteral("results-tiles-") + tag);
    QTest::mouseClick(find("labelListView"), Qt::LeftButton);
    shot(window.get(), QStringLiteral("results-rows-") + tag);
    QTest::mouseClick(find("labelTreeView"), Qt::LeftButton);
    shot(window.get(), QStringLiteral("results-tree-") + tag);
    for (const char *dialog : {"About", "Options", "Eula"}) {
        QWidget *shown = window->findChild<QWidget *>(QLatin1String(dialog));
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        shot(shown, QString::fromLatin1(dialog).toLower() + QLatin1Char('-') + tag);
        shown->hide();
    }
    Help::instance()->onDisplayHelp(QStringLiteral("section2"));
    QVERIFY(QTest::qWaitForWindowExposed(Help::instance()));
    shot(Help::instance(), QStringLiteral("help-") + tag);
    Help::instance()->hide();
    window.reset();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void EndToEndTest::keyboardOnly_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("ltr") << "en_US" << false;
    QTest::newRow("rtl") << "ar_EG" << true;
}

// A whole recovery with the keyboard alone: the drive chosen with the
// arrows, the scan started with Return, files ticked with Space in the
// tiles, the rows and the tree, the download started with Return, every
// exported file held against the drive; in both layout directions.
void EndToEndTest::keyboardOnly()
{
    QFETCH(QString, language);
    QFETCH(bool, rightToLeft);
    const QString tag = QLatin1String(QTest::currentDataTag());
    window.reset();
    env->resetSettings();
    QSettings().setValue(QStringLiteral("general/language"), language);
    auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    QVERIFY(openWindow());
    QCOMPARE(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    QApplication::setActiveWindow(window.get());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window.get()));

    // The drive list has the focus from the start; Down goes through it.
    auto *combo = qobject_cast<QComboBox *>(find("cbSelectUsb"));
    QTRY_COMPARE(focused(), static_cast<QWidget *>(combo));
    for (int i = 0; i < combo->count() && combo->currentData().toString() != QLatin1String(serial); ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentData().toString(), QLatin1String(serial));
    QWidget *recover = find("labelRecoverFiles");
    QVERIFY(tabTo(recover));
    shot(window.get(), QStringLiteral("keyboard-selection-") + tag);
    auto *model = window->findChild<RecoveryModel *>();
    auto *progress = window->findChild<ProgressDialog *>();
    QTest::keyClick(recover, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!model->isIdle() || progress->isVisible(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle() && model->pendingFiles() == 0 && !progress->isVisible(), 120000);
    QTRY_COMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(),
                 QStringLiteral("0 of %1").arg(entries.size()));
    QApplication::setActiveWindow(window.get());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window.get()));

    // The keyboard lands in the file view on screen, where the files came.
    auto *tiles = qobject_cast<QTableView *>(find("tableView"));
    auto *rows = qobject_cast<QListView *>(find("listView"));
    auto *tree = qobject_cast<QTreeView *>(find("treeView"));
    QVERIFY(tree->isVisible());
    QTRY_COMPARE(focused(), static_cast<QWidget *>(tree));

    // One round of Tab on the results page: every control once, in reading
    // order; Download is passed by while nothing is ticked.
    QWidget *fold = find("minRecSelectionButton");
    QVERIFY(tabTo(fold));
    QStringList round;
    do {
        QTest::keyClick(focused(), Qt::Key_Tab);
        round << focusedName();
    } while (focused() != fold && round.size() < 60);
    const QString view = tiles->isVisible() ? QStringLiteral("tableView")
                         : rows->isVisible() ? QStringLiteral("listView")
                                             : QStringLiteral("treeView");
    const QStringList expected{"labelTreeView", "labelTableView", "labelListView", "pushButtonAll",
                               "labelSelectAllIcon", view, "labelHelp", "listViewSelectedFiles", "cbSelectUsb",
                               "cbAll", "cbPhoto", "cbVideo", "cbVaults", "commandLinkButton", "labelRecoverFiles",
                               "minRecSelectionButton"};
    QCOMPARE(round, expected);
    // Shift+Tab goes the same way back.
    QStringList back;
    for (int i = 0; i < expected.size(); ++i) {
        back.prepend(focusedName());
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    QCOMPARE(back.last(), QStringLiteral("minRecSelectionButton"));
    QCOMPARE(back.mid(0, back.size() - 1), expected.mid(0, expected.size() - 1));

    // Controls that show only a picture are named for a screen reader.
    for (const char *name : {"labelHelp", "labelTreeView", "labelTableView", "labelListView", "labelSelectAllIcon",
                             "minRecSelectionButton"}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(find(name));
        QVERIFY2(face && !face->text(QAccessible::Name).isEmpty(), name);
        QVERIFY2(!face->text(QAccessible::Description).isEmpty(), name);
    }
    if (!rightToLeft) {
        QCOMPARE(accessibleName(find("labelTableView")), QStringLiteral("Tile view"));
        QCOMPARE(accessibleName(find("labelSelectAllIcon")), QStringLiteral("Select All"));
        QCOMPARE(accessibleName(find("minRecSelectionButton")), QStringLiteral("Drive selection"));
    }

    // Tiles: the view switch by Space, then into the grid; Right moves, Space
    // ticks.
    QVERIFY(tabTo(find("labelTableView")));
    QTest::keyClick(focused(), Qt::Key_Space);
    QTRY_VERIFY(tiles->isVisible());
    QVERIFY(tabTo(tiles));
    QSet<QString> ticked;
    if (!tiles->currentIndex().isValid())
        QTest::keyClick(tiles, Qt::Key_Home);
    QCOMPARE(tiles->currentIndex(), tiles->model()->index(0, 0));
    QTest::keyClick(tiles, Qt::Key_Space);
    ticked << tiles->model()->index(0, 0).data(FilePathRole).toString();
    // Right reads forward in either direction: the view mirrors its columns.
    QTest::keyClick(tiles, rightToLeft ? Qt::Key_Left : Qt::Key_Right);
    QCOMPARE(tiles->currentIndex(), tiles->model()->index(0, 1));
    QTest::keyClick(tiles, Qt::Key_Space);
    ticked << tiles->model()->index(0, 1).data(FilePathRole).toString();
    auto *chosen = qobject_cast<QListView *>(find("listViewSelectedFiles"));
    QTRY_COMPARE(chosen->model()->rowCount(), 2);
    // The selected-files list reads each file by its name, its folder below the run as description.
    QAccessibleInterface *chosenFirst = QAccessible::queryAccessibleInterface(chosen)->tableInterface()->cellAt(0, 0);
    const QString firstTicked = tiles->model()->index(0, 0).data(FilePathRole).toString();
    QCOMPARE(chosenFirst->text(QAccessible::Name), QFileInfo(firstTicked).fileName());
    QVERIFY(chosenFirst->text(QAccessible::Description).startsWith(QLatin1String("./")));
    QCOMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(), QStringLiteral("2 of %1").arg(entries.size()));
    QVERIFY(find("labelDownload")->isEnabled());
    shot(window.get(), QStringLiteral("keyboard-tiles-") + tag);

    // Rows: Shift+Tab back to the switches.
    QVERIFY(tabTo(find("labelListView"), true));
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_VERIFY(rows->isVisible());
    QVERIFY(tabTo(rows));
    if (!rows->currentIndex().isValid())
        QTest::keyClick(rows, Qt::Key_Home);
    while (ticked.contains(rows->currentIndex().data(FilePathRole).toString())) {
        const int before = rows->currentIndex().row();
        QTest::keyClick(rows, Qt::Key_Down);
        QVERIFY(rows->currentIndex().row() > before);
    }
    ticked << rows->currentIndex().data(FilePathRole).toString();
    QTest::keyClick(rows, Qt::Key_Space);
    QTRY_COMPARE(chosen->model()->rowCount(), 3);
    // Return shows the current file's details, ticked or not, and ticks nothing.
    auto *detailsName = qobject_cast<QLabel *>(find("labelFileName"));
    auto shownName = [detailsName] { return detailsName->text().remove(QChar(0x200E)).remove(QChar(0x200B)); };
    QCOMPARE(shownName(), QFileInfo(rows->currentIndex().data(FilePathRole).toString()).fileName());
    QTest::keyClick(rows, Qt::Key_Down);
    const QString looked = rows->currentIndex().data(FilePathRole).toString();
    QVERIFY(!ticked.contains(looked));
    QTest::keyClick(rows, Qt::Key_Return);
    QTRY_COMPARE(shownName(), QFileInfo(looked).fileName());
    QCOMPARE(chosen->model()->rowCount(), 3);
    QVERIFY(rows->hasFocus());
    shot(window.get(), QStringLiteral("keyboard-rows-") + tag);

    // Tree: "*" opens every folder below the current one, Down walks the
    // rows, Space ticks a file.
    QVERIFY(tabTo(find("labelTreeView"), true));
    QTest::keyClick(focused(), Qt::Key_Space);
    QTRY_VERIFY(tree->isVisible());
    QVERIFY(tabTo(tree));
    if (!tree->currentIndex().isValid())
        QTest::keyClick(tree, Qt::Key_Home);
    QTest::keyClick(tree, Qt::Key_Asterisk);
    for (int i = 0; i < 200; ++i) {
        const QModelIndex current = tree->currentIndex();
        if (!tree->model()->hasChildren(current) && !ticked.contains(current.data(FilePathRole).toString()))
            break;
        QTest::keyClick(tree, Qt::Key_Down);
        if (tree->model()->hasChildren(tree->currentIndex()))
            QTest::keyClick(tree, Qt::Key_Asterisk);
    }
    const QModelIndex file = tree->currentIndex();
    QVERIFY(!tree->model()->hasChildren(file));
    QCOMPARE(Qt::CheckState(file.data(Qt::CheckStateRole).toInt()), Qt::Unchecked);
    QTest::keyClick(tree, Qt::Key_Space);
    QTRY_COMPARE(Qt::CheckState(file.data(Qt::CheckStateRole).toInt()), Qt::Checked);
    ticked << file.data(FilePathRole).toString();
    // The row is read as it is seen: its name, never the stored copy's path.
    const QString spoken = file.data(Qt::AccessibleTextRole).toString();
    QVERIFY(spoken.startsWith(QFileInfo(file.data(FilePathRole).toString()).fileName() + QLatin1String(", ")));
    QVERIFY(!spoken.contains(RecoveryModel::basePath()));
    QTRY_COMPARE(chosen->model()->rowCount(), ticked.size());
    QCOMPARE(qobject_cast<QLabel *>(find("filesCount"))->text(),
             QStringLiteral("%1 of %2").arg(ticked.size()).arg(entries.size()));
    shot(window.get(), QStringLiteral("keyboard-tree-") + tag);

    const QString folder = work.filePath(QStringLiteral("keyboard-") + tag);
    download(folder, true);
    compareWithDrive(TestFiles::hashesBelow(folder), ticked);
    window.reset();
}

QTEST_MAIN(EndToEndTest)
#include "endtoendtest.moc"
