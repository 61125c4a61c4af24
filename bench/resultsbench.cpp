// GUI-thread time of the results page with 10,000 found files (6,000 photos,
// 2,000 videos, 2,000 others in 300 folders below one folder): filing them,
// select all and unselect all, ticking one file, ticking the folder of all
// 10,000, a refill with every file ticked and a category switch. Each figure
// includes the layout and painting the step leaves pending.
//
//   resultsbench [runs] >/dev/null     (figures go to stderr)

#include "guiresources.h"
#include "itemroles.h"
#include "median.h"
#include "recoverfileswidget.h"
#include "recoverymodel.h"
#include "recoverysandbox.h"
#include "stepclock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
const int fileCount = 10000;
const int folderCount = 300;
// Drops every Qt message, so widget logging neither costs time nor mixes with the figures.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Built once in main, outside any timing.
QList<FileModel> makeRecords()
{
    QPixmap thumbnail(145, 82);
    thumbnail.fill(Qt::darkCyan);
    QList<FileModel> records;
    const QString run = RecoveryModel::basePath() + QStringLiteral("/{run}/DCIM/");
    for (int i = 0; i < fileCount; ++i) {
        // Residues 0 to 2 give photos, 3 videos and 4 others. For example, i = 4321 has 4321 % 5 =
        // 1, so it is a jpg, filed as f121/FILE_04321.jpg since 4321 % 300 = 121.
        const char *suffix = i % 5 == 3 ? "mp4" : (i % 5 == 4 ? "pdf" : "jpg");
        FileModel record(false,
                         run + QStringLiteral("f%1/FILE_%2.%3").arg(i % folderCount, 3, 10, QLatin1Char('0'))
                                   .arg(i, 5, 10, QLatin1Char('0')).arg(QLatin1String(suffix)),
                         QLatin1String(suffix));
        record.sizeText = QStringLiteral("1.5M");
        record.dateText = QStringLiteral("01/02/2023 04:05:06");
        record.validity = 1;
        // QPixmap is implicitly shared, so one pixel buffer serves all 10,000 records.
        record.thumbnail = thumbnail;
        records.append(record);
    }
    return records;
}

// Timings of one run in milliseconds. steps keeps its push order, and main relies on that order to
// take medians step by step.
struct Figures
{
    double filingTotal = 0;
    double filingLongest = 0;
    std::vector<std::pair<const char *, double>> steps;
};

void clickLabel(QWidget &widget, const char *name)
{
    QTest::mouseClick(widget.findChild<QLabel *>(QLatin1String(name)), Qt::LeftButton);
}

