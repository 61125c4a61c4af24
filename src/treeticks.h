#ifndef TREETICKS_H
#define TREETICKS_H

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVector>

class QStandardItem;
class QStandardItemModel;
class ResultTree;

// The ticks of the results tree: a folder's box ticks or unticks what lies
// below it, a file's tick brings the folders above up to date, and a change
// the user makes, by mouse or by the space key, is told file by file. The
// page's own changes of the tree's ticks go unreported.
class TreeTicks : public QObject
{
    Q_OBJECT
public:
    // Holds the tree's tick changes unreported for its lifetime.
    class Quiet
    {
    public:
        explicit Quiet(TreeTicks &ticks)
            : depth(ticks.editing)
        {
            ++depth;
        }
        ~Quiet() { --depth; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        int &depth;
    };

    TreeTicks(QStandardItemModel *model, ResultTree *tree, QObject *parent = nullptr);

    // What a click on the item leaves: a folder's tick passed down to what it
    // holds, the folders above brought up to date, fileTicked for every file.
    void click(const QModelIndex &index);
    // Every top-level item gets the tick, and passes it down as a click does.
    void tickAll(bool on);
    // Ticks or unticks every item of the file, with its folders, unreported.
    void setChecked(const QString &path, bool on);

signals:
    // A file's item took this tick in a click.
    void fileTicked(const QString &path, bool on);
    // The user changed the item's tick without a click (the space key, or
    // the box before the click is reported).
    void tickChanged(const QModelIndex &index);

private:
    void passDown(QStandardItem *item, bool top);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

    QStandardItemModel *model;
    ResultTree *tree;
    // Above 0 while the page itself sets ticks in the tree.
    int editing = 0;
};

#endif // TREETICKS_H
