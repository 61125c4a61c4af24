/*
 * Polls every 10 ms from the event loop for the active modal widget, skipping any not of className
 * when one is given, and hands it to answer once; the timer and clock are freed on the first match
 * or once timeoutMs has passed.
 */
#include "modalanswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

void ModalAnswer::whenShown(std::function<void(QWidget *)> answer, int timeoutMs, const char *className)
{
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, timeoutMs, className]() {
        QWidget *modal = QApplication::activeModalWidget();
        // A modal of another class counts as none, so polling goes on until the right one shows or
        // time runs out.
        if (modal && className && !modal->inherits(className))
            modal = nullptr;
        const bool expired = clock->elapsed() > timeoutMs;
        if (!modal && !expired)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (modal)
            answer(modal);
    });
    timer->start();
}
