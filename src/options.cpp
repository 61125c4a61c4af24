/*
 * Runs the options dialog: the language choice, the full-path switch and one check box per file
 * extension, each saved straight to the user's settings when clicked. The constructor fills the
 * language list and registers every extension box with its category key and item lists in
 * extensionBoxes. loadSettings walks that list to tick boxes from the stored lists, so it only
 * works after construction. A click goes through the box's own slot to boxClicked, which adds or
 * removes that entry's items under its key.
 */
#include "options.h"
#include "ui_options.h"

#include "settingsstore.h"

#include <QDebug>
#include <QLocale>

// Offered in this order after the "System Language" item at index 0; each item's data is the
// locale's name, the code stored and emitted.
const QStringList languageCodes = {QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                   QStringLiteral("de_DE"), QStringLiteral("nl_NL")};

Options::Options(QWidget *parent)
    : QDialog(parent), ui(new Ui::Options)
{
    ui->setupUi(this);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + tr("Options"));

    // Read once here; with no stored code, or one not listed, the list stays at index 0.
    const QString stored = userSettings.value(QLatin1String(SettingsStore::Language), QString()).toString();
    ui->cbLanguage->addItem(tr("System Language"), QString());
    for (const QString &code : languageCodes) {
        const QLocale locale(code);
        ui->cbLanguage->addItem(locale.nativeLanguageName(), locale.name());
        if (stored == locale.name())
            ui->cbLanguage->setCurrentIndex(ui->cbLanguage->count() - 1);
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    addBoxes(QLatin1String(SettingsStore::PhotoList),
             {ui->cbJPG, ui->cbBMP, ui->cbTIFF, ui->cbPNG, ui->cbGIF, ui->cbRAW, ui->cbCR2, ui->cbORF,
              ui->cbX3F, ui->cbMRW, ui->cbDCR, ui->cbRAF, ui->cbSRF, ui->cbPEF, ui->cbCRW});
    addBoxes(QLatin1String(SettingsStore::VideoList),
             {ui->cbAVI, ui->cbMOV, ui->cbMP4, ui->cbWMV, ui->cbMPG, ui->cbRM, ui->cbM4V, ui->cb3GP,
              ui->cb3G2});
    addBoxes(QLatin1String(SettingsStore::OtherList),
             {ui->cbMP3, ui->cbWAV, ui->cbWMA, ui->cbAAC, ui->cbM4A, ui->cbAIF, ui->cbOGG, ui->cbMID,
              ui->cbDOC, ui->cbXLS, ui->cbPPT, ui->cbPDF, ui->cbZIP, ui->cbTAR, ui->cbTGZ});
}

Options::~Options() = default;

// A box stands for the extension after "cb" in its name, or for one of the
// pairs the store knows; a pair's box is ticked by its three-letter item.
void Options::addBoxes(const QString &key, const QVector<QCheckBox *> &boxes)
{
    for (QCheckBox *box : boxes) {
        // Drops the "cb" prefix: "cbJPG" gives "JPG", "cb3GP" gives "3GP".
        const QString extension = box->objectName().mid(2);
        ExtensionBox entry{box, key, {extension}, {extension}, extension};
        // A matching pair replaces the whole entry, its key included; with two matches the later
        // one wins.
        for (const SettingsStore::TwoItemBox &pair : SettingsStore::twoItemBoxes()) {
            if (pair.box == box->objectName())
                entry = {box, pair.key, pair.added, pair.removed, pair.removed.last()};
        }
        extensionBoxes.append(entry);
    }
}

void Options::loadSettings()
{
    const SettingsStore::Loaded loaded = SettingsStore::writeDefaults(userSettings);
    ui->cbFullPath->setChecked(isExtractFullPath());
    for (const ExtensionBox &entry : qAsConst(extensionBoxes)) {
        // Any key other than the photo and video keys selects the other list.
        const QStringList &list = entry.key == QLatin1String(SettingsStore::PhotoList)   ? loaded.photo
                                  : entry.key == QLatin1String(SettingsStore::VideoList) ? loaded.video
                                                                                         : loaded.other;
        // Loading only ticks: a box whose item is missing keeps its state.
        if (list.contains(entry.tickItem, Qt::CaseSensitive))
            entry.box->setChecked(true);
    }
    ui->leCustom->setText(loaded.custom);
}

