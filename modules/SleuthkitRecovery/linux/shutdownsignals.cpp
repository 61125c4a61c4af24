/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly quit of the Qt event loop through a self-pipe.
 * The handler writes the signal number as one byte into a non-blocking pipe. A socket notifier on
 * the read end then logs the signal, emits received, and quits. install must run once a
 * QCoreApplication exists, and it makes the pipe before the object whose notifier watches it.
 */
#include "shutdownsignals.h"

#include "logger.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The handler may only write to a pipe; the event loop reads the other end.
int signalPipe[2] = {-1, -1};
ShutdownSignals *installed = nullptr;

const int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// errno is saved and restored so that the interrupted code never sees the handler's write change
// it.
void onSystemSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written; // a full pipe already holds a request to end
    errno = saved;
}
} // namespace

void ShutdownSignals::install()
{
    if (installed || !QCoreApplication::instance())
        return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        VYR_LOG.noquote() << "no pipe for the shutdown signals";
        return;
    }
    installed = new ShutdownSignals(QCoreApplication::instance());
    struct sigaction action = {};
    action.sa_handler = onSystemSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after the first delivery, so a second signal ends
    // the process at once. SA_RESTART resumes system calls the signal interrupted.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signalNumber : handledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

ShutdownSignals::ShutdownSignals(QObject *parent)
    : QObject(parent)
    , notifier(new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this))
{
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::onSignal);
}

void ShutdownSignals::onSignal()
{
    unsigned char byte = 0;
    // The read end does not block, so the loop drains every queued byte and stops when the pipe is
    // empty.
    while (::read(signalPipe[0], &byte, 1) == 1) {
        VYR_LOG.noquote() << "ending on signal" << int(byte);
        emit received(int(byte));
        QCoreApplication::quit();
    }
}
