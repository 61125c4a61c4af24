#include "extensionfilter.h"

#include "suffixaliases.h"

namespace {
void appendItems(QStringList &filter, const QString &list, bool withAliases)
{
    // Lists begin with "|" and keep separators of removed items: drop the empty items.
    for (const QString &item : list.split(QLatin1Char('|'), Qt::KeepEmptyParts)) {
        if (item.isEmpty())
            continue;
        filter.append(item);
        if (!withAliases)
            continue;
        // JPG also takes the photos named .jpeg and .jpe.
        for (const QString &alias : SuffixAliases::aliasesOf(item)) {
            if (!filter.contains(alias, Qt::CaseInsensitive))
                filter.append(alias);
        }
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
        appendItems(filter, photoList, true);
    if (video)
        appendItems(filter, videoList, false);
    return filter;
}

bool ExtensionFilter::isUsable(bool all, bool vaults, const QStringList &filter)
{
    return all || vaults || !filter.isEmpty();
}
