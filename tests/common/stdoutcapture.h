#ifndef STDOUTCAPTURE_H
#define STDOUTCAPTURE_H

#include <QStringList>
#include <QTemporaryFile>

// Sends the process's standard output (where log lines go) to a file while
// the object lives; lines() restores it and gives what was written.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    QStringList lines();

private:
    void restore();

    QTemporaryFile file;
    int saved = -1;
};

#endif // STDOUTCAPTURE_H
