// The main window with the real engine under it: a fake USB drive backed by
// a generated FAT image, scans held at their end through the scan thread's
// step hook where a test needs a scan that is still running.

#include "devicechangemessage.h"
#include "devicewatcher.h"
#include "fakeusbplatform.h"
#include "help.h"
#include "guitestenvironment.h"
#include "loopbackhttpsserver.h"
#include "messageboxanswerer.h"
#include "about.h"
#include "mainwindow.h"
#include "options.h"
#include "progresswait.h"
#include "modalanswer.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "recoverfileswidget.h"
#include "recoveryresult.h"
#include "recoveryselection.h"
#include "scanendhold.h"
#include "testimage.h"
#include "tskautothread.h"
#include "windowmanagerhints.h"
#include "windowplacement.h"
#include "workgate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTranslator>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTcpServer>
#include <QStatusBar>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <atomic>
#include <thread>
#include <memory>
#include <utility>

using VYRRecover::TskAutoThread;

namespace {
// startScan finds the stick in the drive list by this value as item data, and the fake identifier
// table in initTestCase carries it. otherSerial belongs only to the second drive that
// driveArrivalRefreshesList adds and removes.
const char serial[] = "4C530001230101114234";
const char otherSerial[] = "4C530001230101119999";


// Calls then once watched is hidden.
class HideWatch : public QObject
{
public:
    HideWatch(QWidget *watched, std::function<void()> then)
        : then(std::move(then))
    {
        // The watch never takes ownership of watched. It must stay alive until the hide happens,
        // which is why the tests keep it on the stack across that span.
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // std::exchange empties then before calling it, so a later Hide, or one caused from inside
        // the callback itself, finds nothing to call: the callback runs at most once.
        if (event->type() == QEvent::Hide && then)
            std::exchange(then, nullptr)();
        // Returning false passes every event on, so the hide itself goes ahead unchanged.
        return false;
    }

private:
    std::function<void()> then;
};

// Answers the next modal message box with button; *text gets its text.
void answerBox(QMessageBox::StandardButton button, QString *text = nullptr,
               const std::function<void()> &before = {})
{
    // The answer is armed before the caller opens the box, because a modal box blocks the caller
    // until it is clicked. before runs while the box is still shown, for example to take its
    // screenshot.
    ModalAnswer::whenShown([=](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Inside the lambda, a failing QVERIFY returns from this callback, not from the test
        // function that called answerBox.
        QVERIFY(box);
        if (text)
            *text = box->text();
        if (before)
            before();
        box->button(button)->click();
    });
}
// Answers the close question; the end-of-export box, should it come first,
// is acknowledged on the way, its text kept in *other.
void answerQuestion(QMessageBox::StandardButton button, QString *text, QString *other = nullptr)
{
    ModalAnswer::whenShown(
        [=](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            // A box without the wanted button is taken to be the end-of-export notice. It is
            // acknowledged with Ok and the same answer is armed again for the next box, so any
            // number of such boxes may come before the question.
            if (!box->button(button)) {
                if (other)
                    *other = box->text();
                box->button(QMessageBox::Ok)->click();
                // Re-arming from inside the callback keeps text and other pointing at the caller's
                // strings. Only the last such notice's text is left in *other.
                answerQuestion(button, text, other);
                return;
            }
            *text = box->text();
            box->button(button)->click();
        },
        30000, "QMessageBox");
}

// Every text of a visible label, button or drop-down list in window that
// does not fit its widget: wider than it, or for a label that wraps, taller.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    // A finding is recorded only when need exceeds room, so an exact fit passes. Each entry names
    // window and widget by object name, so a failure points straight at the widget.
    auto report = [&](QWidget *widget, const QString &text, int need, int room) {
        if (need > room)
            cut << QStringLiteral("%1/%2 \"%3\": needs %4, has %5")
                       .arg(window->objectName(), widget->objectName(), text)
                       .arg(need)
                       .arg(room);
    };
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        // The room is the contents rect with the margin taken off each side. For example, a 100 px
        // wide contents rect with margin 4 leaves 92 px.
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        // AutoText counts as rich when Qt::mightBeRichText finds markup, the same guess QLabel
        // makes.
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich) {
            // A document with the label's font and no document margin lays the markup out as the
            // label does, so its size is the space the text needs.
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            if (label->wordWrap()) {
                // A wrapping rich label is measured at the room's width and fails on height. One
                // that does not wrap fails when its ideal width exceeds the room.
                document.setTextWidth(room.width());
                report(label, label->text(), qCeil(document.size().height()), room.height());
            } else {
                report(label, label->text(), qCeil(document.idealWidth()), room.width());
            }
        } else if (label->wordWrap()) {
            // heightForWidth at the label's current width gives the height the wrapped text needs,
            // compared with the height it has.
            report(label, label->text(), label->heightForWidth(label->width()), label->height());
            // A word longer than the line does not wrap.
            for (const QString &word : label->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                report(label, word, label->fontMetrics().horizontalAdvance(word), room.width());
        } else {
            // Unwrapped plain text checks each line's width and the stacked height. For example,
            // two lines at 17 px line spacing need 34 px of room height.
            const QStringList lines = label->text().split(QLatin1Char('\n'));
            for (const QString &line : lines)
                report(label, line, label->fontMetrics().horizontalAdvance(line), room.width());
            report(label, label->text(), label->fontMetrics().lineSpacing() * lines.size(), room.height());
        }
    }
    // Nor may two texts run into each other.
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    // The pointer comparison visits each pair once. Only siblings are compared, because geometry
    // is relative to the parent.
    for (QLabel *one : labels) {
        for (QLabel *other : labels) {
            if (one < other && one->parentWidget() == other->parentWidget() && one->isVisibleTo(window)
                && other->isVisibleTo(window) && !one->text().isEmpty() && !other->text().isEmpty()
                && one->geometry().intersects(other->geometry()))
                cut << QStringLiteral("%1/%2 overlaps %3").arg(window->objectName(), one->objectName(),
                                                              other->objectName());
        }
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // The mnemonic ampersand is not drawn, so it is dropped before measuring.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int need = button->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<QCommandLinkButton *>(button)) {
            // A command link button lays out its own text and description, so its minimum size
            // hint stands for the need.
            report(button, text, button->minimumSizeHint().width(), button->width());
        } else if (auto *push = qobject_cast<QPushButton *>(button)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = text;
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            // The style's contents rect is the button minus frame and padding. An icon adds its
            // width plus 4 px of spacing to the text's need.
            const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            report(button, text, need + (push->icon().isNull() ? 0 : push->iconSize().width() + 4),
                   contents.width());
        } else if (qobject_cast<QCheckBox *>(button)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            // The checkbox contents rect excludes the indicator, so it is the room the label text
            // actually gets.
            const QRect contents = button->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
            report(button, text, need, contents.width());
        }
    }
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        if (!combo->isVisibleTo(window))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        // Both rectangles come from the style with the combo's real options, so the text room
        // matches what the style draws.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxArrow, combo);
        // The text runs from the field's leading edge to the arrow.
        const int room = combo->isRightToLeft() ? field.right() - qMax(field.left(), arrow.right())
                                                : qMin(field.right(), arrow.left()) - field.left();
        // Left to right, the text runs from the field's left edge to the arrow or the field's end,
        // whichever comes first. For example, a field spanning 0..199 with the arrow starting at
        // 180 gives 180. Right to left mirrors this.
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        // The folder dialog's list of the folders above the shown one: a deep
        // path is cut there, as in any of Qt's file dialogs.
        if (combo->objectName() == QLatin1String("lookInCombo"))
            continue;
        // The drive list's text when no drive is attached.
        if (combo->objectName() == QLatin1String("cbSelectUsb"))
            texts << QCoreApplication::translate("RecoverySelection", "External drive not found");
        // Every item is measured, not just the current one, since the user may pick any of them.
        for (const QString &text : texts)
            report(combo, text, combo->fontMetrics().horizontalAdvance(text), room);
    }
    return cut;
}
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void textsFitTheirWidgets_data();
    void textsFitTheirWidgets();
    void fitsTheScreen();
    void menusOpenTheirDialogs();
    void f1OpensHelpOfWhatIsInFront();
    void menuLetters_data();
    void menuLetters();
    void firstScanSwitchesOnce();
    void closeIdle();
    void closeWithHelpOpenEndsProgram();
    void closeDuringScanNo_data();
    void closeDuringScanNo();
    void driveArrivalRefreshesList();
    void everyNativeMessageReachesTheModel();
    void updateBoxShowsLiteralText();
    void latestVersion();
    void updateCheckThatCannotBeMade();
    void unreadableDrive();
    void closeDuringExport_data();
    void closeDuringExport();
    void cancelKeepsFilesExportable();
    void newSearchDuringExportIsRefused();
    // Ends the engine for the process: keep it last.
    void closeDuringScanYesEndsProgram();

