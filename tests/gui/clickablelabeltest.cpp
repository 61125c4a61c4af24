#include "clickablelabel.h"
#include "guitestenvironment.h"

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
    QSignalSpy clicked(&label, &ClickableLabel::labelClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
}

QTEST_MAIN(ClickableLabelTest)
#include "clickablelabeltest.moc"
