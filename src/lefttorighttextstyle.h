#ifndef LEFTTORIGHTTEXTSTYLE_H
#define LEFTTORIGHTTEXTSTYLE_H

#include <QProxyStyle>

// Draws a widget's item texts left to right whatever the application's
// direction: a painter takes that direction, not the widget's, so in a
// right-to-left program a path such as "/tmp/x" would read "tmp/x/".
class LeftToRightTextStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Gives widget the style; it goes with the widget.
    static void apply(QWidget *widget);

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};

#endif // LEFTTORIGHTTEXTSTYLE_H
