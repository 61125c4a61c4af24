#ifndef DETAILSPANEL_H
#define DETAILSPANEL_H

#include <QSize>
#include <QString>

namespace Ui {
class RecoverFilesWidget;
}

// Fills the results page's details panel for one found file: the preview
// decrypted from the working store, name, size, date and, for photos, the
// camera, dimensions and map link read from the stored copy.
class DetailsPanel
{
public:
    explicit DetailsPanel(Ui::RecoverFilesWidget *form);

    void show(const QString &path, int kind, const QString &storedPath, const QString &dateText);
    void showEmpty();

private:
    void showPhoto(const QString &storedPath);
    void setPhotoRowsVisible(bool photo);

    Ui::RecoverFilesWidget *ui;
    QSize previewSize;
};

#endif // DETAILSPANEL_H
