#include "filevalidity.h"

#include "qimagevalidator.h"
#include "validatorinterface.h"
#include "zipvalidator.h"

namespace {
const QHash<QString, ValidatorInterface *> *buildTable()
{
    auto *table = new QHash<QString, ValidatorInterface *>;
    table->insert(QStringLiteral("docx"), ZipValidator::instance());
    table->insert(QStringLiteral("xlsx"), ZipValidator::instance());
    table->insert(QStringLiteral("zip"), ZipValidator::instance());
    return table;
}

// Built before main; kept to the end of the process.
const QHash<QString, ValidatorInterface *> &tableAtStart = FileValidity::validators();
} // namespace

const QHash<QString, ValidatorInterface *> &FileValidity::validators()
{
    static const QHash<QString, ValidatorInterface *> *const table = buildTable();
    return *table;
}

ValidatorInterface *FileValidity::validatorFor(const QString &suffix)
{
    return validators().value(suffix.toLower(), nullptr);
}

int FileValidity::check(const QString &path, const QString &suffix)
{
    // Pictures first: a suffix that is both would be judged as a picture.
    if (QImageValidator::supports(suffix))
        return QImageValidator::instance()->validate(path);
    if (ValidatorInterface *validator = validatorFor(suffix))
        return validator->validate(path);
    return Unknown;
}
