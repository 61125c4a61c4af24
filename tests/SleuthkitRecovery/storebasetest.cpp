/*
 * Checks StoreBase, which cuts a working-store base folder out of recovered-file paths as plain
 * text and then derives relative paths, folder names, file names, shown folders and paths moved
 * under another root. Each *_data function lists a base, a path and the expected result, and its
 * test function builds a StoreBase on that base and compares. Only current() sets the process-wide
 * current base, and every other test passes its base to the constructor, so they do not depend on
 * that global.
 */
#include "storebase.h"

#include <QtTest>

namespace {
// Holds a space and braces, and the rows below match it only as exact, case-sensitive text.
const QString base = QStringLiteral("/docs/VYR Recovery/{launch}");
}

class StoreBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void current();
    void folderNames_data();
    void folderNames();
    void relativePath_data();
    void relativePath();
    void fileName_data();
    void fileName();
    void shownFolder_data();
    void shownFolder();
    void pathUnder_data();
    void pathUnder();
};

// A StoreBase keeps the base it was made on; a later run's base is not its.
void StoreBaseTest::current()
{
    // setCurrent is global state: a StoreBase built without an argument copies whatever base is
    // current at that moment, as the next checks show.
    StoreBase::setCurrent(base);
    const StoreBase first;
    QCOMPARE(first.base(), base);
    StoreBase::setCurrent(QStringLiteral("/other"));
    QCOMPARE(StoreBase::current(), QStringLiteral("/other"));
    QCOMPARE(StoreBase().base(), QStringLiteral("/other"));
    QCOMPARE(first.base(), base);
    QCOMPARE(first.relativePath(base + "/R/a.jpg"), QStringLiteral("/R/a.jpg"));
}

void StoreBaseTest::folderNames_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QStringList>("folders");
    // folderNames splits at "/" and drops the first two parts (the empty one before the leading
    // slash, then the run folder R) and the last part, the file name, so this path leaves DCIM and
    // 100CANON.
    QTest::newRow("two folders") << "/R/DCIM/100CANON/IMG_0001.JPG" << QStringList({"DCIM", "100CANON"});
    QTest::newRow("drive root") << "/R/a.jpg" << QStringList();
    // A vol_0 part is dropped only straight after the run folder and only in this exact case; the
    // next three rows keep it deeper or in capitals.
    QTest::newRow("first vol_0 skipped") << "/R/vol_0/DCIM/a.jpg" << QStringList({"DCIM"});
    QTest::newRow("vol_0 alone") << "/R/vol_0/a.jpg" << QStringList();
    QTest::newRow("deeper vol_0 kept") << "/R/DCIM/vol_0/a.jpg" << QStringList({"DCIM", "vol_0"});
    QTest::newRow("case matters") << "/R/VOL_0/a.jpg" << QStringList({"VOL_0"});
    // A doubled slash yields an empty folder name, which is kept.
    QTest::newRow("empty folder part") << "/R/a//b.jpg" << QStringList({"a", ""});
    QTest::newRow("ends in slash") << "/R/DCIM/" << QStringList({"DCIM"});
    QTest::newRow("the base itself") << "" << QStringList();
    QTest::newRow("run folder only") << "/R" << QStringList();
}

void StoreBaseTest::folderNames()
{
    QFETCH(QString, relative);
    QFETCH(QStringList, folders);
    const StoreBase store(base);
    QCOMPARE(store.folderNames(base + relative), folders);
    QCOMPARE(store.relativePath(base + relative), relative);
}

// The base is taken out as text, wherever it stands and as often as it does.
void StoreBaseTest::relativePath_data()
{
    QTest::addColumn<QString>("storeBase");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QStringList>("folders");
    // With an empty base nothing is cut, and the first part after the leading slash ("a") is
    // dropped as the run folder, leaving only R.
    QTest::newRow("no base") << "" << "/a/R/x.jpg" << "/a/R/x.jpg" << QStringList({"R"});
    QTest::newRow("outside the base") << base << "/elsewhere/R/D/a.jpg" << "/elsewhere/R/D/a.jpg"
                                      << QStringList({"R", "D"});
    QTest::newRow("other case") << base << "/docs/vyr recovery/{launch}/R/a.jpg"
                                << "/docs/vyr recovery/{launch}/R/a.jpg"
                                << QStringList({"vyr recovery", "{launch}", "R"});
    // Every occurrence of the base is removed, so base/R followed by base/a.jpg becomes
    // "/R/a.jpg", which has no folder left.
    QTest::newRow("base twice") << base << base + "/R" + base + "/a.jpg" << "/R/a.jpg" << QStringList();
    // A base ending in a slash takes that slash along, so the relative path loses its leading
    // slash and the two dropped parts become R and DCIM; that is why the deeper row keeps only B.
    QTest::newRow("base with slash") << base + "/" << base + "/R/DCIM/a.jpg" << "R/DCIM/a.jpg" << QStringList();
    QTest::newRow("base with slash, deeper") << base + "/" << base + "/R/A/B/a.jpg" << "R/A/B/a.jpg"
                                             << QStringList({"B"});
}

