#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVector>

// The rules of the per-user settings. There is no settings object of our own:
// callers pass the default-constructed QSettings they hold, and every rule
// reads the store afresh and writes at once.
class SettingsStore
{
public:
    static constexpr const char *Language = "general/language";
    static constexpr const char *ExtractFullPath = "general/extractFullPath";
    static constexpr const char *PhotoList = "filter/photo";
    static constexpr const char *VideoList = "filter/video";
    static constexpr const char *OtherList = "filter/other";
    static constexpr const char *CustomText = "filter/custom";
    static constexpr const char *EulaAccepted = "eulaAccepted";
    static constexpr const char *CheckVersion = "checkVersion";

    // What the defaults step leaves for the options dialog's widgets.
    struct Loaded
    {
        QStringList photo;
        QStringList video;
        QStringList other;
        QString custom;
    };

    // A check box that stands for two extensions of one list.
    struct TwoItemBox
    {
        QString box;
        QString key;
        QStringList added;   // appended in this order when ticked
        QStringList removed; // cut out in this order when unticked
    };

    static const QStringList &defaultOtherExtensions();

    // Fills in the full-path option and every list whose text is empty.
    static Loaded writeDefaults(QSettings &settings);
    static void addExtensions(QSettings &settings, const QString &key, const QStringList &items);
    static void removeExtensions(QSettings &settings, const QString &key, const QStringList &items);
    // Whether the list under key holds item as one of its items, exactly.
    static bool holdsExtension(QSettings &settings, const QString &key, const QString &item);
    static const QVector<TwoItemBox> &twoItemBoxes();

    static bool isExtractFullPath(QSettings &settings);
    static bool isExtractFullPath();

    static QStringList readList(QSettings &settings, const QString &key);

    // Qt's INI format writes the group "general" as "[%General]" and reads
    // it back as "General", so those keys were lost at every restart. This
    // format keeps every key as written, in the same file, and takes the
    // old "General/" spelling as "general/" once.
    static QSettings::Format format();
    // Makes format() that of every default-constructed QSettings; call it
    // before the first one is made.
    static void useAsDefaultFormat();
    static bool readFile(QIODevice &device, QSettings::SettingsMap &map);
    static bool writeFile(QIODevice &device, const QSettings::SettingsMap &map);
};

// The default photo and video lists, for sorting found files into kinds.
extern const QStringList photoExtensions;
extern const QStringList videoExtensions;

#endif // SETTINGSSTORE_H
