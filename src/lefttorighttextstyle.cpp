#include "lefttorighttextstyle.h"

#include <QWidget>

void LeftToRightTextStyle::apply(QWidget *widget)
{
    // A proxy of the application's kind of style, owned by the widget (the
    // application's own style object is not the proxy's to delete).
    auto *style = new LeftToRightTextStyle;
    style->setParent(widget);
    widget->setStyle(style);
    widget->setLayoutDirection(Qt::LeftToRight);
}

void LeftToRightTextStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                        bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    QProxyStyle::drawItemText(painter, rect, flags | Qt::TextForceLeftToRight, palette, enabled, text, textRole);
}
