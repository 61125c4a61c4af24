#ifndef FILEDELEGATE_H
#define FILEDELEGATE_H

#include <QAbstractItemDelegate>
#include <QFont>
#include <QTextOption>

class QPainter;

// Draws the found files of the results page and turns presses on them, and
// Space on the current one, into selection requests; the current item of a
// view that has the focus carries a dashed mark. Mode 0 tiles, 1 rows, 2 the selected-files list.
class FileDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    enum Mode { TilesMode = 0, RowsMode = 1, SelectedMode = 2 };

    explicit FileDelegate(int mode);

    // The rows layout: 0 all files, 1 photos, 2 videos; used from the next paint.
    void setCategory(int category);
    int category() const { return rowsCategory; }

    static QString validityBulletPath(int validity);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void checkedItem(QString filePath, QString fileType, bool checked);
    void removeSelectedItem(QString filePath);

private:
    // A press on the item's box: tick or untick, or in the selected-files
    // list take the file off.
    void toggle(QAbstractItemModel *model, const QModelIndex &index);
    static bool hasFocusMark(const QStyleOptionViewItem &option);
    void focusMark(QPainter *painter, const QRect &rect) const;
    void paintSelected(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintFile(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    void paintRowTexts(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                       const QString &path) const;
    QPen pen(const QColor &color, int width) const;
    void fill(QPainter *painter, const QRect &rect, const QColor &color) const;
    void outline(QPainter *painter, const QRect &rect, const QColor &color, int width) const;
    // Draws the value on one line inside the rectangle, elided with "…"
    // where it does not fit; file names, paths, sizes and dates read left to
    // right in a right-to-left view too.
    void text(QPainter *painter, const QRect &rect, const QString &value, Qt::LayoutDirection direction) const;

    const int mode;
    QFont font;
    QTextOption textOption;
    int rowsCategory = 0;
};

#endif // FILEDELEGATE_H
