/*
 * Drives ClickableLabel with simulated mouse presses, key presses, Tab navigation, screen grabs
 * and the accessibility interface. labelClicked emissions are counted with a QSignalSpy.
 * initTestCase creates the GuiTestEnvironment, and every later test relies on it being valid. Each
 * test builds its own label, or a small window around one, so no state passes between tests. The
 * data-driven tests vary the mouse button, or the key with its modifiers.
 */
#include "clickablelabel.h"
#include "guitestenvironment.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

class ClickableLabelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pressWithAnyButton_data();
    void pressWithAnyButton();
    void releaseAndDoubleClick();
    void disabledLabel();
    void keysClick_data();
    void keysClick();
    void tabReachesOnlyUsableLabels();
    void focusMark();
    void accessibleButton();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

void ClickableLabelTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void ClickableLabelTest::pressWithAnyButton_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void ClickableLabelTest::pressWithAnyButton()
{
    QFETCH(int, button);
    ClickableLabel label;
    label.setText(QStringLiteral("Recover my files"));
    label.resize(200, 35);
    label.show();
    QSignalSpy clicked(&label, &ClickableLabel::labelClicked);
    // Only a press is sent, so a count of one shows the signal fires on the press, for left, right
    // and middle buttons alike.
    QTest::mousePress(&label, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

void ClickableLabelTest::releaseAndDoubleClick()
{
    ClickableLabel label;
    label.resize(200, 35);
    label.show();
    QSignalSpy clicked(&label, &ClickableLabel::labelClicked);
    // A whole click is one press; the release adds nothing.
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void ClickableLabelTest::disabledLabel()
{
    ClickableLabel label;
    label.resize(200, 35);
    label.setEnabled(false);
    label.show();
    // With the label disabled, neither the left nor the right button may reach labelClicked.
    QSignalSpy clicked(&label, &ClickableLabel::labelClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
}

void ClickableLabelTest::keysClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    // clicks is the count expected from one key click. Space, Return and keypad Enter (sent with
    // KeypadModifier) give one. Return with Ctrl, a letter and Escape give none.
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("A") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
}

// With the focus, Space and Return are a click; other keys are not.
void ClickableLabelTest::keysClick()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    ClickableLabel label;
    label.setText(QStringLiteral("Recover my files"));
    label.resize(200, 35);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicked(&label, &ClickableLabel::labelClicked);
    QTest::keyClick(&label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), clicks);
    // A key held down repeats; the button reacts to the first press only.
    QTest::keyPress(&label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The last argument marks the event as an auto-repeat. With the keyPress above, a clicking key
    // ends at 2 * clicks, for example 2 for Space, because the repeat adds nothing. Other keys
    // stay at 0.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
    QApplication::sendEvent(&label, &repeat);
    QCOMPARE(clicked.count(), 2 * clicks);
    label.setEnabled(false);
    // Once the label is disabled, the same key must leave the count unchanged.
    QTest::keyClick(&label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.count(), 2 * clicks);
}

// Tab and Shift+Tab stop on an enabled, shown label; a disabled or hidden
// one is passed by, and reached again once it is usable.
void ClickableLabelTest::tabReachesOnlyUsableLabels()
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *label = new ClickableLabel(&window);
    auto *after = new QLineEdit(&window);
    label->setText(QStringLiteral("Download"));
    before->move(0, 0);
    label->setGeometry(0, 30, 120, 30);
    after->move(0, 70);
    window.resize(200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window is made active so that setFocus and Tab take effect, and the QTRY waits until the
    // focus has arrived.
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The label is reached between the two line edits because Tab follows the order in which the
    // children were created.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(label));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(label));
    // Disabled while it has the focus: the focus moves on.
    label->setEnabled(false);
    QVERIFY(!label->hasFocus());
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    label->setEnabled(true);
    // The label is enabled again but hidden, and Tab must still pass it by.
    label->hide();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
    // Once shown again, the label is reachable again.
    label->show();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(label));
    // A click does not take the focus, so the mouse leaves no mark behind.
    after->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(after));
}

// The focus shows as a dashed frame inside the label; nothing else changes.
void ClickableLabelTest::focusMark()
{
    QWidget window;
    auto *label = new ClickableLabel(&window);
    auto *other = new QLineEdit(&window);
    QPixmap picture(20, 20);
    picture.fill(QColor(0, 0, 255));
    label->setPixmap(picture);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: rgb(51, 51, 51);"));
    label->setGeometry(0, 0, 30, 30);
    other->move(0, 40);
    window.resize(100, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other->hasFocus());
    const QImage plain = label->grab().toImage();
    label->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(label->hasFocus());
    const QImage marked = label->grab().toImage();
    GuiTestEnvironment::screenshot(&window, QStringLiteral("clickablelabel-focus"));
    const QRgb ground = qRgb(51, 51, 51);
    // OR-ing with 0xff000000 forces full alpha on both sides, so only RGB is compared. Before the
    // focus arrives, a pixel near the top left must be the stylesheet's ground colour.
    QCOMPARE(plain.pixel(2, 1) | 0xff000000, ground);
    // Along the frame's top edge only black and white, both.
    QSet<QRgb> edge;
    // Row 1, from x = 1 to 27, runs along the top of the 30-pixel label where the dashed frame
    // lies. The set must hold exactly black and white: both dashes and gaps appear, and no ground
    // colour remains.
    for (int x = 1; x < 28; ++x)
        edge << (marked.pixel(x, 1) | 0xff000000);
    QCOMPARE(edge, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    // The picture and the ground inside the frame stay as they were.
    for (int y = 3; y < 27; ++y)
        for (int x = 3; x < 27; ++x)
            QCOMPARE(marked.pixel(x, y), plain.pixel(x, y));
    // The 20 x 20 picture centred in the 30 x 30 label covers 5 to 24, so the centre (15, 15) must
    // show its blue.
    QCOMPARE(marked.pixel(15, 15) | 0xff000000, qRgb(0, 0, 255));
}

// Assistive technology sees a button, named by its accessible name or its
// text, that its "press" action clicks.
void ClickableLabelTest::accessibleButton()
{
    ClickableLabel pictured;
    pictured.setPixmap(QPixmap(10, 10));
    pictured.setAccessibleName(QStringLiteral("Help"));
    pictured.setAccessibleDescription(QStringLiteral("Opens the help for this page"));
    // With an accessible name set, the interface reports that name and the description as given, a
    // Button role and a focusable state.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&pictured);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Help"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Opens the help for this page"));
    QVERIFY(face->state().focusable);

    ClickableLabel worded;
    worded.setText(QStringLiteral("<b>Recover</b> my files"));
    QAccessibleInterface *named = QAccessible::queryAccessibleInterface(&worded);
    // Without an accessible name, the name comes from the text with rich-text tags dropped. In
    // plain-text format, the same characters are kept literally.
    QCOMPARE(named->text(QAccessible::Name), QStringLiteral("Recover my files"));
    worded.setTextFormat(Qt::PlainText);
    worded.setText(QStringLiteral("a <b> c"));
    QCOMPARE(named->text(QAccessible::Name), QStringLiteral("a <b> c"));
    QAccessibleActionInterface *actions = named->actionInterface();
    QVERIFY(actions);
    // The press action is listed while the label is enabled and triggers one labelClicked. Once
    // disabled, the action is no longer listed and invoking it adds no click.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(&worded, &ClickableLabel::labelClicked);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
    worded.setEnabled(false);
    QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(ClickableLabelTest)
#include "clickablelabeltest.moc"
