#ifndef VALIDATORINTERFACE_H
#define VALIDATORINTERFACE_H

#include <QString>

// A content check of one kind of file, judged on its stored copy.
class ValidatorInterface
{
public:
    virtual ~ValidatorInterface() = default;
    // A FileValidity::Enum value as a plain integer.
    virtual int validate(const QString &path) = 0;
};

#endif // VALIDATORINTERFACE_H
