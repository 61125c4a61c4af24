/*
 * Checks RecoverySelection, the page where the user picks a drive and the file types to recover. A
 * FakeUsbPlatform supplies the volumes, reading them from a table shared with this test. Before
 * each test, init resets the settings, writes photo and video filter lists and sets two drives.
 * makePage then builds a shown page, replacing any earlier one. The tests cover the form's layout
 * and mirrored layouts (measured from grabbed pixels), plus the drive list's contents, order and
 * handling of drive changes. They also cover the check-box rules and the settings they write, the
 * arguments of startRecovery, the scan gate, the panel operations the results page uses, and
 * keyboard-only use. Screenshots are saved along the way through GuiTestEnvironment.
 */
#include "clickablelabel.h"
#include "fakeusbplatform.h"
#include "guitestenvironment.h"
#include "help.h"
#include "messageboxanswerer.h"
#include "recoveryselection.h"
#include "stdoutcapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCommandLinkButton>
#include <QFrame>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include <memory>

namespace {
// The Recover label's style sheet while enabled; the gray image below marks it disabled.
const char enabledStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic.png)";
const char disabledStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic_gray.png)";

// A device identifier with a fixed vendor and product prefix. The tests expect the drive list to
// keep only the trailing serial, such as "SERIAL1", as item data.
QString identifier(const QString &serial)
{
    return QStringLiteral("USB\\VID_0781&PID_5567\\") + serial;
}

// The focus from one Tab or Shift+Tab to the next, by object name.
QString tabTo(Qt::Key key)
{
    // The key goes to whichever widget holds focus; Backtab is sent with Shift, as a user would
    // type it.
    QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    // An empty name means no widget holds focus after the key.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}
} // namespace

class RecoverySelectionTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void form();
    void logoPlacedOnResize();
    void mirroredRightToLeft_data();
    void mirroredRightToLeft();
    void noDrive();
    void drivesAtStart();
    void checkBoxRules_data();
    void checkBoxRules();
    void filters_data();
    void filters();
    void emptiedListKeepsButtonOff();
    void rightButtonStartsRecovery();
    void closedGateRefusesWithReason();
    void driveChangeKeepsChoice();
    void driveChangeWithoutChoice();
    void driveChangeToNoDrive();
    void sameNameShowsDeviceNode();
    void moreOptionsAndHelp();
    void panelOperations();
    void keyboardOnly_data();
    void keyboardOnly();

private:
    RecoverySelection *makePage();
    void setDrives(const QVector<UsbPlatform::Volume> &volumes);
    QCheckBox *box(RecoverySelection *page, const QString &name);
    void clickBox(QCheckBox *box);
    void chooseDrive(RecoverySelection *page, const QString &text);
    void shoot(RecoverySelection *page, const QString &name);

    std::unique_ptr<GuiTestEnvironment> env;
    // Shared with FakeUsbPlatform; setDrives changes it in place, so each page sees whatever the
    // table holds when it is built.
    std::shared_ptr<FakeUsbPlatform::Table> table;
    // Owned here, so the raw pointer from makePage stays valid until the next makePage, init or
    // cleanupTestCase.
    std::unique_ptr<RecoverySelection> page;
};

void RecoverySelectionTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    table = std::make_shared<FakeUsbPlatform::Table>();
    FakeUsbPlatform::install(table);
}

void RecoverySelectionTest::cleanupTestCase()
{
    // The page is destroyed before the fake platform it reads from is removed.
    page.reset();
    FakeUsbPlatform::uninstall();
}

void RecoverySelectionTest::init()
{
    page.reset();
    env->resetSettings();
    QSettings settings;
    // The leading bar leaves an empty first entry, which the page must ignore.
    settings.setValue("filter/photo", "|JPG|PNG");
    settings.setValue("filter/video", "|AVI|MOV");
    // The second drive is mounted at its device path and shows as "sdc1". Disk numbers 1 and 2
    // give serials SERIAL1 and SERIAL2.
    setDrives({{"/media/user/STICK/", "/dev/sdb1", 1}, {"/dev/sdc1/", "/dev/sdc1", 2}});
}

void RecoverySelectionTest::setDrives(const QVector<UsbPlatform::Volume> &volumes)
{
    table->volumes = volumes;
    table->identifiers.clear();
    // Identifiers are keyed by disk number, so disk 3 gets "SERIAL3".
    for (const UsbPlatform::Volume &volume : volumes)
        table->identifiers.insert(volume.diskNumber, identifier(QStringLiteral("SERIAL%1").arg(volume.diskNumber)));
}

