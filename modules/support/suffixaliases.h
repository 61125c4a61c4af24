#ifndef SUFFIXALIASES_H
#define SUFFIXALIASES_H

#include <QString>
#include <QStringList>

// Other spellings of an item of the extension lists. JPEG pictures are also
// named .jpeg or .jpe; the lists hold only JPG, as the settings keep them, so
// every use of a list asks here first.
class SuffixAliases
{
public:
    // The suffix upper-cased and spelled as the lists spell it: "jpeg" and
    // "JPE" read "JPG"; any other suffix is only upper-cased.
    static QString listed(const QString &suffix);
    // The other spellings a list item stands for, upper-case; none for most.
    static QStringList aliasesOf(const QString &item);
};

#endif // SUFFIXALIASES_H