bool Options::isExtractFullPath() const
{
    return SettingsStore::isExtractFullPath(userSettings);
}

void Options::setCurrentTab(int index)
{
    ui->tabWidget->setCurrentIndex(index);
}

void Options::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void Options::on_btnClose_clicked()
{
    close();
}

void Options::on_btnHelp_clicked()
{
    emit displayHelp(QStringLiteral("options"));
}

void Options::boxClicked(QCheckBox *box, bool checked)
{
    // Every entry for the box is applied, so a box registered twice would be added or removed
    // twice.
    for (const ExtensionBox &entry : qAsConst(extensionBoxes)) {
        if (entry.box != box)
            continue;
        if (checked)
            SettingsStore::addExtensions(userSettings, entry.key, entry.added);
        else
            SettingsStore::removeExtensions(userSettings, entry.key, entry.removed);
    }
}

// The by-name connections need one slot per box; they differ only in the box.
#define OPTIONS_BOX_SLOT(extension) \
    void Options::on_cb##extension##_clicked(bool checked) { boxClicked(ui->cb##extension, checked); }

// Each box registered in the constructor needs its line here, or its clicks never reach
// boxClicked.
OPTIONS_BOX_SLOT(JPG)
OPTIONS_BOX_SLOT(BMP)
OPTIONS_BOX_SLOT(TIFF)
OPTIONS_BOX_SLOT(PNG)
OPTIONS_BOX_SLOT(GIF)
OPTIONS_BOX_SLOT(CR2)
OPTIONS_BOX_SLOT(ORF)
OPTIONS_BOX_SLOT(X3F)
OPTIONS_BOX_SLOT(MRW)
OPTIONS_BOX_SLOT(DCR)
OPTIONS_BOX_SLOT(RAF)
OPTIONS_BOX_SLOT(SRF)
OPTIONS_BOX_SLOT(PEF)
OPTIONS_BOX_SLOT(CRW)
OPTIONS_BOX_SLOT(RAW)
OPTIONS_BOX_SLOT(AVI)
OPTIONS_BOX_SLOT(MOV)
OPTIONS_BOX_SLOT(MP4)
OPTIONS_BOX_SLOT(WMV)
OPTIONS_BOX_SLOT(MPG)
OPTIONS_BOX_SLOT(RM)
OPTIONS_BOX_SLOT(M4V)
OPTIONS_BOX_SLOT(3GP)
OPTIONS_BOX_SLOT(3G2)
OPTIONS_BOX_SLOT(MP3)
OPTIONS_BOX_SLOT(WAV)
OPTIONS_BOX_SLOT(WMA)
OPTIONS_BOX_SLOT(AAC)
OPTIONS_BOX_SLOT(M4A)
OPTIONS_BOX_SLOT(AIF)
OPTIONS_BOX_SLOT(OGG)
OPTIONS_BOX_SLOT(MID)
OPTIONS_BOX_SLOT(DOC)
OPTIONS_BOX_SLOT(PPT)
OPTIONS_BOX_SLOT(PDF)
OPTIONS_BOX_SLOT(XLS)
OPTIONS_BOX_SLOT(ZIP)
OPTIONS_BOX_SLOT(TAR)
OPTIONS_BOX_SLOT(TGZ)

#undef OPTIONS_BOX_SLOT

void Options::on_cbFullPath_clicked(bool checked)
{
    // Stored as the text "true" or "false", not as a boolean.
    userSettings.setValue(QLatin1String(SettingsStore::ExtractFullPath),
                          checked ? QStringLiteral("true") : QStringLiteral("false"));
}

void Options::on_cbLanguage_activated(int index)
{
    // Index 0 carries no code: the key is removed rather than stored empty, and the empty code
    // emitted makes the main window load the system's language.
    const QString code = index == 0 ? QString() : ui->cbLanguage->itemData(index, Qt::UserRole).toString();
    qDebug() << "changeing lang to " << code;
    if (index == 0)
        userSettings.remove(QLatin1String(SettingsStore::Language));
    else
        userSettings.setValue(QLatin1String(SettingsStore::Language), code);
    // Sent after the store is updated, so a receiver that reads the settings sees the new choice.
    emit languageChanged(code);
}
