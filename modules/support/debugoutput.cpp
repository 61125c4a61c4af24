/*
 * Replaces Qt's message handler with one that formats each message and appends it, under a mutex,
 * to one process-wide buffer. The buffer goes to standard error in a single write when it is
 * large, when it is stale, or when it holds a message above info level. An exit hook writes out
 * whatever remains.
 */
#include "debugoutput.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {
const int bufferLimit = 64 * 1024;
const qint64 flushAfterMs = 200;

struct State
{
    QMutex mutex;
    QByteArray buffer;
    QElapsedTimer sinceWrite;
};

// Never destroyed: messages may come while static objects go at exit.
State *state = nullptr;

// Standard error is unbuffered: one fwrite is one system call.
void writeOut(QByteArray &buffer)
{
    if (buffer.isEmpty())
        return;
    std::fwrite(buffer.constData(), 1, size_t(buffer.size()), stderr);
    std::fflush(stderr);
    buffer.clear();
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const QByteArray line = qFormatLogMessage(type, context, text).toLocal8Bit() + '\n';
    QMutexLocker locker(&state->mutex);
    state->buffer += line;
    if (type != QtDebugMsg && type != QtInfoMsg) {
        writeOut(state->buffer);
    } else if (state->buffer.size() >= bufferLimit || state->sinceWrite.elapsed() >= flushAfterMs) {
        writeOut(state->buffer);
        // Only this path restarts the timer. A write forced by a warning leaves it running, so the
        // next debug line may flush at once.
        state->sinceWrite.restart();
    }
}
} // namespace

void DebugOutput::install()
{
    // The state is created before the handler is installed, because handle uses it without a null
    // check.
    if (state)
        return;
    state = new State;
    state->buffer.reserve(bufferLimit + 4096);
    state->sinceWrite.start();
    qInstallMessageHandler(handle);
    std::atexit(&DebugOutput::flush);
}

void DebugOutput::flush()
{
    if (!state)
        return;
    QMutexLocker locker(&state->mutex);
    writeOut(state->buffer);
    state->sinceWrite.restart();
}
