#ifndef RECOVERYSANDBOX_H
#define RECOVERYSANDBOX_H

#include "fakeusbplatform.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// What a test of the engine behind the model stands on: a temporary folder,
// QStandardPaths' test mode, the model's Documents folder at
// <folder>/Documents, optionally the user settings file at <folder>/settings,
// and an installed fake USB table that starts empty. Make one per test
// object; tearDown() (or the destructor) gives the system's drives and
// Documents folder back.
class RecoverySandbox
{
public:
    enum Settings { SystemSettings, OwnSettings };

    explicit RecoverySandbox(Settings settings = SystemSettings);
    ~RecoverySandbox();
    RecoverySandbox(const RecoverySandbox &) = delete;
    RecoverySandbox &operator=(const RecoverySandbox &) = delete;

    bool isValid() const { return root.isValid(); }
    QString path() const { return root.path(); }
    QString filePath(const QString &name) const { return root.filePath(name); }

    // The folder the model takes as Documents; a test may point it elsewhere for a while.
    static QString documents();
    static void setDocuments(const QString &folder);

    const std::shared_ptr<FakeUsbPlatform::Table> &usb() const { return table; }
    // A USB stick on the next disk number, named by serial.
    void addStick(const QString &mountRoot, const QString &devicePath, const QString &serial);

    void tearDown();

private:
    QTemporaryDir root;
    std::shared_ptr<FakeUsbPlatform::Table> table;
    bool installed = false;
};

#endif // RECOVERYSANDBOX_H
