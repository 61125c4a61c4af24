/*
 * Maps JPEG and JPE to JPG, the lists' spelling, and back; any other suffix is only upper-cased
 * and has no aliases.
 */
#include "suffixaliases.h"

namespace {
const QString jpg = QStringLiteral("JPG");
const QStringList jpgAliases = {QStringLiteral("JPEG"), QStringLiteral("JPE")};
} // namespace

QString SuffixAliases::listed(const QString &suffix)
{
    const QString upper = suffix.toUpper();
    // "jpe" upper-cases to "JPE", which is an alias, so it reads "JPG".
    return jpgAliases.contains(upper) ? jpg : upper;
}

QStringList SuffixAliases::aliasesOf(const QString &item)
{
    // The scanner compares without case; so does this.
    if (item.compare(jpg, Qt::CaseInsensitive) == 0)
        return jpgAliases;
    return QStringList();
}
