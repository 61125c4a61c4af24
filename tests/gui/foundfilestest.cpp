/*
 * Checks FoundFiles, which files each added FileModel under a kind chosen from its suffix and
 * keeps per-kind lists in arrival order. It answers stored-path and date lookups by display path
 * and lists entries for a category. The static kindOf and shows decide a file's kind and which
 * kinds a category covers. add returns the kind and emits added once per file, and markRefill
 * splits the combined order into entries before and after the mark. clear empties the lists, the
 * lookups and the order alike.
 */
#include "foundfiles.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Builds a FileModel for a path and suffix, passing false as the first constructor argument.
// Without a stored path it appends ".stored" to the display path, so "/b/R/notes" is stored at
// "/b/R/notes.stored".
FileModel record(const QString &path, const QString &suffix, const QString &stored = QString())
{
    FileModel file(false, path, suffix);
    file.storedPath = stored.isEmpty() ? path + QStringLiteral(".stored") : stored;
    file.dateText = QStringLiteral("01/02/2023 04:05:06");
    return file;
}

// Reduces a list of records to their display paths in the list's order, for comparing with
// expected string lists.
QStringList paths(const QVector<FileModel> &list)
{
    QStringList result;
    for (const FileModel &file : list)
        result << file.displayPath;
    return result;
}
} // namespace

class FoundFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void kindOf_data();
    void kindOf();
    void shows_data();
    void shows();
    void filesByKindInOrder();
    void knownPathTakesNewValues();
    void clearEmptiesEverything();
    void orderKeepsTheLastRefill_data();
    void orderKeepsTheLastRefill();
    void addedIsToldPerFile();
};

void FoundFilesTest::kindOf_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("kind");
    // kindOf ignores letter case, so "jpg", "JPG" and "Png" all give PhotoKind.
    QTest::newRow("jpg") << "jpg" << int(PhotoKind);
    QTest::newRow("JPG") << "JPG" << int(PhotoKind);
    QTest::newRow("mixed case Png") << "Png" << int(PhotoKind);
    QTest::newRow("mp4") << "mp4" << int(VideoKind);
    QTest::newRow("3g2") << "3g2" << int(VideoKind);
    // Other spellings of JPG, which the lists do not hold.
    QTest::newRow("jpeg") << "jpeg" << int(PhotoKind);
    QTest::newRow("JPEG") << "JPEG" << int(PhotoKind);
    QTest::newRow("jpe") << "jpe" << int(PhotoKind);
    // Only whole spellings count: an extra letter, or an empty suffix, falls to OtherKind.
    QTest::newRow("jpegs is no spelling") << "jpegs" << int(OtherKind);
    QTest::newRow("no suffix") << "" << int(OtherKind);
    QTest::newRow("pdf") << "pdf" << int(OtherKind);
}

void FoundFilesTest::kindOf()
{
    QFETCH(QString, suffix);
    QFETCH(int, kind);
    QCOMPARE(int(FoundFiles::kindOf(suffix)), kind);
}

void FoundFilesTest::shows_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("other");
    QTest::newRow("all") << int(AllCategory) << true << true << true;
    QTest::newRow("photos") << int(PhotoCategory) << true << false << false;
    QTest::newRow("videos") << int(VideoCategory) << false << true << false;
    // A category number outside the three named ones is treated as all categories.
    QTest::newRow("unknown value lists all") << 7 << true << true << true;
}

void FoundFilesTest::shows()
{
    QFETCH(int, category);
    QFETCH(bool, photo);
    QFETCH(bool, video);
    QFETCH(bool, other);
    QCOMPARE(FoundFiles::shows(category, PhotoKind), photo);
    QCOMPARE(FoundFiles::shows(category, VideoKind), video);
    QCOMPARE(FoundFiles::shows(category, OtherKind), other);
    // kindsShown must agree with shows for each kind, so both are checked on the same row.
    QCOMPARE(FoundFiles::kindsShown(category).contains(PhotoKind), photo);
    QCOMPARE(FoundFiles::kindsShown(category).contains(VideoKind), video);
    QCOMPARE(FoundFiles::kindsShown(category).contains(OtherKind), other);
}

void FoundFilesTest::filesByKindInOrder()
{
    FoundFiles files;
    QCOMPARE(int(files.add(record("/b/R/a.jpg", "jpg"))), int(PhotoKind));
    QCOMPARE(int(files.add(record("/b/R/clip.MP4", "MP4"))), int(VideoKind));
    QCOMPARE(int(files.add(record("/b/R/notes", ""))), int(OtherKind));
    QCOMPARE(int(files.add(record("/b/R/c.JPG", "JPG"))), int(PhotoKind));
    QCOMPARE(int(files.add(record("/b/R/d.jpeg", "jpeg"))), int(PhotoKind));
    QCOMPARE(int(files.add(record("/b/R/e.txt", "txt"))), int(OtherKind));

    QCOMPARE(paths(files.list(PhotoKind)), QStringList({"/b/R/a.jpg", "/b/R/c.JPG", "/b/R/d.jpeg"}));
    QCOMPARE(paths(files.list(VideoKind)), QStringList({"/b/R/clip.MP4"}));
    QCOMPARE(paths(files.list(OtherKind)), QStringList({"/b/R/notes", "/b/R/e.txt"}));
    // count takes a category, not a kind. Photos and videos count only their own kind, and the
    // out-of-range 9 counts all six files, like AllCategory.
    QCOMPARE(files.count(AllCategory), 6);
    QCOMPARE(files.count(PhotoCategory), 3);
    QCOMPARE(files.count(VideoCategory), 1);
    QCOMPARE(files.count(9), 6);
    QCOMPARE(files.storedPathFor("/b/R/notes"), QStringLiteral("/b/R/notes.stored"));
    QCOMPARE(files.dateTextFor("/b/R/notes"), QStringLiteral("01/02/2023 04:05:06"));
    // A path that was never added yields null strings from both lookups.
    QCOMPARE(files.storedPathFor("/b/R/unknown"), QString());
    QCOMPARE(files.dateTextFor("/b/R/unknown"), QString());
    QCOMPARE(files.storedPaths().size(), 6);
}

