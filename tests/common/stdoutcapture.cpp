/*
 * Swaps stdout's file descriptor for a temporary file with dup2, keeping a duplicate of the
 * original to put back. restore() runs once, from lines() or the destructor.
 */
#include "stdoutcapture.h"

#include <cstdio>
#include <unistd.h>

StdoutCapture::StdoutCapture()
{
    file.open();
    // Flushes what is buffered first, so earlier output goes to the real stdout and not into the
    // capture.
    std::fflush(stdout);
    saved = dup(fileno(stdout));
    dup2(file.handle(), fileno(stdout));
}

StdoutCapture::~StdoutCapture()
{
    restore();
}

QStringList StdoutCapture::lines()
{
    restore();
    file.seek(0);
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void StdoutCapture::restore()
{
    // saved is -1 once restored, so calling lines() and then the destructor restores only once.
    if (saved < 0)
        return;
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    saved = -1;
}
