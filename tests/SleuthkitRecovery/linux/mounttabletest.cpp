/*
 * Tests MountTable, which parses text in the form of the kernel's mounts file: one entry per line,
 * with source and mount point as the first two blank-separated fields. decodeField undoes the
 * three-digit octal escapes used for blanks, tabs, newlines and backslashes. firstMountPoint
 * returns the mount point of the first entry whose source equals any of the names given. read
 * loads a file, by default the kernel's table, and a missing file gives no entries.
 */
#include "mounttable.h"

#include <QTemporaryFile>
#include <QtTest>

class MountTableTest : public QObject
{
    Q_OBJECT
private slots:
    void firstMountPoint_data();
    void firstMountPoint();
    void decodeField_data();
    void decodeField();
    void readsFileAndMissingFile();
};

void MountTableTest::firstMountPoint_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("mountPoint");

    // sdb1 is mounted twice to show that the first line wins. CARD's source is a link path rather
    // than a device name.
    const QByteArray table =
        "sysfs /sys sysfs rw,nosuid 0 0\n"
        "/dev/vda1 / ext4 rw,relatime 0 0\n"
        "/dev/sdb1 /media/u/MY\\040STICK vfat rw,nosuid 0 0\n"
        "/dev/sdb1 /mnt/again vfat rw 0 0\n"
        "/dev/disk/by-label/CARD /media/u/CARD exfat rw 0 0\n"
        "/dev/sdd1 /media/u/a\\011tab\\134slash vfat rw 0 0\n";

    QTest::newRow("blank escaped, first of two") << table << QStringList{"/dev/sdb1"}
                                                 << QStringLiteral("/media/u/MY STICK");
    // Only one of the two names appears in the table, which is enough for a match.
    QTest::newRow("mounted by a link") << table
                                       << QStringList{"/dev/sdc1", "/dev/disk/by-label/CARD"}
                                       << QStringLiteral("/media/u/CARD");
    QTest::newRow("tab and backslash") << table << QStringList{"/dev/sdd1"}
                                       << QStringLiteral("/media/u/a\ttab\\slash");
    QTest::newRow("not mounted") << table << QStringList{"/dev/sde1"} << QString();
    // Sources must match whole: "/dev/sdb" does not match "/dev/sdb1".
    QTest::newRow("prefix is no match") << table << QStringList{"/dev/sdb"} << QString();
    QTest::newRow("no names") << table << QStringList{} << QString();
    // Short and blank lines are skipped, and a last line without a newline is still read.
    QTest::newRow("short and blank lines")
        << QByteArray("garbage\n\n   \n/dev/sdb1 /media/x vfat rw 0 0") << QStringList{"/dev/sdb1"}
        << QStringLiteral("/media/x");
    QTest::newRow("empty table") << QByteArray() << QStringList{"/dev/sdb1"} << QString();
}

void MountTableTest::firstMountPoint()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);
    QFETCH(QString, mountPoint);
    QCOMPARE(MountTable::parse(text).firstMountPoint(names), mountPoint);
}

void MountTableTest::decodeField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("plain") << QByteArray("/media/u/STICK") << QStringLiteral("/media/u/STICK");
    QTest::newRow("blank") << QByteArray("a\\040b") << QStringLiteral("a b");
    QTest::newRow("newline") << QByteArray("a\\012b") << QStringLiteral("a\nb");
    // Escapes placed back to back are each decoded.
    QTest::newRow("two in a row") << QByteArray("\\040\\040") << QStringLiteral("  ");
    QTest::newRow("at the end") << QByteArray("x\\134") << QStringLiteral("x\\");
    // The 8 is not an octal digit, so the sequence stays as written.
    QTest::newRow("not octal") << QByteArray("a\\08b") << QStringLiteral("a\\08b");
    // Only two digits before the end of the field, so nothing is decoded.
    QTest::newRow("cut short") << QByteArray("a\\04") << QStringLiteral("a\\04");
    // Octal 777 is 511, which is more than a byte holds, so it is kept as written.
    QTest::newRow("above a byte") << QByteArray("a\\777") << QStringLiteral("a\\777");
    // The bytes are read as UTF-8, so the two-byte sequences become one "é" each.
    QTest::newRow("utf-8 name") << QByteArray("/media/\xc3\xa9t\xc3\xa9")
                                << QString::fromUtf8("/media/\xc3\xa9t\xc3\xa9");
}

void MountTableTest::decodeField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, decoded);
    QCOMPARE(MountTable::decodeField(field), decoded);
}

void MountTableTest::readsFileAndMissingFile()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write("/dev/sdb1 /media/u/S vfat rw 0 0\n");
    file.close();
    const MountTable table = MountTable::read(file.fileName());
    QCOMPARE(table.entries().size(), 1);
    QCOMPARE(table.firstMountPoint({"/dev/sdb1"}), QStringLiteral("/media/u/S"));

    QVERIFY(MountTable::read(QStringLiteral("/nonexistent/mounts")).entries().isEmpty());
    // The kernel's own table: reported as size 0, read all the same.
    QVERIFY(!MountTable::read().entries().isEmpty());
}

QTEST_GUILESS_MAIN(MountTableTest)
#include "mounttabletest.moc"
