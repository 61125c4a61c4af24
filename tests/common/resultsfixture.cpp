/*
 * Builds a small drive for the results screens: writes 34 files into a tree, tags four photos with
 * exiftool, records each file's SHA-256, packs the tree into a FAT image and exposes it as a fake
 * USB stick. A RecoveryModel then scans that stick while the signals it emits are recorded until
 * its workers are done, and the FileModel records it reported become records. The fixture owns the
 * model and the installed table, and its destructor removes both. The other helpers look records
 * up by name, feed them to a widget or inspect folders on disk.
 */
#include "resultsfixture.h"

#include "fakeusbplatform.h"
#include "recoverfileswidget.h"
#include "recoverymodel.h"
#include "testimage.h"
#include "usbplatform.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

namespace {
const char serial[] = "4C530001230101117777";

// Runs exiftool quietly on path with the given tags and rewrites the file in place; -n makes
// values such as Orientation=6 numeric. On failure, error gets exiftool's output.
bool exiftool(const QString &path, const QStringList &tags, QString *error)
{
    QString out;
    const QStringList arguments =
        QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n")} + tags
        + QStringList{path};
    if (TestImage::run(QStringLiteral("exiftool"), arguments, &out))
        return true;
    *error = QStringLiteral("exiftool: ") + out;
    return false;
}
} // namespace

ResultsFixture::ResultsFixture() = default;

ResultsFixture::~ResultsFixture()
{
    // The model is destroyed first, while the fake USB table it was started on is still installed.
    model.reset();
    if (installed)
        FakeUsbPlatform::uninstall();
}

// Matches on the file name only, and the first record in scan order wins.
FileModel ResultsFixture::byName(const QString &name) const
{
    for (const FileModel &record : records) {
        if (QFileInfo(record.displayPath).fileName() == name)
            return record;
    }
    return FileModel();
}

void ResultsFixture::fill(RecoverFilesWidget &widget, const QStringList &names) const
{
    for (const FileModel &record : records) {
        if (names.isEmpty() || names.contains(QFileInfo(record.displayPath).fileName()))
            widget.onNewFileRecover(record);
    }
}

// Yields bare file names, not paths, so the same name in two folders appears twice.
QStringList ResultsFixture::namesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QFileInfo(it.next()).fileName();
    names.sort();
    return names;
}

// Compares file-system numbers; when several mounts share the folder's file system, the last one
// listed wins. Empty when the folder's number cannot be read.
QString ResultsFixture::mountSourceOf(const QString &folder)
{
    const std::unique_ptr<UsbPlatform> platform = UsbPlatform::createSystemPlatform();
    const qint64 folderDevice = platform->fileSystemNumber(folder);
    if (folderDevice < 0)
        return QString();
    QString source;
    for (const UsbPlatform::Mount &mount : platform->mounts()) {
        if (platform->fileSystemNumber(mount.mountPoint) == folderDevice)
            source = mount.source;
    }
    return source;
}

