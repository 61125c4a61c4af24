#include "itemroles.h"

#include <QObject>

const QString photoTypeText = QObject::tr("Photo");
const QString videoTypeText = QObject::tr("Video");
const QString otherTypeText = QObject::tr("Other");