void StoreBaseTest::relativePath()
{
    QFETCH(QString, storeBase);
    QFETCH(QString, path);
    QFETCH(QString, relative);
    QFETCH(QStringList, folders);
    const StoreBase store(storeBase);
    QCOMPARE(store.relativePath(path), relative);
    QCOMPARE(store.folderNames(path), folders);
}

void StoreBaseTest::fileName_data()
{
    QTest::addColumn<QString>("storeBase");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("stored file") << base << base + "/R/DCIM/IMG_0001.JPG" << "IMG_0001.JPG";
    QTest::newRow("ends in slash") << base << base + "/R/DCIM/" << "";
    QTest::newRow("the base itself") << base << base << "";
    QTest::newRow("no slash") << base << "DCIM" << "DCIM";
    QTest::newRow("empty") << base << "" << "";
    QTest::newRow("no base") << "" << "/a/b.jpg" << "b.jpg";
    // The base is cut from the whole path before the name is taken, so "x" vanishes from inside
    // "axb.jpg" too.
    QTest::newRow("base in the name") << "x" << "/d/axb.jpg" << "ab.jpg";
}

void StoreBaseTest::fileName()
{
    QFETCH(QString, storeBase);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(StoreBase(storeBase).fileName(path), name);
}

void StoreBaseTest::shownFolder_data()
{
    QTest::addColumn<QString>("storeBase");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("stored file") << base << base + "/R/DCIM/a.jpg" << "./R/DCIM";
    QTest::newRow("run folder") << base << base + "/R/a.jpg" << "./R";
    QTest::newRow("in the base") << base << base + "/a.jpg" << "./";
    QTest::newRow("the base itself") << base << base << "/docs/VYR Recovery";
    QTest::newRow("ends in slash") << base << base + "/R/DCIM/" << "./R/DCIM";
    QTest::newRow("base with slash") << base + "/" << base + "/R/a.jpg" << "./R";
    QTest::newRow("base twice") << base << base + "/R" + base + "/a.jpg" << "./R./";
    QTest::newRow("outside the base") << base << "/elsewhere/R/a.jpg" << "/elsewhere/R";
    QTest::newRow("no base, double slash") << "" << "/a//b/c.jpg" << "/a/b";
    QTest::newRow("no slash") << base << "a.jpg" << ".";
    QTest::newRow("empty") << base << "" << "";
}

void StoreBaseTest::shownFolder()
{
    QFETCH(QString, storeBase);
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(StoreBase(storeBase).shownFolder(path), folder);
}

void StoreBaseTest::pathUnder_data()
{
    QTest::addColumn<QString>("storeBase");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("under");
    // The given root replaces each occurrence of the base as plain text, so a base found twice
    // puts "/out" in twice.
    QTest::newRow("stored file") << base << base + "/R/DCIM/a.jpg" << "/out/R/DCIM/a.jpg";
    QTest::newRow("the base itself") << base << base << "/out";
    QTest::newRow("base twice") << base << base + "/R" + base + "/a.jpg" << "/out/R/out/a.jpg";
    // Joined without a slash: the export takes that for a path outside.
    QTest::newRow("base with slash") << base + "/" << base + "/R/a.jpg" << "/outR/a.jpg";
    QTest::newRow("outside the base") << base << "/elsewhere/a.jpg" << "/elsewhere/a.jpg";
    QTest::newRow("no base") << "" << "/a/b.jpg" << "/a/b.jpg";
}

void StoreBaseTest::pathUnder()
{
    QFETCH(QString, storeBase);
    QFETCH(QString, path);
    QFETCH(QString, under);
    QCOMPARE(StoreBase(storeBase).pathUnder(path, QStringLiteral("/out")), under);
}

QTEST_GUILESS_MAIN(StoreBaseTest)
#include "storebasetest.moc"