Figures runOnce(const QList<FileModel> &records)
{
    Figures figures;
    // A fresh widget for each run, so every run starts from an empty page.
    RecoverFilesWidget widget;
    widget.resize(1056, 767);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qFatal("the results page did not show");

    // Filing: each record is one event of the GUI thread; the views lay out
    // between them, every 50 records here.
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < records.size(); ++i) {
        QElapsedTimer one;
        one.start();
        widget.onNewFileRecover(records.at(i));
        // Every 50th record also runs the pending layout and paint events inside its own timing.
        // filingLongest can therefore reflect such a record.
        if (i % 50 == 49)
            QCoreApplication::processEvents();
        figures.filingLongest = std::max(figures.filingLongest, one.nsecsElapsed() / 1e6);
    }
    QCoreApplication::processEvents();
    figures.filingTotal = total.nsecsElapsed() / 1e6;

    auto *tree = widget.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *tiles = widget.findChild<QTableView *>(QStringLiteral("tableView"));
    auto *treeModel = qobject_cast<QStandardItemModel *>(tree->model());
    // Top-level row 0 of the tree, the folder that the tick steps toggle.
    const QModelIndex dcim = treeModel->index(0, 0);
    // The space key on the folder, as a user ticks it from the keyboard.
    auto tickFolder = [&](bool on) {
        // Space toggles the check state rather than setting it, so no key is sent when the folder
        // is already in the wanted state.
        if ((dcim.data(Qt::CheckStateRole).toInt() == Qt::Checked) == on)
            return;
        tree->setCurrentIndex(dcim);
        QTest::keyClick(tree, Qt::Key_Space);
    };

    // The same label toggles. The first click selects all and the next one unselects, so these
    // calls must stay paired in this order.
    figures.steps.push_back({"select all, tree", elapsedMs([&] { clickLabel(widget, "labelSelectAllIcon"); })});
    figures.steps.push_back({"unselect all, tree", elapsedMs([&] { clickLabel(widget, "labelSelectAllIcon"); })});
    figures.steps.push_back({"tick folder of 10000", elapsedMs([&] { tickFolder(true); })});
    figures.steps.push_back({"untick folder of 10000", elapsedMs([&] { tickFolder(false); })});
    // Switches to the tile view, which the tile steps below need.
    clickLabel(widget, "labelTableView");
    figures.steps.push_back({"select all, tiles", elapsedMs([&] { clickLabel(widget, "labelSelectAllIcon"); })});
    figures.steps.push_back({"unselect all, tiles", elapsedMs([&] { clickLabel(widget, "labelSelectAllIcon"); })});
    const QModelIndex last = tiles->model()->index(tiles->model()->rowCount() - 1, 0);
    // Brings the last tile on screen and lets layout run, so visualRect gives a valid point to
    // click.
    tiles->scrollTo(last);
    QCoreApplication::processEvents();
    const QPoint at = tiles->visualRect(last).center();
    figures.steps.push_back({"tick one file, tiles", elapsedMs([&] {
                                 QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                             })});
    // A second click at the same point unticks the same tile.
    figures.steps.push_back({"untick one file, tiles", elapsedMs([&] {
                                 QTest::mouseClick(tiles->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                             })});
    // Ticks every file, so the refill below starts with all of them ticked.
    clickLabel(widget, "labelSelectAllIcon");
    figures.steps.push_back({"refill, all ticked", elapsedMs([&] { widget.refreshView(AllCategory, true); })});
    figures.steps.push_back({"switch to photos", elapsedMs([&] {
                                 widget.findChild<QPushButton *>(QStringLiteral("pushButtonPhotos"))->click();
                             })});
    figures.steps.push_back({"switch to all", elapsedMs([&] {
                                 widget.findChild<QPushButton *>(QStringLiteral("pushButtonAll"))->click();
                             })});
    return figures;
}
} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Defaults to 3 runs. Zero, a negative or a non-numeric value still gives 1.
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    GuiResources::init();
    qInstallMessageHandler(&quiet);

    // Documents, settings and drives of the benchmark's own.
    RecoverySandbox work(RecoverySandbox::OwnSettings);
    // Registration lets FileModel travel through queued signal connections.
    qRegisterMetaType<FileModel>();
    RecoveryModel model;
    const QList<FileModel> records = makeRecords();

    std::vector<Figures> all;
    for (int run = 0; run < runs; ++run)
        all.push_back(runOnce(records));

    std::fprintf(stderr, "results page, %d files in %d folders, median of %d runs (ms, GUI thread)\n", fileCount,
                 folderCount, runs);
    std::vector<double> totals, longest;
    for (const Figures &f : all) {
        totals.push_back(f.filingTotal);
        longest.push_back(f.filingLongest);
    }
    std::fprintf(stderr, "%-26s %10.1f\n", "filing, all records", median(totals));
    std::fprintf(stderr, "%-26s %10.2f\n", "filing, longest record", median(longest));
    // Step names come from the first run. Each line is the median of that step across all runs.
    for (size_t step = 0; step < all.front().steps.size(); ++step) {
        std::vector<double> values;
        for (const Figures &f : all)
            values.push_back(f.steps[step].second);
        std::fprintf(stderr, "%-26s %10.1f\n", all.front().steps[step].first, median(values));
    }
    // Removes the sandbox's documents, settings and drives once every run has finished.
    work.tearDown();
    return 0;
}
