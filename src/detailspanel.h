#ifndef DETAILSPANEL_H
#define DETAILSPANEL_H

#include <QFutureWatcher>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class DetailsPanel;
}
struct PhotoDetails;

// The results page's details panel for one found file: the preview
// decrypted from the working store, name, size, date and, for photos, the
// camera, dimensions and map link read from the stored copy. A photo is
// decoded on a pool thread, so a tick costs the window no decode; only the
// last photo asked for is shown. The file's own thumbnail shows at once, then
// the thumbnail of the photo's EXIF block, when it has a usable one, while the
// picture itself is decoded.
class DetailsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DetailsPanel(QWidget *parent = nullptr);
    ~DetailsPanel() override;

    // thumbnail: the picture the file is listed with, turned as the photo is;
    // shown fitted to the preview until a sharper one comes.
    void show(const QString &path, int kind, const QString &storedPath, const QString &dateText,
              const QPixmap &thumbnail = QPixmap());
    void showEmpty();

private:
    void showPhoto(const QString &storedPath, const QPixmap &thumbnail);
    void applyPhoto(int index);
    void setPhotoRowsVisible(bool photo);

    std::unique_ptr<Ui::DetailsPanel> ui;
    QSize previewSize;
    QFutureWatcher<std::shared_ptr<PhotoDetails>> photoDecode;
    int photoRequest = 0; // the photo whose decode may still be shown
};

#endif // DETAILSPANEL_H
