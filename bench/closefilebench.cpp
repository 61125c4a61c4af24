// GUI-thread time that RecoveryModel::closeFile takes for one found
// 12-megapixel JPEG and the time until its record arrives from the worker,
// against one plain QImage load of the same file, and against the record's
// steps run one after the other through the public operations (content
// check, decrypting picture load, EXIF read, turn, fit).
//
//   closefilebench [iterations] >/dev/null     (figures go to stderr)

#include "filecheckfixture.h"
#include "median.h"
#include "recoverymodel.h"
#include "recoverysandbox.h"
#include "testimage.h"
#include "vyrcryptofile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTransform>
#include <QUuid>

#include <cstdio>
#include <vector>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QString storeCopy(const QByteArray &content)
{
    const QString path = RecoveryModel::basePath() + QStringLiteral("/bench/") + QUuid::createUuid().toString();
    QDir().mkpath(QFileInfo(path).path());
    if (!FileCheckFixture::writeContainer(path, content))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// What closeFile does for a photo when every step reads the stored copy itself.
QImage stepByStep(const RecoveryModel &model, const QString &displayPath, const QString &stored)
{
    model.checkValidity(displayPath);
    QPixmap pixmap;
    if (!VYRCryptoFile::loadPixmap(pixmap, stored, VYRCryptoFile::storeKey()))
        return QImage();
    ExifInfo exif;
    RecoveryModel::readExif(stored, &exif);
    if (exif.orientation == 6)
        pixmap = pixmap.transformed(QTransform().rotate(90), Qt::FastTransformation);
    return pixmap.scaled(145, 82, Qt::KeepAspectRatio, Qt::FastTransformation).toImage();
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int iterations = argc > 1 ? qMax(1, atoi(argv[1])) : 9;

    // Documents, settings and drives of the benchmark's own.
    RecoverySandbox work(RecoverySandbox::OwnSettings);
    qRegisterMetaType<FileModel>();
    RecoveryModel model;

    std::fprintf(stderr, "closeFile of a 4000x3000 JPEG, median of %d runs\n", iterations);
    std::fprintf(stderr, "%-12s %10s %13s %10s %10s %8s %10s %16s\n", "orientation", "QImage ms", "closeFile ms",
                 "record ms", "steps ms", "rec/dec", "steps/dec", "first closeFile");
    for (int orientation : {1, 6}) {
        const QString plain = work.filePath(QStringLiteral("photo%1.jpg").arg(orientation));
        TestImage::writeFile(plain, TestImage::makeJpeg(4000, 3000, 90));
        QString out;
        if (!TestImage::run(QStringLiteral("exiftool"),
                            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                             QStringLiteral("-Orientation=%1").arg(orientation), QStringLiteral("-Model=BenchCam"),
                             plain},
                            &out))
            qFatal("exiftool: %s", qPrintable(out));
        QFile file(plain);
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.readAll();

        std::vector<double> decode, close, record, steps;
        QImage thumbnail, stepThumbnail;
        double firstClose = 0;
        for (int i = 0; i < iterations + 1; ++i) {
            QElapsedTimer timer;
            timer.start();
            const QImage image(plain);
            const double decodeMs = timer.nsecsElapsed() / 1e6;
            if (image.isNull())
                qFatal("plain load failed");

            const QString stored = storeCopy(content);
            QSignalSpy spy(&model, &RecoveryModel::newFileRecover);
            qInstallMessageHandler(quiet);
            timer.restart();
            model.closeFile(stored, QStringLiteral("photo.jpg"), QStringLiteral("{run}/DCIM/"), content.size(),
                            1620284889u);
            const double closeMs = timer.nsecsElapsed() / 1e6;
            // The record comes from a worker thread; closeMs is the GUI thread's share.
            if (spy.isEmpty() && !spy.wait(60000))
                qFatal("no record");
            const double recordMs = timer.nsecsElapsed() / 1e6;
            const FileModel found = spy.takeFirst().at(0).value<FileModel>();
            timer.restart();
            stepThumbnail = stepByStep(model, found.displayPath, stored);
            const double stepsMs = timer.nsecsElapsed() / 1e6;
            qInstallMessageHandler(nullptr);
            thumbnail = found.thumbnail.toImage();
            // Decoded at the thumbnail's scale: the same size, not the same pixels.
            if (thumbnail.size() != stepThumbnail.size())
                qFatal("thumbnails differ in size");
            if (i == 0) {
                firstClose = closeMs; // also the first picture of its size
                continue;
            }
            decode.push_back(decodeMs);
            close.push_back(closeMs);
            record.push_back(recordMs);
            steps.push_back(stepsMs);
        }
        const double d = median(decode), c = median(close), r = median(record), s = median(steps);
        std::fprintf(stderr, "%-12d %10.1f %13.2f %10.1f %10.1f %7.2fx %9.2fx %13.1f ms   thumbnail %dx%d\n",
                     orientation, d, c, r, s, r / d, s / d, firstClose, thumbnail.width(), thumbnail.height());
    }
    work.tearDown();
    return 0;
}
