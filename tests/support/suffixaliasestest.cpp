/*
 * Checks SuffixAliases, which maps file suffixes to extension list items. listed upper-cases a
 * suffix and folds the JPEG spellings to JPG in any letter case, while other suffixes, near misses
 * included, are only upper-cased. aliasesOf gives the other spellings behind a list item, matching
 * the item in any case, and an empty list for anything but JPG.
 */
#include "suffixaliases.h"

#include <QtTest>

class SuffixAliasesTest : public QObject
{
    Q_OBJECT
private slots:
    void listed_data();
    void listed();
    void aliasesOf_data();
    void aliasesOf();
};

void SuffixAliasesTest::listed_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("jpeg") << "jpeg" << "JPG";
    QTest::newRow("JPEG") << "JPEG" << "JPG";
    QTest::newRow("mixed Jpe") << "Jpe" << "JPG";
    QTest::newRow("jpg itself") << "jpg" << "JPG";
    QTest::newRow("tif stays") << "tif" << "TIF";
    QTest::newRow("mp4 stays") << "mp4" << "MP4";
    // Only whole matches fold: "jpegs" and "jp" are just upper-cased.
    QTest::newRow("near miss jpegs") << "jpegs" << "JPEGS";
    QTest::newRow("near miss jp") << "jp" << "JP";
    QTest::newRow("no suffix") << "" << "";
}

void SuffixAliasesTest::listed()
{
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(SuffixAliases::listed(suffix), expected);
}

void SuffixAliasesTest::aliasesOf_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("JPG") << "JPG" << QStringList{"JPEG", "JPE"};
    QTest::newRow("lower-case jpg") << "jpg" << QStringList{"JPEG", "JPE"};
    // An alias gets no aliases of its own, so JPEG maps to nothing here.
    QTest::newRow("JPEG is no list item of its own") << "JPEG" << QStringList();
    QTest::newRow("TIFF") << "TIFF" << QStringList();
    QTest::newRow("empty item") << "" << QStringList();
}

void SuffixAliasesTest::aliasesOf()
{
    QFETCH(QString, item);
    QFETCH(QStringList, expected);
    QCOMPARE(SuffixAliases::aliasesOf(item), expected);
}

QTEST_GUILESS_MAIN(SuffixAliasesTest)
#include "suffixaliasestest.moc"
