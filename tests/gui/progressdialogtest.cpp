/*
 * Exercises ProgressDialog as a real widget. initTestCase makes the GuiTestEnvironment once and
 * requires it valid before any case runs; init builds a fresh dialog for each case and cleanup
 * destroys it. Cases drive the dialog through its setters, show, close, resetView, setDownloadMode
 * and real mouse and key events, and spy on stopRecovery to count stop requests. The child
 * template and visibleParts turn the dialog's widgets, found by object name, into values, texts
 * and a word list that one comparison can check. Several cases save screenshots through the
 * environment at states they have just verified.
 */
#include "guitestenvironment.h"
#include "progressdialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each private slot is a test case that QTEST_MAIN runs in declaration order, with init before and
// cleanup after every one.
class ProgressDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runningView();
    void cancelThenEscape();
    void stopWithoutCancel_data();
    void stopWithoutCancel();
    void resetViewAfterCancel();
    void downloadMode();
    void fileName_data();
    void fileName();
    void markupInFileNameIsShownLiterally();

private:
    // Looks the widget up by object name at any depth below the dialog, so it finds form widgets
    // nested in layouts and frames. Q_ASSERT stops a debug build at the lookup when a name no
    // longer matches, rather than at a null dereference later.
    template<typename T> T *child(const char *name) const
    {
        T *widget = dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    // Which of the dialog's parts are visible: bar, file and time rows,
    // wait text, Cancel.
    QString visibleParts() const;

    // Lives for the whole run, since initTestCase creates it once.
    std::unique_ptr<GuiTestEnvironment> env;
    // Replaced in init, so no case sees state such as a disabled Cancel left behind by another.
    std::unique_ptr<ProgressDialog> dialog;
};

