#ifndef DEBUGOUTPUT_H
#define DEBUGOUTPUT_H

// Qt's debug output (the trace lines and the engine's other diagnostic
// lines) to standard error through a buffer, in place of Qt's own handler,
// which writes every line with a system call of its own. The buffer is
// written when it holds 64 KiB, when 200 ms have passed since it was last
// written, at once for a warning or worse, and when the program exits.
class DebugOutput
{
public:
    // Call once at start; later calls do nothing.
    static void install();
    // Writes out what the buffer holds.
    static void flush();
};

#endif // DEBUGOUTPUT_H