RecoverySelection *RecoverySelectionTest::makePage()
{
    // Resetting deletes the previous page before the new one is made.
    page.reset(new RecoverySelection(nullptr));
    page->show();
    // Returns null if the window never appears; every caller checks this with QVERIFY.
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page.get();
}

QCheckBox *RecoverySelectionTest::box(RecoverySelection *p, const QString &name)
{
    return p->findChild<QCheckBox *>(name);
}

// On the indicator, as the user clicks it.
void RecoverySelectionTest::clickBox(QCheckBox *box)
{
    // 15 pixels in, at mid height, is where the indicator is expected, not the label text.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(15, box->height() / 2));
}

void RecoverySelectionTest::chooseDrive(RecoverySelection *p, const QString &text)
{
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    const int index = combo->findText(text);
    // Index 0 is the placeholder entry, and -1 means not found, so only a real drive passes.
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
}

// As the main window shows the page first: no title label, no small logo.
void RecoverySelectionTest::shoot(RecoverySelection *p, const QString &name)
{
    p->setTitleVisible(false);
    p->setBottomLogoVisible(false);
    // A fixed size keeps screenshots of different states comparable.
    p->resize(768, 720);
    GuiTestEnvironment::screenshot(p, name);
}

void RecoverySelectionTest::form()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    QCOMPARE(p->objectName(), QStringLiteral("RecoverySelection"));
    QCOMPARE(p->windowTitle(), QStringLiteral("Form"));
    // The form keeps its designed size of 663 by 898 when first shown.
    QCOMPARE(p->size(), QSize(663, 898));
    QVERIFY(p->styleSheet().contains("url(:/res/cmb_arrow.png)"));
    QVERIFY(p->styleSheet().contains("url(:/res/checked.png)"));
    QVERIFY(p->styleSheet().contains("url(:/res/unchecked.png)"));

    for (const char *name : {"cbAll", "cbPhoto", "cbVideo", "cbVaults"}) {
        QCheckBox *b = box(p, name);
        QVERIFY2(b, name);
        QCOMPARE(b->styleSheet(), QStringLiteral("color: rgb(0,0,0);    margin-left: 5px; "));
        QCOMPARE(b->font().pointSize(), 12);
    }
    QCOMPARE(box(p, "cbAll")->text(), QStringLiteral("All files"));
    QCOMPARE(box(p, "cbPhoto")->text(), QStringLiteral("Photos"));
    QCOMPARE(box(p, "cbVideo")->text(), QStringLiteral("Videos"));
    QCOMPARE(box(p, "cbVaults")->text(), QStringLiteral("Strongbins"));

    auto *colorFrame = p->findChild<QFrame *>("colorFrame");
    QVERIFY(colorFrame);
    QCOMPARE(colorFrame->height(), 150);
    QCOMPARE(colorFrame->styleSheet(), QStringLiteral("background-color: rgb(0, 0, 0);"));
    auto *help = p->findChild<ClickableLabel *>("actionAbout");
    QVERIFY(help);
    QCOMPARE(help->size(), QSize(30, 35));
    QVERIFY(!help->pixmap(Qt::ReturnByValue).isNull());
    // The help button sits at the right, 40 pixels in.
    QCOMPARE(help->mapTo(p, QPoint(help->width(), 0)).x(), p->width() - 40);
    auto *title = p->findChild<QLabel *>("lbRecoverFile");
    QCOMPARE(title->text(), QStringLiteral("Recover your files"));
    QCOMPARE(title->font().pointSize(), 32);
    QCOMPARE(title->font().family(), QStringLiteral("MS Shell Dlg 2"));
    QCOMPARE(p->findChild<QLabel *>("recoverFileText")->font().pointSize(), 20);
    QCOMPARE(p->findChild<QLabel *>("lbFileLocation")->text(), QStringLiteral("Where are your files?"));
    QCOMPARE(p->findChild<QLabel *>("lbFileLooking")->text(), QStringLiteral("What files am I looking for?"));
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    QCOMPARE(combo->height(), 30);
    QVERIFY(combo->width() >= 260);
    auto *more = p->findChild<QCommandLinkButton *>("commandLinkButton");
    QCOMPARE(more->text(), QStringLiteral("More Options"));
    QCOMPARE(more->font().family(), QStringLiteral("Segoe UI"));
    QVERIFY(!more->icon().isNull());
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QCOMPARE(recover->size(), QSize(200, 35));
    QCOMPARE(recover->text(), QStringLiteral("Recover my files"));
    QCOMPARE(recover->alignment(), Qt::AlignCenter);
    auto *smallLogo = p->findChild<QLabel *>("lbRecoveryBottom");
    const QSize formSize = p->size();
    // A tall page gives the small logo room to reach its full 95 by 195 pixels; QTRY waits for the
    // layout to settle.
    p->resize(formSize.width(), 1600);
    QTRY_COMPARE(smallLogo->size(), QSize(95, 195));
    p->resize(formSize);
    // With room the picture sits 100 pixels below the top; without, the gap gives.
    QCOMPARE(smallLogo->alignment() & Qt::AlignVertical_Mask, Qt::AlignBottom);
    QCOMPARE(smallLogo->minimumHeight(), 95);
    QVERIFY(!smallLogo->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!p->findChild<QLabel *>("lbBotomVyr")->text().isEmpty());
    GuiTestEnvironment::screenshot(p, "recoveryselection-form");
    chooseDrive(p, "STICK");
    shoot(p, "recoveryselection-two-drives");
    combo->showPopup();
    // The popup is a separate window, so that window is grabbed rather than the page.
    GuiTestEnvironment::screenshot(combo->view()->window(), "recoveryselection-drive-list");
    combo->hidePopup();
}