private:
    void startScan();
    void waitForEnd();
    // Ticks every file and downloads it into folder, the folder question
    // answered; returns with the export running.
    void exportEverything(const QString &folder);
    // Every file below folder is byte for byte the drive's; *count of them.
    void compareExported(const QString &folder, int *count);

    // Set up once in initTestCase and kept for the whole run.
    std::unique_ptr<GuiTestEnvironment> env;
    // The server writes its certificate material here when it starts. The folder goes away with
    // the test object.
    QTemporaryDir certificateFolder;
    std::unique_ptr<LoopbackHttpsServer> server;
    // The loopback server sends this back for every request. Each update test sets it before
    // triggering the check, because the handler reads it at request time.
    LoopbackHttpsServer::Answer updateAnswer;
    // Shared with FakeUsbPlatform, so a test can change the volumes and identifiers in place and
    // the next listing sees the change. table->scans grows when the model rescans.
    std::shared_ptr<FakeUsbPlatform::Table> table;
    // Holds the source tree, the FAT image and the export folders. All of them go away when the
    // test object is destroyed.
    QTemporaryDir work;
    QString imagePath;
    QHash<QString, QByteArray> driveHashes; // file name to SHA-256
    // init builds a fresh window before each test function and cleanup destroys it, so no test
    // sees another test's window state.
    std::unique_ptr<MainWindow> window;
};

void MainWindowTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // Closing a window during a test must not end an event loop. closeWithHelpOpenEndsProgram
    // switches the program's behaviour on for its own run only.
    QApplication::setQuitOnLastWindowClosed(false);
    // The update endpoint is a server of the test's own, on loopback.
    server.reset(new LoopbackHttpsServer);
    // The request body is ignored, so every request gets the same answer.
    server->setHandler([this](const QByteArray &) { return updateAnswer; });
    QVERIFY(server->startAsMaker(certificateFolder.path()));

    const QString tree = work.filePath(QStringLiteral("tree"));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/DCIM/IMG_0001.JPG"), TestImage::makeJpeg(320, 240)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/DCIM/MOV_0002.MP4"), TestImage::randomBytes(40000, 2)));
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/notes/list.txt"), QByteArray("milk\neggs\n")));
    // Large enough that its export is still running when the window is closed.
    QVERIFY(TestImage::writeFile(tree + QStringLiteral("/backup/disk.bin"), TestImage::randomBytes(24 << 20, 7)));
    // Hashes are keyed by bare file name, which works because the four names differ.
    // compareExported looks exported files up the same way.
    QDirIterator it(tree, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        driveHashes.insert(QFileInfo(path).fileName(), TestImage::fileSha256(path));
    }
    imagePath = work.filePath(QStringLiteral("stick.img"));
    QString error;
    // The tree becomes a FAT image, which the fake platform serves as the stick's device.
    QVERIFY2(TestImage::makeFat(imagePath, 16, 64, tree, {}, &error), qPrintable(error));

    table = std::make_shared<FakeUsbPlatform::Table>();
    // The trailing number pairs the volume with the identifier entry under the same key, as 2 does
    // for the second drive in driveArrivalRefreshesList.
    table->volumes = {{QStringLiteral("/media/user/STICK/"), imagePath, 1}};
    table->identifiers = {{1, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(serial)}};
    FakeUsbPlatform::install(table);
    // From here on, any test may hold a scan at its end. ScanEndHold::install is done once, and
    // each cleanup resets it.
    ScanEndHold::install();
}

void MainWindowTest::init()
{
    // Settings are set before the window is built, because the window reads stored settings when
    // it is constructed (see textsFitTheirWidgets).
    env->resetSettings();
    QSettings().setValue(QStringLiteral("update/endpoint"), server->url(QStringLiteral("/cfu_recovery.php")));
    window.reset(new MainWindow(nullptr));
}

