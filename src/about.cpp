#include "about.h"
#include "ui_about.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

#include <openssl/crypto.h>
#include <tsk/libtsk.h>

About::About(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::About)
{
    ui->setupUi(this);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + tr("About"));
    ui->lblApplicationTitle->setText(QStringLiteral("VYR Recovery\u2122"));
    ui->lblOrganisation->setText(
        tr("Copyright \u00a9 2026 %1. All rights reserved.\n\n"
           "Provided \"as is\", without any warranty and without liability for any loss.")
            .arg(QCoreApplication::organizationName()));
    ui->lblVersion->setText(QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()));
    ui->tabWidget->setCurrentWidget(ui->summary);
    ui->lblLanguage->setText(tr("System Default Language"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The window manager may resize the box after it was shown: the wrapped
    // disclaimer's height follows its width at every resize, not only at show.
    ui->lblOrganisation->installEventFilter(this);
}

About::~About()
{
    delete ui;
}

// The versions of the libraries this process runs on, not the ones it was
// once built against.
void About::showEvent(QShowEvent *event)
{
    Q_UNUSED(event);
    fitDisclaimer();
    ui->textEdit->clear();
    ui->textEdit->append(QStringLiteral("Application Version %1").arg(QCoreApplication::applicationVersion()));
    ui->textEdit->append(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)));
    ui->textEdit->append(QStringLiteral("Sleuthkit %1").arg(QString::fromLatin1(tsk_version_get_str())));
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    // Once the resize that narrowed it is over: the box's own layout is in
    // the middle of it and would keep its old minimum.
    if (watched == ui->lblOrganisation && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &About::fitDisclaimer, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

// The tabs do not pass a wrapped label's height on: the disclaimer would be
// squeezed over the version line in a longer language or a larger font.
void About::fitDisclaimer()
{
    QLabel *disclaimer = ui->lblOrganisation;
    const int height = disclaimer->heightForWidth(disclaimer->width());
    if (height <= 0 || height == disclaimer->minimumHeight())
        return;
    disclaimer->setMinimumHeight(height);
    // Laid out again at once, up through the tabs, so that it shows grown.
    for (QWidget *widget = disclaimer->parentWidget(); widget && widget != this; widget = widget->parentWidget()) {
        if (widget->layout())
            widget->layout()->invalidate();
        widget->updateGeometry();
    }
    layout()->invalidate();
    layout()->activate();
    disclaimer->parentWidget()->layout()->activate();
}

void About::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QDialog::changeEvent(event);
}

void About::on_btnClose_clicked()
{
    close();
}
