#include "help.h"
#include "ui_help.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBlock>
#include <QUrl>

namespace {

// An anchor with no text of its own is kept on the block that follows it.
bool holdsAnchor(const QTextDocument *document, const QString &name)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name))
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
        }
    }
    return false;
}

} // namespace

Help::Help(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Help)
{
    ui->setupUi(this);
    // Searched first when the user made it; never made here.
    ui->textHelp->setSearchPaths({userHelpFolder(), QStringLiteral(":/res/help")});
    // Outside addresses go to the desktop's browser; the help browser would
    // only go blank on them. Links within the page still open in place.
    ui->textHelp->setOpenExternalLinks(true);
    ui->textHelp->setSource(QUrl(pageName()));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Without a parent it would keep the program running after the main
    // window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
}

Help::~Help()
{
    delete ui;
}

Help *Help::instance()
{
    static Help *window = nullptr;
    if (!window)
        window = new Help;
    return window;
}

QString Help::userHelpFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/VYR Recovery/html");
}

// The browser would jump to the top for an anchor the page lacks; the view
// stays where it was instead.
void Help::onDisplayHelp(QString section)
{
    // After a language change the next request brings the new language's page.
    const QString page = pageName();
    if (ui->textHelp->source().path() != page)
        ui->textHelp->setSource(QUrl(page));
    if (section.isEmpty() || holdsAnchor(ui->textHelp->document(), section))
        ui->textHelp->setSource(QUrl(page + QLatin1Char('#') + section));
    if (isHidden())
        show();
    raise();
}

// Each catalogue names the page in its own language; English, or a page the
// folders lack, falls back to the one page every language has.
QString Help::pageName() const
{
    const QString english = QStringLiteral("help.html");
    const QString translated = tr("help.html", "file name of the help page in this language");
    if (translated == english)
        return english;
    for (const QString &folder : ui->textHelp->searchPaths()) {
        if (QFileInfo(folder + QLatin1Char('/') + translated).isFile())
            return translated;
    }
    return english;
}

void Help::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Salvora - Help"));
    QDialog::changeEvent(event);
}
