#ifndef TICKSELECTION_H
#define TICKSELECTION_H

#include "fileselection.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The files the user ticked on the results page, in the order ticked, and
// the three mass changes. A change outside a batch is announced at once; a
// batch, however many files it changes, announces one change at its end.
class TickSelection : public QObject
{
    Q_OBJECT
public:
    // Holds a batch open for its lifetime.
    class Batch
    {
    public:
        explicit Batch(TickSelection &selection)
            : selection(selection)
        {
            selection.beginBatch();
        }
        ~Batch() { selection.endBatch(); }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        TickSelection &selection;
    };

    explicit TickSelection(QObject *parent = nullptr);

    bool contains(const QString &path) const { return ticked.contains(path); }
    int size() const { return ticked.size(); }
    bool isEmpty() const { return ticked.isEmpty(); }
    // The file ticked last; empty when there is none.
    QString last() const { return ticked.last(); }
    QVector<QString> toVector() const { return ticked.toVector(); }
    QStringList toList() const { return ticked.toList(); }

    // Appends without testing for duplicates.
    void add(const QString &path);
    // Removes the first entry of path; false when there is none.
    bool remove(const QString &path);
    void clear();

    // The paths alone are selected, in their order.
    void selectAll(const QVector<QString> &paths);
    void unselectAll() { clear(); }
    // Appends the paths not yet selected, which it returns: files that came
    // after a select all join it.
    QVector<QString> takeInLaterFiles(const QVector<QString> &paths);
    // Keeps only the paths listed; false when nothing had to go.
    bool keepOnly(const QVector<QString> &listed);

    void beginBatch() { ++depth; }
    void endBatch();

signals:
    void changed();

private:
    void announce();

    FileSelection ticked;
    int depth = 0;
    bool pending = false;
};

#endif // TICKSELECTION_H
