/*
 * Keeps the ticked paths and sends every change through announce, which emits changed at once or,
 * inside a Batch, only marks it pending until the outermost batch closes. Batches nest by a depth
 * count, so the inner clear and adds of selectAll yield a single signal.
 */
#include "tickselection.h"

#include <QSet>

TickSelection::TickSelection(QObject *parent)
    : QObject(parent)
{
}

void TickSelection::add(const QString &path)
{
    ticked.append(path);
    announce();
}

bool TickSelection::remove(const QString &path)
{
    const bool removed = ticked.removeFirst(path);
    announce();
    return removed;
}

void TickSelection::clear()
{
    ticked.clear();
    announce();
}

void TickSelection::selectAll(const QVector<QString> &paths)
{
    const Batch batch(*this);
    clear();
    for (const QString &path : paths)
        add(path);
}

QVector<QString> TickSelection::takeInLaterFiles(const QVector<QString> &paths)
{
    const Batch batch(*this);
    QVector<QString> taken;
    for (const QString &path : paths) {
        if (!contains(path)) {
            add(path);
            taken.append(path);
        }
    }
    return taken;
}

bool TickSelection::keepOnly(const QVector<QString> &listed)
{
    QSet<QString> kept;
    kept.reserve(listed.size());
    for (const QString &path : listed)
        kept.insert(path);
    bool pruned = false;
    // Walks a copy, because removeFirst changes the list being walked.
    for (const QString &path : ticked.toVector()) {
        // The removal is written before || so that it still runs once pruned is already true.
        if (!kept.contains(path))
            pruned = ticked.removeFirst(path) || pruned;
    }
    if (pruned)
        announce();
    return pruned;
}

void TickSelection::endBatch()
{
    if (--depth == 0 && pending)
        announce();
}

void TickSelection::announce()
{
    if (depth > 0) {
        pending = true;
        return;
    }
    pending = false;
    emit changed();
}
