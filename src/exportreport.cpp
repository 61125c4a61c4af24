/*
 * Keeps the distinct error messages of one export in arrival order; start resets it.
 */
#include "exportreport.h"

void ExportReport::start(int fileCount)
{
    files = fileCount;
    errors.clear();
    seen.clear();
}

void ExportReport::addError(const QString &message)
{
    if (seen.contains(message))
        return;
    seen.insert(message);
    errors.append(message);
}
