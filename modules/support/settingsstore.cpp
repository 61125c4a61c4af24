#include "settingsstore.h"

#include <QIODevice>

#include <cctype>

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

namespace {
// Backslash escapes for what would break a line; the rest stays as UTF-8.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '=': out += "\\="; break;
        case '"': out += "\\\""; break;
        case ';': out += "\\;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// Reads our escapes, Qt's quoting and its \xHHHH escapes, so that a file
// Qt itself wrote reads the same.
QString unescaped(const QByteArray &raw)
{
    QString out;
    QByteArray run;
    auto flush = [&]() {
        out += QString::fromUtf8(run);
        run.clear();
    };
    for (int i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        if (c == '"')
            continue;
        if (c != '\\' || i + 1 == raw.size()) {
            run += c;
            continue;
        }
        const char next = raw.at(++i);
        switch (next) {
        case 'n': run += '\n'; break;
        case 'r': run += '\r'; break;
        case 't': run += '\t'; break;
        case 'x': {
            int end = i + 1;
            while (end < raw.size() && end < i + 5 && isxdigit(static_cast<unsigned char>(raw.at(end))))
                ++end;
            flush();
            out += QChar(ushort(raw.mid(i + 1, end - i - 1).toUInt(nullptr, 16)));
            i = end - 1;
            break;
        }
        default: run += next; break;
        }
    }
    flush();
    return out;
}

// Where a key or value ends: the first '=' that no backslash escapes.
int separatorIn(const QByteArray &line)
{
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == '\\')
            ++i;
        else if (line.at(i) == '=')
            return i;
    }
    return -1;
}

QString valueText(const QVariant &value)
{
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}
} // namespace

namespace {
// Lines that are not ours (a stray "[junk]", comments, keys of a section we
// never wrote) travel in the map under this group, numbered in file order,
// and are written back as they were.
const QLatin1String KeptGroup("%kept/");

// The sections Qt's INI format gave our keys; any other section is foreign.
bool isQtSection(const QString &section)
{
    return section.isEmpty() || section == QLatin1String("General") || section == QLatin1String("filter")
           || section == QLatin1String("update");
}

bool isOwnTopLevelKey(const QString &key)
{
    return key == QLatin1String(SettingsStore::EulaAccepted) || key == QLatin1String(SettingsStore::CheckVersion);
}
} // namespace

bool SettingsStore::readFile(QIODevice &device, QSettings::SettingsMap &map)
{
    QString section;
    bool foreignSection = false;
    int kept = 0;
    auto keep = [&](const QByteArray &line) {
        map.insert(KeptGroup + QStringLiteral("%1").arg(++kept, 6, 10, QLatin1Char('0')), QString::fromUtf8(line));
    };
    QSettings::SettingsMap legacy;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine().trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(';') || line.startsWith('#')) {
            keep(line);
            continue;
        }
        if (line.startsWith('[') && line.endsWith(']')) {
            // Qt's sections: "[General]" holds the keys outside any group.
            section = unescaped(line.mid(1, line.size() - 2));
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (section == QLatin1String("%General"))
                section = QStringLiteral("General");
            foreignSection = !isQtSection(section);
            if (foreignSection) {
                section.clear();
                keep(line);
            }
            continue;
        }
        const int at = separatorIn(line);
        if (at <= 0) {
            keep(line);
            continue;
        }
        QString key = unescaped(line.left(at).trimmed());
        const bool grouped = key.contains(QLatin1Char('/'));
        // Our own lines name their group; Qt's INI never writes a "/" in a key.
        if (key.startsWith(KeptGroup) || (foreignSection && !grouped && !isOwnTopLevelKey(key))) {
            keep(line);
            continue;
        }
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!section.isEmpty() && !grouped)
            key = section + QLatin1Char('/') + key;
        const QString value = unescaped(line.mid(at + 1).trimmed());
        if (key.startsWith(QLatin1String("General/")))
            legacy.insert(QStringLiteral("general") + key.mid(7), value);
        else
            map.insert(key, value);
    }
    // The spelling Qt gave our "general" keys counts only where ours is missing.
    for (auto it = legacy.cbegin(); it != legacy.cend(); ++it) {
        if (!map.contains(it.key()))
            map.insert(it.key(), it.value());
    }
    return true;
}

bool SettingsStore::writeFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    QByteArray out;
    QByteArray foreign;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString value = valueText(it.value());
        if (it.key().startsWith(KeptGroup)) {
            // After our own lines, so a kept section line opens nothing of ours.
            foreign += value.toUtf8() + '\n';
            continue;
        }
        // Quotes keep the blanks at either end, which reading trims.
        const bool quote = value != value.trimmed();
        out += escaped(it.key()) + '=' + (quote ? "\"" : "") + escaped(value) + (quote ? "\"" : "") + '\n';
    }
    out += foreign;
    return device.write(out) == out.size();
}

QSettings::Format SettingsStore::format()
{
    // The native file's name and place: "<organisation>/<application>.conf".
    static const QSettings::Format registered =
        QSettings::registerFormat(QStringLiteral("conf"), readFile, writeFile, Qt::CaseSensitive);
    return registered;
}

void SettingsStore::useAsDefaultFormat()
{
    QSettings::setDefaultFormat(format());
}
