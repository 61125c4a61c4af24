/*
 * Setters for one scan's options, where the filter and scan-mode setters log the new value, plus a
 * one-time registration of the shared-options type for queued connections.
 */
#include "recoveryoptions.h"

#include <QDebug>

void RecoveryOptions::setDrive(const QString &value)
{
    drive = value;
}

void RecoveryOptions::setFilter(const QStringList &value)
{
    filter = value;
    qDebug() << "filter set to" << filter;
}

void RecoveryOptions::setDoVaults(bool value)
{
    doVaults = value;
    qDebug() << "doVaults set to" << doVaults;
}

void RecoveryOptions::setDoUnallocated(bool value)
{
    doUnallocated = value;
    qDebug() << "doUnallocated set to" << doUnallocated;
}

void RecoveryOptions::setDoAllocated(bool value)
{
    doAllocated = value;
    qDebug() << "doAllocated set to" << doAllocated;
}

void RecoveryOptions::setFsType(int value)
{
    fsType = value;
}

void RecoveryOptions::setImgType(int value)
{
    imgType = value;
}

int VYRRecover::registerSharedOptions()
{
    // The function-local static registers only on the first call, so later calls return the same
    // id.
    static const int id = qRegisterMetaType<VYRRecover::SharedOptions>("VYRRecover::SharedOptions");
    return id;
}
