/*
 * ExclusiveFile creates a file that must not exist yet, with mode 0600, then writes to it, closes
 * it or removes it. The tests check the mode with the umask cleared. They check that a path
 * already taken is refused with EEXIST and kept intact even after remove. They also check that a
 * missing folder gives ENOENT, and that the same object can then succeed.
 */
#include "exclusivefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>

class ExclusiveFileTest : public QObject
{
    Q_OBJECT
private slots:
    void madeForTheOwnerOnly();
    void neverOpensWhatIsThere();
    void failureTold();
};

void ExclusiveFileTest::madeForTheOwnerOnly()
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("copy")));
    // Whatever the umask lets through: the mode is the file's own.
    const mode_t oldMask = ::umask(0);
    ExclusiveFile file;
    const bool made = file.create(path);
    ::umask(oldMask);
    QVERIFY(made);
    QVERIFY(file.write("0123456789", 10));
    QVERIFY(file.close());
    struct stat info {};
    QCOMPARE(::stat(path.constData(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), 0600);
    QCOMPARE(qint64(info.st_size), qint64(10));
}

void ExclusiveFileTest::neverOpensWhatIsThere()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("taken"));
    QFile there(path);
    QVERIFY(there.open(QIODevice::WriteOnly));
    there.write("kept");
    there.close();

    ExclusiveFile file;
    // errno is cleared first so that EEXIST must come from create.
    errno = 0;
    QVERIFY(!file.create(QFile::encodeName(path)));
    QCOMPARE(errno, EEXIST);
    // Removing a file that was never made leaves the one there alone.
    file.remove();
    QVERIFY(there.open(QIODevice::ReadOnly));
    QCOMPARE(there.readAll(), QByteArray("kept"));
}

void ExclusiveFileTest::failureTold()
{
    QTemporaryDir folder;
    ExclusiveFile file;
    errno = 0;
    QVERIFY(!file.create(QFile::encodeName(folder.filePath(QStringLiteral("no/such/folder/copy")))));
    QCOMPARE(errno, ENOENT);

    // The object whose create failed above is reused here; remove deletes the file it made.
    QVERIFY(file.create(QFile::encodeName(folder.filePath(QStringLiteral("gone")))));
    file.remove();
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("gone"))));
}

QTEST_GUILESS_MAIN(ExclusiveFileTest)
#include "exclusivefiletest.moc"
