/*
 * Checks how RecoveryFileTreeModel turns the roles stored on standard items into four display
 * columns. The first column is a name cut out of FilePathRole, and the other three are DateRole,
 * FileTypeRole and SizeRole, each read from its own cell. fileRow builds the rows the tests
 * append, setting every role on all four items so a test can show that a column ignores its
 * neighbours' values. initTestCase runs first and sets the StoreBase path that the name column
 * strips and that the data functions read back. Other tests cover header text and styling,
 * translation, role names, folder rows and a QAbstractItemModelTester run.
 */
#include "guitestenvironment.h"
#include "itemroles.h"
#include "recoveryfiletreemodel.h"
#include "storebase.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Marks every header text of the model's context, so a test sees it went
// through the translation.
class MarkingTranslator : public QTranslator
{
public:
    // Only the model's context gets text; the empty QString returned for any other context counts
    // as untranslated, so Qt keeps the source text there.
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "RecoveryFileTreeModel") == 0)
            return QStringLiteral("T:") + QLatin1String(sourceText);
        return QString();
    }
};

// Builds one file row of four items that carry the same path, date, type and size roles, with only
// the first item checkable. Each item's display text is the full path, which the name column must
// not show.
QList<QStandardItem *> fileRow(const QString &path, const QString &date, const QString &size)
{
    QList<QStandardItem *> row;
    for (int column = 0; column < 4; ++column) {
        auto *item = new QStandardItem(path);
        item->setData(path, FilePathRole);
        item->setData(date, DateRole);
        item->setData(photoTypeText, FileTypeRole);
        item->setData(size, SizeRole);
        row << item;
    }
    row.first()->setCheckState(Qt::Unchecked);
    return row;
}
} // namespace

// Each private slot is one test; QtTest calls nameColumn_data and header_data before their tests
// and runs those once per data row.
class RecoveryFileTreeModelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nameColumn_data();
    void nameColumn();
    void columnsReadTheirOwnCell();
    void otherRolesPassThrough();
    void header_data();
    void header();
    void translatedHeader();
    void roleNames();
    void folderRows();
    void modelTester();

private:
    // Created in initTestCase and kept for the whole run, then freed with the test object.
    std::unique_ptr<GuiTestEnvironment> env;
};

void RecoveryFileTreeModelTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // Every name case and file path below is built on this base, and the data functions call
    // StoreBase::current(), so it must be set before they run.
    StoreBase::setCurrent(QStringLiteral("/home/user/Documents/VYR Recovery/{launch}"));
}

void RecoveryFileTreeModelTest::nameColumn_data()
{
    const QString base = StoreBase::current();
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("stored file") << base + "/{run}/DCIM/IMG_0001.JPG" << "IMG_0001.JPG";
    QTest::newRow("ends in slash") << base + "/{run}/DCIM/" << "";
    // A path without a slash comes back whole.
    QTest::newRow("no slash") << "DCIM" << "DCIM";
    QTest::newRow("only the base path") << base << "";
    // Every occurrence goes, also one that is not at the start.
    QTest::newRow("base path inside") << "/elsewhere/pics" + base << "pics";
    // Traced: "/elsewhere/pics" + base loses base and keeps "/elsewhere/pics", whose last part is
    // "pics"; base + "/x" + base becomes "/x", giving "x".
    QTest::newRow("base path twice") << base + "/x" + base << "x";
    QTest::newRow("empty") << "" << "";
}

void RecoveryFileTreeModelTest::nameColumn()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    RecoveryFileTreeModel model;
    model.appendRow(fileRow(path, "01/02/2024 10:00:00", "1.2 MB"));
    // The name comes from the path, not from the item's own display text.
    model.item(0, 0)->setText(QStringLiteral("ignored"));
    QCOMPARE(model.index(0, 0).data().toString(), name);
}

