/*
 * Tests three IconCache paths. iconForFile gets a file-type icon through a replaceable shell
 * lookup and caches it in QPixmapCache under the file's suffix. pixmapFromResource loads a
 * resource picture at the screen's pixel ratio and caches it under its path. compositeIcon centres
 * a file-type icon on a background and caches the result under the background path, "_C_" and the
 * file path. init empties the cache and the lookup record before each test, cleanup restores the
 * default lookup, and countLookups wraps the lookup a test wants so that every name asked for is
 * recorded.
 */
#include "iconcache.h"

#include <QApplication>
#include <QPixmapCache>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The composite tests expect results to keep this picture's 174 by 124 size.
const QString Background = QStringLiteral(":/res/plain_image.png");
// Set in a child's environment so the child knows it was started to run one row at a forced scale
// factor.
const char ChildMarker[] = "VYR_ICONCACHE_CHILD";

QPixmap solid(const QSize &size, const QColor &colour)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

// Returns the pixmap at the icon's last listed size, or a null pixmap when the icon lists none.
QPixmap lastSize(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QPixmap() : icon.pixmap(sizes.last());
}
} // namespace

class IconCacheTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sameSuffixServedFromOneLookup();
    void suffixCaseGivesTwoKeys();
    void desktopThemeGivesIcon();
    void lookupByName_data();
    void lookupByName();
    void noDesktopIconIsNotCached();
    void resourcePixmapRatio_data();
    void resourcePixmapRatio();
    void missingResourceIsNull();
    void compositeCentresIcon_data();
    void compositeCentresIcon();
    void compositeWithEmptyPathIsBackground();

private:
    // Counts the desktop lookups and answers with the real one unless told otherwise.
    void countLookups(IconCache::ShellLookup answer = {});

    QTemporaryDir dir;
    // The names passed to the shell lookup since the last init, in call order.
    QStringList lookups;
};

void IconCacheTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Creates the shared instance before any test replaces its lookup.
    IconCache::instance();
    QVERIFY(QFile::exists(Background));
    // The double-size variant that the ratio-2 row of resourcePixmapRatio expects.
    QVERIFY(QFile::exists(QStringLiteral(":/res/checked@2x.png")));
}

void IconCacheTest::init()
{
    // Without this, entries from earlier tests would satisfy the finds and hide lookups.
    QPixmapCache::clear();
    lookups.clear();
}

void IconCacheTest::cleanup()
{
    // Tests that set no lookup, such as desktopThemeGivesIcon, then get the default one.
    IconCache::instance()->setShellLookup({});
}

void IconCacheTest::countLookups(IconCache::ShellLookup answer)
{
    // With no answer given, the lookup is reset and then replaced by one that always returns a
    // null pixmap, so calls are still recorded but none yields a picture.
    if (!answer) {
        IconCache::instance()->setShellLookup({});
        answer = [](const QString &) { return QPixmap(); };
    }
    // answer is captured by value and the list through this, so the lambda must not outlive the
    // test object; cleanup removes it.
    IconCache::instance()->setShellLookup([this, answer](const QString &name) {
        lookups << name;
        return answer(name);
    });
}

void IconCacheTest::sameSuffixServedFromOneLookup()
{
    countLookups([](const QString &) { return solid(QSize(32, 32), Qt::blue); });
    const QIcon first = IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/a.doc"));
    const QIcon second = IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/b.doc"));
    // The two files share the suffix doc, so only the first reaches the lookup. Because the files
    // do not exist, it is asked for "foo" plus the suffix.
    QCOMPARE(lookups, QStringList{"foo.doc"});
    QVERIFY(!first.isNull());
    QCOMPARE(second.availableSizes(), QList<QSize>{QSize(32, 32)});
    QPixmap cached;
    // The cache key is the bare suffix.
    QVERIFY(QPixmapCache::find(QStringLiteral("doc"), &cached));
}

void IconCacheTest::suffixCaseGivesTwoKeys()
{
    countLookups([](const QString &) { return solid(QSize(32, 32), Qt::blue); });
    IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/x.JPG"));
    IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/y.jpg"));
    IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/z.JPG"));
    // Suffixes are not folded to one case. JPG and jpg are each looked up once and cached
    // separately, and the second JPG file comes from the cache.
    QCOMPARE(lookups, (QStringList{"foo.JPG", "foo.jpg"}));
    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("JPG"), &cached));
    QVERIFY(QPixmapCache::find(QStringLiteral("jpg"), &cached));
}

