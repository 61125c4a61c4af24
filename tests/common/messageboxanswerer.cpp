/*
 * Polls every 20 ms for the active modal message box, records its text, detailed text and icon,
 * then clicks the chosen button, or rejects the box when it has no such button.
 */
#include "messageboxanswerer.h"

#include <QAbstractButton>
#include <QApplication>

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer)
    : answer(answer)
{
    connect(&timer, &QTimer::timeout, this, &MessageBoxAnswerer::poll);
    timer.start(20);
}

void MessageBoxAnswerer::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    texts << box->text();
    details << box->detailedText();
    icons << box->icon();
    if (QAbstractButton *button = box->button(answer))
        button->click();
    else
        box->reject();
}
