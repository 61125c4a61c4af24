/*
 * Checks how a screen reader reads SelectedFilesModel. With StoreBase set to base, each listed
 * path is read as its file name, with its folder relative to base as the description. The model's
 * display data stays the whole path.
 */
#include "selectedfilesmodel.h"

#include "storebase.h"

#include <QAccessible>
#include <QListView>
#include <QtTest>

namespace {
// Both the store base and the prefix of every test path, so the description can be checked to
// leave it out.
const QString base = QStringLiteral("/home/user/Documents/VYR Recovery/{launch}");
} // namespace

class SelectedFilesModelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readAsListed_data();
    void readAsListed();
};

void SelectedFilesModelTest::initTestCase()
{
    // initTestCase runs once before any data row, so every row resolves its paths against this
    // base.
    StoreBase::setCurrent(base);
}

void SelectedFilesModelTest::readAsListed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    // The folder is written relative to the base, starting with "./".
    QTest::newRow("nested") << base + "/R/DCIM/100CANON/IMG_0001.JPG" << "IMG_0001.JPG" << "./R/DCIM/100CANON";
    QTest::newRow("top of the drive") << base + "/R/clip.mp4" << "clip.mp4" << "./R";
    // Angle brackets and an ampersand must come back unchanged, not read as markup.
    QTest::newRow("markup kept as text") << base + "/R/<i>a&b.jpg" << "<i>a&b.jpg" << "./R";
}

// A screen reader reads a ticked file as the list shows it: its name, and
// its folder below the run as the description; the list itself still holds
// the whole display path.
void SelectedFilesModelTest::readAsListed()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    SelectedFilesModel model;
    // The path under test is placed at row 1, so cellAt(1, 0) reads it while row 0 checks a second
    // item.
    model.setStringList({base + QStringLiteral("/R/first.jpg"), path});
    QListView list;
    list.setModel(&model);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(face && face->tableInterface());
    QAccessibleInterface *cell = face->tableInterface()->cellAt(1, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Description), folder);
    QVERIFY(!cell->text(QAccessible::Description).contains(base));
    QCOMPARE(model.index(1).data().toString(), path);
    QCOMPARE(face->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("first.jpg"));
}

QTEST_MAIN(SelectedFilesModelTest)
#include "selectedfilesmodeltest.moc"
