#include "progressdialog.h"
#include "ui_progressdialog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

ProgressDialog::ProgressDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ProgressDialog)
{
    ui->setupUi(this);
    // A longer word than "Cancel" ("Abbrechen") widens the button, never
    // beyond the dialog, rather than being cut.
    QPushButton *cancel = ui->cancelButton;
    const int margin = cancel->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, cancel)
                       + cancel->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, cancel);
    cancel->setMinimumWidth(qBound(cancel->minimumWidth(),
                                   cancel->fontMetrics().horizontalAdvance(cancel->text()) + 2 * margin + 4,
                                   maximumWidth() - 40));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->lbWaitForFinish->hide();
}

ProgressDialog::~ProgressDialog()
{
    delete ui;
}

void ProgressDialog::setDetailsVisible(bool visible)
{
    ui->staticLabeFileName->setVisible(visible);
    ui->statiLabelTimeRem->setVisible(visible);
    ui->lbFileName->setVisible(visible);
    ui->lbTimeRemaining->setVisible(visible);
}

void ProgressDialog::closeEvent(QCloseEvent *event)
{
    // Closing would only hide the one display of an export that goes on.
    if (downloading && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ProgressDialog::keyPressEvent(QKeyEvent *event)
{
    // An export goes on until it ends: Escape would only hide its one
    // display and leave it running unseen.
    if (downloading && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgressDialog::setDownloadMode()
{
    downloading = true;
    ui->labelTitle->setText(tr("Total Download Progress"));
    ui->cancelButton->hide();
    setDetailsVisible(false);
}

void ProgressDialog::resetView()
{
    ui->cancelButton->setEnabled(true);
    ui->lbWaitForFinish->hide();
    setDetailsVisible(true);
    ui->progressBar->show();
}

void ProgressDialog::setProgress(int value)
{
    ui->progressBar->setValue(value);
}

// The name comes from the drive: the label shows it as plain text (set in the
// form), so markup in a file name is never interpreted.
void ProgressDialog::setFileName(FileModel fileModel)
{
    ui->lbFileName->setText(QFileInfo(fileModel.displayPath).fileName());
}

void ProgressDialog::setTimeRemaining(QString time)
{
    ui->lbTimeRemaining->setText(time);
}

// Escape and the title bar's close come here too; the receiver tolerates a
// repeated stop request.
void ProgressDialog::reject()
{
    emit stopRecovery();
    QDialog::reject();
}

void ProgressDialog::on_cancelButton_clicked()
{
    setDetailsVisible(false);
    ui->progressBar->hide();
    ui->lbWaitForFinish->show();
    ui->cancelButton->setEnabled(false);
    emit stopRecovery();
}
