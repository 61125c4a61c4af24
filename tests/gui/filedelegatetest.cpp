/*
 * Paints FileDelegate items into off-screen images and checks pixels for modes 0, 1 and 2, drawn
 * as tiles, rows with per-category text columns, and the selected-files bar. paintItem draws one
 * item on a blue ground with a margin of ox and oy, so at() and ink() read item coordinates and
 * any pixel outside the item must stay blue. Texts are compared with references that drawnAlone
 * renders with the same 12-pixel antialiased font, within a small tolerance. Event tests pass
 * presses and keys to editorEvent and spy on checkedItem and removeSelectedItem, and view tests
 * run the delegate inside real QListView and QTableView widgets.
 */
#include "compactthumbnail.h"
#include "filedelegate.h"
#include "guitestenvironment.h"
#include "itemroles.h"
#include "storebase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {
// What the delegate leaves untouched keeps this colour.
const QRgb untouched = qRgb(0, 0, 255);
// Ground of the tile caption band and of an unticked row.
const QRgb white = qRgb(255, 255, 255);
// Light grey ground of a ticked row and of the selected bar.
const QRgb band = qRgb(0xE9, 0xE9, 0xE9);
// Frame colour of ticked tiles and rows and of the selected bar.
const QRgb orange = qRgb(0xF7, 0x92, 0x1E);
// Every item is painted at this place of a larger picture, so that insets and
// overdraw past the item show.
const int ox = 10;
const int oy = 20;

// The model owns item and is destroyed on return, so the index is only used inside this call. The
// image is the item size plus ox and oy on each side, filled with untouched before the delegate
// paints at option.rect. Antialiasing is off by default, so frame and bullet pixels are exact
// enough for QCOMPARE.
QImage paintItem(FileDelegate &delegate, QStandardItem *item, QSize size, bool antialiased = false,
                 Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStandardItemModel model;
    model.appendRow(item);
    QImage image(size.width() + 2 * ox, size.height() + 2 * oy, QImage::Format_ARGB32);
    image.fill(untouched);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(ox, oy), size);
    option.direction = direction;
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    return image;
}

// A one-colour pixmap, used as a thumbnail whose colour is easy to find in the result.
QPixmap solid(int w, int h, QColor color)
{
    QPixmap picture(w, h);
    picture.fill(color);
    return picture;
}

// Qt::UserRole holds the tick; the path is both the display text and FilePathRole, and the type
// text goes in FileTypeRole.
QStandardItem *fileItem(const QString &path, const QString &type, bool ticked)
{
    auto *item = new QStandardItem(path);
    item->setData(ticked, Qt::UserRole);
    item->setData(path, FilePathRole);
    item->setData(type, FileTypeRole);
    return item;
}

// All three channels below 128: white, the grey band, orange and the blue ground never count as
// ink.
bool isInk(QRgb pixel)
{
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

// Dark text pixels in the rectangle (item coordinates).
int ink(const QImage &image, const QRect &rect)
{
    int count = 0;
    // QRect's bottom and right are its last row and column, hence the inclusive bounds.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += isInk(image.pixel(ox + x, oy + y)) ? 1 : 0;
    return count;
}

// Alpha is forced to 255 so the pixel compares equal to qRgb values wherever painting left partial
// alpha.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(ox + x, oy + y) | 0xff000000;
}

// The picture as it shows over a plain ground.
QImage over(const QString &resource, QRgb ground)
{
    // Drawing the resource over a plain ground gives the exact pixels the delegate makes when it
    // draws the same picture on that ground.
    const QImage picture(resource);
    QImage out(picture.size(), QImage::Format_ARGB32);
    out.fill(ground);
    QPainter painter(&out);
    painter.drawImage(0, 0, picture);
    return out;
}

// The delegate's row texts: a 12-pixel font, antialiased.
QFont rowFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// The reference takes the delegate's font and antialiasing, so similarRegion can set glyph pixels
// side by side.
QImage drawnAlone(const QSize &size, const QRectF &box, const QString &text, const QTextOption &option)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(white);
    QPainter painter(&image);
    painter.setFont(rowFont());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawText(box, text, option);
    return image;
}

// A text as the delegate draws its word-wrapped row texts, alone on white.
QImage plainText(const QSize &size, const QRectF &box, const QString &text)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    return drawnAlone(size, box, text, option);
}

// One line as the delegate draws its data texts: left to right whatever the
// view's direction, at the left or (aligned right) the right of its box.
QImage plainLine(const QSize &size, const QRectF &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(alignment | Qt::AlignAbsolute);
    // Elided to the box width first, so a long reference text ends in the same ellipsis the
    // delegate is expected to draw.
    return drawnAlone(size, box, QFontMetrics(rowFont()).elidedText(text, Qt::ElideRight, int(box.width())), option);
}

// The lowest row with ink in the rectangle (item coordinates), -1 for none.
int lowestInk(const QImage &image, const QRect &rect)
{
    // Scanning up from the bottom makes the first row found the lowest.
    for (int y = rect.bottom(); y >= rect.top(); --y) {
        if (ink(image, QRect(rect.left(), y, rect.width(), 1)) > 0)
            return y;
    }
    return -1;
}

// An exact match of a region at topLeft (item coordinates); over() and paintItem both make ARGB32
// images, so the formats agree.
bool sameRegion(const QImage &image, const QPoint &topLeft, const QImage &expected)
{
    return image.copy(QRect(topLeft + QPoint(ox, oy), expected.size())) == expected;
}

// Each channel may differ by tolerance, alpha ignored through at(), so antialiased glyph edges
// that differ by a shade still pass; the first pixel out of tolerance fails the whole region.
bool similarRegion(const QImage &image, const QPoint &topLeft, const QImage &expected, int tolerance)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = at(image, topLeft.x() + x, topLeft.y() + y);
            const QRgb b = expected.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > tolerance || qAbs(qGreen(a) - qGreen(b)) > tolerance
                || qAbs(qBlue(a) - qBlue(b)) > tolerance)
                return false;
        }
    }
    return true;
}
} // namespace

class FileDelegateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void validityBulletPath_data();
    void validityBulletPath();
    void sizeHint();
    void emptyPathPaintsNothing_data();
    void emptyPathPaintsNothing();
    void tile_data();
    void tile();
    void tilePicture_data();
    void tilePicture();
    void compactThumbnailPaintsAlike_data();
    void compactThumbnailPaintsAlike();
    void rowColumns_data();
    void rowColumns();
    void rowTick();
    void rowElision();
    void rowTextsFitTheirColumns_data();
    void rowTextsFitTheirColumns();
    void rowFolder();
    void rowDescenders_data();
    void rowDescenders();
    void mirroredRightToLeft();
    void rightToLeftTextsReadLeftToRight_data();
    void rightToLeftTextsReadLeftToRight();
    void selectedBar();
    void pressTogglesTick_data();
    void pressTogglesTick();
    void pressOnEmptyCell();
    void otherEventsIgnored();
    void removeBox_data();
    void removeBox();
    void pressInView();
    void tilesInView();
    void spaceTicksCurrent_data();
    void spaceTicksCurrent();
    void spaceRemovesSelected();
    void focusMark_data();
    void focusMark();
    void focusMarkInView();

