/*
 * Translates by exact context and source text from a table filled by add, ignoring disambiguation
 * and plural count.
 */
#include "faketranslator.h"

void FakeTranslator::add(const char *context, const QString &source, const QString &translation)
{
    texts.insert(qMakePair(QString::fromUtf8(context), source), translation);
}

QString FakeTranslator::translate(const char *context, const char *sourceText,
                                  const char *disambiguation, int n) const
{
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    // An unknown pair gives an empty string, which Qt takes as no translation.
    return texts.value(qMakePair(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}

bool FakeTranslator::isEmpty() const
{
    return texts.isEmpty();
}