void FoundFilesTest::knownPathTakesNewValues()
{
    FoundFiles files;
    // Adding the same display path twice replaces its stored path and date text in the lookups but
    // appends a second entry to the photo list.
    files.add(record("/b/R/a.jpg", "jpg", "/store/1"));
    FileModel again = record("/b/R/a.jpg", "jpg", "/store/2");
    again.dateText = QStringLiteral("later");
    files.add(again);
    QCOMPARE(files.storedPathFor("/b/R/a.jpg"), QStringLiteral("/store/2"));
    QCOMPARE(files.dateTextFor("/b/R/a.jpg"), QStringLiteral("later"));
    QCOMPARE(files.storedPaths().size(), 1);
    // The list keeps what arrived.
    QCOMPARE(files.list(PhotoKind).size(), 2);
}

void FoundFilesTest::clearEmptiesEverything()
{
    FoundFiles files;
    for (int i = 0; i < 50; ++i)
        files.add(record(QStringLiteral("/b/R/%1.jpg").arg(i), "jpg"));
    files.add(record("/b/R/v.avi", "avi"));
    files.add(record("/b/R/o.txt", "txt"));
    files.clear();
    QCOMPARE(files.count(AllCategory), 0);
    QVERIFY(files.list(PhotoKind).isEmpty());
    QVERIFY(files.list(VideoKind).isEmpty());
    QVERIFY(files.list(OtherKind).isEmpty());
    QVERIFY(files.storedPaths().isEmpty());
    QCOMPARE(files.dateTextFor("/b/R/1.jpg"), QString());
    // clear empties the photo list, but the test expects it to keep room for at least the fifty
    // photos added before.
    QVERIFY(files.list(PhotoKind).capacity() >= 50);
}

void FoundFilesTest::orderKeepsTheLastRefill_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("order");
    // a.jpg, v.avi, o.txt before the refill, then w.avi, b.jpg, p.txt.
    QTest::newRow("all: kind by kind, then as they came")
        << int(AllCategory) << QStringList{"a.jpg", "v.avi", "o.txt", "w.avi", "b.jpg", "p.txt"};
    QTest::newRow("photos") << int(PhotoCategory) << QStringList{"a.jpg", "b.jpg"};
    QTest::newRow("videos") << int(VideoCategory) << QStringList{"v.avi", "w.avi"};
}

void FoundFilesTest::orderKeepsTheLastRefill()
{
    QFETCH(int, category);
    QFETCH(QStringList, order);
    FoundFiles files;
    files.add(record("/b/R/v.avi", "avi"));
    files.add(record("/b/R/o.txt", "txt"));
    files.add(record("/b/R/a.jpg", "jpg"));
    // The mark falls after v.avi, o.txt and a.jpg. Entries before it are grouped photo, video,
    // other, and those after it follow in arrival order.
    files.markRefill();
    files.add(record("/b/R/w.avi", "avi"));
    files.add(record("/b/R/b.jpg", "jpg"));
    files.add(record("/b/R/p.txt", "txt"));
    QStringList shown;
    for (const FoundFiles::Entry &entry : files.order(category)) {
        // mid(5) drops the five characters of "/b/R/", so rows compare as bare file names.
        shown << entry.record->displayPath.mid(5);
        // Each entry must carry the kind that kindOf gives for its record's suffix.
        QCOMPARE(entry.kind, FoundFiles::kindOf(entry.record->suffix));
    }
    // Before the refill mark the photos would come first.
    QCOMPARE(shown, order);
    QStringList paths;
    for (const QString &path : files.paths(category))
        paths << path.mid(5);
    // paths must hold one path for each entry that order gives for the same category.
    QCOMPARE(paths.size(), order.size());
    // A new mark, and a clear, show every kind's files kind by kind.
    files.markRefill();
    // A second mark puts all six files before it, so the photo a.jpg now comes first.
    QCOMPARE(files.order(AllCategory).first().record->displayPath, QStringLiteral("/b/R/a.jpg"));
    files.clear();
    QVERIFY(files.order(AllCategory).isEmpty());
}

void FoundFilesTest::addedIsToldPerFile()
{
    // added carries a FileModel, so the type is registered for QSignalSpy to store the signal's
    // arguments.
    qRegisterMetaType<FileModel>();
    FoundFiles files;
    QSignalSpy added(&files, &FoundFiles::added);
    files.add(record("/b/R/a.jpg", "jpg"));
    files.add(record("/b/R/v.avi", "avi"));
    QCOMPARE(added.count(), 2);
    // The second emission's second argument is the kind of v.avi.
    QCOMPARE(added.at(1).at(1).toInt(), int(VideoKind));
}

QTEST_GUILESS_MAIN(FoundFilesTest)
#include "foundfilestest.moc"
