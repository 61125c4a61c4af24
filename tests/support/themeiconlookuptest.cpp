/*
 * Checks ThemeIconLookup, which picks icon themes and draws icons for file types. The test
 * installs a one-colour theme with the generic document icon in a temporary folder and adds that
 * folder to Qt's theme search paths before each test. It then sets theme and fallback names as
 * different desktops leave them, and checks what selectThemes keeps. The pixmaps for several file
 * types must be drawn rather than blank.
 */
#include "themeiconlookup.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A colour unlikely to appear in a real icon, so a pixel of this colour can only come from the
// test theme.
const QColor DeskColour(255, 0, 255);

// A theme of the test's own that has the generic document icon, in one colour.
bool writeDeskTheme(const QString &root)
{
    const QString theme = root + QStringLiteral("/Desk");
    if (!QDir().mkpath(theme + QStringLiteral("/32x32/mimetypes")))
        return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    // One fixed 32-pixel folder of MIME type icons is enough for the theme to offer
    // x-office-document.
    index.write("[Icon Theme]\nName=Desk\nComment=Test theme\nDirectories=32x32/mimetypes\n\n"
                "[32x32/mimetypes]\nSize=32\nContext=MimeTypes\nType=Fixed\n");
    index.close();
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(DeskColour);
    return picture.save(theme + QStringLiteral("/32x32/mimetypes/x-office-document.png"));
}
} // namespace

class ThemeIconLookupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void fileTypeIconsFound_data();
    void fileTypeIconsFound();
    void desktopThemeWithIconsIsKept();

private:
    QTemporaryDir dir;
    QStringList originalPaths;
};

void ThemeIconLookupTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(writeDeskTheme(dir.path()));
    // The search paths as Qt found them are kept once, so each test can put back the real paths
    // plus the test theme.
    originalPaths = QIcon::themeSearchPaths();
}

void ThemeIconLookupTest::init()
{
    QIcon::setThemeSearchPaths(originalPaths + QStringList{dir.path()});
}

void ThemeIconLookupTest::fileTypeIconsFound_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("keptTheme");

    // What Qt sets on X11 without a desktop session: hicolor backed by hicolor.
    QTest::newRow("hicolor without fallback") << "hicolor" << "hicolor" << "hicolor";
    // With no theme set, selectThemes falls back to hicolor. A theme that is not installed keeps
    // its name, and only the fallback changes.
    QTest::newRow("no theme at all") << "" << "" << "hicolor";
    QTest::newRow("theme that is not installed") << "NoSuchTheme" << "hicolor" << "NoSuchTheme";
}

// The tiles of documents, videos and texts get a drawn icon, not a blank.
void ThemeIconLookupTest::fileTypeIconsFound()
{
    QFETCH(QString, theme);
    QFETCH(QString, fallback);
    QFETCH(QString, keptTheme);
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths());
    // Before selectThemes the document icon must be missing, so finding it afterwards proves the
    // new theme choice.
    QVERIFY(!QIcon::hasThemeIcon(QStringLiteral("x-office-document")));

    ThemeIconLookup::selectThemes();
    QVERIFY(QIcon::hasThemeIcon(QStringLiteral("x-office-document")));
    QCOMPARE(QIcon::themeName(), keptTheme);
    // In every row the fallback becomes Adwaita while the chosen theme name stays as the table
    // says.
    QCOMPARE(QIcon::fallbackThemeName(), QStringLiteral("Adwaita"));

    const QStringList names{"report.pdf", "letter.docx", "notes.txt", "holiday.mp4", "song.mp3"};
    for (const QString &name : names) {
        const QImage image = ThemeIconLookup::pixmapForName(name).toImage();
        QCOMPARE(image.size(), QSize(ThemeIconLookup::IconSize, ThemeIconLookup::IconSize));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY2(drawn > 100, qPrintable(name));
    }
}

void ThemeIconLookupTest::desktopThemeWithIconsIsKept()
{
    QIcon::setThemeName(QStringLiteral("Desk"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    // A theme that already has the icons keeps both its name and its fallback.
    ThemeIconLookup::selectThemes();
    QCOMPARE(QIcon::themeName(), QStringLiteral("Desk"));
    QCOMPARE(QIcon::fallbackThemeName(), QStringLiteral("hicolor"));
    const QImage image = ThemeIconLookup::pixmapForName(QStringLiteral("foo.docx")).toImage();
    // The pixmap must come from the test theme's own picture, which is filled with DeskColour
    // throughout.
    QCOMPARE(image.pixelColor(16, 16), DeskColour);
}

QTEST_MAIN(ThemeIconLookupTest)
#include "themeiconlookuptest.moc"
