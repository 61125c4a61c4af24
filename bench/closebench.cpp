// Closing the window and cancelling a scan: the time from the user's answer
// (Yes to the close question, or Cancel in the progress window) until that
// window is gone and the GUI thread is free again, for
//   zip     the close while a stored 700 MB ZIP entry of a found file is checked,
//   scan    the close during an ordinary scan of a drive of photos,
//   cancel  Cancel while that ZIP is still to be checked;
// and, for the closes, the time until the working store is removed (the
// program could end). The real main window over the real engine, a fake
// drive backed by a generated FAT image.
//
//   closebench WORKDIR [runs] [zipMiB] >/dev/null     (figures go to stderr)

#include "fakeusbplatform.h"
#include "filecheckfixture.h"
#include "guitestenvironment.h"
#include "mainwindow.h"
#include "median.h"
#include "modalanswer.h"
#include "progressdialog.h"
#include "recoverymodel.h"
#include "scanendhold.h"
#include "testimage.h"
#include "tskautothread.h"
#include "vyrcryptofile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

using VYRRecover::TskAutoThread;

namespace {
const char serial[] = "4C530001230101114234";
const char bigSerial[] = "4C530001230101119999";

void quiet(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}


// The window's hide, then the GUI thread's next turn of its event loop.
class GoneProbe : public QObject
{
public:
    explicit GoneProbe(QWidget *watched, QElapsedTimer *clock)
        : clock(clock)
    {
        watched->installEventFilter(this);
    }
    qint64 hiddenNs = -1;
    qint64 freeNs = -1;
    // At the answer: a hide before it (a page switch) is not the one looked for.
    void reset() { hiddenNs = freeNs = -1; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && hiddenNs < 0) {
            hiddenNs = clock->nsecsElapsed();
            QTimer::singleShot(0, this, [this] {
                if (freeNs < 0)
                    freeNs = clock->nsecsElapsed();
            });
        }
        return false;
    }

private:
    QElapsedTimer *clock;
};

struct Figures
{
    double goneMs = 0;  // answer to window gone and GUI thread free
    double storeMs = 0; // answer to the store removed (closes only)
};

enum class Case { Zip, Scan, Cancel };

