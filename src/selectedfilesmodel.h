#ifndef SELECTEDFILESMODEL_H
#define SELECTEDFILESMODEL_H

#include <QStringListModel>

// The ticked files' display paths for the selected-files list. A screen
// reader reads each as the list shows it: the file's name, and its folder
// as the rows show it for the description; never the run's folder.
class SelectedFilesModel : public QStringListModel
{
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

#endif // SELECTEDFILESMODEL_H