void RecoverySelectionTest::logoPlacedOnResize()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    // The logo is a direct child placed by hand rather than by a layout. After it is moved to 0,0,
    // a resize must put it back at 40,90.
    QLabel *logo = p->logo();
    QVERIFY(logo);
    QCOMPARE(logo->parentWidget(), p);
    QCOMPARE(logo->size(), QSize(190, 190));
    QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(logo->pos(), QPoint(40, 90));
    logo->move(0, 0);
    p->resize(800, 900);
    QTRY_COMPARE(logo->pos(), QPoint(40, 90));
}

namespace {
// The leftmost and rightmost columns with dark ink in the widget's picture.
QPair<int, int> inkSpan(QWidget *widget, const QRect &area = QRect())
{
    // Scans every pixel of the area, or of the whole picture when the area is invalid, counting
    // gray below 100 as ink. With no ink the result is (width, -1), so callers check that second
    // exceeds first; ink at x 3 to 40 gives (3, 40).
    const QImage image = widget->grab().toImage();
    const QRect part = area.isValid() ? area : image.rect();
    int left = image.width();
    int right = -1;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

// The combo's text field without its arrow: the arrow's picture is dark too.
QRect comboTextField(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    // The style reports where it draws the arrow. An arrow left of centre (a mirrored layout)
    // makes the field start after it; otherwise the field ends before it.
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    QRect field = combo->rect();
    if (arrow.center().x() < field.center().x())
        field.setLeft(arrow.right() + 1);
    else
        field.setRight(arrow.left() - 1);
    return field;
}
} // namespace

// In a right-to-left layout the headings start at the right, where the
// drive list starts.
void RecoverySelectionTest::mirroredRightToLeft_data()
{
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void RecoverySelectionTest::mirroredRightToLeft()
{
    QFETCH(bool, mirrored);
    // As the program sets it for Arabic, before the page is built.
    QApplication::setLayoutDirection(mirrored ? Qt::RightToLeft : Qt::LeftToRight);
    // The guard restores left to right even when a check fails and returns early, so later tests
    // run unmirrored.
    auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    RecoverySelection *p = makePage();
    QVERIFY(p);
    p->resize(768, 720);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));
    auto *combo = p->findChild<QComboBox *>(QStringLiteral("cbSelectUsb"));
    // The drive list's rectangle in page coordinates, against which the headings are measured.
    const QRect column(combo->mapTo(p, QPoint(0, 0)), combo->size());
    for (const char *name : {"lbFileLocation", "lbFileLooking"}) {
        auto *heading = p->findChild<QLabel *>(QLatin1String(name));
        const QPair<int, int> span = inkSpan(heading);
        QVERIFY2(span.second > span.first, name);
        // Both headings start where the drive list starts.
        const int x = heading->mapTo(p, QPoint(mirrored ? span.second : span.first, 0)).x();
        const int edge = mirrored ? column.right() : column.left();
        QVERIFY2(qAbs(x - edge) < 10, qPrintable(QStringLiteral("%1: %2 for %3").arg(name).arg(x).arg(edge)));
    }
    // The drive list's text keeps its padding from the side it starts at.
    const QRect field = comboTextField(combo);
    const QPair<int, int> text = inkSpan(combo, field);
    QVERIFY(text.second > text.first);
    // Ink is measured from the side the text starts at. Left to right, text whose first dark
    // column is at x 18 gives 18, inside the accepted range of 15 to 24.
    const int padding = mirrored ? combo->width() - 1 - text.second : text.first;
    QVERIFY2(padding >= 15 && padding < 25, qPrintable(QString::number(padding)));
    // Its arrow keeps its padding from the other side.
    const QRect arrowSide = mirrored ? QRect(0, 0, field.left(), combo->height())
                                     : QRect(field.right() + 1, 0, combo->width() - field.right() - 1, combo->height());
    const QPair<int, int> arrow = inkSpan(combo, arrowSide);
    QVERIFY(arrow.second > arrow.first);
    // The arrow's padding is measured from the side opposite the text's.
    const int arrowPadding = mirrored ? arrow.first : combo->width() - 1 - arrow.second;
    QVERIFY2(arrowPadding >= 10 && arrowPadding < 25, qPrintable(QString::number(arrowPadding)));
    shoot(p, mirrored ? QStringLiteral("selection-mirrored") : QStringLiteral("selection-unmirrored"));
}

