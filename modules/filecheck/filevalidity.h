#ifndef FILEVALIDITY_H
#define FILEVALIDITY_H

#include <QHash>
#include <QObject>
#include <QString>

class ValidatorInterface;

// Carries the content verdict and picks the validator by suffix; never made.
class FileValidity : public QObject
{
    Q_OBJECT
public:
    enum Enum { Good = 0, Bad = 1, Unknown = 2 };
    Q_ENUM(Enum)

    // Verdict for the stored copy at path of a found file with suffix (any case).
    static int check(const QString &path, const QString &suffix);

    // Lower-case suffix to validator, filled before main runs.
    static const QHash<QString, ValidatorInterface *> &validators();
    // The validator for a suffix (any case), or null.
    static ValidatorInterface *validatorFor(const QString &suffix);

private:
    FileValidity() = delete;
};

#endif // FILEVALIDITY_H
