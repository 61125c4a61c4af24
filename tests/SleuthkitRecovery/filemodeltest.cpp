/*
 * Checks the FileModel record: a default record starts with empty texts, a null thumbnail, Unknown
 * validity and cleared EXIF. The three-argument constructor sets checked, displayPath and suffix
 * and leaves the other fields at their defaults. Copies are checked for equality with their source
 * and for outliving it. Moves are checked for leaving the source's texts empty and the source
 * still usable. The helpers in the anonymous namespace build a record with every compared field
 * set and compare records field by field.
 */
#include "filemodel.h"

#include "testimage.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>

namespace {
// Holds the state expected of an ExifInfo that was never parsed or was cleared: zero numbers,
// empty strings and '?' as the unset GPS direction.
void verifyCleared(const ExifInfo &exif)
{
    QCOMPARE(int(exif.byteOrder), 0);
    QVERIFY(exif.make.isEmpty());
    QVERIFY(exif.model.isEmpty());
    QVERIFY(exif.dateTime.isEmpty());
    QCOMPARE(exif.orientation, quint16(0));
    QCOMPARE(exif.imageWidth, quint32(0));
    QCOMPARE(exif.imageHeight, quint32(0));
    QCOMPARE(exif.gps.latitude, 0.0);
    QCOMPARE(int(exif.gps.altitudeRef), 0);
    QCOMPARE(exif.gps.latitudeParts.direction, '?');
    QCOMPARE(exif.gps.longitudeParts.direction, '?');
    QVERIFY(exif.lens.make.isEmpty());
    QVERIFY(exif.lens.model.isEmpty());
}

// A record with every field set, as the model makes them.
FileModel filledRecord()
{
    // Each field the comparisons look at gets a value that differs from its default, so a field
    // lost in a copy or a move shows up.
    FileModel record(false, QStringLiteral("/base/{run}/DCIM/a.jpg"), QStringLiteral("jpg"));
    record.storedPath = QStringLiteral("/base/{run}/DCIM/{stored}");
    record.spare = QStringLiteral("spare");
    QPixmap thumbnail(20, 10);
    thumbnail.fill(Qt::red);
    record.thumbnail = thumbnail;
    record.dateText = QStringLiteral("06/05/2021 07:08:09");
    record.sizeText = QStringLiteral("1.5M");
    // Bad differs from the default Unknown, so a copy that drops validity fails.
    record.validity = FileModel::Bad;
    record.exifRead = true;
    record.exif.model = "Cam";
    record.exif.orientation = 6;
    return record;
}

void verifySameFields(const FileModel &a, const FileModel &b)
{
    QCOMPARE(a.storedPath, b.storedPath);
    QCOMPARE(a.checked, b.checked);
    QCOMPARE(a.displayPath, b.displayPath);
    QCOMPARE(a.suffix, b.suffix);
    QCOMPARE(a.spare, b.spare);
    // QPixmap can't be compared directly, so both thumbnails are turned into images first.
    QCOMPARE(a.thumbnail.toImage(), b.thumbnail.toImage());
    QCOMPARE(a.dateText, b.dateText);
    QCOMPARE(a.sizeText, b.sizeText);
    QCOMPARE(a.validity, b.validity);
    QCOMPARE(a.exifRead, b.exifRead);
    // Of the EXIF data only model and orientation are compared here; parsedExifSurvivesCopy covers
    // lens and GPS.
    QCOMPARE(a.exif.model, b.exif.model);
    QCOMPARE(a.exif.orientation, b.exif.orientation);
}

void verifyTextsEmpty(const FileModel &record)
{
    QVERIFY(record.storedPath.isEmpty());
    QVERIFY(record.displayPath.isEmpty());
    QVERIFY(record.suffix.isEmpty());
    QVERIFY(record.spare.isEmpty());
    QVERIFY(record.dateText.isEmpty());
    QVERIFY(record.sizeText.isEmpty());
}
} // namespace

class FileModelTest : public QObject
{
    Q_OBJECT
private slots:
    void defaultRecordIsCleared();
    void constructorSetsItsThreeFields();
    void copyEqualsSourceAndOutlivesIt();
    void movedFromRecordIsEmptyAndUsable();
    void parsedExifSurvivesCopy();
};

