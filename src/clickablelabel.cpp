#include "clickablelabel.h"

#include "clickablelabelaccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickableLabel::ClickableLabel(QWidget *parent, Qt::WindowFlags f)
    : QLabel(parent, f)
{
    static const bool installed = [] {
        QAccessible::installFactory(ClickableLabelAccessible::create);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::click()
{
    if (isEnabled())
        emit labelClicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // The label's own press handling (text selection, links) is skipped.
    event->accept();
    emit labelClicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (event->modifiers() & ~(Qt::KeypadModifier)) {
            QLabel::keyPressEvent(event);
            return;
        }
        event->accept();
        // Held down, the key repeats; a button reacts once.
        if (!event->isAutoRepeat())
            click();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // White under black dashes: seen on the light page, on the orange and
    // blue buttons and on the pictures alike, inside the label's own size.
    QPainter painter(this);
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    QPen dashes(Qt::black, 1, Qt::DashLine);
    dashes.setDashPattern({2, 2});
    painter.setPen(dashes);
    painter.drawRect(frame);
}
