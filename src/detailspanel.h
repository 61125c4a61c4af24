#ifndef DETAILSPANEL_H
#define DETAILSPANEL_H

#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class DetailsPanel;
}

// The results page's details panel for one found file: the preview
// decrypted from the working store, name, size, date and, for photos, the
// camera, dimensions and map link read from the stored copy.
class DetailsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DetailsPanel(QWidget *parent = nullptr);
    ~DetailsPanel() override;

    void show(const QString &path, int kind, const QString &storedPath, const QString &dateText);
    void showEmpty();

private:
    void showPhoto(const QString &storedPath);
    void setPhotoRowsVisible(bool photo);

    std::unique_ptr<Ui::DetailsPanel> ui;
    QSize previewSize;
};

#endif // DETAILSPANEL_H
