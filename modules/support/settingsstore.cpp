#include "settingsstore.h"

const QStringList photoExtensions = {
    QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("TIF"), QStringLiteral("TIFF"),
    QStringLiteral("PNG"), QStringLiteral("GIF"), QStringLiteral("RAW"), QStringLiteral("CR2"),
    QStringLiteral("ORF"), QStringLiteral("X3F"), QStringLiteral("MRW"), QStringLiteral("DCR"),
    QStringLiteral("RAF"), QStringLiteral("SRF"), QStringLiteral("PEF"), QStringLiteral("CRW")};

const QStringList videoExtensions = {
    QStringLiteral("AVI"), QStringLiteral("MOV"), QStringLiteral("MP4"),
    QStringLiteral("WMV"), QStringLiteral("MPG"), QStringLiteral("RM"),
    QStringLiteral("M4V"), QStringLiteral("3GP"), QStringLiteral("3G2")};

namespace {
const QLatin1Char Separator('|');

QString text(QSettings &settings, const QString &key)
{
    return settings.value(key).toString();
}

// A list with an empty text gets its defaults after the one empty item that
// splitting gave, so the stored text starts with a separator.
QStringList defaultList(QSettings &settings, const QString &key, const QStringList &defaults)
{
    QStringList list = text(settings, key).split(Separator, Qt::KeepEmptyParts);
    if (text(settings, key).isEmpty()) {
        list.append(defaults);
        settings.setValue(key, list.join(Separator));
    }
    return list;
}
} // namespace

const QStringList &SettingsStore::defaultOtherExtensions()
{
    static const QStringList list = {
        QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("DOC"), QStringLiteral("XLS"),
        QStringLiteral("XLSX"), QStringLiteral("PPT"), QStringLiteral("PPTX"), QStringLiteral("PDF"),
        QStringLiteral("ZIP"), QStringLiteral("TAR"), QStringLiteral("TGZ")};
    return list;
}

SettingsStore::Loaded SettingsStore::writeDefaults(QSettings &settings)
{
    if (text(settings, QLatin1String(ExtractFullPath)).isEmpty())
        settings.setValue(QLatin1String(ExtractFullPath), QStringLiteral("true"));
    Loaded loaded;
    loaded.photo = defaultList(settings, QLatin1String(PhotoList), photoExtensions);
    loaded.video = defaultList(settings, QLatin1String(VideoList), videoExtensions);
    loaded.other = defaultList(settings, QLatin1String(OtherList), defaultOtherExtensions());
    loaded.custom = text(settings, QLatin1String(CustomText));
    return loaded;
}

void SettingsStore::addExtensions(QSettings &settings, const QString &key, const QStringList &items)
{
    QString list = text(settings, key);
    for (const QString &item : items)
        list += Separator + item;
    settings.setValue(key, list);
}

// Works on the text, not on items: the separators around a removed item stay.
void SettingsStore::removeExtensions(QSettings &settings, const QString &key,
                                     const QStringList &items)
{
    QString list = text(settings, key);
    for (const QString &item : items)
        list.remove(item, Qt::CaseSensitive);
    settings.setValue(key, list);
}

bool SettingsStore::holdsExtension(QSettings &settings, const QString &key, const QString &item)
{
    return readList(settings, key).contains(item, Qt::CaseSensitive);
}

const QVector<SettingsStore::TwoItemBox> &SettingsStore::twoItemBoxes()
{
    // Removal takes the four-letter item first so that TIF never leaves an F behind.
    static const QVector<TwoItemBox> boxes = {
        {QStringLiteral("cbTIFF"), QLatin1String(PhotoList),
         {QStringLiteral("TIF"), QStringLiteral("TIFF")}, {QStringLiteral("TIFF"), QStringLiteral("TIF")}},
        {QStringLiteral("cbAIF"), QLatin1String(OtherList),
         {QStringLiteral("AIF"), QStringLiteral("AIFF")}, {QStringLiteral("AIFF"), QStringLiteral("AIF")}},
        {QStringLiteral("cbMID"), QLatin1String(OtherList),
         {QStringLiteral("MID"), QStringLiteral("MIDI")}, {QStringLiteral("MIDI"), QStringLiteral("MID")}},
        {QStringLiteral("cbDOC"), QLatin1String(OtherList),
         {QStringLiteral("DOC"), QStringLiteral("DOCX")}, {QStringLiteral("DOCX"), QStringLiteral("DOC")}},
        {QStringLiteral("cbPPT"), QLatin1String(OtherList),
         {QStringLiteral("PPTX"), QStringLiteral("PPT")}, {QStringLiteral("PPTX"), QStringLiteral("PPT")}},
        {QStringLiteral("cbXLS"), QLatin1String(OtherList),
         {QStringLiteral("XLSX"), QStringLiteral("XLS")}, {QStringLiteral("XLSX"), QStringLiteral("XLS")}},
    };
    return boxes;
}

bool SettingsStore::isExtractFullPath(QSettings &settings)
{
    return settings.value(QLatin1String(ExtractFullPath), QStringLiteral("false")).toString()
           == QLatin1String("true");
}

bool SettingsStore::isExtractFullPath()
{
    QSettings settings;
    return isExtractFullPath(settings);
}

QStringList SettingsStore::readList(QSettings &settings, const QString &key)
{
    return text(settings, key).split(Separator, Qt::KeepEmptyParts);
}
