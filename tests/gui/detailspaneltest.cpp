#include "detailspanel.h"

#include "exifthumbnailfixture.h"
#include "filecheckfixture.h"
#include "guitestenvironment.h"
#include "itemroles.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

// The panel's preview of a photo: the file's listed thumbnail at once, then
// the EXIF block's thumbnail when it holds one. Which pictures show on the
// way depends on the pool thread; the last always is the decoded one, turned
// as the photo is.
class DetailsPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void decodedPictureLast_data();
    void decodedPictureLast();
    void newerPhotoWins();
    void longNameShownWhole_data();
    void longNameShownWhole();

private:
    QString store(const QByteArray &content);

    std::unique_ptr<GuiTestEnvironment> env;
    QTemporaryDir work;
    int stored = 0;
};

namespace {
// The panel marks its texts left to right; what it says without the marks.
QString plain(const QLabel *label)
{
    return label->text().remove(QChar(0x200E));
}

// The colour at a point of what the preview label shows, as a name.
QString colourAt(const QLabel *label, const QPoint &at)
{
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    if (image.isNull() || !image.rect().contains(at))
        return QString();
    const QRgb pixel = image.pixel(at);
    const struct
    {
        const char *name;
        QColor color;
    } known[] = {{"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}, {"yellow", Qt::yellow},
                 {"cyan", Qt::cyan},   {"magenta", Qt::magenta}};
    for (const auto &colour : known) {
        if (qAbs(qRed(pixel) - colour.color.red()) < 50 && qAbs(qGreen(pixel) - colour.color.green()) < 50
            && qAbs(qBlue(pixel) - colour.color.blue()) < 50)
            return QLatin1String(colour.name);
    }
    return QStringLiteral("other");
}
} // namespace

void DetailsPanelTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    QVERIFY(work.isValid());
}

QString DetailsPanelTest::store(const QByteArray &content)
{
    const QString path = work.filePath(QStringLiteral("copy%1").arg(++stored));
    return FileCheckFixture::writeContainer(path, content) ? path : QString();
}

void DetailsPanelTest::decodedPictureLast_data()
{
    QTest::addColumn<bool>("exifThumbnail");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QString>("dimension");
    QTest::newRow("upright") << true << QStringList() << QSize(165, 124) << "2400 x 1800";
    QTest::newRow("orientation 6") << true << QStringList{QStringLiteral("-Orientation=6")} << QSize(93, 124)
                                   << "2400 x 1800";
    QTest::newRow("no EXIF") << false << QStringList() << QSize(165, 124) << "2400 x 1800";
}

void DetailsPanelTest::decodedPictureLast()
{
    QFETCH(bool, exifThumbnail);
    QFETCH(QStringList, tags);
    QFETCH(QSize, preview);
    QFETCH(QString, dimension);
    // Left half green, right red; the EXIF thumbnail's yellow and blue, the
    // listed one's magenta and cyan. A turn puts the left half at the top;
    // the listed thumbnail is held turned.
    const bool turned = !tags.isEmpty();
    const QByteArray halves = ExifThumbnailFixture::solidJpeg(2400, 1800, Qt::red, Qt::green);
    QString error;
    const QByteArray photo = exifThumbnail
        ? ExifThumbnailFixture::withThumbnail(work.path(), halves,
                                              ExifThumbnailFixture::solidJpeg(160, 120, Qt::blue, Qt::yellow), tags,
                                              &error)
        : halves;
    QVERIFY2(!photo.isEmpty(), qPrintable(error));
    QImage listed(turned ? QSize(62, 82) : QSize(109, 82), QImage::Format_RGB32);
    listed.fill(Qt::cyan);
    QPainter painter(&listed);
    painter.fillRect(turned ? QRect(0, 0, 62, 41) : QRect(0, 0, 54, 82), Qt::magenta);
    painter.end();
    const QString storedPath = store(photo);
    QVERIFY(!storedPath.isEmpty());

    DetailsPanel panel;
    panel.resize(300, 600);
    panel.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *picture = panel.findChild<QLabel *>(QStringLiteral("labelSelectedInfo"));
    auto *size = panel.findChild<QLabel *>(QStringLiteral("labelImageDimension"));
    QVERIFY(picture && size);
    const QPoint first = turned ? QPoint(preview.width() / 2, 4) : QPoint(4, preview.height() / 2);
    const QPoint second = turned ? QPoint(preview.width() / 2, preview.height() - 4)
                                 : QPoint(preview.width() - 4, preview.height() / 2);

    panel.show(QStringLiteral("/run/DCIM/photo.jpg"), PhotoKind, storedPath, QStringLiteral("01/02/2024"),
               QPixmap::fromImage(listed));
    // The listed thumbnail before anything the pool thread reads.
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).height(), preview.height());
    QCOMPARE(colourAt(picture, first) + QLatin1Char('/') + colourAt(picture, second),
             QStringLiteral("magenta/cyan"));
    // Every picture on the way, until the dimension shows with the decoded one.
    QStringList seen{QStringLiteral("magenta/cyan")};
    QElapsedTimer clock;
    clock.start();
    while (size->text().isEmpty() && clock.elapsed() < 60000) {
        const QString now = colourAt(picture, first) + QLatin1Char('/') + colourAt(picture, second);
        if (picture->pixmap(Qt::ReturnByValue).size() == preview && (seen.isEmpty() || seen.last() != now))
            seen << now;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCOMPARE(plain(size), dimension);
    QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), preview);
    QCOMPARE(colourAt(picture, first) + QLatin1Char('/') + colourAt(picture, second), QStringLiteral("green/red"));
    // The EXIF thumbnail, when it showed, came after the listed one and
    // before the decoded picture, turned the same way.
    seen.removeAll(QStringLiteral("green/red"));
    QStringList early{QStringLiteral("magenta/cyan")};
    if (exifThumbnail && seen.size() > 1)
        early << QStringLiteral("yellow/blue");
    QCOMPARE(seen, early);
}

void DetailsPanelTest::newerPhotoWins()
{
    QString error;
    const QByteArray slow = ExifThumbnailFixture::withThumbnail(
        work.path(), ExifThumbnailFixture::solidJpeg(3000, 2000, Qt::red),
        ExifThumbnailFixture::solidJpeg(150, 100, Qt::blue), {}, &error);
    QVERIFY2(!slow.isEmpty(), qPrintable(error));
    const QString first = store(slow);
    const QString second = store(ExifThumbnailFixture::solidJpeg(400, 300, Qt::green));
    DetailsPanel panel;
    panel.QWidget::show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *picture = panel.findChild<QLabel *>(QStringLiteral("labelSelectedInfo"));
    auto *size = panel.findChild<QLabel *>(QStringLiteral("labelImageDimension"));
    panel.show(QStringLiteral("/run/a.jpg"), PhotoKind, first, QString());
    panel.show(QStringLiteral("/run/b.jpg"), PhotoKind, second, QString());
    QTRY_COMPARE(plain(size), QStringLiteral("400 x 300"));
    // Neither the first photo's thumbnail nor its picture comes after: its
    // pool thread is done, and what it reported has been delivered.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::processEvents();
    QCOMPARE(colourAt(picture, QPoint(80, 60)), QStringLiteral("green"));
    QCOMPARE(plain(size), QStringLiteral("400 x 300"));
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
