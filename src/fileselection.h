#ifndef FILESELECTION_H
#define FILESELECTION_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The ticked display paths in the order they were ticked. Lookups and the
// removal of one path cost the same with ten files as with ten thousand, so
// select all and unselect all stay linear.
class FileSelection
{
public:
    bool contains(const QString &path) const { return positions.contains(path); }
    // Appends without testing for duplicates.
    void append(const QString &path);
    // Removes the first entry equal to path; false when there is none.
    bool removeFirst(const QString &path);
    void clear();

    int size() const { return alive; }
    bool isEmpty() const { return alive == 0; }
    // The entry ticked last; empty when there is none.
    QString last() const;
    QVector<QString> toVector() const;
    QStringList toList() const;

private:
    void compact();

    // Removed entries stay as holes until there are many of them.
    QVector<QString> entries;
    QVector<bool> removed;
    // Where each path stands in entries, ascending.
    QHash<QString, QVector<int>> positions;
    int alive = 0;
};

#endif // FILESELECTION_H