void RecoverySelectionTest::noDrive()
{
    setDrives({});
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    // With no drive, the list holds only the "not found" entry, and it stays chosen.
    QCOMPARE(comboTexts(combo), QStringList{"External drive not found"});
    QCOMPARE(combo->currentIndex(), 0);
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QVERIFY(!recover->isEnabled());
    QCOMPARE(recover->styleSheet(), QLatin1String(disabledStyle));
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    // Neither a left nor a right click starts a recovery while the label is disabled.
    QTest::mouseClick(recover, Qt::LeftButton);
    QTest::mouseClick(recover, Qt::RightButton);
    QCOMPARE(started.count(), 0);
    shoot(p, "recoveryselection-no-drive");
}

void RecoverySelectionTest::drivesAtStart()
{
    setDrives({{"/media/user/STICK/", "/dev/sdb1", 1}, {"/dev/sdc1/", "/dev/sdc1", 2},
               {"/media/user/CARD/", "/dev/sdd1", 3}});
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    // The names are sorted without regard to case: case-sensitive order would put "sdc1" after
    // "STICK". The placeholder carries no data; each drive carries its serial.
    QCOMPARE(comboTexts(combo), (QStringList{"Select external drive", "CARD", "sdc1", "STICK"}));
    QCOMPARE(combo->itemData(0, Qt::UserRole), QVariant());
    QCOMPARE(combo->itemData(1, Qt::UserRole).toString(), QStringLiteral("SERIAL3"));
    QCOMPARE(combo->itemData(3, Qt::UserRole).toString(), QStringLiteral("SERIAL1"));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(box(p, "cbAll")->isChecked());
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QVERIFY(!recover->isEnabled());
    QCOMPARE(recover->styleSheet(), QLatin1String(disabledStyle));

    chooseDrive(p, "STICK");
    QVERIFY(recover->isEnabled());
    QCOMPARE(recover->styleSheet(), QLatin1String(enabledStyle));
    // Unticking "All files" with nothing else ticked leaves no type.
    clickBox(box(p, "cbAll"));
    QVERIFY(!box(p, "cbAll")->isChecked());
    QVERIFY(!recover->isEnabled());
    QCOMPARE(recover->styleSheet(), QLatin1String(disabledStyle));
}

void RecoverySelectionTest::checkBoxRules_data()
{
    // Clicks by box letter: a all, p photo, v video, s vault folders.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("ticks"); // the four boxes afterwards, in a p v s order
    QTest::addColumn<bool>("fullPath"); // "general/extractFullPath" = "true" written
    QTest::addColumn<int>("updates");
    QTest::addColumn<bool>("photoFlag");
    QTest::addColumn<bool>("videoFlag");
    QTest::newRow("photo") << "p" << "0100" << false << 0 << true << false;
    QTest::newRow("video") << "v" << "0010" << false << 0 << false << true;
    // Unticking the only ticked type falls back to "All files".
    QTest::newRow("photo off again") << "pp" << "1000" << false << 0 << false << false;
    QTest::newRow("photo, video, photo off") << "pvp" << "0010" << false << 0 << false << true;
    // Ticking "All files" unticks the others, writes the full-path setting and emits updateOption
    // once.
    QTest::newRow("photo, video, all") << "pva" << "1000" << true << 1 << false << false;
    // Vault folders alone also write the full-path setting and emit one update.
    QTest::newRow("vaults") << "s" << "0001" << true << 1 << false << false;
    QTest::newRow("vaults off again") << "ss" << "1000" << true << 1 << false << false;
    QTest::newRow("vaults, video, vaults off") << "svs" << "0010" << true << 1 << false << true;
    QTest::newRow("all off") << "a" << "0000" << false << 0 << false << false;
    QTest::newRow("all off and on") << "aa" << "1000" << true << 1 << false << false;
    QTest::newRow("all off, photo, video") << "apv" << "0110" << false << 0 << true << true;
    // Two updates: one when the vault folders are ticked, one when "All files" is ticked.
    QTest::newRow("every type, then all") << "pvsa" << "1000" << true << 2 << false << false;
    QTest::newRow("video off with photo on") << "pvv" << "0100" << false << 0 << true << false;
}