private:
    // Made in initTestCase, which also sets the store base that every item path below starts with.
    std::unique_ptr<GuiTestEnvironment> env;
};

void FileDelegateTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // Every path below starts with StoreBase::current(), which the rows' folder column shows as
    // "./".
    StoreBase::setCurrent(QStringLiteral("/home/user/Documents/VYR Recovery/{launch}"));
}

void FileDelegateTest::validityBulletPath_data()
{
    QTest::addColumn<int>("validity");
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown") << 0 << ":/res/bullet_ball_yellow.png";
    QTest::newRow("good") << 1 << ":/res/bullet_ball_green.png";
    QTest::newRow("bad") << 2 << ":/res/bullet_ball_red.png";
    // Any validity other than 1 or 2, such as 7 or -1, falls back to the yellow bullet.
    QTest::newRow("7") << 7 << ":/res/bullet_ball_yellow.png";
    QTest::newRow("-1") << -1 << ":/res/bullet_ball_yellow.png";
}

void FileDelegateTest::validityBulletPath()
{
    QFETCH(int, validity);
    QFETCH(QString, path);
    QCOMPARE(FileDelegate::validityBulletPath(validity), path);
    // The resource must exist, or the paint tests would compare against an empty picture.
    QVERIFY(!QImage(path).isNull());
}

void FileDelegateTest::sizeHint()
{
    const QStyleOptionViewItem option;
    // With a default option tiles hint 100 x 100, rows 1000 x 30.
    QCOMPARE(FileDelegate(0).sizeHint(option, QModelIndex()), QSize(100, 100));
    QCOMPARE(FileDelegate(1).sizeHint(option, QModelIndex()), QSize(1000, 30));
    QStyleOptionViewItem small;
    small.font.setPixelSize(12);
    // The bar is 20 high with a 12-pixel font.
    QCOMPARE(FileDelegate(2).sizeHint(small, QModelIndex()), QSize(400, 20));
    // A mode past 2 hints as tiles do.
    QCOMPARE(FileDelegate(5).sizeHint(option, QModelIndex()), QSize(100, 100));
    // A larger font of the list makes the bar tall enough for its descenders.
    QStyleOptionViewItem large;
    large.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    // need is above 20 here, so the bar's hint has to grow with the font rather than stay at 20.
    const int need = QFontMetrics(large.font).height() + 3;
    QVERIFY(need > 20);
    QVERIFY(FileDelegate(2).sizeHint(large, QModelIndex()).height() >= need);
}

void FileDelegateTest::emptyPathPaintsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("tile") << 0 << false;
    QTest::newRow("ticked tile") << 0 << true;
    QTest::newRow("row") << 1 << false;
    QTest::newRow("ticked row") << 1 << true;
}

void FileDelegateTest::emptyPathPaintsNothing()
{
    QFETCH(int, mode);
    QFETCH(bool, ticked);
    FileDelegate delegate(mode);
    // A tiles cell without a file, as "Select All" leaves it: only the tick.
    auto *item = new QStandardItem;
    item->setData(ticked, Qt::UserRole);
    // A type and a thumbnail are set, so an image left blank shows that the missing path alone
    // stops all painting.
    item->setData(photoTypeText, FileTypeRole);
    item->setData(QVariant::fromValue(solid(40, 40, Qt::red)), ThumbnailRole);
    // The sizes the tiles and rows take in the other tests.
    const QImage image = paintItem(delegate, item, mode == 0 ? QSize(160, 128) : QSize(1000, 30));
    QImage blank(image.size(), image.format());
    blank.fill(untouched);
    // Every pixel, frame and tick included, stays untouched, ticked or not.
    QVERIFY(image == blank);
}

void FileDelegateTest::tile_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("validity");
    QTest::addColumn<QString>("bullet");
    QTest::newRow("unknown") << false << 0 << ":/res/bullet_ball_yellow.png";
    QTest::newRow("good, ticked") << true << 1 << ":/res/bullet_ball_green.png";
    QTest::newRow("bad") << false << 2 << ":/res/bullet_ball_red.png";
    // Ticked with validity 7: the bullet is the yellow one of validity 0.
    QTest::newRow("7, ticked") << true << 7 << ":/res/bullet_ball_yellow.png";
}

// A 160 x 128 cell as the tiles view lays it out.
void FileDelegateTest::tile()
{
    QFETCH(bool, ticked);
    QFETCH(int, validity);
    QFETCH(QString, bullet);
    FileDelegate delegate(0);
    QStandardItem *item = fileItem(StoreBase::current() + "/r/DCIM/a.jpg", photoTypeText, ticked);
    item->setData(validity, ValidityRole);
    const QImage image = paintItem(delegate, item, QSize(160, 128));
    const int w = 160;
    const int h = 128;

    // Caption band (8, 91) to (152, 120).
    QCOMPARE(at(image, 100, 91), white);
    QCOMPARE(at(image, 100, 120), white);
    QCOMPARE(at(image, 152, 105), white);
    // One pixel beyond each edge stays untouched, so the band is exactly that size.
    QCOMPARE(at(image, 100, 90), untouched);
    QCOMPARE(at(image, 100, 121), untouched);
    QCOMPARE(at(image, 153, 105), untouched);

    // Bullet at (8, 90), 32 x 32, over the band; its middle rows lie on white.
    QVERIFY(sameRegion(image, QPoint(8, 96), over(bullet, white).copy(0, 6, 28, 20)));

    // Tick: right edge at 150, top at 93.
    const QString tick = ticked ? ":/res/checked.png" : ":/res/unchecked.png";
    // The tick starts at 126 because it is 24 pixels wide and ends at the right edge 150.
    QVERIFY(sameRegion(image, QPoint(126, 93), over(tick, white)));

    // The type text right of the bullet.
    QVERIFY(ink(image, QRect(38, 100, 60, 16)) > 0);

    // Ticked: a 2-pixel orange frame on the outermost pixels; nothing else.
    const QRgb frame = ticked ? orange : untouched;
    // d = 0 and 1 are the two frame pixels on each side, read at row 50 and column 80.
    for (int d = 0; d < 2; ++d) {
        QCOMPARE(at(image, d, 50), frame);
        QCOMPARE(at(image, w - 1 - d, 50), frame);
        QCOMPARE(at(image, 80, d), frame);
        QCOMPARE(at(image, 80, h - 1 - d), frame);
    }
    // The third pixel in from each edge keeps the ground, so the frame is exactly two pixels
    // thick.
    QCOMPARE(at(image, 2, 50), untouched);
    QCOMPARE(at(image, w - 3, 50), untouched);
    QCOMPARE(at(image, 80, 2), untouched);
    QCOMPARE(at(image, 80, h - 3), untouched);
    // Columns -1 and w lie in the margin: the frame does not spill outside the item.
    QCOMPARE(at(image, -1, 50), untouched);
    QCOMPARE(at(image, w, 50), untouched);
}

