#include "detailspanel.h"
#include "ui_detailspanel.h"

#include "exifinfo.h"
#include "filedetails.h"
#include "iconcache.h"
#include "recoverymodel.h"
#include "storedphoto.h"
#include "vyrcryptofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QFutureInterface>
#include <QThreadPool>

// What a pool thread read of a stored photo for the panel.
struct PhotoDetails
{
    int request = 0;
    bool early = false; // the EXIF thumbnail, before the decode
    QImage picture;     // turned and fitted to the preview
    int width = 0;
    int height = 0;
    bool exifRead = false;
    ExifInfo exif;
};

namespace {
const char plainPicture[] = ":/res/plain_image.png";
const QSize thumbnailBox(145, 82);
} // namespace

DetailsPanel::DetailsPanel(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::DetailsPanel)
    , previewSize(174, 124)
{
    ui->setupUi(this);
    // Names and EXIF values come from the drive: never read as markup. The
    // map link is made from two numbers only.
    for (QLabel *label : {ui->labelFileName, ui->labelFileSize, ui->labelFileDate, ui->labelImageDimension,
                          ui->labelCameraType, ui->labelDurationValue})
        label->setTextFormat(Qt::PlainText);
    ui->labelLocationPos->setTextFormat(Qt::RichText);
    connect(&photoDecode, &QFutureWatcherBase::resultReadyAt, this, &DetailsPanel::applyPhoto);
}

DetailsPanel::~DetailsPanel()
{
    photoDecode.waitForFinished();
}

void DetailsPanel::setPhotoRowsVisible(bool photo)
{
    for (QWidget *label : {static_cast<QWidget *>(ui->labelDim), static_cast<QWidget *>(ui->labelImageDimension),
                           static_cast<QWidget *>(ui->labelCam), static_cast<QWidget *>(ui->labelCameraType),
                           static_cast<QWidget *>(ui->labelLoc), static_cast<QWidget *>(ui->labelLocationPos)})
        label->setVisible(photo);
    ui->labelDuration->hide();
    ui->labelDurationValue->hide();
}

void DetailsPanel::showPhoto(const QString &storedPath, const QPixmap &thumbnail)
{
    setPhotoRowsVisible(true);
    // A large photo without an EXIF thumbnail takes longer to decode than a
    // click may wait: the listed thumbnail stands in.
    if (!thumbnail.isNull())
        ui->labelSelectedInfo->setPixmap(thumbnail.scaled(previewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Nothing of the file shown before stays beside the new name.
    for (QLabel *label : {ui->labelImageDimension, ui->labelCameraType, ui->labelLocationPos})
        label->clear();
    const QSize box = previewSize;
    const int request = ++photoRequest;
    // A newer photo replaces the one being decoded: only its results are
    // watched. Up to two come: the EXIF thumbnail, then the decoded picture.
    QFutureInterface<std::shared_ptr<PhotoDetails>> report;
    report.reportStarted();
    photoDecode.setFuture(report.future());
    QThreadPool::globalInstance()->start([storedPath, box, request, report]() mutable {
        const StoredPhoto::EarlyPicture early = [&report, request](const QImage &thumbnail) {
            auto details = std::make_shared<PhotoDetails>();
            details->request = request;
            details->early = true;
            details->picture = thumbnail;
            report.reportResult(details);
        };
        // Decoded at the size shown, with the EXIF values from the same read.
        const StoredPhoto photo(storedPath, box, false, early);
        auto details = std::make_shared<PhotoDetails>();
        details->request = request;
        details->picture = photo.picture;
        details->width = photo.size.width();
        details->height = photo.size.height();
        details->exif = photo.exif;
        details->exifRead = photo.exifRead;
        if (photo.picture.isNull()) {
            qDebug() << "failed to load pixmap";
            // A picture that does not decode may still carry its EXIF block.
            details->exifRead = RecoveryModel::readExif(storedPath, &details->exif);
        }
        report.reportResult(details);
        report.reportFinished();
    });
}

void DetailsPanel::applyPhoto(int index)
{
    const std::shared_ptr<PhotoDetails> photo = photoDecode.resultAt(index);
    if (!photo || photo->request != photoRequest)
        return;
    if (photo->early) {
        ui->labelSelectedInfo->setPixmap(QPixmap::fromImage(photo->picture));
        return;
    }
    int width = photo->width;
    int height = photo->height;
    if (photo->exifRead) {
        const ExifInfo &exif = photo->exif;
        if (width == 0)
            width = int(exif.imageWidth);
        if (height == 0)
            height = int(exif.imageHeight);
        ui->labelCameraType->setText(FileDetails::leftToRight(FileDetails::cameraText(exif.model)));
        ui->labelLocationPos->setText(FileDetails::leftToRight(FileDetails::locationLink(exif.gps.latitude, exif.gps.longitude)));
        ui->labelLocationPos->setTextInteractionFlags(Qt::TextBrowserInteraction);
    } else {
        ui->labelCameraType->clear();
        ui->labelLocationPos->clear();
    }
    ui->labelSelectedInfo->setPixmap(QPixmap::fromImage(photo->picture));
    ui->labelImageDimension->setText(FileDetails::leftToRight(FileDetails::dimensionText(width, height)));
}

void DetailsPanel::show(const QString &path, int kind, const QString &storedPath, const QString &dateText,
                        const QPixmap &thumbnail)
{
    if (kind == PhotoKind) {
        showPhoto(storedPath, thumbnail);
    } else {
        ++photoRequest;
        const QPixmap icon = IconCache::instance()
                                 ->compositeIcon(QLatin1String(plainPicture), path)
                                 .pixmap(thumbnailBox, QIcon::Normal, QIcon::Off);
        ui->labelSelectedInfo->setPixmap(icon.scaled(previewSize, Qt::KeepAspectRatio, Qt::FastTransformation));
        setPhotoRowsVisible(false);
    }
    // A long name without blanks wraps anywhere rather than being cut; the
    // tool tip holds it whole, escaped since tool tips read markup.
    const QString name = FileDetails::fileName(path);
    ui->labelFileName->setText(FileDetails::breakableAnywhere(FileDetails::leftToRight(name)));
    ui->labelFileName->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>").arg(name.toHtmlEscaped()));
    ui->labelFileSize->setText(FileDetails::leftToRight(RecoveryModel::formatSize(QFileInfo(storedPath).size())));
    ui->labelFileDate->setText(FileDetails::leftToRight(dateText));
}

void DetailsPanel::showEmpty()
{
    ++photoRequest;
    ui->labelSelectedInfo->setPixmap(QPixmap(QLatin1String(plainPicture)));
    for (QLabel *label : {ui->labelFileName, ui->labelFileSize, ui->labelFileDate, ui->labelImageDimension,
                          ui->labelCameraType, ui->labelLocationPos, ui->labelDurationValue})
        label->clear();
    ui->labelFileName->setToolTip(QString());
    setPhotoRowsVisible(false);
}