void RecoverySelectionTest::checkBoxRules()
{
    QFETCH(QString, clicks);
    QFETCH(QString, ticks);
    QFETCH(bool, fullPath);
    QFETCH(int, updates);
    QFETCH(bool, photoFlag);
    QFETCH(bool, videoFlag);
    RecoverySelection *p = makePage();
    QVERIFY(p);
    chooseDrive(p, "STICK");
    QSignalSpy updated(p, &RecoverySelection::updateOption);
    const QHash<QChar, QString> names{{'a', "cbAll"}, {'p', "cbPhoto"}, {'v', "cbVideo"}, {'s', "cbVaults"}};
    // The clicks are applied in order, since each row depends on the state the previous click
    // left.
    for (const QChar c : clicks)
        clickBox(box(p, names.value(c)));

    QString shown;
    for (const char *name : {"cbAll", "cbPhoto", "cbVideo", "cbVaults"})
        shown += box(p, name)->isChecked() ? '1' : '0';
    QCOMPARE(shown, ticks);
    QCOMPARE(updated.count(), updates);
    const QVariant stored = QSettings().value("general/extractFullPath");
    // init resets the settings, so the key exists only if this test's clicks wrote it.
    QCOMPARE(stored.isValid(), fullPath);
    if (fullPath)
        QCOMPARE(stored.toString(), QStringLiteral("true"));
    QCOMPARE(p->isPhotoChecked(), photoFlag);
    QCOMPARE(p->isVideoChecked(), videoFlag);
    // Only these click sequences save a screenshot.
    const QHash<QString, QString> shots{{"p", "photos"}, {"v", "videos"}, {"s", "vaults"}, {"apv", "photos-videos"}};
    if (shots.contains(clicks))
        shoot(p, "recoveryselection-ticked-" + shots.value(clicks));
}

void RecoverySelectionTest::filters_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<bool>("vaults");
    // The page widens JPG into JPG, JPEG and JPE, and drops the empty entry that the doubled bar
    // in "AVI||MOV" leaves.
    QTest::newRow("photos and videos") << "pv" << QStringList{"JPG", "JPEG", "JPE", "PNG", "AVI", "MOV"} << false;
    // Vault folders alone send no extensions, with the vault flag set.
    QTest::newRow("vault folders only") << "s" << QStringList() << true;
    // "All files" sends an empty list without the vault flag.
    QTest::newRow("all files") << "" << QStringList() << false;
    QTest::newRow("videos and vault folders") << "vs" << QStringList{"AVI", "MOV"} << true;
}

