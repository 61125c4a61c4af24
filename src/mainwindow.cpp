#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "about.h"
#include "eula.h"
#include "help.h"
#include "logger.h"
#include "options.h"
#include "progressdialog.h"
#include "recoverfileswidget.h"
#include "recoverymodel.h"
#include "recoveryresult.h"
#include "recoveryselection.h"
#include "settingsstore.h"
#include "startupcheck.h"
#include "startuplanguage.h"
#include "updatenotice.h"
#include "usb.h"
#include "versionmanager.h"
#include "windowplacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDebug>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace {
// Centred in the free area of the primary screen, and kept inside it.
void centreOnPrimaryScreen(QWidget *window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPlacement::place(window,
                           QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), area).topLeft());
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , recoverySelection(nullptr)
    , recoveryResult(nullptr)
    , model(nullptr)
    , currentPage(SelectionPage)
    , about(nullptr)
    , options(nullptr)
    , eula(nullptr)
    , progressDialog(nullptr)
    , language(QStringLiteral("en_US"))
    , versionManager(nullptr)
{
    ui->setupUi(this);
    // The pages and dialogs take their texts once, when they are built: load
    // the start's language first, or they would stay in English.
    loadLanguage(StartupLanguage::choose(QCoreApplication::arguments(), settings));

    model = new RecoveryModel(this);
    recoverySelection = new RecoverySelection(this);
    recoveryResult = new RecoveryResult(this);
    ui->stackedWidget->insertWidget(SelectionPage, recoverySelection);
    ui->stackedWidget->insertWidget(ResultPage, recoveryResult);

    connect(model, &RecoveryModel::newDriveList, recoverySelection, &RecoverySelection::on_driveChanged);
    connect(recoverySelection, &RecoverySelection::startRecovery, model, &RecoveryModel::onStartRecovery);
    recoverySelection->setScanGate(
        [this] { return recoveryResult->recoverFilesWidget()->exportController().scanMayStart(); });
    connect(model, &RecoveryModel::workerTaskStarted, this, &MainWindow::onWorkerTaskStarted, Qt::QueuedConnection);
    connect(model, &RecoveryModel::workerTaskFinished, this, &MainWindow::onWorkerTaskFinished, Qt::QueuedConnection);
    connect(recoverySelection, &RecoverySelection::openOptionDialog, this, &MainWindow::onActionOptionsPhotoTab,
            Qt::QueuedConnection);

    about = new About(this);
    options = new Options(this);
    eula = new Eula(this);
    progressDialog = new ProgressDialog(this);
    progressDialog->hide();
    placeProgressDialog();

    connect(model, &RecoveryModel::newFileRecover, progressDialog, &ProgressDialog::setFileName);
    connect(model, &RecoveryModel::timeRemaining, progressDialog, &ProgressDialog::setTimeRemaining);
    connect(model, &RecoveryModel::progress, progressDialog, &ProgressDialog::setProgress);
    connect(progressDialog, &ProgressDialog::stopRecovery, model, &RecoveryModel::stopRecovery);

    Help *help = Help::instance();

    connect(options, &Options::displayHelp, help, &Help::onDisplayHelp);
    // The help window has no parent: it goes with the program's end.
    connect(qApp, &QCoreApplication::aboutToQuit, help, &QWidget::close);
    connect(options, &Options::languageChanged, this, &MainWindow::onLanguageChanged);
    connect(recoverySelection, &RecoverySelection::updateOption, this, &MainWindow::onUpdateOption);

    // The results widget takes every found file from the first scan on: the
    // page switch arrives queued, behind reports that may already be waiting.
    // The results widget takes every found file from the first scan on: the
    // page switch arrives queued, behind reports that may already be waiting.
    recoveryResult->connectModel(model);
    // Scan errors reach the user instead of only the log.
    connect(recoverySelection, &RecoverySelection::startRecovery, this,
            [this](const QString &serial) { onScanRequested(serial); });
    connect(model, &RecoveryModel::scanError, this, &MainWindow::onScanError);
    connect(model, &RecoveryModel::newFileRecover, this, [this]() { scanReport.addFound(); });

    options->loadSettings();

    // F1 in any of the program's windows: the help of what is in front.
    auto *helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setContext(Qt::ApplicationShortcut);
    connect(helpKey, &QShortcut::activated, this, &MainWindow::showHelpInFront);

    currentPage = SelectionPage;
    recoverySelection->setTitleVisible(false);
    recoverySelection->setBottomLogoVisible(false);
    ui->stackedWidget->setCurrentIndex(SelectionPage);
    recoverySelection->focusDriveList();
}