void RecoveryFileTreeModelTest::columnsReadTheirOwnCell()
{
    RecoveryFileTreeModel model;
    QList<QStandardItem *> row = fileRow(StoreBase::current() + "/r/a.mov", "01/02/2024 10:00:00", "3 KB");
    // Column 0 gets a wrong date and column 3 loses its date on purpose, so each compare below
    // fails if a column reads another cell's role.
    row[0]->setData(QStringLiteral("date of column 0"), DateRole);
    row[1]->setData(QStringLiteral("02/03/2024 11:12:13"), DateRole);
    row[2]->setData(videoTypeText, FileTypeRole);
    row[3]->setData(QStringLiteral("7 MB"), SizeRole);
    row[3]->setData(QVariant(), DateRole);
    model.appendRow(row);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("a.mov"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("02/03/2024 11:12:13"));
    QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("Video"));
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("7 MB"));

    // A cell without its role shows empty text, never another cell's value.
    row[1]->setData(QVariant(), DateRole);
    // The whole QVariant is compared, so a null value would fail; the missing role must give an
    // empty string.
    QCOMPARE(model.index(0, 1).data(), QVariant(QString()));
}

void RecoveryFileTreeModelTest::otherRolesPassThrough()
{
    RecoveryFileTreeModel model;
    const QString path = StoreBase::current() + "/r/b.jpg";
    model.appendRow(fileRow(path, "d", "s"));
    QStandardItem *item = model.item(0, 0);
    // Roles other than DisplayRole go straight to the stored item.
    item->setData(QStringLiteral("edit text"), Qt::EditRole);
    const QIcon icon(QStringLiteral(":/res/checked.png"));
    item->setData(icon, Qt::DecorationRole);
    item->setCheckState(Qt::Checked);

    const QModelIndex index = model.index(0, 0);
    QCOMPARE(index.data(Qt::EditRole).toString(), QStringLiteral("edit text"));
    QCOMPARE(index.data(Qt::DecorationRole).userType(), int(QMetaType::QIcon));
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(index.data(FilePathRole).toString(), path);
    // Column 1 has no EditRole of its own, so it returns the item's text, which fileRow set to the
    // path, and not its date.
    QCOMPARE(model.index(0, 1).data(Qt::EditRole).toString(), path);
    // An invalid index yields a null QVariant.
    QCOMPARE(model.data(QModelIndex(), Qt::DisplayRole), QVariant());
}

void RecoveryFileTreeModelTest::header_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QVariant>("text");
    QTest::newRow("0") << 0 << int(Qt::Horizontal) << QVariant(QStringLiteral("Name"));
    QTest::newRow("1") << 1 << int(Qt::Horizontal) << QVariant(QStringLiteral("Date"));
    QTest::newRow("2") << 2 << int(Qt::Horizontal) << QVariant(QStringLiteral("Type"));
    QTest::newRow("3") << 3 << int(Qt::Horizontal) << QVariant(QStringLiteral("Size"));
    // Sections past the last column, negative sections and vertical headers get no text.
    QTest::newRow("4") << 4 << int(Qt::Horizontal) << QVariant();
    QTest::newRow("-1") << -1 << int(Qt::Horizontal) << QVariant();
    QTest::newRow("vertical 0") << 0 << int(Qt::Vertical) << QVariant();
}

void RecoveryFileTreeModelTest::header()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(QVariant, text);
    RecoveryFileTreeModel model;
    const auto o = Qt::Orientation(orientation);
    QCOMPARE(model.headerData(section, o, Qt::DisplayRole), text);
    // Centred and black whatever the section and orientation.
    const QVariant alignment = model.headerData(section, o, Qt::TextAlignmentRole);
    QCOMPARE(alignment.userType(), int(QMetaType::Int));
    // 0x84 is Qt::AlignHCenter (0x04) plus Qt::AlignVCenter (0x80), and it must be stored as a
    // plain int, not a flag type.
    QCOMPARE(alignment.toInt(), 0x84);
    const QVariant colour = model.headerData(section, o, Qt::ForegroundRole);
    QCOMPARE(colour.userType(), int(QMetaType::QColor));
    QCOMPARE(colour.value<QColor>(), QColor(0, 0, 0, 255));
    // Only alignment and foreground are set for headers; these roles stay null.
    QCOMPARE(model.headerData(section, o, Qt::FontRole), QVariant());
    QCOMPARE(model.headerData(section, o, Qt::ToolTipRole), QVariant());
    QCOMPARE(model.headerData(section, o, Qt::BackgroundRole), QVariant());
}

