/*
 * Tests WindowPlacement::centred, which gives the top-left that puts a window in the middle of a
 * screen, and WindowPlacement::fitted, which moves a frame into an available area and shrinks it
 * there if need be.
 */
#include "windowplacement.h"

#include <QtTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void centred_data();
    void centred();
    void fitted_data();
    void fitted();
};

void WindowPlacementTest::centred_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("even extents") << QSize(1600, 1200) << QSize(768, 494) << QPoint(416, 353);
    // (1366 - 767) / 2 = 299.5 and (768 - 495) / 2 = 136.5 are truncated to 299 and 136.
    QTest::newRow("odd extents round toward zero") << QSize(1366, 768) << QSize(767, 495) << QPoint(299, 136);
    // Larger than the screen: the centring alone goes off it.
    QTest::newRow("taller than the screen") << QSize(1366, 768) << QSize(663, 800) << QPoint(351, -16);
}

void WindowPlacementTest::centred()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QPoint, place);
    QCOMPARE(WindowPlacement::centred(screen, window), place);
}

void WindowPlacementTest::fitted_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    const QRect laptop(0, 0, 1366, 768);
    QTest::newRow("inside stays") << QRect(100, 50, 800, 600) << laptop << QRect(100, 50, 800, 600);
    QTest::newRow("above the top") << QRect(352, -16, 663, 700) << laptop << QRect(352, 0, 663, 700);
    // y moves from -16 to 0, then the height of 830 is cut to the area's 768.
    QTest::newRow("taller than the area") << QRect(352, -16, 663, 830) << laptop << QRect(352, 0, 663, 768);
    // Shifted to end at the area's edges, keeping its size: 1366 - 800 = 566 and 768 - 400 = 368.
    QTest::newRow("past the right and bottom") << QRect(1000, 500, 800, 400) << laptop << QRect(566, 368, 800, 400);
    QTest::newRow("larger both ways") << QRect(-50, -60, 1500, 900) << laptop << laptop;
    // A panel at the top and a second screen to the right.
    const QRect panelled(1366, 27, 1920, 1053);
    // Clamping uses the area's own origin, so x 1300 becomes 1366 and y 0 becomes 27.
    QTest::newRow("area with an origin") << QRect(1300, 0, 600, 400) << panelled << QRect(1366, 27, 600, 400);
    QTest::newRow("exactly the area") << panelled << panelled << panelled;
}

void WindowPlacementTest::fitted()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    const QRect result = WindowPlacement::fitted(frame, area);
    QCOMPARE(result, fitted);
    // This holds for every row, whatever the expected rectangle is.
    QVERIFY(area.contains(result));
}

QTEST_GUILESS_MAIN(WindowPlacementTest)
#include "windowplacementtest.moc"
