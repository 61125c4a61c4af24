/*
 * Checks ClashName::next, which names the next attempt when a name is taken. The counter in
 * brackets goes before the first dot of the last path part and is added after an earlier counter
 * rather than replacing it. A name without a dot gains a trailing dot.
 */
#include "clashname.h"

#include <QtTest>

class ClashNameTest : public QObject
{
    Q_OBJECT

private slots:
    void next_data();
    void next();
};

void ClashNameTest::next_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("suffix") << "/d/photo.jpg" << 1 << "/d/photo(1).jpg";
    QTest::newRow("on the previous attempt") << "/d/photo(1).jpg" << 2 << "/d/photo(1)(2).jpg";
    QTest::newRow("first dot decides") << "/d/archive.tar.gz" << 1 << "/d/archive(1).tar.gz";
    QTest::newRow("no dot") << "/d/README" << 1 << "/d/README(1).";
    QTest::newRow("no dot, again") << "/d/README(1)." << 2 << "/d/README(1)(2).";
    // A leading dot counts as the first dot, so the counter comes before it and the stem is empty.
    QTest::newRow("leading dot") << "/d/.cfg" << 1 << "/d/(1).cfg";
    QTest::newRow("dots in the folder") << "/d.x/y.z/a.b" << 12 << "/d.x/y.z/a(12).b";
    QTest::newRow("multibyte name") << QString::fromUtf8("/d/фото.jpg") << 3 << QString::fromUtf8("/d/фото(3).jpg");
}

void ClashNameTest::next()
{
    QFETCH(QString, path);
    QFETCH(int, counter);
    QFETCH(QString, renamed);
    QCOMPARE(ClashName::next(path, counter), renamed);
}

QTEST_GUILESS_MAIN(ClashNameTest)
#include "clashnametest.moc"
