#ifndef CLICKABLELABELACCESSIBLE_H
#define CLICKABLELABELACCESSIBLE_H

#include <QAccessibleWidget>

class ClickableLabel;

// What assistive technology is told of a ClickableLabel: a button named by
// its accessible name or else its text, pressed as a click presses it.
class ClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel *label);

    // The factory installed for every ClickableLabel.
    static QAccessibleInterface *create(const QString &key, QObject *object);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ClickableLabel *label() const;
};

#endif // CLICKABLELABELACCESSIBLE_H
