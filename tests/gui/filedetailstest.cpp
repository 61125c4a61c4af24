/*
 * Table-driven Qt tests pin down the static text helpers of FileDetails: map links and location
 * text, camera-model text, photo, video or other kind by path and by type text, dimension and
 * file-name text, and the direction marks and zero-width spaces added for line breaking. Each
 * _data slot adds named columns and rows, and QtTest runs the same-named slot once per row,
 * fetching the columns by name and comparing each helper's result. QTEST_GUILESS_MAIN runs it all
 * without a window.
 */
#include "filedetails.h"

#include <QtTest>

#include <cmath>

class FileDetailsTest : public QObject
{
    Q_OBJECT
private slots:
    void locationLink_data();
    void locationLink();
    void cameraText_data();
    void cameraText();
    void kinds_data();
    void kinds();
    void plainTexts();
    void directionAndBreaks();
};

void FileDetailsTest::locationLink_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("text");
    // A zero latitude with a nonzero longitude still gives a link; only both zero gives empty
    // text.
    QTest::newRow("latitude 0 still shown")
        << 0.0 << 4.9
        << "<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=0,4.9\">0, 4.9</a>" << "0, 4.9";
    // What a photo without a position in its EXIF block reads as.
    QTest::newRow("0, 0 shows nothing") << 0.0 << 0.0 << "" << "";
    // Six significant digits: -33.8567844 becomes -33.8568 and -151.213108 becomes -151.213, both
    // in the query and in the visible text.
    QTest::newRow("south and west, six digits")
        << -33.8567844 << -151.213108
        << "<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=-33.8568,-151.213\">-33.8568, -151.213</a>"
        << "-33.8568, -151.213";
    // NaN is never equal to zero, so the pair counts as a position and prints as "nan".
    QTest::newRow("not a number counts as set")
        << std::nan("") << 0.0
        << "<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=nan,0\">nan, 0</a>" << "nan, 0";
}

void FileDetailsTest::locationLink()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, link);
    QFETCH(QString, text);
    // Both helpers get the same pair, so the link's visible text and the plain text must match.
    QCOMPARE(FileDetails::locationLink(latitude, longitude), link);
    QCOMPARE(FileDetails::locationText(latitude, longitude), text);
}

void FileDetailsTest::cameraText_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("Canon EOS 5D") << "Canon EOS 5D";
    // Markup comes back unchanged in the plain text result.
    QTest::newRow("markup stays text") << QByteArray("<b>x</b>") << "<b>x</b>";
    // The 8-byte array holds an embedded zero byte; the text stops before it, leaving "Cam".
    QTest::newRow("up to the first zero") << QByteArray("Cam\0junk", 8) << "Cam";
    // The bytes are decoded as UTF-8, so the two-byte sequence becomes one character.
    QTest::newRow("UTF-8") << QByteArray("K\xc3\xa4mera") << QString::fromUtf8("K\xc3\xa4mera");
    QTest::newRow("empty") << QByteArray() << "";
}

void FileDetailsTest::cameraText()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, text);
    QCOMPARE(FileDetails::cameraText(model), text);
}

void FileDetailsTest::kinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("byPath");
    QTest::addColumn<int>("byType");
    QTest::newRow("photo") << "/b/R/a.jpg" << photoTypeText << int(PhotoKind) << int(PhotoKind);
    // Extensions match regardless of case, as ".MOV" and ".JPE" show.
    QTest::newRow("video") << "/b/R/a.MOV" << videoTypeText << int(VideoKind) << int(VideoKind);
    QTest::newRow("jpeg is a photo") << "/b/R/a.jpeg" << photoTypeText << int(PhotoKind) << int(PhotoKind);
    QTest::newRow("JPE is a photo") << "/b/R/a.JPE" << photoTypeText << int(PhotoKind) << int(PhotoKind);
    QTest::newRow("other") << "/b/R/a.txt" << otherTypeText << int(OtherKind) << int(OtherKind);
    QTest::newRow("folder of the tree") << "DCIM" << "" << int(OtherKind) << int(OtherKind);
    // The extension still makes this a photo, but kindOfType needs the exact photoTypeText
    // spelling, so lower-case "photo" gives OtherKind.
    QTest::newRow("type spelt in lower case") << "/b/R/a.png" << "photo" << int(PhotoKind) << int(OtherKind);
}

void FileDetailsTest::kinds()
{
    QFETCH(QString, path);
    QFETCH(QString, type);
    QFETCH(int, byPath);
    QFETCH(int, byType);
    // The kinds are cast to int to match the int columns.
    QCOMPARE(int(FileDetails::kindOfPath(path)), byPath);
    QCOMPARE(int(FileDetails::kindOfType(type)), byType);
}

void FileDetailsTest::plainTexts()
{
    QCOMPARE(FileDetails::dimensionText(4000, 3000), QStringLiteral("4000 x 3000"));
    // Either side being zero gives an empty string.
    QCOMPARE(FileDetails::dimensionText(0, 0), QString());
    QCOMPARE(FileDetails::dimensionText(1600, 0), QString());
    QCOMPARE(FileDetails::dimensionText(0, 1200), QString());
    QCOMPARE(FileDetails::fileName("/b/R/DCIM/IMG_0001.JPG"), QStringLiteral("IMG_0001.JPG"));
    // A path without a slash comes back whole.
    QCOMPARE(FileDetails::fileName("DCIM"), QStringLiteral("DCIM"));
}

void FileDetailsTest::directionAndBreaks()
{
    const QChar lrm(0x200E);
    const QChar zwsp(0x200B);
    // U+200E marks wrap the name on both sides; an empty string gets no marks.
    QCOMPARE(FileDetails::leftToRight(QStringLiteral("_MG_0005.JPG")), lrm + QStringLiteral("_MG_0005.JPG") + lrm);
    QCOMPARE(FileDetails::leftToRight(QString()), QString());
    // A zero-width space goes between each pair of neighbouring characters.
    QCOMPARE(FileDetails::breakableAnywhere(QStringLiteral("IMG_1")),
             QStringList({"I", "M", "G", "_", "1"}).join(zwsp));
    // Blanks break already; an accent stays with its letter; a pair of
    // surrogates stays whole; the direction marks keep their places.
    const QString accent = QStringLiteral("e\u0301x");
    QCOMPARE(FileDetails::breakableAnywhere(accent), QStringLiteral("e\u0301") + zwsp + QStringLiteral("x"));
    QCOMPARE(FileDetails::breakableAnywhere(QStringLiteral("a b")), QStringLiteral("a b"));
    const QString emoji = QString::fromUcs4(U"x\U0001F600y");
    // The emoji is a surrogate pair, so the spaces go around it, never inside.
    QCOMPARE(FileDetails::breakableAnywhere(emoji), QString::fromUcs4(U"x\u200B\U0001F600\u200By"));
    QCOMPARE(FileDetails::breakableAnywhere(FileDetails::leftToRight(QStringLiteral("ab"))),
             lrm + QStringLiteral("a") + zwsp + QStringLiteral("b") + lrm);
}

QTEST_GUILESS_MAIN(FileDetailsTest)
#include "filedetailstest.moc"
