/*
 * Keeps ticked paths in tick order in entries, with a removed flag for each slot and a hash from
 * each path to its slots, so that a removal marks a hole instead of shifting the vector. alive
 * counts the slots that are not holes. last, toVector and toList skip holes, and compaction
 * rebuilds all three containers once holes outnumber live entries.
 */
#include "fileselection.h"

void FileSelection::append(const QString &path)
{
    positions[path].append(entries.size());
    entries.append(path);
    removed.append(false);
    ++alive;
}

bool FileSelection::removeFirst(const QString &path)
{
    auto it = positions.find(path);
    if (it == positions.end())
        return false;
    const int at = it->takeFirst();
    if (it->isEmpty())
        positions.erase(it);
    removed[at] = true;
    entries[at].clear();
    --alive;
    // Compacts only when holes exceed both 64 and the live count: 150 slots with 70 alive leave 80
    // holes, so it compacts.
    if (entries.size() - alive > 64 && entries.size() - alive > alive)
        compact();
    return true;
}

void FileSelection::clear()
{
    entries.clear();
    removed.clear();
    positions.clear();
    alive = 0;
}

QString FileSelection::last() const
{
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (!removed.at(i))
            return entries.at(i);
    }
    return QString();
}

QVector<QString> FileSelection::toVector() const
{
    QVector<QString> result;
    result.reserve(alive);
    for (int i = 0; i < entries.size(); ++i) {
        if (!removed.at(i))
            result.append(entries.at(i));
    }
    return result;
}

QStringList FileSelection::toList() const
{
    QStringList result;
    result.reserve(alive);
    for (int i = 0; i < entries.size(); ++i) {
        if (!removed.at(i))
            result.append(entries.at(i));
    }
    return result;
}

void FileSelection::compact()
{
    // Taken before clear(), which empties the vectors that toVector reads.
    const QVector<QString> kept = toVector();
    clear();
    for (const QString &path : kept)
        append(path);
}