void ProgressDialogTest::initTestCase()
{
    // Created before any dialog exists; a setup that is not valid fails here once rather than in
    // every case.
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void ProgressDialogTest::init()
{
    dialog.reset(new ProgressDialog);
}

void ProgressDialogTest::cleanup()
{
    // Destroying the dialog after each case closes any window it left on screen before the next
    // case's checks run.
    dialog.reset();
}

QString ProgressDialogTest::visibleParts() const
{
    QStringList parts;
    if (child<QProgressBar>("progressBar")->isVisible())
        parts << QStringLiteral("bar");
    // The four labels are the caption and value of the file row and of the time row, read by their
    // form names as they stand.
    const bool rows[] = {child<QLabel>("staticLabeFileName")->isVisible(),
                         child<QLabel>("lbFileName")->isVisible(),
                         child<QLabel>("statiLabelTimeRem")->isVisible(),
                         child<QLabel>("lbTimeRemaining")->isVisible()};
    // All four visible gives "rows" and a partial set gives "some rows", so a half-hidden row
    // cannot pass as shown: with only lbTimeRemaining hidden in the running view, the result reads
    // "bar some rows cancel".
    if (rows[0] && rows[1] && rows[2] && rows[3])
        parts << QStringLiteral("rows");
    else if (rows[0] || rows[1] || rows[2] || rows[3])
        parts << QStringLiteral("some rows");
    if (child<QLabel>("lbWaitForFinish")->isVisible())
        parts << QStringLiteral("wait");
    if (child<QPushButton>("cancelButton")->isVisible())
        parts << QStringLiteral("cancel");
    // The words always come in the order bar, rows, wait, cancel, so a running view gives exactly
    // "bar rows cancel" and a finishing one "wait cancel".
    return parts.join(QLatin1Char(' '));
}

void ProgressDialogTest::runningView()
{
    QVERIFY(!dialog->isVisible());
    // The dialog must not offer the title bar's context help button.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    dialog->show();
    // Waiting for exposure lets visibility and layout settle before texts and parts are read.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Recovery Progress"));
    QCOMPARE(child<QLabel>("labelTitle")->text(), QStringLiteral("Total Recovery Progress"));
    // A fresh running view shows the bar, both rows and Cancel, with the wait text hidden.
    QCOMPARE(visibleParts(), QStringLiteral("bar rows cancel"));
    QVERIFY(child<QPushButton>("cancelButton")->isEnabled());

    FileModel file;
    file.displayPath = QStringLiteral("/DCIM/100CANON/IMG_0042.JPG");
    // setFileName takes a whole FileModel and reads its displayPath; the fileName case checks
    // which part of that path the label shows.
    dialog->setFileName(file);
    dialog->setProgress(37);
    dialog->setTimeRemaining(QStringLiteral("00:02:15"));
    QCOMPARE(child<QProgressBar>("progressBar")->value(), 37);
    // The time text reaches its label unchanged.
    QCOMPARE(child<QLabel>("lbTimeRemaining")->text(), QStringLiteral("00:02:15"));
    GuiTestEnvironment::screenshot(dialog.get(), QStringLiteral("progressdialog-running"));

    // The end of every scan clears the time text this way.
    dialog->setTimeRemaining(QString());
    // An empty QString leaves the label empty, with no placeholder in its place.
    QCOMPARE(child<QLabel>("lbTimeRemaining")->text(), QString());
}

void ProgressDialogTest::cancelThenEscape()
{
    // The spy is attached before any input so every emission of stopRecovery is counted.
    QSignalSpy stops(dialog.get(), &ProgressDialog::stopRecovery);
    dialog->setProgress(60);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    auto *cancel = child<QPushButton>("cancelButton");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The first click asks once for a stop, but the dialog stays up to wait for the recovery to
    // end instead of closing itself.
    QCOMPARE(stops.count(), 1);
    QVERIFY(dialog->isVisible());
    // Cancel stays visible yet disabled, and the bar and rows give way to the wait text.
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(visibleParts(), QStringLiteral("wait cancel"));
    QCOMPARE(child<QLabel>("lbWaitForFinish")->text(),
             QStringLiteral("Finishing current recovery step, please wait\u2026."));
    GuiTestEnvironment::screenshot(dialog.get(), QStringLiteral("progressdialog-finishing"));

    // A disabled button cannot ask twice.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(stops.count(), 1);

    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    // Escape while finishing still asks for a stop, taking the count from 1 to 2, and rejects the
    // dialog, which hides it.
    QCOMPARE(stops.count(), 2);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void ProgressDialogTest::stopWithoutCancel_data()
{
    // One row per way a user can dismiss the dialog without pressing Cancel.
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << true;
    QTest::newRow("title bar close") << false;
}

void ProgressDialogTest::stopWithoutCancel()
{
    QFETCH(bool, escape);
    QSignalSpy stops(dialog.get(), &ProgressDialog::stopRecovery);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    if (escape)
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else
        QVERIFY(dialog->close());
    // Either way stopRecovery is emitted exactly once and the dialog is gone.
    QCOMPARE(stops.count(), 1);
    QVERIFY(!dialog->isVisible());
}

void ProgressDialogTest::resetViewAfterCancel()
{
    dialog->setProgress(80);
    dialog->setTimeRemaining(QStringLiteral("00:00:05"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
    // Hidden as its owner hides it between runs, while still in the finishing layout.
    dialog->hide();

    dialog->resetView();
    dialog->show();
    // resetView brings back the running layout and enables Cancel again.
    QCOMPARE(visibleParts(), QStringLiteral("bar rows cancel"));
    QVERIFY(child<QPushButton>("cancelButton")->isEnabled());
    // Neither value nor text is touched; the owner sets them.
    QCOMPARE(child<QProgressBar>("progressBar")->value(), 80);
    QCOMPARE(child<QLabel>("lbTimeRemaining")->text(), QStringLiteral("00:00:05"));

    // A new spy counts only what the re-enabled Cancel emits; one emission shows the cancel path
    // works a second time.
    QSignalSpy stops(dialog.get(), &ProgressDialog::stopRecovery);
    QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
    QCOMPARE(stops.count(), 1);
}

void ProgressDialogTest::downloadMode()
{
    dialog->setDownloadMode();
    dialog->setProgress(42);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // In download mode only the bar is left of the tracked parts, though the separator frame named
    // "line" stays.
    QCOMPARE(visibleParts(), QStringLiteral("bar"));
    QVERIFY(dialog->findChild<QFrame *>(QStringLiteral("line"))->isVisible());
    QCOMPARE(child<QLabel>("labelTitle")->text(), QStringLiteral("Total Download Progress"));
    // Only the title label changes; the window title stays the recovery one.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Recovery Progress"));
    GuiTestEnvironment::screenshot(dialog.get(), QStringLiteral("progressdialog-download"));

    // A close from the window manager (its X, Alt+F4) leaves the only
    // display of the export up ...
    QSignalSpy stops(dialog.get(), &ProgressDialog::stopRecovery);
    // (the platform window's close, as the window manager's request arrives)
    QVERIFY(!dialog->windowHandle()->close());
    // QWindow::close returns false when the close is refused, so the negated call checks the
    // refusal, and the dialog must still be visible.
    QVERIFY(dialog->isVisible());
    // ... and so does Escape: an export never runs unseen, and nothing
    // stops one from here.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    // Neither attempt emitted stopRecovery.
    QCOMPARE(stops.count(), 0);
    // The page closes it at the export's end.
    dialog->close();
    // A close issued from code is not refused: the dialog hides.
    QVERIFY(!dialog->isVisible());
}

void ProgressDialogTest::fileName_data()
{
    // Each row pairs a displayPath with the exact label text, the part after the last slash:
    // "/DCIM/100CANON/IMG_0042.JPG" shows "IMG_0042.JPG", a path ending in a slash shows nothing
    // and one without a slash is shown whole.
    QTest::addColumn<QString>("displayPath");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nested") << "/DCIM/100CANON/IMG_0042.JPG" << "IMG_0042.JPG";
    QTest::newRow("top level") << "/notes.txt" << "notes.txt";
    QTest::newRow("no folder") << "notes.txt" << "notes.txt";
    QTest::newRow("ends in slash") << "/DCIM/100CANON/" << "";
    QTest::newRow("empty") << "" << "";
    // Markup must come back character for character, since the label text is compared as a plain
    // string.
    QTest::newRow("picture markup") << "/x/<img src=\"zero\">.jpg" << "<img src=\"zero\">.jpg";
}

void ProgressDialogTest::fileName()
{
    QFETCH(QString, displayPath);
    QFETCH(QString, shown);
    auto *label = child<QLabel>("lbFileName");
    // Preset so that an empty expected text proves setFileName overwrote the label rather than
    // leaving it alone.
    label->setText(QStringLiteral("previous"));
    FileModel file;
    file.displayPath = displayPath;
    dialog->setFileName(file);
    QCOMPARE(label->text(), shown);
}

namespace {

// The rightmost column of the label's picture that holds dark ink.
int inkWidth(QLabel *label)
{
    // Drawn at the label's size onto white, so only the label's own text can be dark.
    QImage image(label->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Only DrawChildren is passed, without DrawWindowBackground, so the white fill is not painted
    // over.
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int right = -1;
    // Every pixel whose gray value is below 128 counts as ink; right keeps the largest such
    // column.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = qMax(right, x);
    // Returns 0 when nothing is dark, since right stays -1; ink reaching column 9 gives a width of
    // 10.
    return right + 1;
}

} // namespace

// Read as markup, "<b>x" would draw one bold letter; shown literally it draws
// all four characters. (A closing "</b>" cannot reach the dialog: the slash
// separates folders.)
void ProgressDialogTest::markupInFileNameIsShownLiterally()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *label = child<QLabel>("lbFileName");
    FileModel file;
    file.displayPath = QStringLiteral("/x/x");
    dialog->setFileName(file);
    // Ink width of a single plain x, the unit for the comparison below.
    const int one = inkWidth(label);
    file.displayPath = QStringLiteral("/x/<b>x");
    dialog->setFileName(file);
    const int literal = inkWidth(label);
    // Literal text draws four glyphs, so its ink must reach past three x widths: with one at 7
    // pixels, literal must exceed 21, which a single bold x cannot reach. Both widths are printed
    // on failure.
    QVERIFY2(one > 0 && literal > 3 * one, qPrintable(QStringLiteral("%1 %2").arg(one).arg(literal)));
    GuiTestEnvironment::screenshot(dialog.get(), QStringLiteral("progressdialog-markupname"));
}

// QTEST_MAIN creates the application object the widgets need and runs the cases; the moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ProgressDialogTest)
#include "progressdialogtest.moc"
