#ifndef RECOVERYSELECTION_H
#define RECOVERYSELECTION_H

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace Ui {
class RecoverySelection;
}

// The page on which the user picks a USB drive and the kinds of files to
// recover, and starts a recovery. Later it lives on as the results page's
// left panel.
class RecoverySelection : public QWidget
{
    Q_OBJECT
public:
    explicit RecoverySelection(QWidget *parent = nullptr);
    ~RecoverySelection() override;

    // Where the keyboard starts: the drive comes first.
    void focusDriveList();
    void setHeaderVisible(bool visible);
    void setTitleVisible(bool visible);
    void setBottomLogoVisible(bool visible);
    void showRecoverButton();
    void hideRecoverButton();
    // True while "Recover my files" holds the keyboard focus of its window:
    // a click does not move the focus, Space and Return need it there.
    bool recoverButtonFocused() const;
    QLabel *logo();

    bool isPhotoChecked() const;
    bool isVideoChecked() const;

    // Asked at each click on "Recover my files": while it answers false the
    // scan does not start and the user is told why. A new scan removes the
    // stored copies that a running download still reads.
    void setScanGate(std::function<bool()> mayStart) { scanGate = std::move(mayStart); }

signals:
    void openOptionDialog();
    void updateOption();
    void startRecovery(QString selectedUsb, QStringList filter, bool vaultsChecked);

public slots:
    void on_driveChanged(QHash<QString, QString> list);
    void onActionAboutClicked();

private slots:
    void on_cbSelectUsb_currentIndexChanged(int index);
    void on_cbAll_clicked(bool checked);
    void on_cbPhoto_clicked(bool checked);
    void on_cbVideo_clicked(bool checked);
    void on_cbVaults_clicked(bool checked);
    void onRecoverFilesClicked();
    void on_commandLinkButton_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeLogo();
    void mirrorWithLayout();
    QList<QLabel *> wrappedLabels() const;
    void fitWrappedLabels();
    void fillDriveList();
    // Fills the combo from the drives; false when there is none.
    bool listDrives(const QHash<QString, QString> &drives);
    void showNoDrive();
    void updateRecoverButton();
    QStringList buildFilter();
    void turnOnFullPath();
    void tickAllWhenNothingElse();
    void typeClicked(bool &ticked, bool checked);

    Ui::RecoverySelection *form;
    QLabel *largeLogo;
    QSettings settings;
    bool all;
    bool photo;
    bool video;
    bool vaults;
    std::function<bool()> scanGate;
};

#endif // RECOVERYSELECTION_H
