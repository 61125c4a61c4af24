/*
 * Checks that DescriptorImage takes over an open file descriptor and reads through it with The
 * Sleuth Kit's tsk_img_read. It must close the descriptor when the image is destroyed, even when
 * no image could be made. It must refuse a descriptor whose size can't be taken. firstBlockAnswers
 * must report whether the first block can still be read once the volume shrinks, both on disk and
 * on tmpfs. initTestCase writes the one volume that every test reads or copies.
 */
#include "descriptorimage.h"

#include "smalltmpfs.h"
#include "testimage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {
bool isOpen(int fd)
{
    // Gives -1 on a closed descriptor, so the tests can see whether DescriptorImage closed the one
    // it was handed.
    return ::fcntl(fd, F_GETFD) != -1;
}

int openReadOnly(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
}
} // namespace

class DescriptorImageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsThroughTheDescriptor();
    void noImageWithoutSize();
    void firstBlockAnswers_data();
    void firstBlockAnswers();

private:
    QTemporaryDir work;
    QString volume;
    QByteArray content;
};

void DescriptorImageTest::initTestCase()
{
    QVERIFY(work.isValid());
    volume = work.filePath(QStringLiteral("volume.img"));
    // 300 * 1024 + 100 = 307300 bytes, not a whole number of 512-byte sectors, so the size check
    // below proves the image keeps the exact byte count.
    content = TestImage::randomBytes(300 * 1024 + 100, 11);
    QVERIFY(TestImage::writeFile(volume, content));
}

void DescriptorImageTest::readsThroughTheDescriptor()
{
    const int fd = openReadOnly(volume);
    QVERIFY(fd >= 0);
    {
        DescriptorImage image{VolumeOpener::Descriptor(fd)};
        QVERIFY2(image.info(), qPrintable(image.error()));
        QCOMPARE(image.fd(), fd);
        QCOMPARE(qint64(image.info()->size), qint64(content.size()));
        QCOMPARE(image.info()->sector_size, 512u);
        // Through The Sleuth Kit's own read, its cache and all, at odd places too.
        for (const qint64 offset : {qint64(0), qint64(4097), qint64(content.size() - 50)}) {
            QByteArray buffer(40, '\0');
            // Offset 4097 starts off any sector boundary, and content.size() - 50 ends 10 bytes
            // before the end of the volume.
            QCOMPARE(tsk_img_read(image.info(), offset, buffer.data(), size_t(buffer.size())), ssize_t(buffer.size()));
            QCOMPARE(buffer, content.mid(int(offset), buffer.size()));
        }
        // Still open inside the scope: the image holds the descriptor until it is destroyed.
        QVERIFY(isOpen(fd));
    }
    // Closed with the image.
    QVERIFY(!isOpen(fd));
}

void DescriptorImageTest::noImageWithoutSize()
{
    int ends[2];
    // A pipe's read end with the write end closed has no size to take, so no image can be made
    // from it.
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[1]);
    {
        DescriptorImage image{VolumeOpener::Descriptor(ends[0])};
        QVERIFY(!image.info());
        QVERIFY(!image.error().isEmpty());
        // fd() gives -1 after the failure, yet the check after the scope shows the descriptor was
        // still closed.
        QCOMPARE(image.fd(), -1);
        int error = 0;
        QVERIFY(!image.firstBlockAnswers(&error));
    }
    QVERIFY(!isOpen(ends[0]));
}

void DescriptorImageTest::firstBlockAnswers_data()
{
    QTest::addColumn<qint64>("cutTo"); // -1: the volume stays whole
    QTest::addColumn<bool>("onTmpfs"); // where direct reads may be refused
    QTest::addColumn<bool>("answers");
    QTest::newRow("whole volume") << qint64(-1) << false << true;
    QTest::newRow("gone to nothing") << qint64(0) << false << false;
    QTest::newRow("less than a block left") << qint64(100) << false << false;
    QTest::newRow("whole volume on tmpfs") << qint64(-1) << true << true;
    QTest::newRow("gone to nothing on tmpfs") << qint64(0) << true << false;
}

void DescriptorImageTest::firstBlockAnswers()
{
    QFETCH(qint64, cutTo);
    QFETCH(bool, onTmpfs);
    QFETCH(bool, answers);
    std::unique_ptr<SmallTmpfs> tmpfs;
    if (onTmpfs) {
        tmpfs = std::make_unique<SmallTmpfs>(1024, 16);
        if (!tmpfs->mounted())
            QSKIP(qPrintable(tmpfs->error()));
    }
    const QString copy = onTmpfs ? tmpfs->path() + QStringLiteral("/copy.img") : work.filePath(QStringLiteral("copy.img"));
    // QFile::copy won't overwrite, so a copy left by an earlier row must go first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(volume, copy));
    DescriptorImage image{VolumeOpener::Descriptor(openReadOnly(copy))};
    QVERIFY2(image.info(), qPrintable(image.error()));
    // Read once, so that the page cache holds the first block.
    QByteArray buffer(512, '\0');
    // The cut file must answer false even with this block cached, so the check must look past the
    // cache.
    QCOMPARE(tsk_img_read(image.info(), 0, buffer.data(), size_t(buffer.size())), ssize_t(buffer.size()));
    // Taken before the check and compared after it, so any change firstBlockAnswers makes to the
    // descriptor's flags must be undone.
    const int flags = ::fcntl(image.fd(), F_GETFL);
    if (cutTo >= 0)
        QVERIFY(QFile::resize(copy, cutTo));

    // Starts at -1, so the later comparison with 0 proves the method wrote it, also when a
    // shortened volume makes the answer false.
    int error = -1;
    QCOMPARE(image.firstBlockAnswers(&error), answers);
    QCOMPARE(error, 0);
    // The reads of the scan go on as before.
    QCOMPARE(::fcntl(image.fd(), F_GETFL), flags);
}

QTEST_GUILESS_MAIN(DescriptorImageTest)
#include "descriptorimagetest.moc"