MainWindow::~MainWindow()
{
    delete ui;
    delete about;
    delete options;
    delete eula;
}

bool MainWindow::initialize()
{
    return initialize(QCoreApplication::arguments());
}

bool MainWindow::initialize(const QStringList &arguments)
{
    centreOnPrimaryScreen(this);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Recovery - file recovery system"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption languageOption = StartupLanguage::option();
    parser.addOption(languageOption);
    parser.process(arguments);

    if (parser.isSet(languageOption))
        loadLanguage(parser.value(languageOption));
    else
        loadLanguage(StartupLanguage::fromSettings(settings));

    if (!settings.value(QLatin1String(SettingsStore::EulaAccepted), false).toBool()) {
        if (eula->exec() != QDialog::Accepted)
            return false;
        settings.setValue(QLatin1String(SettingsStore::EulaAccepted), true);
    }

    versionManager = new VersionManager(this);
    connect(versionManager, SIGNAL(versionCheckComplete(bool,QString,QString,QString)), this,
            SLOT(onVersionCheckComplete(bool,QString,QString,QString)));
    connect(versionManager, &VersionManager::checkFailed, this, &MainWindow::onVersionCheckFailed);
    versionManager->setUrl(VersionManager::endpoint());
    versionManager->addQueryItem(QStringLiteral("ver"), QStringLiteral("1.0.165"));
    versionManager->addQueryItem(QStringLiteral("lang"), language);

    const QString checkKey = QLatin1String(SettingsStore::CheckVersion);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (StartupCheck::isDue(settings.contains(checkKey), settings.value(checkKey).toString(), now)) {
        versionManager->checkVersion(true);
        settings.setValue(checkKey, StartupCheck::stamp(now));
    }
    return true;
}

void MainWindow::loadLanguage(QString language)
{
    const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
    // Reloading an installed translator would leave it in the list twice.
    QCoreApplication::removeTranslator(&translator);
    if (translator.load(locale, QStringLiteral("recovery"), QStringLiteral("_"), QStringLiteral(":/languages"))) {
        QCoreApplication::installTranslator(&translator);
        qtCatalogue.install(locale);
    } else {
        // Where the program stays English, so do Qt's own texts.
        qtCatalogue.remove();
    }
    QGuiApplication::setLayoutDirection(language.left(2) == QLatin1String("ar") ? Qt::RightToLeft
                                                                               : Qt::LeftToRight);
}

void MainWindow::placeProgressDialog()
{
    WindowPlacement::place(progressDialog, QPoint(width() / 2 - progressDialog->width() / 2,
                                                  height() / 2 - progressDialog->height() / 2));
}

void MainWindow::centre()
{
    centreOnPrimaryScreen(this);
    update();
}

// The sections the pages' and the options dialog's "?" open; the other
// dialogs stand for the page behind them.
QString MainWindow::helpSectionInFront() const
{
    QWidget *front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    if (front && front == options)
        return QStringLiteral("options");
    return currentPage == ResultPage ? QStringLiteral("section2") : QStringLiteral("section1");
}

void MainWindow::showHelpInFront()
{
    Help *help = Help::instance();
    // In the help window itself F1 has nothing more to show.
    if (QApplication::activeWindow() == help)
        return;
    help->onDisplayHelp(helpSectionInFront());
}

void MainWindow::setPage(PAGE_INDEX index)
{
    currentPage = index;
    switch (index) {
    case SelectionPage:
        recoverySelection->setTitleVisible(false);
        recoverySelection->setBottomLogoVisible(false);
        ui->stackedWidget->setCurrentIndex(SelectionPage);
        break;
    case ResultPage:
        ui->stackedWidget->setCurrentIndex(ResultPage);
        showResultPage();
        break;
    default:
        logAt(1, "src/mainwindow", 219, "MainWindow::setPage").noquote() << "Unknow page!";
        break;
    }
}

void MainWindow::onWorkerTaskStarted()
{
    // A scan started with the keys leaves the keyboard where its files come.
    const bool byKeys = recoverySelection->recoverButtonFocused();
    recoverySelection->hideRecoverButton();
    progressDialog->resetView();
    progressDialog->show();
    if (currentPage == SelectionPage) {
        currentPage = ResultPage;
        ui->stackedWidget->setCurrentIndex(ResultPage);
        showResultPage();
    }
    if (byKeys)
        recoveryResult->recoverFilesWidget()->focusFileView();
}