void RecoverySelectionTest::filters()
{
    QFETCH(QString, clicks);
    QFETCH(QStringList, filter);
    QFETCH(bool, vaults);
    // These lists replace the ones written in init, before the page reads them.
    QSettings().setValue("filter/photo", "JPG|PNG");
    QSettings().setValue("filter/video", "AVI||MOV");
    RecoverySelection *p = makePage();
    QVERIFY(p);
    chooseDrive(p, "STICK");
    const QHash<QChar, QString> names{{'p', "cbPhoto"}, {'v', "cbVideo"}, {'s', "cbVaults"}};
    for (const QChar c : clicks)
        clickBox(box(p, names.value(c)));
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    QTest::mouseClick(p->findChild<ClickableLabel *>("labelRecoverFiles"), Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    // The arguments are the drive's serial, the extension list and the vault flag; STICK is disk
    // 1, so SERIAL1.
    QCOMPARE(started.at(0).at(0).toString(), QStringLiteral("SERIAL1"));
    QCOMPARE(started.at(0).at(1).toStringList(), filter);
    QCOMPARE(started.at(0).at(2).toBool(), vaults);
}

void RecoverySelectionTest::emptiedListKeepsButtonOff()
{
    // A list of bars alone leaves no photo type at all.
    QSettings().setValue("filter/photo", "|||");
    RecoverySelection *p = makePage();
    QVERIFY(p);
    // "All files" is ticked at start, so choosing a drive enables Recover.
    chooseDrive(p, "sdc1");
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QVERIFY(recover->isEnabled());
    clickBox(box(p, "cbPhoto"));
    // Photos alone, with no photo type left, would scan for every file.
    QVERIFY(!recover->isEnabled());
    QCOMPARE(recover->styleSheet(), QLatin1String(disabledStyle));
    clickBox(box(p, "cbVideo"));
    QVERIFY(recover->isEnabled());

    // Emptied in the options dialog after the button was judged.
    QSettings().setValue("filter/video", "|");
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    QTest::mouseClick(recover, Qt::LeftButton);
    QCOMPARE(started.count(), 0);
    QVERIFY(!recover->isEnabled());
    // With the vault folders ticked too, the scan has its aim again.
    clickBox(box(p, "cbVaults"));
    QVERIFY(recover->isEnabled());
    QTest::mouseClick(recover, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    // Videos remain ticked, but with their list emptied, only the vault folders give the scan its
    // aim: no extensions, vault flag set.
    QCOMPARE(started.at(0).at(1).toStringList(), QStringList());
    QCOMPARE(started.at(0).at(2).toBool(), true);
}

void RecoverySelectionTest::rightButtonStartsRecovery()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    chooseDrive(p, "sdc1");
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    // A bare press with the right button is enough to start, without a release.
    QTest::mousePress(p->findChild<ClickableLabel *>("labelRecoverFiles"), Qt::RightButton);
    QCOMPARE(started.count(), 1);
    // sdc1 is disk 2, so SERIAL2; "All files" gives no extensions and no vault flag.
    QCOMPARE(started.at(0), (QVariantList{QStringLiteral("SERIAL2"), QStringList(), false}));
}

void RecoverySelectionTest::closedGateRefusesWithReason()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    chooseDrive(p, "sdc1");
    bool open = false;
    int asked = 0;
    // The gate counts how often it is asked and answers with open; each click asks it once.
    p->setScanGate([&] {
        ++asked;
        return open;
    });
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    // Answers each message box with Ok and records its text, so the test never blocks on a dialog.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QTest::mouseClick(recover, Qt::LeftButton);
    QCOMPARE(asked, 1);
    QCOMPARE(started.count(), 0);
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY2(answerer.texts.first().startsWith(QStringLiteral("Your files are still being downloaded.")),
             qPrintable(answerer.texts.first()));
    // The button stays as the drive and types make it.
    QVERIFY(recover->isEnabled());
    open = true;
    QTest::mouseClick(recover, Qt::LeftButton);
    QCOMPARE(started.count(), 1);
    // An open gate starts the recovery without showing another message.
    QCOMPARE(answerer.texts.size(), 1);
}

void RecoverySelectionTest::driveChangeKeepsChoice()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    chooseDrive(p, "sdc1");
    // Collects the log lines printed to stdout: one per on_driveChanged call, each ending in the
    // number of drives.
    StdoutCapture capture;
    // A stick whose name sorts first arrives, then another; the hash order
    // changes with every insertion, the choice must not.
    QHash<QString, QString> list{{"SERIAL1", "/media/user/STICK/"}, {"SERIAL2", "/dev/sdc1/"},
                                 {"SERIAL7", "/media/user/AAA/"}};
    // The map takes serials to mount paths; each shown name is the mount path's last component.
    p->on_driveChanged(list);
    QCOMPARE(comboTexts(combo), (QStringList{"Select external drive", "AAA", "sdc1", "STICK"}));
    QCOMPARE(combo->currentText(), QStringLiteral("sdc1"));
    list.insert("SERIAL8", "/media/user/BBB/");
    list.remove("SERIAL1");
    p->on_driveChanged(list);
    QCOMPARE(comboTexts(combo), (QStringList{"Select external drive", "AAA", "BBB", "sdc1"}));
    // The choice follows the serial, not the index. SERIAL2 stays chosen although removing STICK
    // and adding BBB moved it.
    QCOMPARE(combo->currentData(Qt::UserRole).toString(), QStringLiteral("SERIAL2"));
    QVERIFY(p->findChild<ClickableLabel *>("labelRecoverFiles")->isEnabled());

    // The chosen drive leaves: the first one is taken.
    list.remove("SERIAL2");
    p->on_driveChanged(list);
    // Once the chosen serial is gone, the first drive after the placeholder is chosen.
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("AAA"));

    const QStringList lines = capture.lines();
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).endsWith(" drive change event: 3"), qPrintable(lines.at(0)));
    QVERIFY(lines.at(0).contains(" D recoveryselection.cpp "));
    QVERIFY(lines.at(2).endsWith(" drive change event: 2"));
}

