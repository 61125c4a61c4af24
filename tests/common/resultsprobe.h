#ifndef RESULTSPROBE_H
#define RESULTSPROBE_H

#include <QModelIndex>
#include <QString>
#include <QStringList>

class QStandardItemModel;
class QWidget;

// Looks into the results widget through its child widgets and acts on it
// as a user would: clicks on labels and tiles, ticks in the tree.
class ResultsProbe
{
public:
    struct Ticks
    {
        bool tile;
        bool row;
        int tree; // -1 when the tree has no item for the path
    };

    explicit ResultsProbe(QWidget *widget);

    // Shows the widget at its form's size and waits until it is on screen.
    bool show();

    QStandardItemModel *model(const char *view) const;
    // The view on screen (ResultView), and a click on the label of another;
    // a view is looked at once it is shown, as a category switch refills
    // the others only when they are shown.
    int shownView() const;
    void showView(int view) const;
    QModelIndex treeIndex(const QString &path) const;
    QModelIndex tileIndex(const QString &path) const;
    // Each view's tick as the view shows it once shown; the view on screen
    // is shown again afterwards.
    Ticks ticks(const QString &path) const;
    QStringList selection() const;
    // The rows view's files once it is shown, the view on screen shown again.
    QStringList rowsPaths() const;
    QString counter() const;
    QString text(const char *label) const;
    bool downloadEnabled() const;

    // The space key on the item in the tree view, when its tick is not yet on.
    void tickInTree(const QModelIndex &index, bool on);
    void tickInTree(const QString &path, bool on) { tickInTree(treeIndex(path), on); }
    // A mouse click on the item's check box in the tree view; false when
    // the tick did not change.
    bool clickTreeBox(const QModelIndex &index);
    bool clickTile(const QString &path);
    bool clickLabel(const char *name);
    bool clickButton(const char *name);

private:
    QWidget *widget;
};

#endif // RESULTSPROBE_H
