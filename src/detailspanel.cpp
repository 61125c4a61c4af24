#include "detailspanel.h"
#include "ui_recoverfileswidget.h"

#include "exifinfo.h"
#include "filedetails.h"
#include "iconcache.h"
#include "recoverymodel.h"
#include "vyrcryptofile.h"

#include <QDebug>
#include <QFileInfo>
#include <QTransform>

namespace {
const char plainPicture[] = ":/res/plain_image.png";
const QSize thumbnailBox(145, 82);
} // namespace

DetailsPanel::DetailsPanel(Ui::RecoverFilesWidget *form)
    : ui(form)
    , previewSize(174, 124)
{
    // Names and EXIF values come from the drive: never read as markup. The
    // map link is made from two numbers only.
    for (QLabel *label : {ui->labelFileName, ui->labelFileSize, ui->labelFileDate, ui->labelImageDimension,
                          ui->labelCameraType, ui->labelDurationValue})
        label->setTextFormat(Qt::PlainText);
    ui->labelLocationPos->setTextFormat(Qt::RichText);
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

void DetailsPanel::showPhoto(const QString &storedPath)
{
    QPixmap picture;
    if (!VYRCryptoFile::loadPixmap(picture, storedPath, VYRCryptoFile::storeKey()))
        qDebug() << "failed to load pixmap";
    setPhotoRowsVisible(true);
    int width = picture.width();
    int height = picture.height();
    ExifInfo exif;
    if (RecoveryModel::readExif(storedPath, &exif)) {
        if (width == 0)
            width = int(exif.imageWidth);
        if (height == 0)
            height = int(exif.imageHeight);
        ui->labelCameraType->setText(FileDetails::cameraText(exif.model));
        ui->labelLocationPos->setText(FileDetails::locationLink(exif.gps.latitude, exif.gps.longitude));
        ui->labelLocationPos->setTextInteractionFlags(Qt::TextBrowserInteraction);
        if (exif.orientation == 6)
            picture = picture.transformed(QTransform().rotate(90), Qt::FastTransformation);
    } else {
        ui->labelCameraType->clear();
        ui->labelLocationPos->clear();
    }
    ui->labelSelectedInfo->setPixmap(picture.scaled(previewSize, Qt::KeepAspectRatio, Qt::FastTransformation));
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
