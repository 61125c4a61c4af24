#include "clickablelabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget *parent, Qt::WindowFlags f)
    : QLabel(parent, f)
{
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // The label's own press handling (text selection, links) is skipped.
    event->accept();
    emit labelClicked();
}
