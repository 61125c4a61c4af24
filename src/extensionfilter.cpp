#include "extensionfilter.h"

namespace {
void appendItems(QStringList &filter, const QString &list)
{
    // Lists begin with "|" and keep separators of removed items: drop the empty items.
    for (const QString &item : list.split(QLatin1Char('|'), Qt::KeepEmptyParts)) {
        if (!item.isEmpty())
            filter.append(item);
    }
}
} // namespace

QStringList ExtensionFilter::build(bool all, bool photo, bool video, const QString &photoList,
                                   const QString &videoList)
{
    QStringList filter;
    if (all)
        return filter;
    if (photo)
        appendItems(filter, photoList);
    if (video)
        appendItems(filter, videoList);
    return filter;
}

bool ExtensionFilter::isUsable(bool all, bool vaults, const QStringList &filter)
{
    return all || vaults || !filter.isEmpty();
}