void RecoverySelectionTest::driveChangeWithoutChoice()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    QCOMPARE(combo->currentIndex(), 0);
    // With only the placeholder chosen, an update picks the first drive. Sorted, that is sdc1, not
    // STICK.
    p->on_driveChanged({{"SERIAL1", "/media/user/STICK/"}, {"SERIAL2", "/dev/sdc1/"}});
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("sdc1"));
    QVERIFY(p->findChild<ClickableLabel *>("labelRecoverFiles")->isEnabled());
}

void RecoverySelectionTest::driveChangeToNoDrive()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    chooseDrive(p, "STICK");
    // An empty map brings back the "not found" entry and disables Recover.
    p->on_driveChanged({});
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    QCOMPARE(comboTexts(combo), QStringList{"External drive not found"});
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!p->findChild<ClickableLabel *>("labelRecoverFiles")->isEnabled());
    // And back: the first drive is taken.
    p->on_driveChanged({{"SERIAL1", "/media/user/STICK/"}});
    QCOMPARE(comboTexts(combo), (QStringList{"Select external drive", "STICK"}));
    QCOMPARE(combo->currentIndex(), 1);
}

void RecoverySelectionTest::sameNameShowsDeviceNode()
{
    // Two volumes share the name STICK, so each shows its device node. Sorting puts sdb1 (disk 2,
    // SERIAL2) first.
    setDrives({{"/media/anna/STICK/", "/dev/sdc1", 1}, {"/media/bert/STICK/", "/dev/sdb1", 2}});
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    QCOMPARE(comboTexts(combo),
             (QStringList{"Select external drive", "STICK (/dev/sdb1)", "STICK (/dev/sdc1)"}));
    QCOMPARE(combo->itemData(1, Qt::UserRole).toString(), QStringLiteral("SERIAL2"));
}

void RecoverySelectionTest::moreOptionsAndHelp()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    QSignalSpy options(p, &RecoverySelection::openOptionDialog);
    QTest::mouseClick(p->findChild<QCommandLinkButton *>("commandLinkButton"), Qt::LeftButton);
    QCOMPARE(options.count(), 1);

    QTest::mouseClick(p->findChild<ClickableLabel *>("actionAbout"), Qt::LeftButton);
    // Help is a single shared window; it is hidden again so that later tests start without it.
    QVERIFY(Help::instance()->isVisible());
    Help::instance()->hide();
}

void RecoverySelectionTest::panelOperations()
{
    RecoverySelection *p = makePage();
    QVERIFY(p);
    auto *header = p->findChild<QFrame *>("headerFrame");
    auto *title = p->findChild<QLabel *>("recoverFileText");
    auto *smallLogo = p->findChild<QLabel *>("lbRecoveryBottom");
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    p->setHeaderVisible(false);
    p->setTitleVisible(false);
    p->setBottomLogoVisible(false);
    QVERIFY(header->isHidden() && title->isHidden() && smallLogo->isHidden());
    // As the results page's left panel.
    p->setTitleVisible(true);
    p->setBottomLogoVisible(true);
    p->logo()->hide();
    QVERIFY(header->isHidden() && !title->isHidden() && !smallLogo->isHidden());
    p->hideRecoverButton();
    QVERIFY(recover->isHidden());
    // The text is cleared so the next check shows that showRecoverButton puts it back.
    recover->setText(QString());
    p->showRecoverButton();
    QVERIFY(!recover->isHidden());
    QCOMPARE(recover->text(), QStringLiteral("Recover my files"));
    // The results page narrows its left panel to 320.
    p->resize(320, 898);
    GuiTestEnvironment::screenshot(p, "recoveryselection-left-panel");
    p->setHeaderVisible(true);
    QVERIFY(!header->isHidden());
}