void IconCacheTest::desktopThemeGivesIcon()
{
    const QIcon icon = IconCache::instance()->iconForFile(QStringLiteral("/nonexistent/report.doc"));
    QVERIFY(!icon.isNull());
    QPixmap cached;
    QVERIFY(QPixmapCache::find(QStringLiteral("doc"), &cached));
    // The theme's icon is cached at 32 by 32.
    QCOMPARE(cached.size(), QSize(32, 32));
    const QImage image = cached.toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    // More than 100 non-transparent pixels out of 1024 rules out a blank picture.
    QVERIFY2(drawn > 100, "the theme's icon is drawn");
}

void IconCacheTest::lookupByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("asked"); // empty: the provider answers

    QTest::newRow("existing setup.exe") << "setup.exe" << true << "";
    // An existing file with an upper-case suffix still goes through the lookup, asked with the
    // suffix as written.
    QTest::newRow("existing SETUP.EXE") << "SETUP.EXE" << true << "foo.EXE";
    QTest::newRow("missing setup.exe") << "setup.exe" << false << "foo.exe";
    QTest::newRow("existing file without suffix") << "README" << true << "";
    // A missing file with no suffix is asked for as "foo." and cached under the empty suffix.
    QTest::newRow("missing file without suffix") << "README" << false << "foo.";
}

void IconCacheTest::lookupByName()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(QString, asked);

    // Each row gets a fresh subfolder, so a file one row makes cannot make another row's missing
    // file exist.
    QTemporaryDir here(dir.path() + QStringLiteral("/XXXXXX"));
    const QString path = here.path() + QLatin1Char('/') + name;
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    countLookups([](const QString &) { return solid(QSize(32, 32), Qt::green); });
    const QIcon icon = IconCache::instance()->iconForFile(path);
    QCOMPARE(lookups, asked.isEmpty() ? QStringList() : QStringList{asked});
    QPixmap cached;
    // A suffix entry is cached exactly when the lookup was asked.
    QCOMPARE(QPixmapCache::find(QFileInfo(path).suffix(), &cached), !asked.isEmpty());
    if (asked.isEmpty())
        QCOMPARE(icon.isNull(), QFileIconProvider().icon(QFileInfo(path)).isNull());
}

void IconCacheTest::noDesktopIconIsNotCached()
{
    countLookups();
    const QString path = QStringLiteral("/nonexistent/a.qqz");
    const QIcon icon = IconCache::instance()->iconForFile(path);
    IconCache::instance()->iconForFile(path);
    // A null answer is not cached, so the second call asks again.
    QCOMPARE(lookups, (QStringList{"foo.qqz", "foo.qqz"}));
    QPixmap cached;
    QVERIFY(!QPixmapCache::find(QStringLiteral("qqz"), &cached));
    QCOMPARE(icon.isNull(), QFileIconProvider().icon(QFileInfo(path)).isNull());
}

void IconCacheTest::resourcePixmapRatio_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("screenRatio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pictureRatio");

    QTest::newRow("checked at 1") << ":/res/checked.png" << 1 << QSize(24, 24) << 1.0;
    QTest::newRow("checked at 2") << ":/res/checked.png" << 2 << QSize(48, 48) << 2.0;
    QTest::newRow("bullet at 2") << ":/res/bullet_ball_red.png" << 2 << QSize(64, 64) << 2.0;
    QTest::newRow("background at 1") << ":/res/plain_image.png" << 1 << QSize(174, 124) << 1.0;
    // Even on a ratio-2 screen the background is expected at 174 by 124 with ratio 1.
    QTest::newRow("background at 2") << ":/res/plain_image.png" << 2 << QSize(174, 124) << 1.0;
}

// A screen ratio other than this process's is checked in a child process
// started with that scale factor.
void IconCacheTest::resourcePixmapRatio()
{
    QFETCH(QString, path);
    QFETCH(int, screenRatio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pictureRatio);

    // Rounding the ratio lets it be compared with the row's integer.
    if (qRound(qApp->devicePixelRatio()) != screenRatio) {
        // In the child the forced factor should already match, so a mismatch fails there instead
        // of starting yet another child.
        if (qEnvironmentVariableIsSet(ChildMarker))
            QFAIL("the scale factor was not applied");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screenRatio));
        env.insert(QString::fromLatin1(ChildMarker), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The argument "function:tag" makes the child run only this function and row. Its output
        // channels are merged so its messages show in the failure text.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("resourcePixmapRatio:") + QString::fromUtf8(QTest::currentDataTag())});
        // Allows the child up to two minutes to finish.
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.constData());
        return;
    }

    const QPixmap picture = IconCache::instance()->pixmapFromResource(path);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), pictureRatio);
    QPixmap cached;
    QVERIFY(QPixmapCache::find(path, &cached));
    // A second call returns the cached pixmap itself, with the same cacheKey.
    QCOMPARE(IconCache::instance()->pixmapFromResource(path).cacheKey(), cached.cacheKey());
}

