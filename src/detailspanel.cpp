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
}

DetailsPanel::~DetailsPanel() = default;

void DetailsPanel::setPhotoRowsVisible(bool photo)
{
    for (QWidget *label : {static_cast<QWidget *>(ui->labelDim), static_cast<QWidget *>(ui->labelImageDimension),
                           static_cast<QWidget *>(ui->labelCam), static_cast<QWidget *>(ui->labelCameraType),
                           static_cast<QWidget *>(ui->labelLoc), static_cast<QWidget *>(ui->labelLocationPos)})
        label->setVisible(photo);
    ui->labelDuration->hide();
    ui->labelDurationValue->hide();
}

void DetailsPanel::showPhoto(const QString &storedPath)
{
    // Decoded at the size shown, with the EXIF values from the same read.
    const StoredPhoto photo(storedPath, previewSize, false);
    if (photo.picture.isNull())
        qDebug() << "failed to load pixmap";
    setPhotoRowsVisible(true);
    int width = photo.size.width();
    int height = photo.size.height();
    ExifInfo exif = photo.exif;
    bool exifRead = photo.exifRead;
    // A picture that does not decode may still carry its EXIF block.
    if (photo.picture.isNull())
        exifRead = RecoveryModel::readExif(storedPath, &exif);
    if (exifRead) {
        if (width == 0)
            width = int(exif.imageWidth);
        if (height == 0)
            height = int(exif.imageHeight);
        ui->labelCameraType->setText(FileDetails::cameraText(exif.model));
        ui->labelLocationPos->setText(FileDetails::locationLink(exif.gps.latitude, exif.gps.longitude));
        ui->labelLocationPos->setTextInteractionFlags(Qt::TextBrowserInteraction);
    } else {
        ui->labelCameraType->clear();
        ui->labelLocationPos->clear();
    }
    // Already turned and fitted to the preview.
    ui->labelSelectedInfo->setPixmap(QPixmap::fromImage(photo.picture));
    ui->labelImageDimension->setText(FileDetails::dimensionText(width, height));
}

void DetailsPanel::show(const QString &path, int kind, const QString &storedPath, const QString &dateText)
{
    if (kind == PhotoKind) {
        showPhoto(storedPath);
    } else {
        const QPixmap icon = IconCache::instance()
                                 ->compositeIcon(QLatin1String(plainPicture), path)
                                 .pixmap(thumbnailBox, QIcon::Normal, QIcon::Off);
        ui->labelSelectedInfo->setPixmap(icon.scaled(previewSize, Qt::KeepAspectRatio, Qt::FastTransformation));
        setPhotoRowsVisible(false);
    }
    ui->labelFileName->setText(FileDetails::fileName(path));
    ui->labelFileSize->setText(RecoveryModel::formatSize(QFileInfo(storedPath).size()));
    ui->labelFileDate->setText(dateText);
}

void DetailsPanel::showEmpty()
{
    ui->labelSelectedInfo->setPixmap(QPixmap(QLatin1String(plainPicture)));
    for (QLabel *label : {ui->labelFileName, ui->labelFileSize, ui->labelFileDate, ui->labelImageDimension,
                          ui->labelCameraType, ui->labelLocationPos, ui->labelDurationValue})
        label->clear();
    setPhotoRowsVisible(false);
}
