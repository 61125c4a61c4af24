#ifndef RECOVERYFILETREEMODEL_H
#define RECOVERYFILETREEMODEL_H

#include <QStandardItemModel>

// The results page's folder tree: the page makes and fills the items; this
// model only decides what the four columns show and how the header looks.
class RecoveryFileTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    RecoveryFileTreeModel();

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
};

#endif // RECOVERYFILETREEMODEL_H
