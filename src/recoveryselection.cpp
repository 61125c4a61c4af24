#include "recoveryselection.h"
#include "ui_recoveryselection.h"

#include "driveentries.h"
#include "extensionfilter.h"
#include "help.h"
#include "logger.h"
#include "settingsstore.h"
#include "usb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QStyle>

namespace {
const char checkBoxStyle[] = "color: rgb(0,0,0);    margin-left: 5px; ";
const char checkBoxStyleMirrored[] = "color: rgb(0,0,0);    margin-right: 5px; ";
// The page's sheet pads the drive list's text on the left, its arrow on the
// right.
const char driveListStyleMirrored[] = "QComboBox { padding-left: 0px; padding-right: 15px; }"
                                      "QComboBox::drop-down { padding-right: 0px; padding-left: 15px; }";
const char enabledButtonStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic.png)";
const char disabledButtonStyle[] = "color: rgb(255, 255, 255); border-image: url(:/res/btn_generic_gray.png)";
const QPoint logoPlace(40, 90);
} // namespace

RecoverySelection::RecoverySelection(QWidget *parent)
    : QWidget(parent)
    , form(new Ui::RecoverySelection)
    , largeLogo(nullptr)
    , all(true)
    , photo(false)
    , video(false)
    , vaults(false)
{
    form->setupUi(this);
    mirrorWithLayout();
    form->lbRecoveryBottom->setPixmap(QPixmap(QStringLiteral(":/res/recovery_small.png")));
    fitWrappedLabels();

    largeLogo = new QLabel(this);
    largeLogo->setFixedSize(190, 190);
    largeLogo->setPixmap(QPixmap(QStringLiteral(":/res/recovery.png")));
    placeLogo();

    form->cbAll->setChecked(all);
    fillDriveList();

    connect(form->actionAbout, &ClickableLabel::labelClicked, this, &RecoverySelection::onActionAboutClicked);
    connect(form->labelRecoverFiles, SIGNAL(labelClicked()), this, SLOT(onRecoverFilesClicked()));
    // The page is never re-texted, so this stays for the program's lifetime.
    form->cbVaults->setText(tr("Strongbins"));
}

RecoverySelection::~RecoverySelection()
{
    delete form;
}

void RecoverySelection::focusDriveList()
{
    form->cbSelectUsb->setFocus(Qt::OtherFocusReason);
}

void RecoverySelection::setHeaderVisible(bool visible)
{
    form->headerFrame->setVisible(visible);
}

void RecoverySelection::setTitleVisible(bool visible)
{
    form->recoverFileText->setVisible(visible);
}

void RecoverySelection::setBottomLogoVisible(bool visible)
{
    form->lbRecoveryBottom->setVisible(visible);
    // Before the first show nothing else tells the page that the frame's
    // minimum height changed.
    form->gridLayout->invalidate();
    form->frameBottomRecovery->updateGeometry();
    form->horizontalLayout_4->invalidate();
    form->verticalLayout_3->invalidate();
    updateGeometry();
}

void RecoverySelection::showRecoverButton()
{
    form->labelRecoverFiles->show();
    form->labelRecoverFiles->setText(tr("Recover my files"));
}

void RecoverySelection::hideRecoverButton()
{
    form->labelRecoverFiles->hide();
}

bool RecoverySelection::recoverButtonFocused() const
{
    return form->labelRecoverFiles->window()->focusWidget() == form->labelRecoverFiles;
}

QLabel *RecoverySelection::logo()
{
    return largeLogo;
}

bool RecoverySelection::isPhotoChecked() const
{
    return photo;
}

bool RecoverySelection::isVideoChecked() const
{
    return video;
}

void RecoverySelection::fillDriveList()
{
    if (!listDrives(USB::drives()))
        showNoDrive();
    updateRecoverButton();
}

bool RecoverySelection::listDrives(const QHash<QString, QString> &drives)
{
    QComboBox *combo = form->cbSelectUsb;
    combo->clear();
    combo->addItem(tr("Select external drive"));
    const QVector<DriveEntries::Entry> entries = DriveEntries::fromDrives(drives, &USB::devicePath);
    for (const DriveEntries::Entry &entry : entries)
        combo->addItem(entry.text, entry.serial);
    return !entries.isEmpty();
}

void RecoverySelection::showNoDrive()
{
    form->cbSelectUsb->clear();
    form->cbSelectUsb->addItem(tr("External drive not found"));
    form->cbSelectUsb->setCurrentIndex(0);
}

// The drive the user had chosen stays current while it is attached: the
// list order follows the names, and a new stick must not move the choice.
void RecoverySelection::on_driveChanged(QHash<QString, QString> list)
{
    QComboBox *combo = form->cbSelectUsb;
    const QString chosen = combo->currentIndex() > 0 ? combo->currentData(Qt::UserRole).toString() : QString();
    listDrives(list);
    VYR_LOG.noquote().nospace() << "drive change event: " << list.size();
    if (list.isEmpty()) {
        showNoDrive();
    } else {
        QVector<DriveEntries::Entry> shown;
        for (int i = 1; i < combo->count(); ++i)
            shown.append({combo->itemText(i), combo->itemData(i, Qt::UserRole).toString()});
        combo->setCurrentIndex(1 + DriveEntries::indexAfterChange(shown, chosen));
    }
    updateRecoverButton();
}

void RecoverySelection::onActionAboutClicked()
{
    Help::instance()->onDisplayHelp(QStringLiteral("section1"));
}

void RecoverySelection::on_cbSelectUsb_currentIndexChanged(int)
{
    updateRecoverButton();
}