void FileDelegateTest::tilePicture_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QPixmap>("thumbnail");
    QTest::addColumn<QRect>("expected"); // where the thumbnail's colour shows
    QTest::addColumn<bool>("background"); // the plain picture around it
    // 58 x 41 fits 145 x 82 as 116 x 82, centred: left 8 + 14.
    QTest::newRow("photo") << photoTypeText << solid(58, 41, Qt::red) << QRect(22, 8, 116, 82) << false;
    // 40 x 40 in the middle of 174 x 124, scaled by 82 / 124 with it to 115 x 82.
    QTest::newRow("Other") << otherTypeText << solid(40, 40, Qt::red) << QRect(23 + 46, 8 + 30, 24, 24)
                           << true;
    // Lower-case "other" is not the Other type text, so the thumbnail is scaled alone: 40 x 40 to
    // 82 x 82, centred at 8 + (145 - 82) / 2 = 39.
    QTest::newRow("other, not composed") << "other" << solid(40, 40, Qt::red) << QRect(39, 8, 82, 82)
                                         << false;
    // Without a thumbnail the Other type still shows its plain picture.
    QTest::newRow("Other without thumbnail") << otherTypeText << QPixmap() << QRect() << true;
    // A video without a thumbnail leaves the picture box empty.
    QTest::newRow("no thumbnail") << videoTypeText << QPixmap() << QRect() << false;
}

void FileDelegateTest::tilePicture()
{
    QFETCH(QString, type);
    QFETCH(QPixmap, thumbnail);
    QFETCH(QRect, expected);
    QFETCH(bool, background);
    FileDelegate delegate(0);
    QStandardItem *item = fileItem(StoreBase::current() + "/r/x.bin", type, false);
    item->setData(QVariant::fromValue(thumbnail), ThumbnailRole);
    const QImage image = paintItem(delegate, item, QSize(160, 128));

    // Loose thresholds allow for smoothing at the scaled edges.
    const auto red = [&](int x, int y) {
        const QRgb p = at(image, x, y);
        return qRed(p) > 240 && qGreen(p) < 20 && qBlue(p) < 20;
    };
    // Both corners and the centre of the expected rectangle must be red, which bounds the scaled
    // thumbnail from inside.
    if (expected.isValid()) {
        QVERIFY(red(expected.left(), expected.top()));
        QVERIFY(red(expected.right(), expected.bottom()));
        QVERIFY(red(expected.center().x(), expected.center().y()));
    }
    // The plain picture, scaled to 115 x 82, spans 23 to 137 from the top at 8.
    const QRgb plainMiddle = at(image, 23 + 20, 8 + 10);
    // The plain picture shows around the thumbnail and spans 23 to 137, so columns 21 and 139 stay
    // untouched.
    if (background) {
        QVERIFY(qBlue(plainMiddle) < 250 && qRed(plainMiddle) > 200);
        QCOMPARE(at(image, 21, 48), untouched);
        QCOMPARE(at(image, 139, 48), untouched);
    } else if (!expected.isValid()) {
        QCOMPARE(plainMiddle, untouched);
        QCOMPARE(at(image, 80, 48), untouched);
    }
    // Rows 7 and 90 lie just above and below the 82-row box that starts at 8, so nothing spills
    // over.
    QCOMPARE(at(image, 80, 7), untouched);
    QCOMPARE(at(image, 80, 90), untouched);
}

void FileDelegateTest::compactThumbnailPaintsAlike_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");
    // A landscape photo, a portrait one that leaves bars at the sides, and a small Other picture.
    QTest::newRow("photo tile") << int(FileDelegate::TilesMode) << photoTypeText << QSize(109, 82);
    QTest::newRow("turned photo tile") << int(FileDelegate::TilesMode) << photoTypeText << QSize(61, 82);
    QTest::newRow("Other tile") << int(FileDelegate::TilesMode) << otherTypeText << QSize(40, 40);
    QTest::newRow("row") << int(FileDelegate::RowsMode) << photoTypeText << QSize(109, 82);
}

// A thumbnail kept encoded paints as the full pixmap did, within what JPEG
// changes in the picture; nothing else in the item differs.
void FileDelegateTest::compactThumbnailPaintsAlike()
{
    QFETCH(int, mode);
    QFETCH(QString, type);
    QFETCH(QSize, size);
    // A gradient with a hard step in blue halfway across, so encoding loss has something to act on
    // and the tolerance is tried.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), x < size.width() / 2 ? 30 : 220));
    const QString path = StoreBase::current() + "/r/x.jpg";
    FileDelegate delegate(mode);
    // The item takes the mode's own size hint.
    const QSize itemSize = delegate.sizeHint(QStyleOptionViewItem(), QModelIndex());

    QStandardItem *full = fileItem(path, type, true);
    full->setData(QPixmap::fromImage(picture), ThumbnailRole);
    const QImage before = paintItem(delegate, full, itemSize);
    QStandardItem *compact = fileItem(path, type, true);
    compact->setData(CompactThumbnail::fromImage(picture), ThumbnailRole);
    // QPixmapCache is emptied between the two paints, so nothing cached during the first can serve
    // the second.
    QPixmapCache::clear();
    const QImage after = paintItem(delegate, compact, itemSize);

    // The thumbnail box is 145 x 82 at 8, 8.
    const QRect box(ox + 8, oy + 8, 145, 82);
    double difference = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const QRgb a = before.pixel(x, y);
            const QRgb b = after.pixel(x, y);
            // Outside the thumbnail box the two paints must match pixel for pixel.
            if (!box.contains(x, y)) {
                QCOMPARE(b, a);
                continue;
            }
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    // The mean absolute difference per channel over the box; for example a total of 60000 over 145
    // x 82 x 3 = 35670 channel values gives about 1.68, which passes.
    const double mean = difference / (3.0 * box.width() * box.height());
    QVERIFY2(mean < 2, qPrintable(QString::number(mean)));
    // For tiles only: painting with no thumbnail must differ, so the match above cannot come from
    // the thumbnail being ignored.
    if (mode == FileDelegate::TilesMode)
        QVERIFY(before != paintItem(delegate, fileItem(path, type, true), itemSize));
}

void FileDelegateTest::rowColumns_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QList<int>>("columns"); // left edges that carry text
    // Category 0 carries text at name 50, size 230, date 300 and folder 450; photos have more
    // columns, reaching 650.
    QTest::newRow("all files") << 0 << QList<int>{50, 230, 300, 450};
    QTest::newRow("photos") << 1 << QList<int>{50, 230, 300, 385, 515, 650};
    QTest::newRow("videos") << 2 << QList<int>{50, 230, 300, 450, 650};
    // Unknown categories, 3 and -1 alike, keep only the name and size.
    QTest::newRow("3") << 3 << QList<int>{50, 230};
    QTest::newRow("-1") << -1 << QList<int>{50, 230};
}