void MainWindow::onWorkerTaskFinished()
{
    recoverySelection->showRecoverButton();
    progressDialog->setProgress(0);
    progressDialog->setTimeRemaining(QString());
    progressDialog->hide();
    showScanOutcome();
}

void MainWindow::showResultPage()
{
    recoverySelection->setHeaderVisible(false);
    recoverySelection->setTitleVisible(true);
    recoverySelection->setBottomLogoVisible(true);
    recoverySelection->logo()->hide();
    ui->stackedWidget->removeWidget(recoverySelection);
    // Connected to the model since construction.
    recoveryResult->setSelectionWidget(recoverySelection);
    adjustSize();
    // Only the layouts settle before the window is placed; its painting is
    // left to the event loop, once, after the move: a full pass of the loop
    // here painted the whole window, and centre() then had it painted again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    centre();
    placeProgressDialog();
}

void MainWindow::onScanRequested(const QString &serial)
{
    const QString device = USB::devicePath(serial);
    scanReport.begin(device);
    recoveryResult->recoverFilesWidget()->setSourceDevice(device);
}

void MainWindow::onScanError(const QString &message)
{
    scanReport.addError(message);
    statusBar()->showMessage(scanReport.statusText(message));
}

void MainWindow::showScanOutcome()
{
    const QString summary = scanReport.summary();
    scanReport.begin(scanReport.devicePath());
    if (summary.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("VYR Recovery"), summary, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("scanErrorBox"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::on_actionAbout_triggered()
{
    about->show();
}

void MainWindow::on_actionOptions_triggered()
{
    options->show();
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

void MainWindow::on_actionCheckForUpdate_triggered()
{
    if (versionManager)
        versionManager->checkVersion(false);
}

void MainWindow::onActionOptionsPhotoTab()
{
    options->setCurrentTab(1);
    options->show();
}

void MainWindow::onUpdateOption()
{
    options->loadSettings();
}

void MainWindow::onLanguageChanged(QString language)
{
    qDebug() << "Language: " << language;
    this->language = language;
    if (!translator.isEmpty()) {
        logAt(1, "src/mainwindow", 321, "MainWindow::onLanguageChanged").noquote() << "removing old translator";
        QCoreApplication::removeTranslator(&translator);
    }
    loadLanguage(language);
    if (versionManager)
        versionManager->addQueryItem(QStringLiteral("lang"), this->language);
    const QString name = language.isEmpty() ? tr("System Default") : QLocale(language).nativeLanguageName();
    statusBar()->showMessage(tr("Language changed to %1").arg(name), 2000);
}

void MainWindow::onVersionCheckComplete(bool updateAvailable, QString url, QString version, QString releaseNote)
{
    if (updateAvailable) {
        // The server's texts are shown as literal text, never as markup.
        QMessageBox box;
        box.setObjectName(QStringLiteral("updateBox"));
        box.setTextFormat(Qt::RichText);
        box.setText(UpdateNotice::richText(url, version, releaseNote));
        box.exec();
    } else {
        QMessageBox::information(this, QString(), tr("This is the latest version of this product."),
                                 QMessageBox::Ok);
    }
}

// Only a check the user asked for reports this.
void MainWindow::onVersionCheckFailed()
{
    QMessageBox::warning(this, QString(),
                         tr("The check for updates could not be made. Please check your connection to the "
                            "internet and try again."),
                         QMessageBox::Ok);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        loadLanguage(QString());
    else if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QMainWindow::changeEvent(event);
}

bool MainWindow::confirmClose()
{
    return QMessageBox::question(this, QStringLiteral("VYR Recovery"),
                                 tr("Are you sure that you want to close the application?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    RecoverFilesWidget *files = recoveryResult->recoverFilesWidget();
    const bool exporting = files->isExporting();
    if (model->isIdle() && !exporting) {
        event->accept();
        return;
    }
    event->ignore();
    if (!confirmClose())
        return;
    // Destroying the model removes the working store: an export reading from
    // it must be over first.
    if (files->isExporting())
        files->abortExport();
    if (model->isIdle()) {
        event->accept();
        return;
    }
    // The window goes at once; the stopped scan ends, and the program with
    // it, behind. The store is removed with the model after the event loop.
    hide();
    model->stopRecovery();
    model->shutdown(true);
}

bool MainWindow::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    model->onDeviceChange(eventType, message, result);
    return QMainWindow::nativeEvent(eventType, message, result);
}
