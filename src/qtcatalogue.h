#ifndef QTCATALOGUE_H
#define QTCATALOGUE_H

#include <QLocale>
#include <QTranslator>

// Qt's own texts (the standard buttons of message boxes, the file dialog)
// in the program's language, from the catalogues that come with Qt.
class QtCatalogue
{
public:
    // Puts the catalogue for the locale in place of the one before. False,
    // with none installed, when Qt has none for that language.
    bool install(const QLocale &locale);
    void remove();
    bool isInstalled() const;

    // Where Qt's catalogues are installed.
    static QString folder();

private:
    QTranslator translator;
    bool installed = false;
};

#endif // QTCATALOGUE_H
