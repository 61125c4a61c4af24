/*
 * Lays out the results page from its form and lets the files widget fold the left panel away.
 * connectModel passes the model's file and clear signals straight to the files widget, and queues
 * its scan-finished signal through the event loop. The fold slot acts on whichever widget is first
 * in the splitter, which is the selection panel only after setSelectionWidget has put it at index
 * 0.
 */
#include "recoveryresult.h"
#include "ui_recoveryresult.h"

#include "itemroles.h"
#include "recoverymodel.h"
#include "recoveryselection.h"

#include <QDebug>
#include <QSplitterHandle>

namespace {
// The panel's width cap while unfolded: folding sets the cap to 0 and unfolding restores this
// value.
const int selectionWidth = 320;
}

RecoveryResult::RecoveryResult(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RecoveryResult)
{
    ui->setupUi(this);
    disableHandles();
    connect(ui->recoverWidget, &RecoverFilesWidget::minimizeRecoverySelection, this,
            &RecoveryResult::onMinimizeRecoverySelection);
}

RecoveryResult::~RecoveryResult()
{
    delete ui;
}

void RecoveryResult::disableHandles()
{
    // With handles of width 0 and disabled, the border cannot be dragged.
    for (int i = 0; i < ui->splitter->count(); ++i)
        ui->splitter->handle(i)->setEnabled(false);
}

void RecoveryResult::connectModel(RecoveryModel *model)
{
    connect(model, &RecoveryModel::newFileRecover, ui->recoverWidget, &RecoverFilesWidget::onNewFileRecover);
    connect(model, &RecoveryModel::clearFiles, ui->recoverWidget, &RecoverFilesWidget::onClearFiles);
    connect(model, &RecoveryModel::workerTaskFinished, ui->recoverWidget, &RecoverFilesWidget::onScanFinished,
            Qt::QueuedConnection);
}

void RecoveryResult::setSelectionWidget(RecoverySelection *selection)
{
    int category = AllCategory;
    if (selection->isPhotoChecked())
        category = PhotoCategory;
    else if (selection->isVideoChecked())
        category = VideoCategory;
    // Files that came before the category was set are filed anew under it.
    ui->recoverWidget->switchCategory(category);

    selection->setParent(ui->splitter);
    selection->show();
    selection->setMaximumWidth(selectionWidth);
    ui->splitter->insertWidget(0, selection);
    // Inserting the panel adds a splitter handle, which starts enabled, so every handle is
    // disabled again.
    disableHandles();
}

RecoverFilesWidget *RecoveryResult::recoverFilesWidget() const
{
    return ui->recoverWidget;
}

void RecoveryResult::onMinimizeRecoverySelection(bool minimize)
{
    qDebug().nospace() << "onMinimizeRecoverySelection " << minimize;
    if (ui->splitter->count() > 0) {
        QWidget *selection = ui->splitter->widget(0);
        selection->setMaximumWidth(minimize ? 0 : selectionWidth);
        // Folded to no width, its controls must not take the focus unseen.
        selection->setEnabled(!minimize);
    }
}
