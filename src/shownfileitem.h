#ifndef SHOWNFILEITEM_H
#define SHOWNFILEITEM_H

#include <QStandardItem>

// A found file's tile or row. What assistive technology reads, its name,
// size, date and validity, and its type as the description, is made from the
// item's roles when asked rather than stored: the views hold 20,000 of them.
class ShownFileItem : public QStandardItem
{
public:
    enum { Type = QStandardItem::UserType + 2 };

    int type() const override;
    QVariant data(int role = Qt::UserRole + 1) const override;
    QStandardItem *clone() const override;
};

#endif // SHOWNFILEITEM_H
