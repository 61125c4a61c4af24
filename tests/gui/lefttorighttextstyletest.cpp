/*
 * Checks that LeftToRightTextStyle draws a path in a combo box pixel for pixel the same whether
 * the application runs left to right or right to left. drawn builds a fresh combo, sets the
 * application-wide direction and grabs the combo into an image. The test first requires the two
 * unstyled images to differ, so the later equalities have something to prove. It then requires the
 * two styled images to match each other and the plain left-to-right image. initTestCase must have
 * built the environment first.
 */
#include "lefttorighttextstyle.h"
#include "guitestenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

// A path in a combo box, as the folder dialog shows its folder, drawn in a
// left-to-right and in a right-to-left program.
class LeftToRightTextStyleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pathReadsTheSameInBothDirections_data();
    void pathReadsTheSameInBothDirections();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

namespace {
QImage drawn(bool styled, Qt::LayoutDirection program, const QString &path)
{
    QApplication::setLayoutDirection(program);
    QComboBox combo;
    combo.addItem(path);
    // The combo is left to right in every call, so any difference between the two images comes
    // only from the application-wide direction.
    combo.setLayoutDirection(Qt::LeftToRight);
    if (styled)
        LeftToRightTextStyle::apply(&combo);
    combo.resize(300, combo.sizeHint().height());
    return combo.grab().toImage();
}
} // namespace

void LeftToRightTextStyleTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void LeftToRightTextStyleTest::pathReadsTheSameInBothDirections_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("root folder") << "/tmp";
    QTest::newRow("deep folder") << "/home/user/Documents";
}

void LeftToRightTextStyleTest::pathReadsTheSameInBothDirections()
{
    QFETCH(QString, path);
    // drawn changes the direction for the whole application, so the guard puts it back to left to
    // right even when a check fails midway.
    auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    // Without the style the right-to-left program moves the leading "/".
    QVERIFY(drawn(false, Qt::LeftToRight, path) != drawn(false, Qt::RightToLeft, path));
    const QImage reading = drawn(true, Qt::LeftToRight, path);
    QCOMPARE(drawn(true, Qt::RightToLeft, path), reading);
    QCOMPARE(reading, drawn(false, Qt::LeftToRight, path));
}

QTEST_MAIN(LeftToRightTextStyleTest)
#include "lefttorighttextstyletest.moc"