void FileDelegateTest::rowColumns()
{
    QFETCH(int, category);
    QFETCH(QList<int>, columns);
    FileDelegate delegate(1);
    // The layout of the next paint, whatever it was before.
    delegate.setCategory(category == 0 ? 1 : 0);
    delegate.setCategory(category);
    // category() returns the value as set, even one out of range.
    QCOMPARE(delegate.category(), category);
    // A path straight below the base path, so its folder is "./"; short texts.
    QStandardItem *item = fileItem(StoreBase::current() + "/a.jpg", photoTypeText, false);
    item->setData(QStringLiteral("3 KB"), SizeRole);
    item->setData(QStringLiteral("D1"), DateRole);
    item->setData(QStringLiteral("6x4"), DimensionsRole);
    item->setData(QStringLiteral("EOS"), CameraRole);
    item->setData(QStringLiteral("1, 2"), LocationRole);
    // Validity 2 is set, yet rows draw no bullet, as the white at 5, 15 below shows.
    item->setData(2, ValidityRole);
    const QImage image = paintItem(delegate, item, QSize(1000, 30));

    // Every candidate column edge plus both ends of the row; each inner edge is tested for text at
    // its start and for none past 45 pixels, up to the next edge.
    const QList<int> edges{0, 50, 230, 300, 385, 450, 515, 650, 1000};
    for (int i = 1; i + 1 < edges.size(); ++i) {
        const int left = edges.at(i);
        // Texts start at their column's left edge, at most 40 pixels wide here.
        const int found = ink(image, QRect(left, 7, 40, 14));
        // Ink must appear at exactly the category's own columns and nowhere else.
        QVERIFY2((found > 0) == columns.contains(left), qPrintable(QString::number(left)));
        // Each short text is at most 40 pixels wide, so past 45 pixels into any column there is
        // nothing.
        QCOMPARE(ink(image, QRect(left + 45, 0, edges.at(i + 1) - left - 45, 30)), 0);
    }
    // White band, no bullet; the unticked box at (10, 3).
    QCOMPARE(at(image, 5, 15), white);
    QCOMPARE(at(image, 999, 29), white);
    // Row 30 is outside the item: the band fills exactly its 30 rows.
    QCOMPARE(at(image, 5, 30), untouched);
    QVERIFY(sameRegion(image, QPoint(10, 3), over(":/res/unchecked.png", white)));
}

void FileDelegateTest::rowTick()
{
    FileDelegate delegate(1);
    const QImage image = paintItem(delegate, fileItem(StoreBase::current() + "/b.mov", videoTypeText, true),
                                   QSize(1000, 30));
    // The grey band inside a 1-pixel orange frame drawn with antialiasing on,
    // so the frame lines share their pixels with the neighbours.
    QCOMPARE(at(image, 5, 15), band);
    QCOMPARE(at(image, 600, 15), band);
    QVERIFY(sameRegion(image, QPoint(10, 3), over(":/res/checked.png", band)));
    // A loose test, since the antialiased frame blends orange with the band and the ground.
    const auto orangeish = [&](int x, int y) {
        const QRgb p = at(image, x, y);
        return qRed(p) > 200 && qBlue(p) < qRed(p) - 80;
    };
    QVERIFY(orangeish(0, 15));
    QVERIFY(orangeish(998, 15));
    QVERIFY(orangeish(500, 0));
    QVERIFY(orangeish(500, 28));
    // One pixel further in from each frame line the band is pure.
    QCOMPARE(at(image, 1, 15), band);
    QCOMPARE(at(image, 997, 15), band);
    QCOMPARE(at(image, 500, 1), band);
    QCOMPARE(at(image, 500, 27), band);
}

void FileDelegateTest::rowElision()
{
    FileDelegate delegate(1);
    // Category 3 shows just the name and the size.
    delegate.setCategory(3);
    // Without elision neither text could break: there is no blank in them.
    QStandardItem *item = fileItem(StoreBase::current() + "/" + QString(80, QLatin1Char('W')) + ".jpg",
                                   photoTypeText, false);
    // Thirty digits with no blank, far wider than the size column.
    item->setData(QStringLiteral("123456789012345678901234567890"), SizeRole);
    // Antialiasing on, to match the plainLine references.
    const QImage image = paintItem(delegate, item, QSize(1000, 30), true);
    // Both end in an ellipsis inside their columns, a gap before the next.
    QVERIFY(similarRegion(image, QPoint(50, 0), plainLine(QSize(174, 30), QRectF(0, 7, 174, 16),
                                                          QString(80, QLatin1Char('W')) + ".jpg"), 16));
    // The name's room ends at 224, 174 pixels from 50, leaving a 6-pixel gap before the size
    // column at 230.
    QCOMPARE(ink(image, QRect(224, 0, 6, 30)), 0);
    QVERIFY(similarRegion(image, QPoint(230, 0), plainLine(QSize(64, 30), QRectF(0, 7, 64, 16),
                                                           QStringLiteral("123456789012345678901234567890")), 16));
    // The size's 64 pixels end at 294, and nothing follows in category 3.
    QCOMPARE(ink(image, QRect(294, 0, 706, 30)), 0);
}

void FileDelegateTest::rowTextsFitTheirColumns_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("texts"); // size, date, dimensions, camera, location
    QTest::addColumn<QList<int>>("lefts");  // of the size and the per-category columns
    QTest::addColumn<QList<int>>("widths");
    // A camera name far wider than any column, used to force elision of the camera and the video
    // date.
    const QString longest = QStringLiteral("Canon EOS 5D Mark IV with its longest model name");
    // The largest sizes: a 1 GiB video, and 4 TiB.
    QTest::newRow("all files, 1 GiB") << 0 << QStringList{"1024.0M", "16/12/2026 19:21:28", "", "", ""}
                                      << QList<int>{230, 300} << QList<int>{70, 150};
    QTest::newRow("all files, 4 TiB") << 0 << QStringList{"4194304.0M", "31/12/2026 23:59:59", "", "", ""}
                                      << QList<int>{230, 300} << QList<int>{70, 150};
    // Photo columns run 230, 300, 385, 515 and 650, each width the distance to the next.
    QTest::newRow("photos") << 1 << QStringList{"45.7K", "", "6000 x 4000", "Canon EOS 2000D", "-33.8568, -151.213"}
                            << QList<int>{230, 300, 385, 515} << QList<int>{70, 85, 130, 135};
    QTest::newRow("photos, long values")
        << 1 << QStringList{"1023.9M", "", "123456 x 123456", longest, "-33.8567844, -151.2131088, far"}
        << QList<int>{230, 300, 385, 515} << QList<int>{70, 85, 130, 135};
    QTest::newRow("videos") << 2 << QStringList{"2048.0M", "01/01/2027 00:00:00", "", "", ""}
                            << QList<int>{230, 300} << QList<int>{70, 150};
    QTest::newRow("videos, long values") << 2 << QStringList{"1024.0M", longest, "", "", ""}
                                         << QList<int>{230, 300} << QList<int>{70, 150};
}