void MainWindowTest::cleanup()
{
    // A held scan is released first, or waiting for the worker below could only time out.
    ScanEndHold::release();
    // Running work gets up to 30 s to finish, so the window is not destroyed under a worker.
    if (window && !window->findChild<RecoveryModel *>()->isIdle()) {
        QSignalSpy done(window->findChild<RecoveryModel *>(), &RecoveryModel::workerTaskFinished);
        done.wait(30000);
    }
    window.reset();
    // The hold is reset only after the window, and with it the model, is gone.
    ScanEndHold::reset();
}

void MainWindowTest::cleanupTestCase()
{
    // The step hook and the fake platform are process-wide, so they are removed only after the
    // last test.
    TskAutoThread::setStepHook(nullptr);
    FakeUsbPlatform::uninstall();
}

void MainWindowTest::startScan()
{
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("cbSelectUsb"));
    QVERIFY(combo);
    // The index must be above 0, so entry 0 of the list never counts as the stick.
    const int index = combo->findData(QLatin1String(serial));
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
    auto *recover = window->findChild<QLabel *>(QStringLiteral("labelRecoverFiles"));
    QVERIFY(recover && recover->isEnabled() && recover->isVisible());
    // This control is a label that takes mouse clicks, so the click is sent to it directly.
    QTest::mouseClick(recover, Qt::LeftButton);
}

void MainWindowTest::waitForEnd()
{
    auto *progress = window->findChild<ProgressDialog *>();
    auto *model = window->findChild<RecoveryModel *>();
    // Both conditions must hold: the model idle and the progress dialog hidden, for up to 60 s.
    QTRY_VERIFY_WITH_TIMEOUT(model->isIdle() && !progress->isVisible(), 60000);
    // The records still on the pool: as long as they keep coming.
    QVERIFY2(ProgressWait::until([model] { return model->pendingFiles(); }, 0),
             qPrintable(QString::number(model->pendingFiles())));
}

void MainWindowTest::exportEverything(const QString &folder)
{
    // Ticking "select all" first means every file of the scan is exported.
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("labelSelectAllIcon")), Qt::LeftButton);
    QVERIFY(QDir().mkpath(folder));
    // The folder dialog's answer is armed before the click that opens it. accept is queued, so it
    // runs inside the dialog's own event loop after setDirectory.
    ModalAnswer::whenShown(
        [folder](QWidget *modal) {
            auto *dialog = static_cast<QFileDialog *>(modal);
            dialog->setDirectory(folder);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        },
        30000, "QFileDialog");
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("labelDownload")), Qt::LeftButton);
}

void MainWindowTest::compareExported(const QString &folder, int *count)
{
    *count = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A file whose name is not on the drive is compared with an empty hash, so it fails.
        QCOMPARE(TestImage::fileSha256(path), driveHashes.value(QFileInfo(path).fileName()));
        ++*count;
    }
}

void MainWindowTest::form()
{
    // The window's fixed size, title, two menus and their items, as built, before anything is
    // shown.
    QCOMPARE(window->size(), QSize(768, 494));
    QCOMPARE(window->windowTitle(), QStringLiteral("VYR Recovery"));
    const QList<QAction *> menus = window->menuBar()->actions();
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus.at(0)->menu()->objectName(), QStringLiteral("menuFile"));
    QCOMPARE(menus.at(1)->menu()->objectName(), QStringLiteral("menuHelp"));
    QStringList file, help;
    for (QAction *a : menus.at(0)->menu()->actions())
        file << a->objectName() + QLatin1Char('=') + a->text();
    for (QAction *a : menus.at(1)->menu()->actions())
        help << a->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(file, (QStringList{QStringLiteral("actionOptions=&Options"), QStringLiteral("actionExit=Exit")}));
    QCOMPARE(help, (QStringList{QStringLiteral("actionAbout=&About"),
                                QStringLiteral("actionCheckForUpdate=Check For Update")}));
    QVERIFY(!window->findChild<QAction *>(QStringLiteral("actionOptions"))->icon().isNull());
    QCOMPARE(window->findChild<QAction *>(QStringLiteral("actionExit"))->toolTip(), QStringLiteral("Exit"));

    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // The selection page is in front at start, and the results page is second in the stack.
    QCOMPARE(stack->currentWidget(), window->findChild<RecoverySelection *>());
    QCOMPARE(stack->widget(1), window->findChild<RecoveryResult *>());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("recoverFileText"))->isVisible());
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("lbRecoveryBottom"))->isVisible());
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("headerFrame"))->isVisible());
    QVERIFY(!window->findChild<ProgressDialog *>()->isVisible());
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("mainwindow-selection"));
}

void MainWindowTest::textsFitTheirWidgets_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points");
    // Fifteen rows: three point sizes times five languages. The guard in the test puts back any
    // layout direction a language changed.
    for (int points : {9, 10, 12}) {
        for (const char *language : {"en", "fr", "de", "nl", "ar"})
            QTest::addRow("%s %dpt", language, points) << QString::fromLatin1(language) << points;
    }
}