void RecoverySelectionTest::keyboardOnly_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// The page from the keyboard alone: the drive list first, Tab through every
// control in reading order (the disabled Recover passed by until a drive is
// chosen), Space and Return work them, and each one shows its focus.
void RecoverySelectionTest::keyboardOnly()
{
    QFETCH(bool, rightToLeft);
    // The direction is set before the page is built, so its tab order and layouts follow it.
    QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    RecoverySelection *p = makePage();
    QVERIFY(p);
    p->resize(768, 720);
    QApplication::setActiveWindow(p);
    // Activation can arrive later from the window system, hence QTRY.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(p));
    p->focusDriveList();
    auto *combo = p->findChild<QComboBox *>("cbSelectUsb");
    QTRY_VERIFY(combo->hasFocus());
    auto *recover = p->findChild<ClickableLabel *>("labelRecoverFiles");
    QVERIFY(!recover->isEnabled());
    // While Recover is disabled, Tab passes it by; seven presses go round once, back to the drive
    // list.
    const QStringList withoutRecover{"cbAll", "cbPhoto", "cbVideo", "cbVaults", "commandLinkButton", "actionAbout",
                                     "cbSelectUsb"};
    QStringList seen;
    for (int i = 0; i < withoutRecover.size(); ++i)
        seen << tabTo(Qt::Key_Tab);
    QCOMPARE(seen, withoutRecover);

    // A drive, then Recover is reached again.
    const QImage unfocused = p->findChild<QCommandLinkButton *>("commandLinkButton")->grab().toImage();
    // Down on the drive list moves from the placeholder to the first drive, which enables Recover.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(recover->isEnabled());
    const QStringList all{"cbAll", "cbPhoto", "cbVideo", "cbVaults", "commandLinkButton", "labelRecoverFiles",
                          "actionAbout", "cbSelectUsb"};
    seen.clear();
    for (int i = 0; i < all.size(); ++i)
        seen << tabTo(Qt::Key_Tab);
    QCOMPARE(seen, all);
    // Shift+Tab: the same round the other way.
    QStringList back;
    for (int i = 0; i < all.size(); ++i)
        back.prepend(tabTo(Qt::Key_Backtab));
    // Backtab from the drive list visits actionAbout first and the drive list last. Prepending
    // each name gives the drive list followed by the forward round without its last entry.
    QCOMPARE(back, QStringList{"cbSelectUsb"} + all.mid(0, all.size() - 1));

    // Space ticks Photos; More Options opens by Return.
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("cbAll"));
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("cbPhoto"));
    // Space on the focused Photos box ticks it, and "All files" is unticked as a result.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(box(p, "cbPhoto")->isChecked());
    QVERIFY(!box(p, "cbAll")->isChecked());
    // These two presses pass the Videos and Strongbins boxes.
    tabTo(Qt::Key_Tab);
    tabTo(Qt::Key_Tab);
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("commandLinkButton"));
    // The link shows its focus; the combo box too (its frame turns orange).
    QVERIFY(p->findChild<QCommandLinkButton *>("commandLinkButton")->grab().toImage() != unfocused);
    QSignalSpy options(p, &RecoverySelection::openOptionDialog);
    // Space on the focused link emits openOptionDialog exactly once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(options.count(), 1);
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("labelRecoverFiles"));
    shoot(p, rightToLeft ? "recoveryselection-focus-recover-rtl" : "recoveryselection-focus-recover");
    QSignalSpy started(p, &RecoverySelection::startRecovery);
    // Return on the focused label starts a recovery for the drive at index 1. With only Photos
    // ticked, the list is init's "|JPG|PNG" with JPG widened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toString(), combo->itemData(1, Qt::UserRole).toString());
    QCOMPARE(started.at(0).at(1).toStringList(), (QStringList{"JPG", "JPEG", "JPE", "PNG"}));

    // The help button: named for a screen reader, opened by Space.
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("actionAbout"));
    // The interface a screen reader sees for the focused help label.
    QAccessibleInterface *help = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(help->role(), QAccessible::Button);
    QCOMPARE(help->text(QAccessible::Name), QStringLiteral("Help"));
    QVERIFY(!help->text(QAccessible::Description).isEmpty());
    // Help is hidden first, so the check below shows that Space opened it.
    Help::instance()->hide();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(Help::instance()->isVisible());
    Help::instance()->hide();
    // The Help window may have taken activation, so the page is made active again before more Tab
    // presses.
    QApplication::setActiveWindow(p);
    const QImage plainCombo = combo->grab().toImage();
    QCOMPARE(tabTo(Qt::Key_Tab), QStringLiteral("cbSelectUsb"));
    const QImage focusedCombo = combo->grab().toImage();
    // Alpha is forced opaque, and the leftmost pixel at mid height must be the orange focus frame.
    QCOMPARE(focusedCombo.pixel(0, combo->height() / 2) | 0xff000000, qRgb(0xF7, 0x92, 0x1E));
    QVERIFY(plainCombo.pixel(0, combo->height() / 2) != focusedCombo.pixel(0, combo->height() / 2));
    shoot(p, rightToLeft ? "recoveryselection-focus-drive-rtl" : "recoveryselection-focus-drive");
}

QTEST_MAIN(RecoverySelectionTest)
#include "recoveryselectiontest.moc"
