#ifndef RECOVERYOPTIONS_H
#define RECOVERYOPTIONS_H

#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

// What one scan is to do. Filled on the GUI thread, then only read.
class RecoveryOptions
{
public:
    QString drive;
    QStringList filter;
    bool doVaults = false;
    bool doAllocated = false;
    bool doUnallocated = false;
    int fsType = 0;
    int imgType = 0;

    void setDrive(const QString &value);
    void setFilter(const QStringList &value);
    void setDoVaults(bool value);
    void setDoUnallocated(bool value);
    void setDoAllocated(bool value);
    void setFsType(int value);
    void setImgType(int value);
};

namespace VYRRecover {
typedef QSharedPointer<RecoveryOptions> SharedOptions;

// Registers SharedOptions for queued connections; safe to call any number of times.
int registerSharedOptions();
} // namespace VYRRecover

Q_DECLARE_METATYPE(VYRRecover::SharedOptions)

#endif // RECOVERYOPTIONS_H