void MainWindowTest::textsFitTheirWidgets()
{
    QFETCH(QString, language);
    QFETCH(int, points);
    // The window loads the stored language before it builds its pages.
    window.reset();
    QSettings().setValue(QStringLiteral("general/language"), language);
    // The application font is kept so the guard can put it back after the test's own font.
    const QFont fixed = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    const QString tag = language + QLatin1Char('-') + QString::number(points) + QStringLiteral("pt");
    QApplication::setFont(font);
    // The window goes before the font is restored, so no window outlives its row's font.
    auto restore = qScopeGuard([&] {
        window.reset();
        QApplication::setFont(fixed);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    });
    window.reset(new MainWindow(nullptr));

    QStringList cut;
    auto walk = [&](QWidget *shown) {
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // The layout changes of the first show (wrapped labels, a window
        // manager's resize and what follows it) settled, as a user sees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        cut << cutTexts(shown);
        GuiTestEnvironment::screenshot(shown, shown->objectName() + QLatin1Char('-') + tag);
    };
    walk(window.get());
    // The results page is measured in the window without another show. Only the event loop's run
    // below lays it out.
    window->setPage(ResultPage);
    // The details rows of photos and videos as well.
    for (const char *name : {"labelDim", "labelImageDimension", "labelCam", "labelCameraType", "labelLoc",
                             "labelLocationPos", "labelDuration", "labelDurationValue"})
        window->findChild<QWidget *>(QLatin1String(name))->show();
    QCoreApplication::processEvents();
    cut << cutTexts(window.get());
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("results-") + tag);
    // Each dialog owned by the window is shown. Tabs after the first are measured too, because
    // walk already covered tab 0.
    for (QDialog *dialog : window->findChildren<QDialog *>()) {
        walk(dialog);
        if (auto *tabs = dialog->findChild<QTabWidget *>()) {
            for (int tab = 1; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                cut << cutTexts(dialog);
            }
        }
        dialog->hide();
    }
    // The help window, the program's message boxes and the folder dialog.
    walk(Help::instance());
    Help::instance()->hide();
    // These boxes are built here instead of opened by the program, using the same translation
    // contexts. All three buttons are given so their translations are measured as well.
    const QList<QPair<const char *, const char *>> boxes{
        {"MainWindow", "Are you sure that you want to close the application?"},
        {"MainWindow", "This is the latest version of this product."},
        {"MainWindow", "The check for updates could not be made. Please check your connection to the internet and "
                       "try again."},
        {"RecoverFilesWidget", "The folder you chose belongs to the program's working folder, which is deleted when "
                               "the program ends. Please choose another folder."},
        {"RecoverFilesWidget", "The folder you chose is on the drive being recovered. Saving files there can "
                               "overwrite deleted files that have not been recovered yet.\n\nSave there anyway?"},
        {"RecoverFilesWidget", "Recovering of selected files is completed."},
        {"RecoverySelection", "Your files are still being downloaded. A new search would remove what the download "
                              "still reads: please wait until it has finished."},
        {"ScanErrorReport", "The system refused access to the drive: its policy does not let you open it, or the "
                            "password given was not accepted. Asking again helps only if you can give an "
                            "administrator's password; otherwise ask an administrator for the access described "
                            "below."},
    };
    for (int i = 0; i < boxes.size(); ++i) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("VYR Recovery"),
                        QCoreApplication::translate(boxes.at(i).first, boxes.at(i).second),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok, window.get());
        box.setObjectName(QStringLiteral("messageBox%1").arg(i));
        walk(&box);
        box.hide();
    }
    {
        QFileDialog folders(window.get(), QStringLiteral("Select Download Folder"), env->documents());
        folders.setObjectName(QStringLiteral("folderDialog"));
        // The non-native dialog is built from Qt widgets, so cutTexts can measure them.
        folders.setOption(QFileDialog::DontUseNativeDialog);
        folders.setFileMode(QFileDialog::Directory);
        folders.setOption(QFileDialog::ShowDirsOnly);
        // The folder dialog gets the same left-to-right path style that RecoverFilesWidget
        // applies, so its combo is measured as the user sees it.
        RecoverFilesWidget::setPathsLeftToRight(&folders);
        walk(&folders);
        folders.hide();
    }
    // The recovery progress after Cancel: the wait text.
    auto *progress = window->findChild<ProgressDialog *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(progress);
    progress->show();
    QVERIFY(QTest::qWaitForWindowExposed(progress));
    // Cancel turns the dialog's text into the wait text, and that text is then measured.
    QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    cut << cutTexts(progress);
    GuiTestEnvironment::screenshot(progress, QStringLiteral("progress-finishing-") + tag);
    // All findings from every window come out together, one per line, in the failure message.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Both pages inside the screen's free area, the results page with its left
// panel shown; run on a 1366 x 768 screen by the laptop test.
void MainWindowTest::fitsTheScreen()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The skip uses the free area, so a 1366 x 768 screen with panels taking up to 68 px of height
    // still runs.
    if (area.width() < 1366 || area.height() < 700)
        QSKIP("needs a screen of at least 1366 x 768");
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    window->adjustSize();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // As the program places it.
    WindowPlacement::place(window.get(), WindowPlacement::centred(screen.size(), window->size()));
    window->show();
    WindowPlacement::place(window.get(), window->frameGeometry().topLeft());
    WindowPlacement::placeWhenFramed(window.get(), WindowPlacement::Framed::Centred);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto frameText = [this] {
        const QRect frame = window->frameGeometry();
        return QStringLiteral("frame %1,%2 %3x%4, client at %5,%6").arg(frame.x()).arg(frame.y())
            .arg(frame.width()).arg(frame.height()).arg(window->geometry().x()).arg(window->geometry().y());
    };
    // Under a window manager the title bar above the client is there and on screen.
    if (WindowManagerHints::managed())
        QTRY_VERIFY_WITH_TIMEOUT(window->geometry().top() > window->frameGeometry().top(), 60000);
    // The frame must lie fully inside the free area. A failure prints frame and client positions.
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(window->frameGeometry()), qPrintable(frameText()), 60000);
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("laptop-selection"));

    window->setPage(ResultPage);
    QTRY_VERIFY(area.contains(window->frameGeometry()));
    auto *selection = window->findChild<RecoverySelection *>();
    QVERIFY(selection->isVisible());
    // The selection panel is exactly 320 px wide beside the results.
    QCOMPARE(selection->width(), 320);
    // Nothing of the page hangs below the window.
    auto *download = window->findChild<QWidget *>(QStringLiteral("labelDownload"));
    QVERIFY(window->rect().contains(QRect(download->mapTo(window.get(), QPoint(0, 0)), download->size())));
    auto *logo = window->findChild<QWidget *>(QStringLiteral("lbRecoveryBottom"));
    QVERIFY(window->rect().contains(QRect(logo->mapTo(window.get(), QPoint(0, 0)), logo->size())));
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("laptop-results"));
}