void IconCacheTest::missingResourceIsNull()
{
    const QString path = QStringLiteral(":/res/no_such_picture.png");
    QVERIFY(IconCache::instance()->pixmapFromResource(path).isNull());
    QPixmap cached;
    // A failed load leaves no cache entry behind.
    QVERIFY(!QPixmapCache::find(path, &cached));
}

void IconCacheTest::compositeCentresIcon_data()
{
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QPoint>("corner");

    // The corner is half the background minus half the icon, each halved by integer division: 87 -
    // 16 = 71 and 62 - 16 = 46.
    QTest::newRow("32x32") << QSize(32, 32) << QPoint(71, 46);
    // 33 / 2 = 16 and 31 / 2 = 15, so the corner is 87 - 16 = 71 and 62 - 15 = 47.
    QTest::newRow("odd sizes drop the remainder") << QSize(33, 31) << QPoint(71, 47);
    // 87 - 24 = 63 and 62 - 24 = 38.
    QTest::newRow("48x48") << QSize(48, 48) << QPoint(63, 38);
}

void IconCacheTest::compositeCentresIcon()
{
    QFETCH(QSize, iconSize);
    QFETCH(QPoint, corner);
    countLookups([iconSize](const QString &) { return solid(iconSize, Qt::red); });

    const QString path = QStringLiteral("/nonexistent/movie.mp4");
    const QIcon icon = IconCache::instance()->compositeIcon(Background, path);
    const QImage image = lastSize(icon).toImage();
    // The composite keeps the background's size.
    QCOMPARE(image.size(), QSize(174, 124));

    const QRect placed(corner, iconSize);
    QCOMPARE(image.pixelColor(placed.topLeft()), QColor(Qt::red));
    QCOMPARE(image.pixelColor(placed.bottomRight()), QColor(Qt::red));
    // The pixels just left of, above and past the placed square must not be red, which pins its
    // position exactly.
    QVERIFY(image.pixelColor(placed.topLeft() - QPoint(1, 0)) != QColor(Qt::red));
    QVERIFY(image.pixelColor(placed.topLeft() - QPoint(0, 1)) != QColor(Qt::red));
    QVERIFY(image.pixelColor(placed.bottomRight() + QPoint(1, 1)) != QColor(Qt::red));
    // The background's corner stays see-through.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    QPixmap cached;
    QVERIFY(QPixmapCache::find(Background + QStringLiteral("_C_") + path, &cached));
    // One entry per file path; the file-type icon itself is looked up once.
    IconCache::instance()->compositeIcon(Background, QStringLiteral("/nonexistent/other.mp4"));
    QVERIFY(QPixmapCache::find(Background + QStringLiteral("_C_/nonexistent/other.mp4"), &cached));
    // The second file also ends in mp4, so its icon comes from the suffix cache while its
    // composite gets its own entry.
    QCOMPARE(lookups, QStringList{"foo.mp4"});
}

void IconCacheTest::compositeWithEmptyPathIsBackground()
{
    countLookups([](const QString &) { return solid(QSize(32, 32), Qt::red); });
    const QIcon icon = IconCache::instance()->compositeIcon(Background, QString());
    // An empty path skips the lookup and gives the background alone, with no composite entry
    // cached.
    QVERIFY(lookups.isEmpty());
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(174, 124)});
    QCOMPARE(lastSize(icon).toImage(), lastSize(QIcon(Background)).toImage());
    QPixmap cached;
    QVERIFY(!QPixmapCache::find(Background + QStringLiteral("_C_"), &cached));
}

int main(int argc, char *argv[])
{
    // As the application does, so pictures follow the screen's pixel ratio.
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // A full QApplication is used rather than QTEST_GUILESS_MAIN, since these tests draw pixmaps
    // and read the screen's pixel ratio.
    QApplication app(argc, argv);
    IconCacheTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "iconcachetest.moc"
