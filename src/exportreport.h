#ifndef EXPORTREPORT_H
#define EXPORTREPORT_H

#include <QSet>
#include <QString>
#include <QStringList>

// What went wrong in one export, for its closing message. The worker may
// report one file more than once (a write that fails chunk after chunk), so
// equal messages count once and never more files than were chosen.
class ExportReport
{
public:
    void start(int fileCount);
    void addError(const QString &message);

    int fileCount() const { return files; }
    int failedFiles() const { return qMin(errors.size(), files); }
    bool hasFailures() const { return !errors.isEmpty(); }
    QString details() const { return errors.join(QLatin1Char('\n')); }

private:
    int files = 0;
    QStringList errors;
    QSet<QString> seen;
};

#endif // EXPORTREPORT_H