// Each text ends a gap before the next column, whole where it fits and
// elided with "…" where it does not.
void FileDelegateTest::rowTextsFitTheirColumns()
{
    QFETCH(int, category);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, widths);
    FileDelegate delegate(1);
    delegate.setCategory(category);
    QStandardItem *item = fileItem(StoreBase::current() + "/{run}/Plage à Nice.jpg", photoTypeText, false);
    item->setData(texts.at(0), SizeRole);
    item->setData(texts.at(1), DateRole);
    item->setData(texts.at(2), DimensionsRole);
    item->setData(texts.at(3), CameraRole);
    item->setData(texts.at(4), LocationRole);
    const QImage image = paintItem(delegate, item, QSize(1000, 30), true);
    // The texts the category shows, in column order: the size, then dimensions, camera and
    // location for photos, or the date otherwise.
    QStringList shown{texts.at(0)};
    if (category == 1)
        shown << texts.at(2) << texts.at(3) << texts.at(4);
    else
        shown << texts.at(1);
    // The same 12-pixel font as rowFont, for the measurements below.
    QFont font;
    font.setPixelSize(12);
    for (int i = 0; i < lefts.size(); ++i) {
        // room is the column less its 6-pixel gap; the size column gives 70 - 6 = 64, as in
        // rowElision.
        const int room = widths.at(i) - 6;
        const QImage expected = plainLine(QSize(room, 30), QRectF(0, 7, room, 16), shown.at(i));
        QVERIFY2(similarRegion(image, QPoint(lefts.at(i), 0), expected, 16), qPrintable(shown.at(i)));
        // The gap itself must be free of ink.
        QVERIFY2(ink(image, QRect(lefts.at(i) + room, 0, 6, 30)) == 0, qPrintable(shown.at(i)));
    }
    // The usual values fit whole.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (!tag.contains(QLatin1String("long")) && !tag.contains(QLatin1String("TiB"))) {
        for (int i = 0; i < lefts.size(); ++i)
            QVERIFY2(QFontMetrics(font).horizontalAdvance(shown.at(i)) <= widths.at(i) - 6, qPrintable(shown.at(i)));
    }
}

void FileDelegateTest::rowFolder()
{
    FileDelegate delegate(1);
    const QString base = StoreBase::current();
    // Without setCategory the folder column is checked at 450, where category 0 puts it.
    QStandardItem *item = fileItem(base + "/{run}/DCIM/c.jpg", photoTypeText, false);
    const QImage image = paintItem(delegate, item, QSize(1000, 30));

    // The folder column shows "./" in place of the working store.
    const QImage expected = plainText(QSize(550, 14), QRectF(0, 0, 550, 14), QStringLiteral("./{run}/DCIM"));
    // Glyph edges may differ by a shade between the two paintings.
    QVERIFY(similarRegion(image, QPoint(450, 7), expected, 16));
}

void FileDelegateTest::rowDescenders_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("underscore") << "IMG_0001.JPG";
    QTest::newRow("descenders") << "damaged.jpg";
}

// The row texts are not cut below: "_", "g", "j" and "p" show whole, as the
// same text drawn without any box.
void FileDelegateTest::rowDescenders()
{
    QFETCH(QString, name);
    FileDelegate delegate(1);
    // In category 3 the name's column, from 50, has nothing beside it to confuse the scan.
    delegate.setCategory(3);
    const QImage image = paintItem(delegate, fileItem(StoreBase::current() + "/r/" + name, photoTypeText, false),
                                   QSize(1000, 30), true);
    // The reference is drawn at the same image place, ox + 50 and oy + 7, in a box 100 high that
    // cannot clip it.
    const QImage expected = plainText(QSize(1000 + 2 * ox, 30 + 2 * oy), QRectF(ox + 50, oy + 7, 200, 100), name);
    const QRect column(50, 0, 200, 30);
    // The lowest inked row of the text drawn without any clipping box.
    const int bottom = lowestInk(expected, column);
    QFont font;
    font.setPixelSize(12);
    // The text must reach below the baseline at 7 plus the ascent, or the test would not reach any
    // descender.
    QVERIFY(bottom > 7 + QFontMetrics(font).ascent());
    // A box cutting the descenders would leave the delegate's lowest ink higher than the
    // reference's.
    QCOMPARE(lowestInk(image, column), bottom);
}

