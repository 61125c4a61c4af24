/*
 * Exposes a ClickableLabel to assistive technology as a button: create builds the interface only
 * for that class, text names it by the accessible name or else by the label's text stripped of
 * markup, and the press action goes through the label's click, so it keeps the same enabled check.
 */
#include "clickablelabelaccessible.h"

#include "clickablelabel.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

ClickableLabelAccessible::ClickableLabelAccessible(ClickableLabel *label)
    : QAccessibleWidget(label, QAccessible::Button)
{
}

QAccessibleInterface *ClickableLabelAccessible::create(const QString &key, QObject *object)
{
    if (key != QLatin1String("ClickableLabel"))
        return nullptr;
    auto *label = qobject_cast<ClickableLabel *>(object);
    return label ? new ClickableLabelAccessible(label) : nullptr;
}

ClickableLabel *ClickableLabelAccessible::label() const
{
    return static_cast<ClickableLabel *>(widget());
}

QString ClickableLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        if (!label()->accessibleName().isEmpty())
            return label()->accessibleName();
        const QString shown = label()->text();
        // A rich text label is read as its words, not its markup.
        const bool rich = label()->textFormat() == Qt::RichText
                          || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
        // simplified() folds line breaks and runs of blanks into single spaces, so "Recover\n
        // files" is read as "Recover files".
        return (rich ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown).simplified();
    }
    return QAccessibleWidget::text(t);
}

QStringList ClickableLabelAccessible::actionNames() const
{
    // A disabled label offers no actions at all, not even the inherited ones.
    if (!label()->isEnabled())
        return QStringList();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ClickableLabelAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        label()->click();
    else
        QAccessibleWidget::doAction(actionName);
}
