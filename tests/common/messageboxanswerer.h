#ifndef MESSAGEBOXANSWERER_H
#define MESSAGEBOXANSWERER_H

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every modal message box that comes up with one button and keeps
// what each box said. It polls, since a box runs its own event loop inside
// the call that opened it.
class MessageBoxAnswerer : public QObject
{
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer);

    QMessageBox::StandardButton answer;
    QStringList texts;
    QStringList details;
    QList<QMessageBox::Icon> icons;

private:
    void poll();

    QTimer timer;
};

#endif // MESSAGEBOXANSWERER_H
