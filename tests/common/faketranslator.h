#ifndef FAKETRANSLATOR_H
#define FAKETRANSLATOR_H

#include <QHash>
#include <QPair>
#include <QTranslator>

// A catalogue made in the test: texts added by context and source text.
// Installing it (QCoreApplication::installTranslator) sends the language
// change event to every widget, as loading a real catalogue does.
class FakeTranslator : public QTranslator
{
public:
    void add(const char *context, const QString &source, const QString &translation);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    QHash<QPair<QString, QString>, QString> texts;
};

#endif // FAKETRANSLATOR_H
