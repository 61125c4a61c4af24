#include "guitestenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>

// The screens name their pictures by resource path in code, forms and style
// sheets; a misspelt or missing one shows as an empty label, never as an
// error. These tests load every picture the screens name, and check that the
// drawn pictures keep the sizes the layouts were made for.
class ResourcePicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namedBySources_data();
    void namedBySources();
    void sizes_data();
    void sizes();
    void vectorPictures_data();
    void vectorPictures();
    void contactSheet();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

namespace {

// Every complete ":/res/..." path in src/*.cpp, *.h and *.ui, with the file it
// came from. A path that goes on with a placeholder ("%1") is put together at
// run time and is left out.
QMap<QString, QString> namedPaths()
{
    QMap<QString, QString> paths;
    const QRegularExpression pattern(QStringLiteral(":/res(/[A-Za-z0-9_@./-]*)?"));
    const QDir src(QStringLiteral(VYR_SOURCE_DIR "/src"));
    const QStringList files = src.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                             QStringLiteral("*.ui")}, QDir::Files);
    for (const QString &name : files) {
        QFile file(src.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        auto it = pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const int after = m.capturedEnd();
            if (after < text.size() && text.at(after) == QLatin1Char('%'))
                continue;
            QString path = m.captured();
            while (path.endsWith(QLatin1Char('.')))
                path.chop(1);
            paths.insert(path, name);
        }
    }
    return paths;
}

} // namespace

void ResourcePicturesTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void ResourcePicturesTest::namedBySources_data()
{
    QTest::addColumn<QString>("path");
    const QMap<QString, QString> paths = namedPaths();
    for (auto it = paths.cbegin(); it != paths.cend(); ++it)
        QTest::newRow(qPrintable(it.key() + QStringLiteral(" in ") + it.value())) << it.key();
    // The pictures drawn for the screens, whether or not a screen names them yet.
    for (const char *name : {"arrow_down.png", "arrow_left.png", "arrow_right.png",
                             "btn_generic.png", "btn_generic_gray.png", "cmb_arrow.png",
                             "folder.png", "gear_32.png", "gridicon_activ.png",
                             "gridicon_inactiv.png", "tileicon_activ.png", "tileicon_inactiv.png",
                             "help.png", "help_big.png", "help_gray.png", "recovery.png",
                             "recovery_small.png", "treeview_active.svg", "treeview_inactive.svg",
                             "hide_usb_selection.svg", "show_usb_selection.svg", "checked.png",
                             "unchecked.png", "bullet_ball_green.png", "bullet_ball_red.png",
                             "bullet_ball_yellow.png", "plain_image.png", "help/help.html"}) {
        const QString path = QStringLiteral(":/res/") + QLatin1String(name);
        if (!paths.contains(path))
            QTest::newRow(name) << path;
    }
}

void ResourcePicturesTest::namedBySources()
{
    QFETCH(QString, path);
    const QFileInfo info(path);
    QVERIFY2(info.exists(), qPrintable(path + QStringLiteral(" is not compiled in")));
    if (info.isDir()) {
        QVERIFY(!QDir(path).isEmpty());
        return;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("html")) {
        QFile page(path);
        QVERIFY(page.open(QIODevice::ReadOnly));
        QVERIFY(page.size() > 0);
    } else if (suffix == QLatin1String("svg")) {
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QVERIFY(!QIcon(path).pixmap(32, 32).isNull());
    } else {
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path + QStringLiteral(" gives no picture")));
    }
}

void ResourcePicturesTest::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("variant");
    const struct { const char *name; int w, h; bool variant; } rows[] = {
        {"checked", 24, 24, true}, {"unchecked", 24, 24, true},
        {"bullet_ball_green", 32, 32, true}, {"bullet_ball_red", 32, 32, true},
        {"bullet_ball_yellow", 32, 32, true}, {"plain_image", 174, 124, false},
        {"cmb_arrow", 20, 20, true}, {"help_gray", 20, 20, true},
        {"arrow_down", 20, 20, true}, {"arrow_left", 24, 24, true},
        {"arrow_right", 24, 24, true}, {"folder", 16, 16, true}, {"gear_32", 32, 32, true},
        {"gridicon_activ", 24, 24, true}, {"gridicon_inactiv", 24, 24, true},
        {"tileicon_activ", 24, 24, true}, {"tileicon_inactiv", 24, 24, true},
        {"help", 30, 30, true}, {"help_big", 30, 30, true},
        {"recovery", 190, 190, false}, {"recovery_small", 95, 95, false},
        {"btn_generic", 200, 35, false}, {"btn_generic_gray", 200, 35, false},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QSize(row.w, row.h) << row.variant;
}

// Labels show these pictures unscaled in fixed boxes (30 x 30 view switches,
// the 20 x 20 combo arrow, the 174 x 124 preview), and the double-resolution
// variant must be exactly twice the base or Qt draws it at the wrong size.
void ResourcePicturesTest::sizes()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, variant);
    const QString base = QStringLiteral(":/res/") + name;
    QCOMPARE(QImage(base + QStringLiteral(".png")).size(), size);
    const QImage twice(base + QStringLiteral("@2x.png"));
    QCOMPARE(!twice.isNull(), variant);
    if (variant)
        QCOMPARE(twice.size(), size * 2);
}

void ResourcePicturesTest::vectorPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("treeview_active") << "treeview_active" << QSize(30, 30);
    QTest::newRow("treeview_inactive") << "treeview_inactive" << QSize(30, 30);
    QTest::newRow("hide_usb_selection") << "hide_usb_selection" << QSize(20, 38);
    QTest::newRow("show_usb_selection") << "show_usb_selection" << QSize(20, 38);
}

// The tree switch and the 20 x 38 minimise button stretch these over their
// whole box, so their own size is the box's, and they draw something.
void ResourcePicturesTest::vectorPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QSvgRenderer renderer(QStringLiteral(":/res/%1.svg").arg(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    QImage image(size * 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128;
    QVERIFY(opaque > image.width() * image.height() / 10);
}

// Every picture on the two backgrounds the screens put them on, for a look.
void ResourcePicturesTest::contactSheet()
{
    QWidget sheet;
    auto *grid = new QGridLayout(&sheet);
    QStringList names;
    QDirIterator it(QStringLiteral(":/res"), {QStringLiteral("*.png"), QStringLiteral("*.svg")},
                    QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1Char('@')))
            names << path;
    }
    names.sort();
    QVERIFY(!names.isEmpty());
    int row = 0;
    for (const QString &path : names) {
        for (int column = 0; column < 2; ++column) {
            auto *label = new QLabel(&sheet);
            label->setAlignment(Qt::AlignCenter);
            label->setMinimumSize(60, 44);
            label->setStyleSheet(column == 0 ? QStringLiteral("background-color: rgb(51, 51, 51);")
                                             : QStringLiteral("background-color: white;"));
            const QSize svgSize = QSvgRenderer(path).defaultSize();
            const QPixmap picture = path.endsWith(QLatin1String(".svg"))
                ? QIcon(path).pixmap(svgSize) : QPixmap(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            label->setPixmap(picture);
            grid->addWidget(label, row % 12, (row / 12) * 3 + column);
        }
        auto *caption = new QLabel(QFileInfo(path).fileName(), &sheet);
        grid->addWidget(caption, row % 12, (row / 12) * 3 + 2);
        ++row;
    }
    sheet.resize(sheet.sizeHint());
    GuiTestEnvironment::screenshot(&sheet, QStringLiteral("resourcepictures"));
}

QTEST_MAIN(ResourcePicturesTest)
#include "resourcepicturestest.moc"
