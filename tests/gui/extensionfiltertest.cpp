/*
 * Tests ExtensionFilter::build, which turns the ticked categories and their '|'-separated photo
 * and video extension lists into one list, and isUsable, which says whether those settings leave a
 * search anything to match. The build rows fix its rules: "all" gives an empty list whatever else
 * is set, empty items between separators are dropped, the photo list comes before the video list,
 * and case, order and repeats are kept. A JPG in the photo list, in any case, brings JPEG and JPE
 * right after its first occurrence unless they are already there. isUsable refuses an empty list
 * unless "all" or the vault folders are chosen.
 */
#include "extensionfilter.h"

#include <QtTest>

class ExtensionFilterTest : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void isUsable_data();
    void isUsable();
};

void ExtensionFilterTest::build_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("video");
    QTest::addColumn<QString>("photoList");
    QTest::addColumn<QString>("videoList");
    QTest::addColumn<QStringList>("filter");
    // The empty item in "AVI||MOV" is dropped, and JPG is followed by JPEG and JPE before PNG.
    QTest::newRow("photos and videos") << false << true << true << "JPG|PNG" << "AVI||MOV"
                                       << QStringList{"JPG", "JPEG", "JPE", "PNG", "AVI", "MOV"};
    // With all ticked the list is empty; isUsable accepts that only together with all.
    QTest::newRow("all wins") << true << true << true << "JPG|PNG" << "AVI" << QStringList();
    QTest::newRow("videos only") << false << false << true << "JPG" << "|AVI|MP4" << QStringList{"AVI", "MP4"};
    QTest::newRow("defaults' leading separator") << false << true << false << "|JPG|BMP" << ""
                                                 << QStringList{"JPG", "JPEG", "JPE", "BMP"};
    QTest::newRow("case, order and twins kept") << false << true << true << "png|JPG|png" << "PNG"
                                                << QStringList{"png", "JPG", "JPEG", "JPE", "png", "PNG"};
    // The match on JPG ignores case, while the spellings it adds are upper case.
    QTest::newRow("lower-case jpg brings its spellings") << false << true << false << "jpg|GIF" << ""
                                                         << QStringList{"jpg", "JPEG", "JPE", "GIF"};
    // JPEG is already present, so only JPE is added after the first JPG; the second JPG is kept
    // unexpanded.
    QTest::newRow("spellings once, twins kept") << false << true << false << "JPEG|JPG|PNG|JPG" << ""
                                                << QStringList{"JPEG", "JPG", "JPE", "PNG", "JPG"};
    QTest::newRow("no JPG, no spellings") << false << true << false << "|BMP|TIF|TIFF" << ""
                                          << QStringList{"BMP", "TIF", "TIFF"};
    // The added spellings belong to the photo list only.
    QTest::newRow("JPG in the video list is not a photo list") << false << false << true << "" << "JPG|AVI"
                                                               << QStringList{"JPG", "AVI"};
    // Separators alone give no items, and the unticked video list adds nothing.
    QTest::newRow("emptied list") << false << true << false << "||" << "AVI" << QStringList();
    QTest::newRow("missing list") << false << true << false << "" << "" << QStringList();
    // With no category ticked the lists are ignored.
    QTest::newRow("nothing ticked") << false << false << false << "JPG" << "AVI" << QStringList();
}

void ExtensionFilterTest::build()
{
    QFETCH(bool, all);
    QFETCH(bool, photo);
    QFETCH(bool, video);
    QFETCH(QString, photoList);
    QFETCH(QString, videoList);
    QFETCH(QStringList, filter);
    QCOMPARE(ExtensionFilter::build(all, photo, video, photoList, videoList), filter);
}

void ExtensionFilterTest::isUsable_data()
{
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("vaults");
    QTest::addColumn<QStringList>("filter");
    QTest::addColumn<bool>("usable");
    QTest::newRow("all files") << true << false << QStringList() << true;
    // Vault folders alone make a search usable though there is no extension.
    QTest::newRow("vault folders only") << false << true << QStringList() << true;
    QTest::newRow("extensions") << false << false << QStringList{"JPG"} << true;
    // An empty filter alone would be taken as "every file".
    QTest::newRow("emptied list") << false << false << QStringList() << false;
}

void ExtensionFilterTest::isUsable()
{
    QFETCH(bool, all);
    QFETCH(bool, vaults);
    QFETCH(QStringList, filter);
    QFETCH(bool, usable);
    QCOMPARE(ExtensionFilter::isUsable(all, vaults, filter), usable);
}

QTEST_GUILESS_MAIN(ExtensionFilterTest)
#include "extensionfiltertest.moc"