// F1 in any window of the program opens the help at the section of the page
// or dialog in front: the sections their "?" buttons open.
void MainWindowTest::f1OpensHelpOfWhatIsInFront()
{
    Help *help = Help::instance();
    QScrollBar *bar = help->findChild<QTextBrowser *>()->verticalScrollBar();
    // Where each section puts the help, to know them apart: the options
    // come last in the page, the selection page first.
    QMap<QString, int> at;
    // The options section is known to be last in the page, so its position must be above 0 before
    // it is recorded.
    help->onDisplayHelp(QStringLiteral("options"));
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QTRY_VERIFY(bar->value() > 0);
    at.insert(QStringLiteral("options"), bar->value());
    help->onDisplayHelp(QStringLiteral("section2"));
    QTRY_VERIFY(bar->value() < at.value(QStringLiteral("options")));
    at.insert(QStringLiteral("section2"), bar->value());
    help->onDisplayHelp(QStringLiteral("section1"));
    QTRY_VERIFY(bar->value() < at.value(QStringLiteral("section2")));
    at.insert(QStringLiteral("section1"), bar->value());
    // Three distinct positions are needed, or the comparisons in pressF1 could not tell the
    // sections apart.
    QCOMPARE(QSet<int>::fromList(at.values()).size(), 3);
    auto pressF1 = [&](QWidget *front, const QString &expected) {
        help->hide();
        // The bar is first moved away from the expected position, to the end when that position is
        // 0. The comparison after F1 then proves F1 scrolled it.
        bar->setValue(at.value(expected) == 0 ? bar->maximum() : 0);
        QApplication::setActiveWindow(front);
        QTRY_COMPARE(QApplication::activeWindow(), front);
        // F1 goes to the focus widget when there is one, as a real key press would.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : front, Qt::Key_F1);
        QTRY_VERIFY(help->isVisible());
        QTRY_COMPARE(bar->value(), at.value(expected));
    };

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    pressF1(window.get(), QStringLiteral("section1"));
    auto *options = window->findChild<Options *>();
    window->findChild<QAction *>(QStringLiteral("actionOptions"))->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    pressF1(options, QStringLiteral("options"));
    options->hide();
    // In the help window itself F1 leaves it where the user is.
    QApplication::setActiveWindow(help);
    // 7 is just a position no section uses. F1 in the help window must leave it there.
    bar->setValue(7);
    QTest::keyClick(help, Qt::Key_F1);
    QCOMPARE(bar->value(), 7);

    startScan();
    waitForEnd();
    QCOMPARE(window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget(),
             static_cast<QWidget *>(window->findChild<RecoveryResult *>()));
    pressF1(window.get(), QStringLiteral("section2"));
    help->hide();
}

void MainWindowTest::menuLetters_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("help");
    // The English titles carry no ampersand, so they have no Alt letter.
    QTest::newRow("en") << "en_US" << "File" << "Help";
    QTest::newRow("fr") << "fr_FR" << "&Fichier" << "&Aide";
    QTest::newRow("de") << "de_DE" << "&Datei" << "&Hilfe";
    QTest::newRow("nl") << "nl_NL" << "&Bestand" << "&Help";
}

// The menus carry Alt letters where the catalogues give them; English keeps
// its fixed titles. Each letter is used once in its menu bar and menu.
void MainWindowTest::menuLetters()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, help);
    window.reset();
    QSettings().setValue(QStringLiteral("general/language"), language);
    window.reset(new MainWindow(nullptr));
    auto *fileMenu = window->findChild<QMenu *>(QStringLiteral("menuFile"));
    auto *helpMenu = window->findChild<QMenu *>(QStringLiteral("menuHelp"));
    // The window's own texts follow the catalogue on its language change.
    QTRY_COMPARE(fileMenu->title(), file);
    QCOMPARE(helpMenu->title(), help);
    // Gives the lower-cased character after the first ampersand, or an empty string when there is
    // none. For example, "&Fichier" gives "f".
    auto letter = [](const QString &text) {
        const int amp = text.indexOf(QLatin1Char('&'));
        return amp < 0 ? QString() : text.mid(amp + 1, 1).toLower();
    };
    for (const QList<QAction *> &group : {window->menuBar()->actions(), fileMenu->actions(), helpMenu->actions()}) {
        QStringList letters;
        for (QAction *action : group)
            if (!letter(action->text()).isEmpty())
                letters << letter(action->text());
        // removeDuplicates returns how many entries it removed, so 0 means each letter occurs once
        // in that group.
        QCOMPARE(letters.removeDuplicates(), 0);
    }
    if (file.contains(QLatin1Char('&'))) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(window.get()));
        // The letter becomes an upper-case key code. For example, "d" from "&Datei" becomes
        // Qt::Key_D, whose value is the code of "D".
        QTest::keyClick(window.get(), Qt::Key(letter(file).toUpper().at(0).unicode()), Qt::AltModifier);
        QTRY_VERIFY(fileMenu->isVisible());
        QTest::keyClick(fileMenu, Qt::Key_Escape);
        QTRY_VERIFY(!fileMenu->isVisible());
    }
    window.reset();
    // The guard-free reset puts the direction back for the next tests.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void MainWindowTest::menusOpenTheirDialogs()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *about = window->findChild<About *>();
    auto *options = window->findChild<Options *>();
    QVERIFY(about && !about->isVisible());
    window->findChild<QAction *>(QStringLiteral("actionAbout"))->trigger();
    // Triggering the action shows the dialog at once, without the event loop.
    QVERIFY(about->isVisible());
    GuiTestEnvironment::screenshot(about, QStringLiteral("about"));
    about->hide();

    QVERIFY(options && !options->isVisible());
    window->findChild<QAction *>(QStringLiteral("actionOptions"))->trigger();
    QVERIFY(options->isVisible());
    options->hide();
    // "More Options" on the selection page opens the photo tab.
    auto *tabs = options->findChild<QTabWidget *>();
    QVERIFY(tabs);
    // Tab 0 is set first, so the switch to tab 1 is visible.
    tabs->setCurrentIndex(0);
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("commandLinkButton")), Qt::LeftButton);
    QTRY_VERIFY(options->isVisible());
    QCOMPARE(tabs->currentIndex(), 1);
    GuiTestEnvironment::screenshot(options, QStringLiteral("options-photo"));
}