// Laid out from the right in a right-to-left view, as Qt's own views are.
void FileDelegateTest::mirroredRightToLeft()
{
    const QString path = StoreBase::current() + "/r/DCIM/a.jpg";
    {
        FileDelegate delegate(0);
        QStandardItem *item = fileItem(path, photoTypeText, false);
        item->setData(1, ValidityRole);
        const QImage image = paintItem(delegate, item, QSize(160, 128), false, Qt::RightToLeft);
        // The band is mirrored: 7 to 151 here, where left to right it runs 8 to 152, since 159 -
        // 152 = 7.
        QCOMPARE(at(image, 7, 105), white);
        QCOMPARE(at(image, 6, 105), untouched);
        QCOMPARE(at(image, 151, 105), white);
        QCOMPARE(at(image, 152, 105), untouched);
        // The tick's columns 126 to 149 mirror to 10 to 33.
        QVERIFY(sameRegion(image, QPoint(10, 93), over(":/res/unchecked.png", white)));
        // The 32-pixel bullet mirrors from 8 to 120, so its columns 4 to 31 fall at 124 to 151.
        QVERIFY(sameRegion(image, QPoint(124, 96),
                           over(":/res/bullet_ball_green.png", white).copy(4, 6, 28, 20)));
        // The type text left of the bullet.
        QVERIFY(ink(image, QRect(60, 100, 60, 16)) > 0);
        QCOMPARE(ink(image, QRect(0, 100, 10, 16)), 0);
    }
    {
        FileDelegate delegate(1);
        delegate.setCategory(3);
        QStandardItem *item = fileItem(path, photoTypeText, true);
        item->setData(QStringLiteral("7.1K"), SizeRole);
        const QImage image = paintItem(delegate, item, QSize(1000, 30), false, Qt::RightToLeft);
        // The checked tick sits 10 from the right edge and is 24 wide, so at x 966.
        QVERIFY(sameRegion(image, QPoint(1000 - 10 - 24, 3), over(":/res/checked.png", band)));
        // Name and size at the right, near the tick.
        QVERIFY(ink(image, QRect(750, 7, 200, 16)) > 0);
        QVERIFY(ink(image, QRect(700, 7, 50, 16)) > 0);
        // The rest of the row inside the frame carries no text.
        QCOMPARE(ink(image, QRect(1, 1, 690, 28)), 0);
    }
    {
        FileDelegate delegate(2);
        QStandardItemModel model;
        model.appendRow(new QStandardItem(path));
        // The remove box moves to the right end, so ink shows at 385 and beyond.
        const QImage image = paintItem(delegate, new QStandardItem(path), QSize(400, 20), false, Qt::RightToLeft);
        QVERIFY(ink(image, QRect(385, 5, 10, 10)) > 0);
        QVERIFY(ink(image, QRect(300, 3, 75, 16)) > 0);
        QCOMPARE(ink(image, QRect(1, 1, 200, 18)), 0);
        QStyleOptionViewItem option;
        // The bar is offset to 30, 40, so the hit test must use option.rect and not item
        // coordinates.
        option.rect = QRect(30, 40, 400, 20);
        option.direction = Qt::RightToLeft;
        QSignalSpy removed(&delegate, &FileDelegate::removeSelectedItem);
        // 35 is 5 into the bar, where the remove box sits left to right; in this direction that
        // spot removes nothing.
        QMouseEvent left(QEvent::MouseButtonPress, QPointF(35, 45), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        delegate.editorEvent(&left, &model, option, model.index(0, 0));
        QCOMPARE(removed.count(), 0);
        // 425 is 395 into the bar, inside the mirrored remove box.
        QMouseEvent right(QEvent::MouseButtonPress, QPointF(425, 45), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        delegate.editorEvent(&right, &model, option, model.index(0, 0));
        QCOMPARE(removed.count(), 1);
    }
}

void FileDelegateTest::rightToLeftTextsReadLeftToRight_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("leading underscore") << "_MG_0005.JPG";
    // Forty W's overflow the 174-pixel name column, so the name must be elided.
    QTest::newRow("elided at its right end") << QString(40, QLatin1Char('W')) + ".jpg";
}

// A name, a size and a date keep their own order in a right-to-left view:
// "_MG_0005.JPG" does not turn into "MG_0005.JPG_", and the "…" of a cut
// name sits at its right end, drawn at the right of the mirrored column.
void FileDelegateTest::rightToLeftTextsReadLeftToRight()
{
    QFETCH(QString, name);
    FileDelegate delegate(1);
    // Category 0: name, size and date columns.
    delegate.setCategory(0);
    QStandardItem *item = fileItem(StoreBase::current() + "/r/" + name, photoTypeText, false);
    item->setData(QStringLiteral("45.7K"), SizeRole);
    item->setData(QStringLiteral("16/12/2026 19:21:28"), DateRole);
    const QImage image = paintItem(delegate, item, QSize(1000, 30), true, Qt::RightToLeft);
    // Each column mirrored: the name's 174 pixels end 50 from the right.
    const QList<QPair<QRect, QString>> columns{{QRect(1000 - 50 - 174, 0, 174, 30), name},
                                               {QRect(1000 - 230 - 64, 0, 64, 30), QStringLiteral("45.7K")},
                                               {QRect(1000 - 300 - 144, 0, 144, 30),
                                                QStringLiteral("16/12/2026 19:21:28")}};
    // The size column is 64 wide at 1000 - 230 - 64 = 706 and the date 144 wide at 556; each
    // reference is aligned right but keeps left-to-right order.
    for (const auto &column : columns) {
        const QImage expected = plainLine(column.first.size(), QRectF(0, 7, column.first.width(), 16),
                                          column.second, Qt::AlignRight);
        QVERIFY2(similarRegion(image, column.first.topLeft(), expected, 16), qPrintable(column.second));
    }
}

void FileDelegateTest::selectedBar()
{
    FileDelegate delegate(2);
    auto *item = new QStandardItem(StoreBase::current() + "/r/DCIM/IMG_0001.JPG");
    const QImage image = paintItem(delegate, item, QSize(400, 20));

    // Grey bar of 20 rows in a 1-pixel orange frame (antialiasing off here).
    QCOMPARE(at(image, 200, 10), band);
    // Antialiasing is off, so the frame takes exactly the outermost column and rows.
    QCOMPARE(at(image, 399, 10), orange);
    QCOMPARE(at(image, 398, 10), band);
    QCOMPARE(at(image, 200, 0), orange);
    QCOMPARE(at(image, 200, 1), band);
    QCOMPARE(at(image, 200, 19), orange);
    QCOMPARE(at(image, 200, 20), untouched);
    QCOMPARE(at(image, 400, 10), untouched);
    // The remove box, a push button of the style with "X", from 0 to 19.
    QVERIFY(ink(image, QRect(5, 5, 10, 10)) > 0);
    // The button's own frame at y 2 is not the band colour.
    QVERIFY(at(image, 10, 2) != band);
    // By x 22 the button has ended and the band shows again.
    QCOMPARE(at(image, 22, 10), band);
    // The file name only, from 25 on.
    QVERIFY(ink(image, QRect(25, 3, 100, 16)) > 0);
    QCOMPARE(ink(image, QRect(160, 0, 240, 20)), 0);
}

void FileDelegateTest::pressTogglesTick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("button");
    QTest::newRow("tile, left") << 0 << int(Qt::LeftButton);
    // Any mouse button toggles, not only the left one.
    QTest::newRow("tile, right") << 0 << int(Qt::RightButton);
    QTest::newRow("row, middle") << 1 << int(Qt::MiddleButton);
    QTest::newRow("row, right") << 1 << int(Qt::RightButton);
}

void FileDelegateTest::pressTogglesTick()
{
    QFETCH(int, mode);
    QFETCH(int, button);
    FileDelegate delegate(mode);
    QStandardItemModel model;
    const QString path = StoreBase::current() + "/r/v.mp4";
    model.appendRow(fileItem(path, videoTypeText, false));
    const QModelIndex index = model.index(0, 0);
    QStyleOptionViewItem option;
    // A cell away from the origin; the press at 300, 250 lands near its bottom right, away from
    // the tick, and still toggles in both modes.
    option.rect = QRect(160, 128, 160, 128);
    QSignalSpy checked(&delegate, &FileDelegate::checkedItem);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 250), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    // The press is consumed and flips Qt::UserRole in the model; the second press flips it back.
    QVERIFY(delegate.editorEvent(&press, &model, option, index));
    QCOMPARE(index.data(Qt::UserRole).toBool(), true);
    QVERIFY(delegate.editorEvent(&press, &model, option, index));
    QCOMPARE(index.data(Qt::UserRole).toBool(), false);
    QCOMPARE(checked.count(), 2);
    // One signal per press, carrying the path, "Video" and the new tick state.
    QCOMPARE(checked.at(0), (QVariantList{path, QStringLiteral("Video"), true}));
    QCOMPARE(checked.at(1), (QVariantList{path, QStringLiteral("Video"), false}));
}

