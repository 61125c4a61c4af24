/*
 * Checks ExportName::fitted, which shortens a name until its encoded form fits a byte limit. It
 * cuts the stem only on whole characters, keeps a clash counter such as "(1)" and keeps the end of
 * the suffix. When the stem is too short to give up enough, the middle of the suffix goes instead.
 * maxBytes must report the name length limit a real folder accepts, and defaultMaxBytes for a
 * folder that doesn't exist. Each row's byte counts assume UTF-8.
 */
#include "exportname.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
int bytes(const QString &name)
{
    // Counts the bytes of the name as encoded for the file system, the measure the limit applies
    // to.
    return QFile::encodeName(name).size();
}

QString repeated(const char *utf8, int times)
{
    return QString::fromUtf8(utf8).repeated(times);
}
} // namespace

class ExportNameTest : public QObject
{
    Q_OBJECT

private slots:
    void fitted_data();
    void fitted();
    void maxBytesOfTheFileSystem();
};

void ExportNameTest::fitted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stemLength");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    const QString cyrillic = repeated("ж", 200); // 400 bytes
    QTest::newRow("fits") << "photo.jpg" << 5 << 255 << "photo.jpg";
    QTest::newRow("exactly the limit") << QString(251, 'a') + ".jpg" << 251 << 255 << QString(251, 'a') + ".jpg";
    QTest::newRow("ASCII, one byte over") << QString(252, 'a') + ".jpg" << 252 << 255
                                          << QString(251, 'a') + ".jpg";
    // 255 - 4 bytes for ".jpg" leaves 251. Each "ж" takes 2 bytes, so 125 letters make 250 and a
    // 126th would make 252.
    QTest::newRow("two-byte letters, cut between them") << cyrillic + ".jpg" << 200 << 255
                                                        << repeated("ж", 125) + ".jpg";
    // "(1)(2).jpg" takes 10 bytes and stays whole, leaving 245 bytes: 122 letters make 244 bytes.
    QTest::newRow("clash counter kept") << cyrillic + "(1)(2).jpg" << 200 << 255
                                        << repeated("ж", 122) + "(1)(2).jpg";
    QTest::newRow("no dot") << QString(300, 'n') << 300 << 255 << QString(255, 'n');
    // "(1)." stays whole, so 255 - 4 leaves 251 bytes of "n".
    QTest::newRow("no dot, after a clash") << QString(300, 'n') + "(1)." << 300 << 255
                                           << QString(251, 'n') + "(1).";
    // Three bytes each: 255 is reached on a whole letter.
    QTest::newRow("three-byte letters") << repeated("語", 100) + ".txt" << 100 << 255
                                        << repeated("語", 83) + ".txt";
    // A letter with its combining mark is one character for the cut.
    QTest::newRow("combining marks stay with their letter")
        << repeated("e\xcc\x81", 100) + ".png" << 200 << 255 << repeated("e\xcc\x81", 83) + ".png";
    // stemLength counts UTF-16 units: 70 characters of two units each make 140. At 4 bytes each,
    // 62 characters make 248 and a 63rd would pass 251.
    QTest::newRow("four-byte characters, never half of one") << repeated("\xf0\x9f\x93\xb7", 70) + ".jpg"
                                                             << 140 << 255
                                                             << repeated("\xf0\x9f\x93\xb7", 62) + ".jpg";
    // The stem is short: the middle of the suffix goes, its end stays.
    QTest::newRow("long middle") << "a." + QString(300, 'm') + ".mkv" << 1 << 255
                                 << "a." + QString(249, 'm') + ".mkv";
    // "a(1)." and ".mkv" take 9 bytes together, leaving 246 for the middle of the suffix.
    QTest::newRow("long middle after a clash") << "a(1)." + QString(300, 'm') + ".mkv" << 1 << 255
                                               << "a(1)." + QString(246, 'm') + ".mkv";
    // Nothing left to cut but the suffix: the start of the name stays.
    QTest::newRow("suffix alone too long") << "a." + QString(300, 's') << 1 << 255 << "a." + QString(253, 's');
    // ".jpg" leaves 6 of the 10 bytes, so "abcdefgh" keeps "abcdef".
    QTest::newRow("another limit") << "abcdefgh.jpg" << 8 << 10 << "abcdef.jpg";
}

void ExportNameTest::fitted()
{
    QFETCH(QString, name);
    QFETCH(int, stemLength);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    const QString result = ExportName::fitted(name, stemLength, limit);
    QCOMPARE(result, expected);
    // Checks the limit directly, so a wrong expected string in a row can't hide an overlong
    // result.
    QVERIFY(bytes(result) <= limit);
}

void ExportNameTest::maxBytesOfTheFileSystem()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Asks the file system that holds the temporary folder, so the value depends on where the test
    // runs.
    const int limit = ExportName::maxBytes(folder.path());
    QVERIFY(limit > 0);
    // The limit holds: a name of that length can be made, one byte more can't.
    QFile fits(folder.filePath(QString(limit, 'x')));
    QVERIFY(fits.open(QIODevice::WriteOnly));
    QFile over(folder.filePath(QString(limit + 1, 'x')));
    QVERIFY(!over.open(QIODevice::WriteOnly));
    // A path that doesn't exist can't be asked, so maxBytes falls back to defaultMaxBytes.
    QCOMPARE(ExportName::maxBytes(folder.filePath("missing/folder")), int(ExportName::defaultMaxBytes));
}

QTEST_GUILESS_MAIN(ExportNameTest)
#include "exportnametest.moc"