void MainWindowTest::firstScanSwitchesOnce()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    auto *selection = window->findChild<RecoverySelection *>();
    auto *result = window->findChild<RecoveryResult *>();
    auto *progress = window->findChild<ProgressDialog *>();

    // The hold keeps the scan running at its end, so the state during a scan can be checked.
    ScanEndHold::hold();
    startScan();
    QVERIFY(ScanEndHold::waitHeld(60000));
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(stack->currentWidget(), result);
    // During a scan, the selection panel sits inside the results page.
    QVERIFY(result->isAncestorOf(selection));
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("labelRecoverFiles"))->isVisible());
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("headerFrame"))->isVisible());
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("recoverFileText"))->isVisible());
    GuiTestEnvironment::screenshot(progress, QStringLiteral("progress-recovery"));
    ScanEndHold::release();
    waitForEnd();
    QVERIFY(window->findChild<QWidget *>(QStringLiteral("labelRecoverFiles"))->isVisible());
    // Every file of a scan that reports them at once reached the results.
    QTRY_COMPARE(window->findChild<QLabel *>(QStringLiteral("filesCount"))->text(), QStringLiteral("0 of 4"));
    GuiTestEnvironment::screenshot(window.get(), QStringLiteral("mainwindow-results"));

    // The spy is made only now, so it counts the second scan alone.
    QSignalSpy started(window->findChild<RecoveryModel *>(), &RecoveryModel::workerTaskStarted);
    ScanEndHold::hold();
    startScan();
    QVERIFY(ScanEndHold::waitHeld(60000));
    QTRY_VERIFY(progress->isVisible());
    QCOMPARE(stack->currentWidget(), result);
    QVERIFY(result->isAncestorOf(selection));
    // The second scan starts one task and stays on the results page instead of switching again.
    QCOMPARE(started.size(), 1);
    ScanEndHold::release();
    waitForEnd();
    QTRY_COMPARE(window->findChild<QLabel *>(QStringLiteral("filesCount"))->text(), QStringLiteral("0 of 4"));
}

void MainWindowTest::closeIdle()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // No answer is armed: with nothing running, close must succeed without a question.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

