#include "help.h"
#include "ui_help.h"

#include <QDir>
#include <QEvent>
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
    ui->textHelp->setSource(QUrl(QStringLiteral("help.html")));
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
    if (section.isEmpty() || holdsAnchor(ui->textHelp->document(), section))
        ui->textHelp->setSource(QUrl(QStringLiteral("help.html#") + section));
    if (isHidden())
        show();
    raise();
}

void Help::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Salvora - Help"));
    QDialog::changeEvent(event);
}
