#ifndef DEBUGCAPTURE_H
#define DEBUGCAPTURE_H

#include <QStringList>
#include <QtGlobal>

// Keeps everything written to Qt's message output, from any thread, while
// the object lives. With passOnWarnings, messages other than debug lines
// still reach the handler that was installed before, so failures stay visible.
class DebugCapture
{
public:
    explicit DebugCapture(bool passOnWarnings = false);
    ~DebugCapture();
    DebugCapture(const DebugCapture &) = delete;
    DebugCapture &operator=(const DebugCapture &) = delete;

    // The lines kept since the newest capture began.
    static QStringList taken();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler previous;
    QtMessageHandler previousPassOn;
};

#endif // DEBUGCAPTURE_H