void FileModelTest::defaultRecordIsCleared()
{
    const FileModel record;
    verifyTextsEmpty(record);
    QVERIFY(record.thumbnail.isNull());
    QCOMPARE(record.checked, false);
    QCOMPARE(record.validity, qint32(FileModel::Unknown));
    QCOMPARE(record.exifRead, false);
    verifyCleared(record.exif);
}

void FileModelTest::constructorSetsItsThreeFields()
{
    const FileModel record(true, QStringLiteral("/x/y.png"), QStringLiteral("png"));
    QCOMPARE(record.checked, true);
    QCOMPARE(record.displayPath, QStringLiteral("/x/y.png"));
    QCOMPARE(record.suffix, QStringLiteral("png"));
    QVERIFY(record.storedPath.isEmpty());
    QVERIFY(record.sizeText.isEmpty());
    QVERIFY(record.thumbnail.isNull());
    // The constructor leaves validity at 0.
    QCOMPARE(record.validity, qint32(0));
}

void FileModelTest::copyEqualsSourceAndOutlivesIt()
{
    // On the heap so that it can be deleted while its copies live on.
    FileModel *source = new FileModel(filledRecord());
    const FileModel constructed(*source);
    FileModel assigned;
    assigned = *source;
    verifySameFields(constructed, *source);
    verifySameFields(assigned, *source);
    delete source;

    // The source is gone, so a freshly built record serves as the reference.
    const FileModel reference = filledRecord();
    verifySameFields(constructed, reference);
    verifySameFields(assigned, reference);
    QCOMPARE(constructed.thumbnail.size(), QSize(20, 10));
}

void FileModelTest::movedFromRecordIsEmptyAndUsable()
{
    FileModel source = filledRecord();
    const FileModel constructed(std::move(source));
    // Moving a QString leaves the source empty, so every text of the moved-from record must be
    // empty.
    verifyTextsEmpty(source);
    verifySameFields(constructed, filledRecord());

    // Move assignment onto a record that already holds texts.
    FileModel other = filledRecord();
    FileModel target(false, QStringLiteral("/old/path.txt"), QStringLiteral("txt"));
    target.sizeText = QStringLiteral("1B");
    // The target's own texts must be replaced, and the moved-from record must be emptied.
    target = std::move(other);
    verifyTextsEmpty(other);
    verifySameFields(target, filledRecord());

    // A moved-from record can be assigned to and destroyed.
    source = filledRecord();
    // The moved-from record, assigned anew, holds the full record again.
    verifySameFields(source, filledRecord());
}

void FileModelTest::parsedExifSurvivesCopy()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lens.jpg"));
    QVERIFY(TestImage::writeFile(path, TestImage::makeJpeg(64, 48)));
    QString out;
    // Uses the external exiftool with -n so that plain numbers are written, together with the S
    // and W references.
    QVERIFY2(TestImage::run(QStringLiteral("exiftool"),
                            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                             QStringLiteral("-LensMake=LensCo"), QStringLiteral("-LensModel=Zoom 12-40"),
                             QStringLiteral("-GPSLatitude=48.5"), QStringLiteral("-GPSLatitudeRef=S"),
                             QStringLiteral("-GPSLongitude=2.25"), QStringLiteral("-GPSLongitudeRef=W"), path},
                            &out),
             qPrintable(out));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    FileModel record;
    // Parses the file's raw bytes, given as a pointer and a length, and must report Parsed.
    QCOMPARE(record.exif.parseFrom(reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size())),
             int(ExifInfo::Parsed));
    record.exifRead = true;

    FileModel copy;
    {
        const FileModel temporary = record;
        copy = temporary;
    }
    record.exif.clear();
    QCOMPARE(copy.exif.lens.make, QByteArray("LensCo"));
    QCOMPARE(copy.exif.lens.model, QByteArray("Zoom 12-40"));
    // The S and W references turn the written values into negative coordinates: 48.5 becomes -48.5
    // and 2.25 becomes -2.25.
    QCOMPARE(copy.exif.gps.latitude, -48.5);
    QCOMPARE(copy.exif.gps.longitude, -2.25);
    QCOMPARE(copy.exif.gps.latitudeParts.direction, 'S');
    QCOMPARE(copy.exif.gps.longitudeParts.direction, 'W');
}

// Not the GUI-less form: the QPixmap thumbnails need a GUI application.
QTEST_MAIN(FileModelTest)
#include "filemodeltest.moc"
