#include "eula.h"
#include "ui_eula.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

Eula::Eula(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Eula)
{
    ui->setupUi(this);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
    }
    retranslate();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

Eula::~Eula()
{
    delete ui;
}

void Eula::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ")
                   + tr("End User License Agreement"));
}

// The dialog is built before start-up loads the user's catalogue, so it takes
// its texts again each time it is run, before its layout is worked out.
void Eula::setVisible(bool visible)
{
    if (visible && !isVisible())
        retranslate();
    QDialog::setVisible(visible);
}

void Eula::on_checkBox_stateChanged(int state)
{
    ui->btnNext->setEnabled(state == Qt::Checked);
}

void Eula::on_btnNext_clicked()
{
    if (ui->checkBox->isChecked())
        accept();
}

void Eula::closeEvent(QCloseEvent *event)
{
    event->accept();
    QDialog::reject();
}
