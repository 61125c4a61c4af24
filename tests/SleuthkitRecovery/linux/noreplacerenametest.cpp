/*
 * NoReplaceRename::rename moves a file only to a free path. When a file or a folder already holds
 * the target, it fails with errno EEXIST and leaves the source in place and an existing file's
 * content untouched.
 */
#include "noreplacerename.h"

#include "testimage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

class NoReplaceRenameTest : public QObject
{
    Q_OBJECT
private slots:
    void movesToFreePath();
    void neverReplaces_data();
    void neverReplaces();
};

void NoReplaceRenameTest::movesToFreePath()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("a"));
    // The braces here are ordinary characters in the target's name.
    const QString to = dir.filePath(QStringLiteral("sub/{uuid}"));
    QVERIFY(TestImage::writeFile(from, "content"));
    // The target's folder is made first; the test does not rely on rename to make it.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    QVERIFY(NoReplaceRename::rename(from, to));
    QVERIFY(!QFile::exists(from));
    QFile moved(to);
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), QByteArray("content"));
}

void NoReplaceRenameTest::neverReplaces_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a file is there") << false;
    QTest::newRow("a folder is there") << true;
}

void NoReplaceRenameTest::neverReplaces()
{
    QFETCH(bool, folder);
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("a"));
    const QString to = dir.filePath(QStringLiteral("b"));
    QVERIFY(TestImage::writeFile(from, "new"));
    // The folder row shows that a folder counts as taken too, not only a file.
    if (folder)
        QVERIFY(QDir().mkpath(to));
    else
        QVERIFY(TestImage::writeFile(to, "old"));
    QVERIFY(!NoReplaceRename::rename(from, to));
    // errno is read straight after the failed call, before anything else can change it.
    QCOMPARE(errno, EEXIST);
    QVERIFY(QFile::exists(from));
    if (!folder) {
        QFile kept(to);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
    }
}

QTEST_GUILESS_MAIN(NoReplaceRenameTest)
#include "noreplacerenametest.moc"
