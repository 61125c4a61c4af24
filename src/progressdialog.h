#ifndef PROGRESSDIALOG_H
#define PROGRESSDIALOG_H

#include "filemodel.h"

#include <QDialog>

namespace Ui {
class ProgressDialog;
}

// Follows a scan (percentage, last found file, time remaining, Cancel) or,
// in download mode, an export (title and percentage only). It keeps no job
// state: it shows what its slots are given and turns every wish to stop,
// Cancel, Escape or the title bar's close, into stopRecovery. An export's
// window stays up when the window manager closes it (a manager that keeps
// its close button or Alt+F4) and when Escape is pressed.
class ProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget *parent = nullptr);
    ~ProgressDialog() override;

    void setDownloadMode();
    void resetView();

signals:
    void stopRecovery();

public slots:
    void setProgress(int value);
    void setFileName(FileModel fileModel);
    void setTimeRemaining(QString time);
    void reject() override;

private slots:
    void on_cancelButton_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setDetailsVisible(bool visible);

    Ui::ProgressDialog *ui;
    bool downloading = false;
};

#endif // PROGRESSDIALOG_H
