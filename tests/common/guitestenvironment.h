#ifndef GUITESTENVIRONMENT_H
#define GUITESTENVIRONMENT_H

#include <QString>
#include <QTemporaryDir>

class QWidget;

// What every test of the screens stands on: a settings file of its own that
// holds "eulaAccepted" and a recent "checkVersion" (so no dialog and no update
// check turn up uninvited), QStandardPaths' test mode with a Documents folder
// below a temporary folder, the Fusion style and a fixed font, and the
// compiled-in resources. Make one in initTestCase and keep it to the end.
class GuiTestEnvironment
{
public:
    explicit GuiTestEnvironment(bool startupKeys = true);
    ~GuiTestEnvironment();
    GuiTestEnvironment(const GuiTestEnvironment &) = delete;
    GuiTestEnvironment &operator=(const GuiTestEnvironment &) = delete;

    bool isValid() const { return root.isValid(); }
    QString path() const { return root.path(); }
    QString documents() const;
    QString settingsFile() const;

    // Empties the settings file; with startupKeys the two start-up keys are
    // written again.
    void resetSettings(bool startupKeys = true);

    // Saves a picture of the widget as <VYR_SCREENSHOT_DIR>/<name>.png when
    // that variable is set; does nothing otherwise. Run the tests under
    // xvfb-run with QT_QPA_PLATFORM=xcb to see the real platform's drawing.
    static bool screenshot(QWidget *widget, const QString &name);

private:
    QTemporaryDir root;
};

#endif // GUITESTENVIRONMENT_H
