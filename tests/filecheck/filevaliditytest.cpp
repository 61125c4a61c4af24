/*
 * Tests FileValidity's verdicts: the enum's registered keys and values, the suffix table that maps
 * ZIP-based suffixes to the single ZipValidator, and check() on stored container files.
 * initTestCase writes a JPEG, a DOCX built by a Python script and a damaged copy of it into one
 * temporary directory shared by the tests, and it leaves one name unwritten. dispatch then pairs
 * each stored file with a suffix, matching or not, and compares the verdict that check returns.
 */
#include "filevalidity.h"
#include "qimagevalidator.h"
#include "validatorinterface.h"
#include "zipvalidator.h"

#include "filecheckfixture.h"
#include "testimage.h"

#include <QMetaEnum>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The script writes a ZIP with two deflated entries to the path given as its first argument;
// buildWithPython returns those bytes, or an empty array with error set.
const char *const docxScript = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types/>' * 20)
    z.writestr('word/document.xml', '<w:document>' + 'text ' * 2000 + '</w:document>')
)";
} // namespace

class FileValidityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enumIsRegistered();
    void validatorTable();
    void dispatch_data();
    void dispatch();

private:
    QTemporaryDir store;
    QString jpegPath;
    QString docxPath;
    QString damagedDocxPath;
    QString missingPath;
};

void FileValidityTest::initTestCase()
{
    QVERIFY(store.isValid());
    QString error;
    const QByteArray docx = FileCheckFixture::buildWithPython(docxScript, store.path(), &error);
    QVERIFY2(!docx.isEmpty(), qPrintable(error));
    QByteArray damaged = docx;
    // XOR with 0x55 always changes the middle byte and keeps the size, and the dispatch rows
    // expect the ZIP validator to call this copy Bad.
    damaged[damaged.size() / 2] = char(damaged.at(damaged.size() / 2) ^ 0x55);

    jpegPath = store.filePath("jpeg");
    docxPath = store.filePath("docx");
    damagedDocxPath = store.filePath("damaged");
    // missingPath is never written; it serves the rows whose stored copy is missing.
    missingPath = store.filePath("missing");
    QVERIFY(FileCheckFixture::writeContainer(jpegPath, TestImage::makeJpeg(64, 48)));
    QVERIFY(FileCheckFixture::writeContainer(docxPath, docx));
    QVERIFY(FileCheckFixture::writeContainer(damagedDocxPath, damaged));
}

void FileValidityTest::enumIsRegistered()
{
    // fromType works only for an enum registered with Qt's meta-object system; these checks pin
    // its three keys to the values 0, 1 and 2.
    const QMetaEnum verdicts = QMetaEnum::fromType<FileValidity::Enum>();
    QVERIFY(verdicts.isValid());
    QCOMPARE(verdicts.keyCount(), 3);
    QCOMPARE(verdicts.keyToValue("Good"), 0);
    QCOMPARE(verdicts.keyToValue("Bad"), 1);
    QCOMPARE(verdicts.keyToValue("Unknown"), 2);
    QCOMPARE(QByteArray(verdicts.valueToKey(FileValidity::Bad)), QByteArray("Bad"));
}

void FileValidityTest::validatorTable()
{
    const QHash<QString, ValidatorInterface *> &table = FileValidity::validators();
    // The table holds exactly the three ZIP suffixes, and all three point at the one ZipValidator
    // instance.
    QCOMPARE(table.size(), 3);
    for (const char *suffix : {"docx", "xlsx", "zip"})
        QCOMPARE(table.value(suffix), static_cast<ValidatorInterface *>(ZipValidator::instance()));
    // validatorFor ignores case, and it gives null for a suffix outside the table, including the
    // empty one.
    QCOMPARE(FileValidity::validatorFor("XLSX"), static_cast<ValidatorInterface *>(ZipValidator::instance()));
    QCOMPARE(FileValidity::validatorFor("pdf"), static_cast<ValidatorInterface *>(nullptr));
    QCOMPARE(FileValidity::validatorFor(""), static_cast<ValidatorInterface *>(nullptr));
    // One process-wide instance of each.
    QCOMPARE(QImageValidator::instance(), QImageValidator::instance());
    QCOMPARE(ZipValidator::instance(), ZipValidator::instance());
}

void FileValidityTest::dispatch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("suffix");
    // The verdict is kept as an int because check returns an int.
    QTest::addColumn<int>("verdict");

    QTest::newRow("JPG picture") << "jpeg" << "JPG" << int(FileValidity::Good);
    QTest::newRow("picture, missing copy") << "missing" << "jpg" << int(FileValidity::Unknown);
    QTest::newRow("picture suffix on ZIP content") << "docx" << "png" << int(FileValidity::Bad);
    QTest::newRow("docx") << "docx" << "docx" << int(FileValidity::Good);
    QTest::newRow("DOCX") << "docx" << "DOCX" << int(FileValidity::Good);
    QTest::newRow("Xlsx") << "docx" << "Xlsx" << int(FileValidity::Good);
    QTest::newRow("zip") << "docx" << "zip" << int(FileValidity::Good);
    QTest::newRow("DOCX, damaged") << "damaged" << "DOCX" << int(FileValidity::Bad);
    // The ZIP validator calls an unopenable copy damaged, unlike the pictures.
    QTest::newRow("docx, missing copy") << "missing" << "docx" << int(FileValidity::Bad);
    QTest::newRow("ZIP suffix on picture content") << "jpeg" << "zip" << int(FileValidity::Bad);
    // A suffix with no validator, or no suffix at all, gives Unknown whether the stored copy is
    // intact or missing.
    QTest::newRow("PDF") << "docx" << "PDF" << int(FileValidity::Unknown);
    QTest::newRow("mp4") << "jpeg" << "mp4" << int(FileValidity::Unknown);
    QTest::newRow("no suffix") << "jpeg" << "" << int(FileValidity::Unknown);
    QTest::newRow("no suffix, missing copy") << "missing" << "" << int(FileValidity::Unknown);
}

void FileValidityTest::dispatch()
{
    QFETCH(QString, stored);
    QFETCH(QString, suffix);
    QFETCH(int, verdict);
    // In this row the picture check meets ZIP content and writes a debug line starting with
    // "Image". ignoreMessage hides that line and also fails the row if the line never comes.
    if (QTest::currentDataTag() == QLatin1String("picture suffix on ZIP content"))
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Image .* error: "));
    // The stored files have no extension, so only the suffix given here chooses the validator.
    QCOMPARE(FileValidity::check(store.filePath(stored), suffix), verdict);
}

QTEST_GUILESS_MAIN(FileValidityTest)
#include "filevaliditytest.moc"
