/*
 * Puts the counter in brackets between the name's part before its first dot and the rest.
 */
#include "clashname.h"

#include <QFileInfo>

QString ClashName::next(const QString &path, int counter)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.baseName() + QLatin1Char('(') + QString::number(counter)
        + QStringLiteral(").") + info.completeSuffix();
}
