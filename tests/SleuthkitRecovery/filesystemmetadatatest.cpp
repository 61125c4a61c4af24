// The file systems' own structures are never reported as found files, while
// every file a user wrote is, deleted ones too: real FAT, exFAT and ext4
// images scanned whole.

#include "exfatimage.h"
#include "filesystemmetadata.h"
#include "scancollector.h"
#include "testimage.h"
#include "tskauto.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

typedef VYRRecover::TskAuto Scanner;
typedef QList<QPair<QString, QByteArray>> Files;

class FileSystemMetadataTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void onlyUsersFilesReported_data();
    void onlyUsersFilesReported();

private:
    QTemporaryDir work;
    Files files;
};

void FileSystemMetadataTest::initTestCase()
{
    QVERIFY(work.isValid());
    files = {{QStringLiteral("notes.txt"), TestImage::randomBytes(700, 1)},
             {QStringLiteral("DCIM/photo.jpg"), TestImage::makeJpeg(64, 48)},
             {QStringLiteral("DCIM/gone.bin"), TestImage::randomBytes(9000, 2)},
             // A user's own name of that form stays a file.
             {QStringLiteral("$money.txt"), TestImage::randomBytes(300, 3)}};
}

void FileSystemMetadataTest::onlyUsersFilesReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected"); // folder path + name as reported
    const QStringList all{"notes.txt", "DCIM/photo.jpg", "DCIM/gone.bin", "$money.txt"};
    QTest::newRow("exFAT, with a deleted file") << "exfat" << all;
    QTest::newRow("FAT32, with a deleted file") << "fat" << QStringList{"notes.txt", "DCIM/photo.jpg",
                                                                         "DCIM/_one.bin", "$money.txt"};
    QTest::newRow("ext4") << "ext4" << all;
}

void FileSystemMetadataTest::onlyUsersFilesReported()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    const QString image = work.filePath(kind + QStringLiteral(".img"));
    const QString tree = work.filePath(kind + QStringLiteral("-tree"));
    QHash<QString, QByteArray> contents;
    for (const auto &file : qAsConst(files)) {
        QVERIFY(TestImage::writeFile(tree + QLatin1Char('/') + file.first, file.second));
        contents.insert(file.first.section(QLatin1Char('/'), -1), file.second);
    }
    contents.insert(QStringLiteral("_one.bin"), contents.value(QStringLiteral("gone.bin")));
    QString error;
    if (kind == QLatin1String("exfat"))
        QVERIFY2(ExfatImage::make(image, 16, files, {QStringLiteral("DCIM/gone.bin")}, &error), qPrintable(error));
    else if (kind == QLatin1String("fat"))
        QVERIFY2(TestImage::makeFat(image, 32, 64, tree, {QStringLiteral("DCIM/gone.bin")}, &error), qPrintable(error));
    else
        QVERIFY2(TestImage::makeExt4(image, 16, tree, &error), qPrintable(error));

    QTemporaryDir store;
    ScanCollector collector;
    QSharedPointer<Scanner> scanner(new Scanner(ScanCollector::options(image), &collector.target, store.path()));
    ScanCollector::scanHere(scanner);

    QVERIFY2(collector.errors.isEmpty(), qPrintable(collector.errors.join(QLatin1Char('\n'))));
    QStringList reported;
    for (const ScanCollector::Report &report : qAsConst(collector.closed)) {
        reported << report.pathname.mid(scanner->runUuid().size() + 1) + report.name;
        QCOMPARE(TestImage::readContainer(report.stored), contents.value(report.name));
    }
    reported.sort();
    expected.sort();
    QCOMPARE(reported, expected);
}

QTEST_GUILESS_MAIN(FileSystemMetadataTest)
#include "filesystemmetadatatest.moc"