void FileDelegateTest::pressOnEmptyCell()
{
    FileDelegate delegate(0);
    QStandardItemModel model;
    // No path: an empty cell that is already ticked.
    auto *item = new QStandardItem;
    item->setData(true, Qt::UserRole);
    model.appendRow(item);
    QSignalSpy checked(&delegate, &FileDelegate::checkedItem);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press is still consumed, but nothing toggles and no signal goes out.
    QVERIFY(delegate.editorEvent(&press, &model, QStyleOptionViewItem(), model.index(0, 0)));
    QCOMPARE(checked.count(), 0);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toBool(), true);
}

void FileDelegateTest::otherEventsIgnored()
{
    QStandardItemModel model;
    model.appendRow(fileItem(QStringLiteral("/x/a.jpg"), photoTypeText, false));
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 20);
    for (int mode = 0; mode < 3; ++mode) {
        FileDelegate delegate(mode);
        QSignalSpy checked(&delegate, &FileDelegate::checkedItem);
        QSignalSpy removed(&delegate, &FileDelegate::removeSelectedItem);
        // Release, double click and move are consumed in every mode without changing anything.
        for (QEvent::Type type : {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseMove}) {
            QMouseEvent event(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QVERIFY(delegate.editorEvent(&event, &model, option, model.index(0, 0)));
        }
        // Keys other than Space are left to the view: moving, Return, search.
        for (int key : {int(Qt::Key_Return), int(Qt::Key_A), int(Qt::Key_Down)}) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QVERIFY(!delegate.editorEvent(&event, &model, option, model.index(0, 0)));
        }
        // Space with Ctrl is the view's too; a held Space ticks only once.
        QKeyEvent withCtrl(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(!delegate.editorEvent(&withCtrl, &model, option, model.index(0, 0)));
        // The last argument marks the key event as an auto-repeat.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QVERIFY(delegate.editorEvent(&repeated, &model, option, model.index(0, 0)));
        QCOMPARE(checked.count() + removed.count(), 0);
    }
    // Through all three modes the tick never changed.
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toBool(), false);
}

void FileDelegateTest::removeBox_data()
{
    QTest::addColumn<QPointF>("offset"); // from the bar's top left
    QTest::addColumn<bool>("removes");
    QTest::newRow("top left") << QPointF(0, 0) << true;
    QTest::newRow("19, 19") << QPointF(19, 19) << true;
    // The press position is rounded: 19.4 falls inside the 20-pixel box, 19.6 outside it.
    QTest::newRow("19.4 rounds to 19") << QPointF(19.4, 0) << true;
    QTest::newRow("20, 20") << QPointF(20, 20) << false;
    QTest::newRow("20, 0") << QPointF(20, 0) << false;
    QTest::newRow("19.6 rounds to 20") << QPointF(0, 19.6) << false;
    QTest::newRow("left of it") << QPointF(-1, 5) << false;
    QTest::newRow("on the name") << QPointF(100, 10) << false;
}

void FileDelegateTest::removeBox()
{
    QFETCH(QPointF, offset);
    QFETCH(bool, removes);
    FileDelegate delegate(2);
    QStandardItemModel model;
    const QString path = StoreBase::current() + "/r/a.jpg";
    model.appendRow(new QStandardItem(path));
    QStyleOptionViewItem option;
    option.rect = QRect(30, 40, 400, 20);
    QSignalSpy removed(&delegate, &FileDelegate::removeSelectedItem);
    // The right button removes as well.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40) + offset, Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QVERIFY(delegate.editorEvent(&press, &model, option, model.index(0, 0)));
    QCOMPARE(removed.count(), removes ? 1 : 0);
    // The signal carries the item's display text, here its path.
    if (removes)
        QCOMPARE(removed.at(0).at(0).toString(), path);
}

void FileDelegateTest::pressInView()
{
    QStandardItemModel model;
    const QString path = StoreBase::current() + "/r/a.jpg";
    model.appendRow(fileItem(path, photoTypeText, false));
    FileDelegate delegate(1);
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    // Wide enough for the 1000-pixel row plus the view's frame.
    view.resize(1020, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy checked(&delegate, &FileDelegate::checkedItem);
    const QRect rect = view.visualRect(model.index(0, 0));
    // The view takes its row height from the rows' size hint.
    QCOMPARE(rect.height(), 30);
    // A real click in the view reaches editorEvent and ticks the item.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, rect.center());
    QCOMPARE(checked.count(), 1);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toBool(), true);
    GuiTestEnvironment::screenshot(&view, QStringLiteral("filedelegate-row-ticked"));
}

// Tiles as the results page lays them out: 160 x 128 cells, the last row
// with an empty cell.
void FileDelegateTest::tilesInView()
{
    QStandardItemModel model;
    const QString base = StoreBase::current();
    const QList<QColor> colours{Qt::darkCyan, Qt::darkMagenta, Qt::darkYellow};
    const QStringList types{photoTypeText, videoTypeText, otherTypeText};
    for (int i = 0; i < 3; ++i) {
        QStandardItem *item = fileItem(base + QStringLiteral("/r/file%1.jpg").arg(i), types.at(i), i == 1);
        // The Other item gets a small 48 x 48 picture, the others one that fills the 145 x 82 box.
        item->setData(QVariant::fromValue(solid(i == 2 ? 48 : 145, i == 2 ? 48 : 82, colours.at(i))),
                      ThumbnailRole);
        // Validities 0, 1 and 2 show all three bullets.
        item->setData(i, ValidityRole);
        model.setItem(0, i, item);
    }
    // An empty fourth cell, as an unfilled last row leaves it.
    model.setItem(0, 3, new QStandardItem);
    FileDelegate delegate(0);
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.setShowGrid(false);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.horizontalHeader()->setDefaultSectionSize(160);
    view.verticalHeader()->setDefaultSectionSize(128);
    // Four cells plus 4 pixels for the view's frame.
    view.resize(4 * 160 + 4, 128 + 4);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy checked(&delegate, &FileDelegate::checkedItem);
    // A click on the empty cell ticks nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(model.index(0, 3)).center());
    QCOMPARE(checked.count(), 0);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(model.index(0, 0)).center());
    QCOMPARE(checked.count(), 1);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toBool(), true);
    GuiTestEnvironment::screenshot(&view, QStringLiteral("filedelegate-tiles"));
}

void FileDelegateTest::spaceTicksCurrent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("next"); // the key to the second file
    QTest::newRow("tiles") << int(FileDelegate::TilesMode) << int(Qt::Key_Right);
    QTest::newRow("rows") << int(FileDelegate::RowsMode) << int(Qt::Key_Down);
}

