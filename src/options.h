#ifndef OPTIONS_H
#define OPTIONS_H

#include <QDialog>
#include <QSettings>
#include <QStringList>
#include <QVector>

#include <memory>

class QCheckBox;

namespace Ui {
class Options;
}

// The interface languages offered, as locale names.
extern const QStringList languageCodes;

// Edits the extension lists, the export path option and the language. Every
// change goes to the settings store at once; closing undoes nothing.
class Options : public QDialog
{
    Q_OBJECT

public:
    explicit Options(QWidget *parent = nullptr);
    ~Options() override;

    // Writes missing defaults and sets the boxes and the custom field from the store.
    void loadSettings();
    bool isExtractFullPath() const;
    void setCurrentTab(int index);

signals:
    void displayHelp(QString section);
    void languageChanged(QString code);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_btnClose_clicked();
    void on_btnHelp_clicked();
    void on_cbJPG_clicked(bool checked);
    void on_cbBMP_clicked(bool checked);
    void on_cbTIFF_clicked(bool checked);
    void on_cbPNG_clicked(bool checked);
    void on_cbGIF_clicked(bool checked);
    void on_cbCR2_clicked(bool checked);
    void on_cbORF_clicked(bool checked);
    void on_cbX3F_clicked(bool checked);
    void on_cbMRW_clicked(bool checked);
    void on_cbDCR_clicked(bool checked);
    void on_cbRAF_clicked(bool checked);
    void on_cbSRF_clicked(bool checked);
    void on_cbPEF_clicked(bool checked);
    void on_cbCRW_clicked(bool checked);
    void on_cbRAW_clicked(bool checked);
    void on_cbAVI_clicked(bool checked);
    void on_cbMOV_clicked(bool checked);
    void on_cbMP4_clicked(bool checked);
    void on_cbWMV_clicked(bool checked);
    void on_cbMPG_clicked(bool checked);
    void on_cbRM_clicked(bool checked);
    void on_cbM4V_clicked(bool checked);
    void on_cb3GP_clicked(bool checked);
    void on_cb3G2_clicked(bool checked);
    void on_cbMP3_clicked(bool checked);
    void on_cbWAV_clicked(bool checked);
    void on_cbWMA_clicked(bool checked);
    void on_cbAAC_clicked(bool checked);
    void on_cbM4A_clicked(bool checked);
    void on_cbAIF_clicked(bool checked);
    void on_cbOGG_clicked(bool checked);
    void on_cbMID_clicked(bool checked);
    void on_cbDOC_clicked(bool checked);
    void on_cbPPT_clicked(bool checked);
    void on_cbPDF_clicked(bool checked);
    void on_cbXLS_clicked(bool checked);
    void on_cbZIP_clicked(bool checked);
    void on_cbTAR_clicked(bool checked);
    void on_cbTGZ_clicked(bool checked);
    void on_cbFullPath_clicked(bool checked);
    void on_cbLanguage_activated(int index);

private:
    // One extension box: the list it edits and the items it stands for.
    struct ExtensionBox
    {
        QCheckBox *box;
        QString key;
        QStringList added;
        QStringList removed;
        QString tickItem; // the item whose presence ticks the box
    };

    void addBoxes(const QString &key, const QVector<QCheckBox *> &boxes);
    void boxClicked(QCheckBox *box, bool checked);

    std::unique_ptr<Ui::Options> ui;
    // The store's rules take a non-const object, also for reading.
    mutable QSettings userSettings;
    QVector<ExtensionBox> extensionBoxes;
};

#endif // OPTIONS_H
