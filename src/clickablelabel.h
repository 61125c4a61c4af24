#ifndef CLICKABLELABEL_H
#define CLICKABLELABEL_H

#include <QLabel>

// A label used as a button: every mouse press, whatever the button, reports a
// click, and so do Space and Return while it has the keyboard focus. It takes
// the focus by Tab (a click does not move it, as with the labels before) and
// marks it with a frame. A disabled or hidden label takes neither presses
// nor the focus, so it cannot be clicked. Assistive technology sees a button.
class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

public slots:
    // What a press does, for the keys and the accessible "press" action.
    void click();

signals:
    void labelClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // CLICKABLELABEL_H