// The keyboard alone: arrows move the current file, Space ticks and unticks
// it as a press on its box does; an empty tile cell ticks nothing.
void FileDelegateTest::spaceTicksCurrent()
{
    QFETCH(int, mode);
    QFETCH(int, next);
    const bool tiles = mode == FileDelegate::TilesMode;
    QStandardItemModel model;
    const QString base = StoreBase::current();
    for (int i = 0; i < 2; ++i) {
        QStandardItem *item = fileItem(base + QStringLiteral("/r/file%1.jpg").arg(i), photoTypeText, false);
        // Tiles lie side by side in one row, rows one under another, so Right and Down reach the
        // second file.
        if (tiles)
            model.setItem(0, i, item);
        else
            model.appendRow(item);
    }
    // A third, empty tile cell for the arrow to land on.
    if (tiles)
        model.setItem(0, 2, new QStandardItem);
    FileDelegate delegate(mode);
    QTableView table;
    QListView list;
    // A table for tiles and a list for rows, so each mode gets its own arrow-key movement.
    QAbstractItemView *view = tiles ? static_cast<QAbstractItemView *>(&table) : &list;
    view->setModel(&model);
    view->setItemDelegate(&delegate);
    view->resize(1020, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Without a window manager nothing else activates the window.
    QApplication::setActiveWindow(view);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    view->setCurrentIndex(model.index(0, 0));
    // The spy starts after setup, so only the Space presses count.
    QSignalSpy checked(&delegate, &FileDelegate::checkedItem);
    QTest::keyClick(view, Qt::Key(next));
    const QModelIndex second = tiles ? model.index(0, 1) : model.index(1, 0);
    QCOMPARE(view->currentIndex(), second);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(checked.at(0).at(0).toString(), base + QStringLiteral("/r/file1.jpg"));
    QCOMPARE(checked.at(0).at(1).toString(), photoTypeText);
    QCOMPARE(checked.at(0).at(2).toBool(), true);
    QCOMPARE(second.data(Qt::UserRole).toBool(), true);
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(checked.count(), 2);
    QCOMPARE(checked.at(1).at(2).toBool(), false);
    QCOMPARE(second.data(Qt::UserRole).toBool(), false);
    // The first file was never touched.
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toBool(), false);
    // Space on the empty cell leaves the count at 2.
    if (tiles) {
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentIndex(), model.index(0, 2));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(checked.count(), 2);
    }
}

// In the selected-files list Space on a file takes it off, as its box does.
void FileDelegateTest::spaceRemovesSelected()
{
    QStandardItemModel model;
    const QString base = StoreBase::current();
    model.appendRow(new QStandardItem(base + QStringLiteral("/r/a.jpg")));
    model.appendRow(new QStandardItem(base + QStringLiteral("/r/b.jpg")));
    FileDelegate delegate(FileDelegate::SelectedMode);
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(400, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QApplication::setActiveWindow(&view);
    view.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view.hasFocus());
    view.setCurrentIndex(model.index(0, 0));
    QSignalSpy removed(&delegate, &FileDelegate::removeSelectedItem);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), base + QStringLiteral("/r/b.jpg"));
}

void FileDelegateTest::focusMark_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("corner"); // the mark's top left, in the item
    // The mark sits 4 pixels in for tiles and 2 in for rows and the bar.
    QTest::newRow("tiles") << int(FileDelegate::TilesMode) << QSize(160, 128) << QPoint(4, 4);
    QTest::newRow("rows") << int(FileDelegate::RowsMode) << QSize(1000, 30) << QPoint(2, 2);
    QTest::newRow("selected") << int(FileDelegate::SelectedMode) << QSize(400, 20) << QPoint(2, 2);
}

// The current item of a focused view carries a dashed mark, black on white,
// inside the item; without the focus the item is painted as before.
void FileDelegateTest::focusMark()
{
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(QPoint, corner);
    FileDelegate delegate(mode);
    // Paints as paintItem does, but can set State_HasFocus; each call builds a fresh model.
    auto paint = [&](bool focused) {
        QStandardItemModel model;
        model.appendRow(fileItem(StoreBase::current() + QStringLiteral("/r/a.jpg"), photoTypeText, false));
        QImage image(size.width() + 2 * ox, size.height() + 2 * oy, QImage::Format_ARGB32);
        image.fill(untouched);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(ox, oy), size);
        if (focused)
            option.state |= QStyle::State_HasFocus;
        delegate.paint(&painter, option, model.index(0, 0));
        painter.end();
        return image;
    };
    const QImage plain = paint(false);
    const QImage marked = paint(true);
    // Dashes of two, black on white, along the top edge; none without focus.
    QSet<QRgb> edge, before;
    // Eight pixels along the top edge, from 4 past the corner: enough to hold dashes two on, two
    // off.
    for (int x = corner.x() + 4; x < corner.x() + 12; ++x) {
        edge << at(marked, x, corner.y());
        before << at(plain, x, corner.y());
    }
    // Exactly black and white there, and nothing else.
    QCOMPARE(edge, (QSet<QRgb>{qRgb(0, 0, 0), white}));
    QVERIFY(!before.contains(qRgb(0, 0, 0)));
    // Nothing else changes: the inside of the mark is as without it.
    const QRect inside(corner + QPoint(2, 2), size - QSize(2 * corner.x() + 6, 2 * corner.y() + 6));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (at(plain, x, y) != at(marked, x, y))
                QFAIL(qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
}

// In a view the mark follows the current item and goes with the focus.
void FileDelegateTest::focusMarkInView()
{
    QStandardItemModel model;
    const QString base = StoreBase::current();
    for (int i = 0; i < 2; ++i)
        model.appendRow(fileItem(base + QStringLiteral("/r/file%1.jpg").arg(i), photoTypeText, false));
    FileDelegate delegate(FileDelegate::RowsMode);
    QWidget window;
    auto *view = new QListView(&window);
    // A second focusable widget, to take the focus away from the view.
    auto *other = new QLineEdit(&window);
    view->setGeometry(0, 0, 1020, 100);
    other->setGeometry(0, 110, 100, 20);
    view->setModel(&model);
    view->setItemDelegate(&delegate);
    window.resize(1020, 140);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    view->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->hasFocus());
    view->setCurrentIndex(model.index(0, 0));
    // Down moves the current item to the second row.
    QTest::keyClick(view, Qt::Key_Down);
    // Black dash pixels on the mark's top edge.
    auto markAt = [&](int row) {
        const QRect item = view->visualRect(model.index(row, 0));
        const QImage shot = view->viewport()->grab().toImage();
        int dashes = 0;
        // 24 pixels of the top edge, 2 below the item's top, from 6 in.
        for (int x = item.x() + 6; x < item.x() + 30; ++x)
            dashes += (shot.pixel(x, item.y() + 2) | 0xff000000) == qRgb(0, 0, 0) ? 1 : 0;
        return dashes;
    };
    // Dashes two on, two off give 12 black pixels out of 24.
    QCOMPARE(markAt(1), 12);
    // The first row, no longer current, carries no mark.
    QCOMPARE(markAt(0), 0);
    GuiTestEnvironment::screenshot(&window, QStringLiteral("filedelegate-rows-focus"));
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    // Once the line edit has the focus the mark is gone.
    QCOMPARE(markAt(1), 0);
}

QTEST_MAIN(FileDelegateTest)
#include "filedelegatetest.moc"
