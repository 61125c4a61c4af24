#ifndef RECOVERYFILETREEMODEL_H
#define RECOVERYFILETREEMODEL_H

#include <QStandardItemModel>

// The results page's folder tree: the page makes and fills the items; this
// model only decides what the four columns show and how the header looks.
// A file row may hold one item: its other three cells, which have none, show
// that item's date, type and size and answer its roles, without its box.
class RecoveryFileTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    RecoveryFileTreeModel();

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // The file item in the first column of an item-less cell's row, if any.
    const QStandardItem *fileOfRow(const QModelIndex &index) const;
};

#endif // RECOVERYFILETREEMODEL_H