bool ResultsFixture::build(const QString &workDir, QString *error)
{
    const QString tree = workDir + QStringLiteral("/tree/");
    QHash<QString, QByteArray> files;
    // Twelve photos IMG_0001 to IMG_0012, whose widths run from 321 to 332, so no two are the
    // same.
    for (int i = 1; i <= 12; ++i)
        files.insert(QStringLiteral("DCIM/100CANON/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                     TestImage::makeJpeg(320 + i, 240));
    files.insert(QStringLiteral("DCIM/gps.jpg"), TestImage::makeJpeg(300, 200));
    files.insert(QStringLiteral("DCIM/zero.jpg"), TestImage::makeJpeg(300, 200));
    files.insert(QStringLiteral("DCIM/turned.jpg"), TestImage::makeJpeg(200, 100));
    files.insert(QStringLiteral("DCIM/camera.jpg"), TestImage::makeJpeg(640, 480));
    // Random bytes under a .jpg name, seeded with 11, so the same content is produced on every
    // run.
    files.insert(QStringLiteral("DCIM/broken.jpg"), TestImage::randomBytes(4000, 11));
    files.insert(QStringLiteral("vol_0/inner.jpg"), TestImage::makeJpeg(120, 90));
    files.insert(QStringLiteral("root.jpg"), TestImage::makeJpeg(160, 120));
    for (int i = 1; i <= 10; ++i)
        files.insert(QStringLiteral("Videos/clip%1.mp4").arg(i, 2, 10, QLatin1Char('0')),
                     QByteArray("\0\0\0\x18" "ftypmp42", 12) + TestImage::randomBytes(3000 + i, quint32(i)));
    files.insert(QStringLiteral("Docs/paper.pdf"), "%PDF-1.4\n" + TestImage::randomBytes(700, 5));
    files.insert(QStringLiteral("Docs/photo.jpeg"), TestImage::makeJpeg(100, 80));
    files.insert(QStringLiteral("Docs/notes"), "plain notes\n");
    files.insert(QStringLiteral("Docs/sheet.txt"), "a;b;c\n");
    // One large file of bigFileSize bytes, 24 MiB.
    files.insert(QStringLiteral("big.bin"), TestImage::randomBytes(bigFileSize, 3));
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (!TestImage::writeFile(tree + it.key(), it.value())) {
            *error = QStringLiteral("cannot write ") + it.key();
            return false;
        }
    }
    // gps.jpg and zero.jpg both get latitude 0, but only zero.jpg also has longitude 0. camera.jpg
    // gets a model name with markup in it, plus size and position tags.
    if (!exiftool(tree + QStringLiteral("DCIM/gps.jpg"),
                  {QStringLiteral("-GPSLatitude=0"), QStringLiteral("-GPSLatitudeRef=N"),
                   QStringLiteral("-GPSLongitude=4.9"), QStringLiteral("-GPSLongitudeRef=E"),
                   QStringLiteral("-Model=GpsCam")},
                  error)
        || !exiftool(tree + QStringLiteral("DCIM/zero.jpg"),
                     {QStringLiteral("-GPSLatitude=0"), QStringLiteral("-GPSLatitudeRef=N"),
                      QStringLiteral("-GPSLongitude=0"), QStringLiteral("-GPSLongitudeRef=E"),
                      QStringLiteral("-Model=ZeroCam")},
                     error)
        || !exiftool(tree + QStringLiteral("DCIM/turned.jpg"),
                     {QStringLiteral("-Orientation=6"), QStringLiteral("-Model=TurnCam")}, error)
        || !exiftool(tree + QStringLiteral("DCIM/camera.jpg"),
                     {QStringLiteral("-Model=<b>x</b>"), QStringLiteral("-Make=Maker"),
                      QStringLiteral("-ExifImageWidth=640"), QStringLiteral("-ExifImageHeight=480"),
                      QStringLiteral("-GPSLatitude=48.8566"), QStringLiteral("-GPSLatitudeRef=N"),
                      QStringLiteral("-GPSLongitude=2.3522"), QStringLiteral("-GPSLongitudeRef=E")},
                     error))
        return false;
    // Keyed by bare file name; the 34 names in the tree are all distinct, so no entry overwrites
    // another.
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        sha256.insert(QFileInfo(it.key()).fileName(), TestImage::fileSha256(tree + it.key()));

    const QString image = workDir + QStringLiteral("/results.img");
    if (!TestImage::makeFat(image, 16, 64, tree, QStringList(), error))
        return false;

    // One volume on disk 1, mounted at /media/user/RESULTS/ and backed by the image, under the
    // fixed serial.
    auto table = std::make_shared<FakeUsbPlatform::Table>();
    table->volumes = {{QStringLiteral("/media/user/RESULTS/"), image, 1}};
    table->identifiers = {{1, QStringLiteral("USB\\VID_0781&PID_5567\\") + QLatin1String(serial)}};
    FakeUsbPlatform::install(table);
    installed = true;

    // QSignalSpy can store a FileModel argument only once that type is registered.
    qRegisterMetaType<FileModel>();
    model.reset(new RecoveryModel);
    QSignalSpy found(model.get(), &RecoveryModel::newFileRecover);
    QSignalSpy finished(model.get(), &RecoveryModel::workerTaskFinished);
    // Starts the scan with an empty filter list, so every file is reported.
    model->onStartRecovery(QLatin1String(serial), QStringList(), false);
    QElapsedTimer clock;
    clock.start();
    // The records follow the end of the scan from the model's workers.
    while (!(finished.count() > 0 && model->isIdle() && model->pendingFiles() == 0) && clock.elapsed() < 120000)
        finished.wait(200);
    if (finished.isEmpty()) {
        *error = QStringLiteral("the scan did not end");
        return false;
    }
    for (const QList<QVariant> &arguments : qAsConst(found))
        records.append(arguments.at(0).value<FileModel>());
    // Every one of the 34 written files must come back as a record.
    if (records.size() != files.size()) {
        *error = QStringLiteral("the scan found %1 of %2 files").arg(records.size()).arg(files.size());
        return false;
    }
    return true;
}
