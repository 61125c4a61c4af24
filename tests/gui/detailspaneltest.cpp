#include "detailspanel.h"
#include "guitestenvironment.h"
#include "itemroles.h"

#include <QApplication>
#include <QLabel>
#include <QTextLayout>
#include <QtTest>

#include <memory>

class DetailsPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void longNameShownWhole_data();
    void longNameShownWhole();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

void DetailsPanelTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void DetailsPanelTest::longNameShownWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("points");
    QTest::newRow("no blanks, 10 pt") << "IMG_20240101_123456_HDR_PORTRAIT_0001.jpg" << 10;
    QTest::newRow("no blanks, 12 pt") << "IMG_20240101_123456_HDR_PORTRAIT_0001.jpg" << 12;
    QTest::newRow("markup stays text") << "<i>IMG_20240101_123456&amp;<i>.jpg" << 12;
}

// A name without blanks wraps anywhere in the panel's width, every line of
// it inside the label, and the tool tip holds it whole.
void DetailsPanelTest::longNameShownWhole()
{
    QFETCH(QString, name);
    QFETCH(int, points);
    QWidget window;
    window.setStyleSheet(QStringLiteral("background: black"));
    QFont font(QStringLiteral("DejaVu Sans"), points);
    window.setFont(font);
    auto *panel = new DetailsPanel(&window);
    panel->setFixedWidth(230);
    panel->show(QStringLiteral("/{run}/DCIM/") + name, OtherKind, QStringLiteral("/nonexistent"),
                QStringLiteral("16/12/2026 19:21:28"));
    window.resize(260, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    auto *label = panel->findChild<QLabel *>(QStringLiteral("labelFileName"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QString shown = label->text();
    QCOMPARE(shown.remove(QChar(0x200E)).remove(QChar(0x200B)), name);
    QVERIFY(label->toolTip().contains(name.toHtmlEscaped()));
    QVERIFY(!label->toolTip().contains(name) || !name.contains(QLatin1Char('<')));

    // Laid out as the label lays it out: no line wider than the label, and
    // all of the lines within its height.
    const QRect room = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        QVERIFY2(line.naturalTextWidth() <= room.width(), qPrintable(QString::number(line.naturalTextWidth())));
        ++lines;
    }
    layout.endLayout();
    QVERIFY(lines > 1);
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(label->heightForWidth(label->width())).arg(label->height())));
    GuiTestEnvironment::screenshot(&window, QStringLiteral("details-long-name-%1pt").arg(points));
}

QTEST_MAIN(DetailsPanelTest)
#include "detailspaneltest.moc"
