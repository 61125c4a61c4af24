/*
 * Tests DriveEntries' static helpers. One group turns a hash of drive serial to mount root into a
 * sorted list of entries, each holding its shown text and serial. Another picks the row to select
 * after the list changes. shownName, fromDrives and indexAfterChange are each called directly with
 * fixed inputs, so no device or widget is involved.
 */
#include "driveentries.h"

#include <QtTest>

// Lets QTest store an entry vector as a data column in indexAfterChange_data and fetch it back.
Q_DECLARE_METATYPE(QVector<DriveEntries::Entry>)

namespace {
// Pulls one field from each entry in list order, so orderings can be compared as string lists.
QStringList texts(const QVector<DriveEntries::Entry> &entries)
{
    QStringList out;
    for (const DriveEntries::Entry &entry : entries)
        out << entry.text;
    return out;
}

QStringList serials(const QVector<DriveEntries::Entry> &entries)
{
    QStringList out;
    for (const DriveEntries::Entry &entry : entries)
        out << entry.serial;
    return out;
}
} // namespace

class DriveEntriesTest : public QObject
{
    Q_OBJECT
private slots:
    void shownName_data();
    void shownName();
    void orderedByName();
    void sameNameGetsDeviceNode();
    void indexAfterChange_data();
    void indexAfterChange();
};

void DriveEntriesTest::shownName_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    // The shown name is the path part just before the last slash. "/media/user/STICK" without a
    // trailing slash therefore shows "user", and an empty root shows nothing.
    QTest::newRow("drive letter") << "F:/" << "F:";
    QTest::newRow("mount folder") << "/media/user/STICK/" << "STICK";
    QTest::newRow("unmounted volume") << "/dev/sdb1/" << "sdb1";
    QTest::newRow("blank in the name") << "/media/user/MY STICK/" << "MY STICK";
    QTest::newRow("no trailing slash") << "/media/user/STICK" << "user";
    QTest::newRow("empty") << "" << "";
}

void DriveEntriesTest::shownName()
{
    QFETCH(QString, root);
    QFETCH(QString, name);
    QCOMPARE(DriveEntries::shownName(root), name);
}

void DriveEntriesTest::orderedByName()
{
    // Built in two insertion orders and sizes, so that the hashes iterate differently.
    QHash<QString, QString> drives;
    const QStringList names{"sdb1", "Zeta", "alpha", "CARD", "beta", "STICK"};
    for (int i = 0; i < names.size(); ++i)
        drives.insert(QStringLiteral("SER%1").arg(i), QStringLiteral("/media/user/%1/").arg(names.at(i)));
    QHash<QString, QString> reversed;
    // Reserving room changes the bucket count, so this hash can iterate in a different order from
    // drives while holding the same pairs. Both must give the same result.
    reversed.reserve(1000);
    for (int i = names.size() - 1; i >= 0; --i)
        reversed.insert(QStringLiteral("SER%1").arg(i), drives.value(QStringLiteral("SER%1").arg(i)));

    // The names are sorted without regard to case, and each serial follows its name.
    const QStringList expected{"alpha", "beta", "CARD", "sdb1", "STICK", "Zeta"};
    const QVector<DriveEntries::Entry> entries = DriveEntries::fromDrives(drives, {});
    QCOMPARE(texts(entries), expected);
    QCOMPARE(serials(entries), (QStringList{"SER2", "SER4", "SER3", "SER0", "SER5", "SER1"}));
    QCOMPARE(texts(DriveEntries::fromDrives(reversed, {})), expected);
    QVERIFY(DriveEntries::fromDrives({}, {}).isEmpty());
}

void DriveEntriesTest::sameNameGetsDeviceNode()
{
    const QHash<QString, QString> drives{{"A1", "/media/anna/STICK/"},
                                         {"B2", "/media/bert/STICK/"},
                                         {"C3", "/media/anna/CARD/"}};
    const QHash<QString, QString> nodes{{"A1", "/dev/sdc1"}, {"B2", "/dev/sdb1"}, {"C3", "/dev/sdd1"}};
    const QVector<DriveEntries::Entry> entries =
        DriveEntries::fromDrives(drives, [&](const QString &serial) { return nodes.value(serial); });
    // Names shown more than once get their device node in brackets and then sort by it, so sdb1
    // under B2 comes before sdc1 under A1.
    QCOMPARE(texts(entries), (QStringList{"CARD", "STICK (/dev/sdb1)", "STICK (/dev/sdc1)"}));
    QCOMPARE(serials(entries), (QStringList{"C3", "B2", "A1"}));

    // Without a node the names stay; the serial still orders them.
    const QVector<DriveEntries::Entry> plain =
        DriveEntries::fromDrives(drives, [](const QString &) { return QString(); });
    // With empty nodes, the duplicates keep the bare name and the tie is broken by serial, A1
    // before B2.
    QCOMPARE(texts(plain), (QStringList{"CARD", "STICK", "STICK"}));
    QCOMPARE(serials(plain), (QStringList{"C3", "A1", "B2"}));
}

void DriveEntriesTest::indexAfterChange_data()
{
    const QVector<DriveEntries::Entry> three{{"alpha", "S1"}, {"beta", "S2"}, {"gamma", "S3"}};
    QTest::addColumn<QVector<DriveEntries::Entry>>("entries");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("index");
    // The expected index is the chosen serial's row when present, row 0 when the serial is gone or
    // empty, and -1 only for an empty list.
    QTest::newRow("chosen still there") << three << "S2" << 1;
    QTest::newRow("chosen last") << three << "S3" << 2;
    QTest::newRow("chosen gone") << three << "S9" << 0;
    QTest::newRow("nothing chosen") << three << "" << 0;
    QTest::newRow("no drive") << QVector<DriveEntries::Entry>() << "S1" << -1;
}

void DriveEntriesTest::indexAfterChange()
{
    QFETCH(QVector<DriveEntries::Entry>, entries);
    QFETCH(QString, chosen);
    QFETCH(int, index);
    QCOMPARE(DriveEntries::indexAfterChange(entries, chosen), index);
}

QTEST_GUILESS_MAIN(DriveEntriesTest)
#include "driveentriestest.moc"
