/*
 * Pins the numbers of the item data roles and of the category, kind and view enums. It checks that
 * the type texts stay fixed English strings, unaffected by a translator installed later. It also
 * checks the text accessibleFileText builds for screen readers from a file's path, size, date and
 * validity.
 */
#include "guitestenvironment.h"
#include "itemroles.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// A catalogue that knows the three words in the general context.
class GermanTypes : public QTranslator
{
public:
    // Translates only the three type words, and only in the QObject context; any other context or
    // text gives a null string.
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "QObject") != 0)
            return QString();
        if (qstrcmp(sourceText, "Photo") == 0)
            return QStringLiteral("Foto");
        if (qstrcmp(sourceText, "Video") == 0)
            return QStringLiteral("Film");
        if (qstrcmp(sourceText, "Other") == 0)
            return QStringLiteral("Andere");
        return QString();
    }
    // Reporting non-empty lets the catalogue count as holding translations, though it loads no
    // file.
    bool isEmpty() const override { return false; }
};
} // namespace

class ItemRolesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roles_data();
    void roles();
    void noRoleAt109();
    void numbers();
    void typeTextsStayEnglish();
    void accessibleFileText_data();
    void accessibleFileText();

private:
    std::unique_ptr<GuiTestEnvironment> env;
};

void ItemRolesTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void ItemRolesTest::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("number");
    // Each role must keep exactly this number, so reordering or inserting into the enum fails
    // here.
    QTest::newRow("path") << int(FilePathRole) << 356;
    QTest::newRow("thumbnail") << int(ThumbnailRole) << 357;
    QTest::newRow("type") << int(FileTypeRole) << 358;
    QTest::newRow("size") << int(SizeRole) << 359;
    QTest::newRow("date") << int(DateRole) << 360;
    QTest::newRow("camera") << int(CameraRole) << 361;
    QTest::newRow("exif date") << int(ExifDateRole) << 362;
    QTest::newRow("dimensions") << int(DimensionsRole) << 363;
    QTest::newRow("location") << int(LocationRole) << 364;
    // The number 365 is skipped: LocationRole is 364 and ValidityRole is 366.
    QTest::newRow("validity") << int(ValidityRole) << 366;
}

void ItemRolesTest::roles()
{
    QFETCH(int, role);
    QFETCH(int, number);
    QCOMPARE(role, number);
}

void ItemRolesTest::noRoleAt109()
{
    const QList<int> all{FilePathRole, ThumbnailRole, FileTypeRole, SizeRole, DateRole, CameraRole,
                         ExifDateRole, DimensionsRole, LocationRole, ValidityRole};
    // Qt::UserRole is 256, so this is 365, the number left out between LocationRole and
    // ValidityRole.
    QVERIFY(!all.contains(Qt::UserRole + 109));
    // Each number once.
    QCOMPARE(QSet<int>(all.begin(), all.end()).size(), all.size());
}

// Categories, kinds and views share their numbers with the buttons, the
// filing and the view stack.
void ItemRolesTest::numbers()
{
    // Each enum must count 0, 1, 2 in the order listed.
    QCOMPARE((QList<int>{AllCategory, PhotoCategory, VideoCategory}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{PhotoKind, VideoKind, OtherKind}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{TilesView, RowsView, TreeView}), (QList<int>{0, 1, 2}));
}

void ItemRolesTest::typeTextsStayEnglish()
{
    GermanTypes catalogue;
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    // The catalogue is in force ...
    QCOMPARE(QObject::tr("Photo"), QStringLiteral("Foto"));
    // ... but the type texts were made before it.
    QCOMPARE(photoTypeText, QStringLiteral("Photo"));
    QCOMPARE(videoTypeText, QStringLiteral("Video"));
    QCOMPARE(otherTypeText, QStringLiteral("Other"));
    // Removing the catalogue keeps the German words out of later tests.
    QCoreApplication::removeTranslator(&catalogue);
}

void ItemRolesTest::accessibleFileText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("validity");
    QTest::addColumn<QString>("spoken");
    const QString stored = QStringLiteral("/home/u/Documents/VYR Recovery/{run}/R/DCIM/");
    // The spoken text is the file name after the last slash, then the size, the date and a
    // validity word: 0 gives Not checked, 1 Intact and 2 Damaged.
    QTest::newRow("intact") << stored + "a.jpg" << "1.2M" << "02/03/2024 11:12" << 1 << "a.jpg, 1.2M, 02/03/2024 11:12, Intact";
    QTest::newRow("damaged") << stored + "b.png" << "10K" << "01/01/2020 00:00" << 2 << "b.png, 10K, 01/01/2020 00:00, Damaged";
    QTest::newRow("not checked") << stored + "c.mov" << "3M" << "x" << 0 << "c.mov, 3M, x, Not checked";
    // A validity of -1 adds no word, and an empty date adds no field rather than an empty one.
    QTest::newRow("no validity shown") << stored + "d.txt" << "1K" << "y" << -1 << "d.txt, 1K, y";
    QTest::newRow("no date") << stored + "e.txt" << "1K" << "" << 1 << "e.txt, 1K, Intact";
}

// What a screen reader says for a file: what a sighted user sees of it.
void ItemRolesTest::accessibleFileText()
{
    QFETCH(QString, path);
    QFETCH(QString, size);
    QFETCH(QString, date);
    QFETCH(int, validity);
    QFETCH(QString, spoken);
    // The leading :: calls the free function, since the test slot has the same name.
    QCOMPARE(::accessibleFileText(path, size, date, validity), spoken);
}

// The test makes no widgets, so the core application from QTEST_GUILESS_MAIN is enough.
QTEST_GUILESS_MAIN(ItemRolesTest)
#include "itemrolestest.moc"
