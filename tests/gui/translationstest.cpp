// Every text the program passes through tr() has a translation in each
// catalogue that is compiled in, with the same placeholders; the texts kept
// English by design stay untranslated.

#include "guiresources.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// One message of a Qt Linguist .ts catalogue: its context name, source text, disambiguation
// comment, and whether it has plural forms.
struct Message
{
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
};

// The type texts are made before any catalogue is installed.
bool keptEnglish(const Message &m)
{
    // Only these three source texts in the QObject context are exempt; the same words in any other
    // context must still be translated.
    return m.context == QLatin1String("QObject")
           && (m.source == QLatin1String("Photo") || m.source == QLatin1String("Video")
               || m.source == QLatin1String("Other"));
}

// Reads a .ts file into messages in document order and sets error to the file or XML error. If the
// file cannot be opened it returns an empty list; after a parse error it returns the messages read
// up to that point.
QList<Message> readCatalogue(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A name element sets the context for every message that follows it, until the next name
        // element.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Reads up to the end of this message and keeps only the source and comment children;
            // translation and location elements are skipped. The atEnd test ends the loop on a
            // truncated file.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("message")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("source"))
                    m.source = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == QLatin1String("comment"))
                    m.comment = xml.readElementText();
            }
            messages << m;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// %1, %2 ... and %n, as a sorted list, so order may change with the language.
QStringList placeholders(const QString &text)
{
    QStringList found;
    // Example: "Copied %2 of %1, %1 left" yields %2, %1, %1, which is sorted and deduplicated to
    // %1, %2, so reordering or reusing a placeholder does not count as a difference.
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%(\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}
} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextTranslated_data();
    void everyTextTranslated();

private:
    // Holds the catalogue extracted in initTestCase for the whole run; it is deleted with the test
    // object.
    QTemporaryDir work;
    QList<Message> sources;
};

void TranslationsTest::initTestCase()
{
    GuiResources::init();
    QVERIFY(work.isValid());
    // The texts of the program as they stand in the sources now, not as the
    // committed catalogues remember them.
    const QString lupdate = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/lupdate");
    const QString ts = work.filePath(QStringLiteral("sources.ts"));
    const QString root = QStringLiteral(VYR_SOURCE_DIR);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Scans both source trees and writes every tr() text found to a catalogue in the temporary
    // folder; merged channels let a failure message carry the tool's own output.
    process.start(lupdate, {QStringLiteral("-silent"), root + QStringLiteral("/src"), root + QStringLiteral("/modules"),
                            QStringLiteral("-ts"), ts});
    // Waits up to two minutes; on a timeout the failure names the tool's path.
    QVERIFY2(process.waitForFinished(120000), qPrintable(lupdate));
    QVERIFY2(process.exitCode() == 0, process.readAll().constData());
    QString error;
    sources = readCatalogue(ts, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty extraction would let every later check pass without testing anything.
    QVERIFY(!sources.isEmpty());
}

void TranslationsTest::everyTextTranslated_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("fr") << "fr";
    QTest::newRow("de") << "de";
    QTest::newRow("nl") << "nl";
}

void TranslationsTest::everyTextTranslated()
{
    QFETCH(QString, locale);
    QTranslator translator;
    // Loads the compiled catalogue from the resources registered by GuiResources::init in
    // initTestCase.
    QVERIFY(translator.load(QStringLiteral(":/languages/recovery_%1.qm").arg(locale)));
    QStringList missing, broken, translatedByMistake;
    for (const Message &m : qAsConst(sources)) {
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        const QByteArray comment = m.comment.toUtf8();
        const QString where = m.context + QStringLiteral(": ") + m.source.left(60);
        // Plural messages are looked up with n of 1 and of 2, so both the singular and a plural
        // form are checked; -1 asks for the plain form.
        for (int n : m.numerus ? QList<int>{1, 2} : QList<int>{-1}) {
            const QString translation = translator.translate(context.constData(), source.constData(),
                                                             comment.isEmpty() ? nullptr : comment.constData(), n);
            if (keptEnglish(m)) {
                if (!translation.isEmpty())
                    translatedByMistake << where;
            } else if (translation.isEmpty()) {
                missing << where;
            } else if (placeholders(translation) != placeholders(m.source)
                       && !(m.numerus && n == 1 && placeholders(m.source) == QStringList{QStringLiteral("%n")})) {
                broken << where + QStringLiteral(" -> ") + translation;
            }
        }
    }
    // A plural message can be reported twice, once per form, so duplicates are removed; broken
    // entries include their differing translations and stay separate.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("untranslated:\n") + missing.join(QLatin1Char('\n'))));
    QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("placeholders differ:\n") + broken.join(QLatin1Char('\n'))));
    QVERIFY2(translatedByMistake.isEmpty(), qPrintable(translatedByMistake.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "translationstest.moc"
