#ifndef UNPRIVILEGEDRUN_H
#define UNPRIVILEGEDRUN_H

#include <QString>
#include <QStringList>

// Runs one test function (and data row) of the running test program again
// as the unprivileged user "nobody", through setpriv, so that the cases of a
// user without rights also run where the tests run as root. The program is
// copied where that user may run it. Root only.
namespace UnprivilegedRun {

bool isRoot();
// True when the run passed; *output gets what it wrote.
bool rerun(const QString &testFunctionAndRow, QString *output);

} // namespace UnprivilegedRun

#endif // UNPRIVILEGEDRUN_H