void MainWindowTest::closeWithHelpOpenEndsProgram()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QAction *>(QStringLiteral("actionOptions"))->trigger();
    auto *options = window->findChild<QDialog *>(QStringLiteral("Options"));
    QVERIFY(options);
    QTRY_VERIFY(options->isVisible());
    QTest::mouseClick(options->findChild<QPushButton *>(QStringLiteral("btnHelp")), Qt::LeftButton);
    Help *help = Help::instance();
    QTRY_VERIFY(help->isVisible());
    // The working folder must exist while the program runs. It must be gone once the window is
    // destroyed.
    const QString base = RecoveryModel::basePath();
    QVERIFY(QDir(base).exists());

    // As in the program: the last window closed ends the event loop.
    QApplication::setQuitOnLastWindowClosed(true);
    auto restore = qScopeGuard([]() { QApplication::setQuitOnLastWindowClosed(false); });
    // The close is queued, so it happens inside exec, where the last window closing can end the
    // loop.
    QTimer::singleShot(0, window.get(), &QWidget::close);
    // After 60 s the loop ends with code 7, so a hang shows up as a failed comparison.
    QTimer::singleShot(60000, qApp, []() { QCoreApplication::exit(7); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
    QVERIFY(!help->isVisible());
    window.reset();
    QVERIFY(!QDir(base).exists());
}

void MainWindowTest::closeDuringScanNo_data()
{
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("window close") << false;
    QTest::newRow("File, Exit") << true;
}

void MainWindowTest::closeDuringScanNo()
{
    QFETCH(bool, throughMenu);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *model = window->findChild<RecoveryModel *>();
    ScanEndHold::hold();
    startScan();
    QVERIFY(ScanEndHold::waitHeld(60000));
    QTRY_VERIFY(window->findChild<ProgressDialog *>()->isVisible());
    QVERIFY(!model->isIdle());

    QString question;
    // The answer is armed before the close that shows the question.
    answerBox(QMessageBox::No, &question);
    if (throughMenu)
        window->findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
    else
        window->close();
    QCOMPARE(question, QStringLiteral("Are you sure that you want to close the application?"));
    QVERIFY(window->isVisible());
    // Answering No leaves the scan and its progress dialog as they were.
    QVERIFY(!model->isIdle());
    QVERIFY(window->findChild<ProgressDialog *>()->isVisible());
    // The scan goes on to its end as usual.
    ScanEndHold::release();
    waitForEnd();
    QVERIFY(window->isVisible());
}

void MainWindowTest::driveArrivalRefreshesList()
{
    auto *combo = window->findChild<QComboBox *>(QStringLiteral("cbSelectUsb"));
    QCOMPARE(combo->findData(QLatin1String(otherSerial)), -1);
    // The second drive reuses the same image under another mount point and serial. Key 2 pairs the
    // volume with its identifier.
    table->volumes.append({QStringLiteral("/media/user/CARD/"), imagePath, 2});
    table->identifiers.insert(2, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(otherSerial));
    auto *monitor = window->findChild<DeviceWatcher *>();
    QVERIFY(monitor);
    DeviceChangeMessage arrival;
    arrival.wParam = DeviceChangeMessage::Arrival;
    // Emitting the watcher's signal stands for the system's arrival notice.
    emit monitor->deviceChange(arrival);
    QTRY_VERIFY(combo->findData(QLatin1String(otherSerial)) > 0);
    // The list shows the mount folder's name for the new drive.
    QCOMPARE(combo->itemText(combo->findData(QLatin1String(otherSerial))), QStringLiteral("CARD"));

    // Only the volume is removed, and the identifier entry stays. The removal notice alone must
    // clear the drive from the list.
    table->volumes.removeLast();
    DeviceChangeMessage removal;
    removal.wParam = DeviceChangeMessage::RemoveComplete;
    emit monitor->deviceChange(removal);
    QTRY_COMPARE(combo->findData(QLatin1String(otherSerial)), -1);
}

namespace {
// nativeEvent is the platform's to call.
class ProbeWindow : public MainWindow
{
public:
    using MainWindow::nativeEvent;
};
} // namespace

void MainWindowTest::everyNativeMessageReachesTheModel()
{
    // ProbeWindow only makes nativeEvent public, so the test can call it as the platform would.
    window.reset(new ProbeWindow);
    auto *probe = static_cast<ProbeWindow *>(window.get());
    const int before = table->scans;
    DeviceChangeMessage arrival;
    arrival.wParam = DeviceChangeMessage::Arrival;
    long result = 0;
    // An arrival message of the device-change type must make the model rescan.
    probe->nativeEvent(RecoveryModel::deviceChangeEventType(), &arrival, &result);
    QVERIFY(table->scans > before);
    const int afterArrival = table->scans;
    // Other native messages pass by the model and on to the window.
    int xcbEvent = 0;
    // A message of another type is not handled here, so false lets Qt go on with it.
    QVERIFY(!probe->nativeEvent(QByteArrayLiteral("xcb_generic_event_t"), &xcbEvent, &result));
    DeviceChangeMessage query;
    // A device-change message that is neither arrival nor removal completion must not trigger a
    // rescan.
    query.wParam = 0x8001;
    probe->nativeEvent(RecoveryModel::deviceChangeEventType(), &query, &result);
    QCOMPARE(table->scans, afterArrival);
}

void MainWindowTest::updateBoxShowsLiteralText()
{
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    // The release note holds a line break and escaped markup. Both must reach the box as literal
    // text.
    updateAnswer = {200,
                    "<?xml version=\"1.0\"?><update><url>https://example.com/download</url>"
                    "<version>1.0.200</version>"
                    "<releasenote>Faster scans\n&lt;script&gt;alert(1)&lt;/script&gt;</releasenote></update>",
                    false};
    QString text;
    answerBox(QMessageBox::Ok, &text, []() {
        GuiTestEnvironment::screenshot(QApplication::activeModalWidget(), QStringLiteral("update-available"));
    });
    window->findChild<QAction *>(QStringLiteral("actionCheckForUpdate"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 60000);
    QTextDocument shown;
    shown.setHtml(text);
    // toPlainText gives a line break inside a block as U+2028, so both it and "\n" count as line
    // ends.
    const QStringList lines = shown.toPlainText().split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    const int note = lines.indexOf(QStringLiteral("ReleaseNote:"));
    QVERIFY2(note >= 0, qPrintable(shown.toPlainText()));
    // The escaped tags come back as the literal text of the second note line, not as markup.
    QCOMPARE(lines.mid(note + 1), (QStringList{QStringLiteral("Faster scans"),
                                                QStringLiteral("<script>alert(1)</script>")}));
    QVERIFY(lines.contains(QStringLiteral("URL: https://example.com/download")));
    QVERIFY(lines.contains(QStringLiteral("Version: 1.0.200")));
}

void MainWindowTest::latestVersion()
{
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    // A 404 from the endpoint is reported as being up to date.
    updateAnswer = {404, QByteArray(), false};
    QString text;
    answerBox(QMessageBox::Ok, &text);
    window->findChild<QAction *>(QStringLiteral("actionCheckForUpdate"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(text, QStringLiteral("This is the latest version of this product."), 60000);
}

void MainWindowTest::updateCheckThatCannotBeMade()
{
    // A port on loopback where nothing listens any more.
    QTcpServer gone;
    // The port is taken from a listen that is closed at once, so nothing answers there when the
    // check runs.
    QVERIFY(gone.listen(QHostAddress::LocalHost));
    const quint16 port = gone.serverPort();
    gone.close();
    QSettings().setValue(QStringLiteral("update/endpoint"),
                         QStringLiteral("https://127.0.0.1:%1/cfu_recovery.php").arg(port));
    // The window is rebuilt because init's window was made with the loopback endpoint.
    window.reset(new MainWindow(nullptr));
    QVERIFY(window->initialize({QStringLiteral("vyrrecovery")}));
    QString text;
    answerBox(QMessageBox::Ok, &text);
    window->findChild<QAction *>(QStringLiteral("actionCheckForUpdate"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(text, QStringLiteral("The check for updates could not be made. Please check your "
                                                   "connection to the internet and try again."),
                              60000);
}

void MainWindowTest::unreadableDrive()
{
    // A stick pulled out between listing and scan: its device node is gone.
    const QString missing = work.filePath(QStringLiteral("gone/sdz1"));
    // The device path points into a folder that was never created.
    table->volumes[0].devicePath = missing;
    // The guard puts the real image back, because later tests use the same table.
    auto restore = qScopeGuard([this]() { table->volumes[0].devicePath = imagePath; });
    DeviceChangeMessage arrival;
    arrival.wParam = DeviceChangeMessage::Arrival;
    // The arrival notice makes the model read the changed table before the scan starts.
    emit window->findChild<DeviceWatcher *>()->deviceChange(arrival);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    startScan();
    waitForEnd();
    QTRY_VERIFY(window->statusBar()->currentMessage().startsWith(QStringLiteral("Scan error: ")));
    QMessageBox *box = nullptr;
    // The box is looked up by object name and must also be shown. The assignment inside the
    // condition keeps the pointer for the checks below.
    QTRY_VERIFY((box = window->findChild<QMessageBox *>(QStringLiteral("scanErrorBox"))) && box->isVisible());
    QVERIFY2(box->text().startsWith(QStringLiteral("The scan found no files because of errors.")),
             qPrintable(box->text()));
    // Plain text, so any error details in the box are never read as markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    GuiTestEnvironment::screenshot(box, QStringLiteral("scan-error"));
    box->button(QMessageBox::Ok)->click();
}

void MainWindowTest::closeDuringExport_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void MainWindowTest::closeDuringExport()
{
    QFETCH(bool, yes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    startScan();
    waitForEnd();
    auto *files = window->findChild<RecoverFilesWidget *>();
    // Each data row exports into its own folder, so files from one row never count in another.
    const QString folder = work.filePath(QStringLiteral("export-") + QLatin1String(QTest::currentDataTag()));
    exportEverything(folder);
    // Nothing ran the event loop since the export started, so it still runs.
    QVERIFY(files->isExporting());

    QString question, done;
    // The end-of-export box may come before the question. answerQuestion acknowledges it and keeps
    // its text in done.
    answerQuestion(yes ? QMessageBox::Yes : QMessageBox::No, &question, &done);
    window->close();
    QCOMPARE(question, QStringLiteral("Are you sure that you want to close the application?"));
    // The window stays only when the answer is No.
    QCOMPARE(window->isVisible(), !yes);
    if (yes) {
        // Aborted and waited for before the window went: no export runs on,
        // and no file is left cut short.
        QVERIFY(!files->isExporting());
    } else {
        // The export goes on to its end and reports it.
        if (done.isEmpty())
            ModalAnswer::whenShown(
                [&done](QWidget *modal) {
                    auto *box = static_cast<QMessageBox *>(modal);
                    done = box->text();
                    box->button(QMessageBox::Ok)->click();
                },
                60000, "QMessageBox");
        QTRY_COMPARE_WITH_TIMEOUT(done, QStringLiteral("Recovering of selected files is completed."), 60000);
        QVERIFY(!files->isExporting());
    }
    int exported = 0;
    // Every file that was written must match, even after Yes, so an aborted export leaves no file
    // cut short. Only after No must all files be present.
    compareExported(folder, &exported);
    if (!yes)
        QCOMPARE(exported, driveHashes.size());
}

// "Recover my files" during a download: a new scan would remove the stored
// copies that the export still reads, so it is refused with the reason and
// every file is written whole. Once the download is over, a search starts.
void MainWindowTest::newSearchDuringExportIsRefused()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    startScan();
    waitForEnd();
    auto *model = window->findChild<RecoveryModel *>();
    auto *files = window->findChild<RecoverFilesWidget *>();
    const QString folder = work.filePath(QStringLiteral("export-refused"));
    exportEverything(folder);
    // Nothing ran the event loop since the export started, so it still runs;
    // the large file goes last.
    QVERIFY(files->isExporting());

    // The answerer clicks Ok on every box and keeps each box's text.
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    auto *recover = window->findChild<QLabel *>(QStringLiteral("labelRecoverFiles"));
    QVERIFY(recover && recover->isEnabled() && recover->isVisible());
    QTest::mouseClick(recover, Qt::LeftButton);
    // The model stays idle, so no scan was started.
    QVERIFY(model->isIdle());
    const QString done = QStringLiteral("Recovering of selected files is completed.");
    QTRY_VERIFY_WITH_TIMEOUT(answerer.texts.contains(done), 60000);
    QVERIFY(!files->isExporting());
    // The refusal and the end, in either order: the export may end while the
    // refusal is open.
    QCOMPARE(answerer.texts.size(), 2);
    QCOMPARE(answerer.texts.filter(QStringLiteral("Your files are still being downloaded.")).size(), 1);
    int exported = 0;
    compareExported(folder, &exported);
    QCOMPARE(exported, driveHashes.size());

    // With the download over, the same click searches again.
    QTest::mouseClick(recover, Qt::LeftButton);
    // A short scan may end before the model is seen busy, so the progress dialog showing also
    // counts as started.
    QTRY_VERIFY_WITH_TIMEOUT(!model->isIdle() || window->findChild<ProgressDialog *>()->isVisible(), 30000);
    waitForEnd();
    // No further box appeared: the new search was not refused.
    QCOMPARE(answerer.texts.size(), 2);
}

// Cancel in the progress window once the walk is done: the files found
// stay listed, and after the scan has ended Download exports each of them
// byte for byte.
void MainWindowTest::cancelKeepsFilesExportable()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *model = window->findChild<RecoveryModel *>();
    // The hold keeps the scan thread from ending before the cancel has been checked.
    ScanEndHold::hold();
    // The first file's check runs on when Cancel is clicked.
    WorkGate::arm();
    auto unhook = qScopeGuard([] { WorkGate::disarm(); });
    startScan();
    QVERIFY(ScanEndHold::waitHeld(60000));
    // The reports reach the model through the event loop.
    QTRY_VERIFY(WorkGate::entered.available() > 0);
    auto *progress = window->findChild<ProgressDialog *>();
    QTRY_VERIFY(progress->isVisible());
    // The progress window goes while that check still runs.
    HideWatch gone(progress, [] { WorkGate::letGo.release(); });
    QTest::mouseClick(progress->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // letGoInTime stays below 0 until the gate has been let go. Once it has, the value must be 1.
    QTRY_VERIFY(WorkGate::letGoInTime.load() >= 0);
    QCOMPARE(WorkGate::letGoInTime.load(), 1);
    waitForEnd();
    // The stopped scan's thread ends now, and with it the controller's clean-up.
    ScanEndHold::release();
    // Every scan thread is gone before the export, so the export reads nothing a scan could still
    // remove.
    QTRY_COMPARE_WITH_TIMEOUT(TskAutoThread::instances(), 0, 60000);
    QVERIFY(model->isIdle());

    const QString folder = work.filePath(QStringLiteral("export-after-cancel"));
    exportEverything(folder);
    // The end's box comes only once the event loop runs again.
    QString done;
    // Armed after exportEverything returns, because the box cannot appear before the event loop
    // runs again.
    ModalAnswer::whenShown(
        [&done](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            done = box->text();
            box->button(QMessageBox::Ok)->click();
        },
        120000, "QMessageBox");
    QTRY_COMPARE_WITH_TIMEOUT(done, QStringLiteral("Recovering of selected files is completed."), 120000);
    int exported = 0;
    compareExported(folder, &exported);
    QCOMPARE(exported, driveHashes.size());
}

void MainWindowTest::closeDuringScanYesEndsProgram()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *model = window->findChild<RecoveryModel *>();
    ScanEndHold::hold();
    startScan();
    QVERIFY(ScanEndHold::waitHeld(60000));
    QTRY_VERIFY(window->findChild<ProgressDialog *>()->isVisible());
    QVERIFY(!model->isIdle());

    QString question;
    answerBox(QMessageBox::Yes, &question);
    // The window goes, and the GUI thread is back in its event loop, while
    // the stopped scan still winds down: the scan is let go only then, and
    // lets itself go after 3 s, before the controller's own 5 s tries end.
    QSemaphore freed;
    std::atomic<bool> freedInTime {false};
    std::thread opener([&freed, &freedInTime] {
        // The opener waits up to 3 s, then releases the scan in either case, so exec cannot wait
        // forever.
        freedInTime = freed.tryAcquire(1, 3000);
        ScanEndHold::release();
    });
    bool visibleWhenFree = true;
    // On the hide, a zero timer defers the work until control is back in the event loop. It then
    // records the window's visibility and frees the opener.
    HideWatch gone(window.get(), [&] {
        QTimer::singleShot(0, [&] {
            visibleWhenFree = window->isVisible();
            freed.release();
        });
    });
    // The close is queued, so it happens inside exec.
    QTimer::singleShot(0, window.get(), &QWidget::close);
    // The model ends the event loop once the stopped scan reports its end.
    QCOMPARE(QApplication::exec(), 0);
    // The thread is joined before the semaphore and flags it refers to go out of scope.
    opener.join();
    QCOMPARE(question, QStringLiteral("Are you sure that you want to close the application?"));
    QVERIFY(freedInTime.load());
    QVERIFY(!visibleWhenFree);
    QVERIFY(model->isIdle());
}

QTEST_MAIN(MainWindowTest)
#include "mainwindowtest.moc"