void RecoverySelection::on_cbAll_clicked(bool checked)
{
    all = checked;
    if (checked) {
        turnOnFullPath();
        photo = video = vaults = false;
        form->cbPhoto->setChecked(false);
        form->cbVideo->setChecked(false);
        form->cbVaults->setChecked(false);
    }
    updateRecoverButton();
}

void RecoverySelection::on_cbPhoto_clicked(bool checked)
{
    typeClicked(photo, checked);
}

void RecoverySelection::on_cbVideo_clicked(bool checked)
{
    typeClicked(video, checked);
}

void RecoverySelection::on_cbVaults_clicked(bool checked)
{
    if (checked)
        turnOnFullPath();
    typeClicked(vaults, checked);
}

// Ticking one kind unticks "All files"; unticking the last kind ticks it again.
void RecoverySelection::typeClicked(bool &ticked, bool checked)
{
    ticked = checked;
    if (checked) {
        all = false;
        form->cbAll->setChecked(false);
    } else {
        tickAllWhenNothingElse();
    }
    updateRecoverButton();
}

void RecoverySelection::turnOnFullPath()
{
    settings.setValue(QLatin1String(SettingsStore::ExtractFullPath), QStringLiteral("true"));
    emit updateOption();
}

void RecoverySelection::tickAllWhenNothingElse()
{
    if (!photo && !video && !vaults) {
        all = true;
        form->cbAll->setChecked(true);
    }
}

void RecoverySelection::updateRecoverButton()
{
    const bool anyType = form->cbAll->isChecked() || form->cbPhoto->isChecked() || form->cbVideo->isChecked()
                         || form->cbVaults->isChecked();
    const bool enabled = form->cbSelectUsb->currentIndex() > 0 && anyType
                         && ExtensionFilter::isUsable(form->cbAll->isChecked(), form->cbVaults->isChecked(),
                                                      buildFilter());
    form->labelRecoverFiles->setEnabled(enabled);
    form->labelRecoverFiles->setStyleSheet(QLatin1String(enabled ? enabledButtonStyle : disabledButtonStyle));
}

QStringList RecoverySelection::buildFilter()
{
    return ExtensionFilter::build(form->cbAll->isChecked(), form->cbPhoto->isChecked(),
                                  form->cbVideo->isChecked(),
                                  settings.value(QLatin1String(SettingsStore::PhotoList)).toString(),
                                  settings.value(QLatin1String(SettingsStore::VideoList)).toString());
}

void RecoverySelection::onRecoverFilesClicked()
{
    const bool vaultsChecked = form->cbVaults->isChecked();
    const QStringList filter = buildFilter();
    // The lists may have been emptied in the options dialog since the
    // button was last judged: an empty filter would take every file.
    if (!ExtensionFilter::isUsable(form->cbAll->isChecked(), vaultsChecked, filter)) {
        updateRecoverButton();
        return;
    }
    if (scanGate && !scanGate()) {
        QMessageBox::information(this, QStringLiteral("VYR Recovery"),
                                 tr("Your files are still being downloaded. A new search would remove what "
                                    "the download still reads: please wait until it has finished."));
        return;
    }
    const QString serial = form->cbSelectUsb->currentData(Qt::UserRole).toString();
    emit startRecovery(serial, filter, vaultsChecked);
}

void RecoverySelection::on_commandLinkButton_clicked()
{
    emit openOptionDialog();
}

void RecoverySelection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLogo();
    fitWrappedLabels();
}

QList<QLabel *> RecoverySelection::wrappedLabels() const
{
    return {form->recoverFileText, form->lbFileLocation, form->lbFileLooking, form->lbBotomVyr};
}

void RecoverySelection::fitWrappedLabels()
{
    // Long texts stay on one line on the wide selection page and wrap in the
    // narrow left panel of the results page, whose width is bounded. The
    // splitter and the stacked pages do not pass on the height that a wrapped
    // label needs, so each asks for it at its narrowest.
    const QMargins margins = form->verticalLayout_2->contentsMargins();
    const int room = qMax(0, maximumWidth() - margins.left() - margins.right());
    for (QLabel *label : wrappedLabels()) {
        // A few pixels over the text's advance, which a wrapping label rounds.
        label->setMinimumWidth(qMin(label->fontMetrics().horizontalAdvance(label->text()) + 4, room));
        label->setMinimumHeight(label->heightForWidth(label->minimumWidth()));
    }
}

void RecoverySelection::placeLogo()
{
    // Outside every layout, so it is mirrored by hand as layouts mirror theirs.
    largeLogo->move(QStyle::visualRect(layoutDirection(), rect(), QRect(logoPlace, largeLogo->size())).topLeft());
}

// Style sheet margins do not follow the layout's direction, nor does the
// alignment of a label whose text reads left to right (the English texts of
// a right-to-left layout): set both for the side the layout starts from.
void RecoverySelection::mirrorWithLayout()
{
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    for (QCheckBox *box : {form->cbAll, form->cbPhoto, form->cbVideo, form->cbVaults})
        box->setStyleSheet(QLatin1String(mirrored ? checkBoxStyleMirrored : checkBoxStyle));
    form->cbSelectUsb->setStyleSheet(mirrored ? QLatin1String(driveListStyleMirrored) : QString());
    for (QLabel *heading : {form->lbFileLocation, form->lbFileLooking})
        heading->setAlignment(Qt::AlignVCenter | Qt::AlignAbsolute | (mirrored ? Qt::AlignRight : Qt::AlignLeft));
}

void RecoverySelection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        placeLogo();
        mirrorWithLayout();
    }
}
