#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "qtcatalogue.h"
#include "scanerrorreport.h"

#include <QByteArray>
#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QTranslator>

class About;
class Eula;
class Options;
class ProgressDialog;
class RecoveryModel;
class RecoveryResult;
class RecoverySelection;
class VersionManager;

namespace Ui {
class MainWindow;
}

enum PAGE_INDEX { SelectionPage = 0, ResultPage = 1 };

// The application's only main window: owns the model, the two pages and the
// dialogs, wires them together and runs the start-up step.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Returns false when the licence agreement was rejected.
    bool initialize();
    // The same with the command line given (the program's own arguments above).
    bool initialize(const QStringList &arguments);
    void loadLanguage(QString language);

public slots:
    void setPage(PAGE_INDEX index);
    void onWorkerTaskStarted();
    void onWorkerTaskFinished();
    void onLanguageChanged(QString language);
    void onActionOptionsPhotoTab();
    void onUpdateOption();

private slots:
    void on_actionAbout_triggered();
    void on_actionOptions_triggered();
    void on_actionExit_triggered();
    void on_actionCheckForUpdate_triggered();
    void onVersionCheckComplete(bool updateAvailable, QString url, QString version, QString releaseNote);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;

private:
    void showResultPage();
    void placeProgressDialog();
    void centre();
    void onScanRequested(const QString &serial);
    void onScanError(const QString &message);
    void showScanOutcome();
    bool confirmClose();
    void onVersionCheckFailed();
    QString helpSectionInFront() const;
    void showHelpInFront();

    Ui::MainWindow *ui;
    QTranslator translator;
    // Qt's own dialogs follow the program's language.
    QtCatalogue qtCatalogue;
    RecoverySelection *recoverySelection;
    RecoveryResult *recoveryResult;
    RecoveryModel *model;
    int currentPage;
    About *about;
    Options *options;
    Eula *eula;
    QSettings settings;
    ProgressDialog *progressDialog;
    QString language;
    VersionManager *versionManager;
    ScanErrorReport scanReport;
};

#endif // MAINWINDOW_H