void RecoveryFileTreeModelTest::translatedHeader()
{
    MarkingTranslator translator;
    // The model reads the header after install and again after removal, so the last compare shows
    // the text is translated on each call and not kept.
    QCoreApplication::installTranslator(&translator);
    RecoveryFileTreeModel model;
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("T:Name"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("T:Size"));
    // Removed before returning so later tests see untranslated headers.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Size"));
}

void RecoveryFileTreeModelTest::roleNames()
{
    RecoveryFileTreeModel model;
    const QHash<int, QByteArray> names = model.roleNames();
    // Keys 0 to 3 are Qt::DisplayRole, DecorationRole, EditRole and ToolTipRole, so the column
    // titles replace those standard names instead of adding roles.
    QCOMPARE(names.value(0), QByteArray("Name"));
    QCOMPARE(names.value(1), QByteArray("Date"));
    QCOMPARE(names.value(2), QByteArray("Type"));
    QCOMPARE(names.value(3), QByteArray("Size"));
    // The rest of the standard table stays.
    QCOMPARE(names.value(Qt::WhatsThisRole), QByteArray("whatsThis"));
    // An equal count to a plain QStandardItemModel shows that no role was added or dropped.
    QCOMPARE(names.size(), QStandardItemModel().roleNames().size());
}

void RecoveryFileTreeModelTest::folderRows()
{
    RecoveryFileTreeModel model;
    auto *folder = new QStandardItem(QStringLiteral("DCIM"));
    folder->setData(QStringLiteral("DCIM"), FilePathRole);
    folder->setCheckState(Qt::Unchecked);
    // The folder is a single-item row; its file row is appended as a child once the folder is in
    // the model.
    model.appendRow(folder);
    folder->appendRow(fileRow(StoreBase::current() + "/r/DCIM/c.png", "d", "s"));

    QCOMPARE(model.columnCount(), 4);
    const QModelIndex folderIndex = model.index(0, 0);
    // The column count is four under a folder parent too, not only at the top level.
    QCOMPARE(model.columnCount(folderIndex), 4);
    QCOMPARE(folderIndex.data().toString(), QStringLiteral("DCIM"));
    QCOMPARE(model.index(0, 0, folderIndex).data().toString(), QStringLiteral("c.png"));
    QCOMPARE(model.index(0, 3, folderIndex).data().toString(), QStringLiteral("s"));
    // A folder row holds one item; its other cells show empty text.
    QCOMPARE(model.index(0, 2).data().toString(), QString());
}

// A flat model of file rows, as the tree shows the files of one folder. The
// four columns hold for every parent, so a folder row of one item answers four
// columns with three empty cells; that is how the tree is meant to look, and
// the tester is run on file rows only.
void RecoveryFileTreeModelTest::modelTester()
{
    RecoveryFileTreeModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString base = StoreBase::current();
    for (int i = 0; i < 5; ++i)
        model.appendRow(fileRow(base + QStringLiteral("/r/f%1.jpg").arg(i), "d", "s"));
    // Removes f1 and f2, leaving f0, f3 and f4, so row 2 holds f4.jpg.
    model.removeRows(1, 2);
    // Changing the check state emits dataChanged, which gives the tester a signal to check.
    model.item(0, 0)->setCheckState(Qt::Checked);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("f4.jpg"));
    // clear() drops all rows, yet the count stays at four columns, so the model fixes the column
    // count instead of taking it from its items.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 4);
}

// Creates the application object that the models and translator need, then runs the private slots
// in declaration order.
QTEST_MAIN(RecoveryFileTreeModelTest)
#include "recoveryfiletreemodeltest.moc"