bool startScan(MainWindow *window, const char *which)
{
    auto *model = window->findChild<RecoveryModel *>();
    model->onStartRecovery(QLatin1String(which), QStringList(), false);
    QElapsedTimer wait;
    wait.start();
    while (model->isIdle() && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !model->isIdle();
}

Figures runCase(Case which, const QString &zipContainer)
{
    Figures figures;
    QElapsedTimer clock;
    auto window = std::make_unique<MainWindow>(nullptr);
    window->show();
    auto *model = window->findChild<RecoveryModel *>();
    const QString base = RecoveryModel::basePath();
    auto *progress = window->findChild<ProgressDialog *>();
    if (which != Case::Scan)
        ScanEndHold::hold();
    if (!startScan(window.get(), which == Case::Scan ? bigSerial : serial))
        qFatal("the scan did not start");
    if (which != Case::Scan) {
        if (!ScanEndHold::waitHeld(60000))
            qFatal("the scan did not reach its end");
        // As the scanner reports a found archive; its check runs on the pool.
        model->closeFile(zipContainer, QStringLiteral("holiday.zip"), QStringLiteral("{run}/Pictures/"), 1,
                         1620284889u);
        QThread::msleep(150);
    } else {
        // Well into the scan: copies stored, more on their way.
        QThread::msleep(700);
        QCoreApplication::processEvents();
    }

    // The start's queued signals first: the page switch and the progress
    // window's show come before the probe.
    QElapsedTimer shown;
    shown.start();
    while (!progress->isVisible() && shown.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    GoneProbe probe(which == Case::Cancel ? static_cast<QWidget *>(progress) : window.get(), &clock);
    if (which == Case::Cancel) {
        QTimer::singleShot(0, progress, [&] {
            clock.start();
            probe.reset();
            progress->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
            ScanEndHold::release();
        });
        QElapsedTimer wait;
        wait.start();
        // Cancel relays the dialog out (a hide of its own): gone means not
        // visible any more, seen from the event loop.
        while ((probe.freeNs < 0 || progress->isVisible()) && wait.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        figures.goneMs = clock.nsecsElapsed() / 1e6;
        window.reset();
        return figures;
    }

    ModalAnswer::whenShown(
        [&](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            clock.start();
            probe.reset();
            ScanEndHold::release();
            box->button(QMessageBox::Yes)->click();
        },
        30000, "QMessageBox");
    QTimer::singleShot(0, window.get(), &QWidget::close);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        qFatal("no end: idle %d, window visible %d, pending %d", int(model->isIdle()), int(window->isVisible()),
               model->pendingFiles());
    });
    watchdog.start(120000);
    QApplication::exec();
    watchdog.stop();
    // As main() does once the event loop has ended.
    window.reset();
    const qint64 deletedNs = clock.nsecsElapsed();
    if (probe.freeNs < 0)
        probe.freeNs = deletedNs; // the loop had ended: free once the window is deleted
    figures.goneMs = qMax(probe.hiddenNs, probe.freeNs) / 1e6;
    figures.storeMs = deletedNs / 1e6;
    if (QDir(base).exists())
        qFatal("the store is still there");
    while (TskAutoThread::instances() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return figures;
}

// A stored (uncompressed) archive of one entry of mib MiB, as zip tools
// write photos and videos, in a working-store container.
bool makeZip(const QString &work, int mib, QString *container)
{
    const QString plain = work + QStringLiteral("/holiday.zip");
    const QString script = QStringLiteral("import sys, zipfile\n"
                                          "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED) as z:\n"
                                          "    with z.open('MOV_0001.MP4', 'w') as f:\n"
                                          "        block = bytes(range(256)) * 4096\n"
                                          "        for i in range(int(sys.argv[2])):\n"
                                          "            f.write(block)\n");
    QString output;
    if (!FileCheckFixture::runPython(script, {plain, QString::number(mib)}, &output)) {
        std::fprintf(stderr, "python3: %s\n", qPrintable(output));
        return false;
    }
    QFile in(plain);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *container = work + QStringLiteral("/holiday.container");
    VYRCryptoFile out(*container);
    QByteArray key = VYRCryptoFile::storeKey();
    const int opened = out.open(QIODevice::WriteOnly, key);
    VYRCryptoFile::wipeKey(key);
    if (opened != VYRCryptoFile::Opened)
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (out.write(chunk) != chunk.size())
            return false;
    }
    in.close();
    QFile::remove(plain);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        qFatal("usage: closebench WORKDIR [runs] [zipMiB]");
    const QString work = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    const int mib = argc > 3 ? qMax(1, atoi(argv[3])) : 700;
    QDir().mkpath(work);
    GuiTestEnvironment env;
    // As in the program: a window closed while idle ends the event loop.
    QApplication::setQuitOnLastWindowClosed(true);
    if (qEnvironmentVariableIsEmpty("CLOSEBENCH_LOG"))
        qInstallMessageHandler(quiet);

    QString zip;
    if (!makeZip(work, mib, &zip))
        qFatal("cannot build the archive");
    // A small drive for the held scans; a drive of 600 photos for the ordinary one.
    const QString small = work + QStringLiteral("/small");
    TestImage::writeFile(small + QStringLiteral("/DCIM/IMG_0001.JPG"), TestImage::makeJpeg(320, 240));
    const QString big = work + QStringLiteral("/big");
    const QByteArray photo = TestImage::makeJpeg(1600, 1200, 95);
    for (int i = 0; i < 600; ++i) {
        QByteArray unique = photo;
        unique.append(TestImage::randomBytes(200 << 10, quint32(i)));
        TestImage::writeFile(QStringLiteral("%1/DCIM/%2/IMG_%3.JPG").arg(big).arg(100 + i / 200).arg(i, 4, 10, QLatin1Char('0')),
                             unique);
    }
    QString error;
    const QString smallImage = work + QStringLiteral("/small.img");
    const QString bigImage = work + QStringLiteral("/big.img");
    if (!TestImage::makeFat(smallImage, 16, 64, small, {}, &error) || !TestImage::makeFat(bigImage, 32, 400, big, {}, &error))
        qFatal("mkfs: %s", qPrintable(error));
    auto table = std::make_shared<FakeUsbPlatform::Table>();
    table->volumes = {{QStringLiteral("/media/user/STICK/"), smallImage, 1}, {QStringLiteral("/media/user/CARD/"), bigImage, 2}};
    table->identifiers = {{1, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(serial)},
                          {2, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(bigSerial)}};
    FakeUsbPlatform::install(table);
    ScanEndHold::install();

    std::fprintf(stderr, "%d MiB stored ZIP entry; 600 photos of 0.6 MB; median of %d runs\n", mib, runs);
    std::fprintf(stderr, "%-8s %14s %14s %10s %10s\n", "case", "gone+free ms", "store gone ms", "min ms", "max ms");
    const struct
    {
        Case which;
        const char *name;
    } cases[] = {{Case::Zip, "zip"}, {Case::Scan, "scan"}, {Case::Cancel, "cancel"}};
    const QString only = qEnvironmentVariable("CLOSEBENCH_CASE");
    for (const auto &c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        std::vector<double> gone, store;
        for (int i = 0; i < runs; ++i) {
            env.resetSettings();
            const Figures f = runCase(c.which, zip);
            gone.push_back(f.goneMs);
            store.push_back(f.storeMs);
        }
        const auto range = std::minmax_element(gone.begin(), gone.end());
        std::fprintf(stderr, "%-8s %14.1f %14.1f %10.1f %10.1f\n", c.name, median(gone), median(store), *range.first,
                     *range.second);
    }
    TskAutoThread::setStepHook(nullptr);
    FakeUsbPlatform::uninstall();
    return 0;
}
