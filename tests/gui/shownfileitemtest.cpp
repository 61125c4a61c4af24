/*
 * Checks that ShownFileItem makes its accessible name from the file name of its path, its size,
 * date and validity roles, and its description from its type role. It also checks that a clone
 * keeps the item type and the text, and that a later role change shows up in the text.
 */
#include "shownfileitem.h"

#include "itemroles.h"

#include <QtTest>

#include <memory>

namespace {
// Returns a new item owned by the caller, differing only in the validity role.
ShownFileItem *photo(int validity)
{
    auto *item = new ShownFileItem;
    item->setData(QStringLiteral("/docs/VYR Recovery/{launch}/R/DCIM/IMG_0001.JPG"), FilePathRole);
    item->setData(photoTypeText, FileTypeRole);
    item->setData(QStringLiteral("4.5M"), SizeRole);
    item->setData(QStringLiteral("02/03/2024 11:12:13"), DateRole);
    item->setData(validity, ValidityRole);
    return item;
}
} // namespace

class ShownFileItemTest : public QObject
{
    Q_OBJECT
private slots:
    void readAsSeen_data();
    void readAsSeen();
};

void ShownFileItemTest::readAsSeen_data()
{
    QTest::addColumn<int>("validity");
    QTest::addColumn<QString>("spoken");
    // Validity 0, 1 and 2 are spoken as "Not checked", "Intact" and "Damaged".
    QTest::newRow("not checked") << 0 << "IMG_0001.JPG, 4.5M, 02/03/2024 11:12:13, Not checked";
    QTest::newRow("intact") << 1 << "IMG_0001.JPG, 4.5M, 02/03/2024 11:12:13, Intact";
    QTest::newRow("damaged") << 2 << "IMG_0001.JPG, 4.5M, 02/03/2024 11:12:13, Damaged";
}

// Name, size, date and validity, the type as description, made from the
// item's roles; its copies read the same.
void ShownFileItemTest::readAsSeen()
{
    QFETCH(int, validity);
    QFETCH(QString, spoken);
    const std::unique_ptr<ShownFileItem> item(photo(validity));
    // Only the file name of the path is spoken, not its folders.
    QCOMPARE(item->data(Qt::AccessibleTextRole).toString(), spoken);
    QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), photoTypeText);
    QCOMPARE(item->data(SizeRole).toString(), QStringLiteral("4.5M"));
    // clone must return a ShownFileItem, which the type check below confirms; copy owns it.
    const std::unique_ptr<QStandardItem> copy(item->clone());
    QCOMPARE(copy->type(), int(ShownFileItem::Type));
    QCOMPARE(copy->data(Qt::AccessibleTextRole).toString(), spoken);
    item->setData(QStringLiteral("4.6M"), SizeRole);
    // The spoken text follows a size set after the item was built.
    QVERIFY(item->data(Qt::AccessibleTextRole).toString().contains(QLatin1String("4.6M")));
}

QTEST_GUILESS_MAIN(ShownFileItemTest)
#include "shownfileitemtest.moc"
