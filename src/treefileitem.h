#ifndef TREEFILEITEM_H
#define TREEFILEITEM_H

#include <QStandardItem>
#include <QString>

// A file row of the results tree. It holds its path, type, size and date as
// the found file's shared strings and answers them, and its display text (the
// path below the store), without an entry of the item's role table each:
// a refill makes and a clear deletes 20,000 of them while the user waits.
// Its tick and flags are kept as any item's.
class TreeFileItem : public QStandardItem
{
public:
    enum { Type = QStandardItem::UserType + 1 };

    TreeFileItem(const QString &path, const QString &fileType, const QString &size, const QString &date);

    const QString &path() const { return filePath; }
    // The display text is the path below basePath, whatever is set.
    void setBasePath(const QString &basePath);

    int type() const override;
    QVariant data(int role = Qt::UserRole + 1) const override;
    void setData(const QVariant &value, int role = Qt::UserRole + 1) override;
    QStandardItem *clone() const override;

private:
    const QString *field(int role) const;

    QString filePath;
    QString fileType;
    QString size;
    QString date;
    QString basePath;
};

#endif // TREEFILEITEM_H
