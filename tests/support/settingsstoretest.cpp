/*
 * Checks SettingsStore, the code that writes default filter lists, edits the '|'-joined extension
 * lists behind check boxes and reads the full-path option. In-process tests point Qt's native and
 * INI user stores into a temporary folder, and init empties that store before each test, so rows
 * never see each other's keys. Restart tests run this same executable again as a child process.
 * main spots the child by an environment variable that names the store folder, and the child
 * writes or reads keys through the program's own settings format. Results come back as JSON on
 * standard output, and the file text is checked directly.
 */
#include "settingsstore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {
// Builds a list as the store keeps it: a leading '|' and then the items joined by '|'. For example
// {"JPG","BMP"} gives "|JPG|BMP", and an empty list gives "|".
QString stored(const QStringList &items)
{
    return QLatin1Char('|') + items.join(QLatin1Char('|'));
}

// A marker for a key that is not in the store: put removes the key for it, and textOf returns it
// when the key is missing, so data rows can state absence as a string.
const QString Absent = QStringLiteral("<absent>");

// The text under key, or Absent.
QString textOf(QSettings &settings, const QString &key)
{
    return settings.contains(key) ? settings.value(key).toString() : Absent;
}

// A restart, as the program makes it: this test run again as a child that
// writes or reads the store through the program's settings format.
const char childFolder[] = "SETTINGSSTORETEST_FOLDER";

// Entry point of the child process. It sets the same organisation and application names as the
// parent and points the program's settings format at the folder from the environment, so a plain
// QSettings opens the file there. With "write" it stores key, kind and value triples. Otherwise it
// prints every key as text in compact JSON.
int childMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    QSettings::setPath(SettingsStore::format(), QSettings::UserScope, qEnvironmentVariable(childFolder));
    SettingsStore::useAsDefaultFormat();
    const QStringList arguments = app.arguments();
    QSettings settings;
    if (arguments.value(1) == QLatin1String("write")) {
        // write key kind value [key kind value ...]; kind is text or bool.
        for (int i = 2; i + 2 < arguments.size(); i += 3) {
            const QString &kind = arguments.at(i + 1);
            const QString &value = arguments.at(i + 2);
            // Only the kind "bool" stores a real boolean, and it is true only for the exact text
            // "true". Any other kind stores the text as given.
            if (kind == QLatin1String("bool"))
                settings.setValue(arguments.at(i), value == QLatin1String("true"));
            else
                settings.setValue(arguments.at(i), value);
        }
        // A non-zero exit makes runChild report failure, so an error in writing the store fails
        // the test.
        return settings.status() == QSettings::NoError ? 0 : 2;
    }
    QJsonObject read;
    for (const QString &key : settings.allKeys())
        read.insert(key, settings.value(key).toString());
    // An extra entry reads eulaAccepted back as a boolean, so a test can see that a stored bool
    // survives. When the key is missing it is false. It is always present, so a read holds one
    // entry more than the store has keys.
    read.insert(QStringLiteral("eulaAccepted as bool"), settings.value(QStringLiteral("eulaAccepted")).toBool());
    const QByteArray json = QJsonDocument(read).toJson(QJsonDocument::Compact);
    // The JSON goes straight to stdout as raw bytes, so the parent reads exactly this text and
    // nothing from Qt's message output.
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

// Starts this test executable again with the folder in the environment, so main hands over to
// childMain. It fails on a timeout after 120 seconds, a crash or a non-zero exit code, and then
// logs the child's standard error. Standard output is kept only when output is given.
bool runChild(const QString &folder, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(childFolder), folder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning() << "child failed:" << child.readAllStandardError();
        return false;
    }
    if (output)
        *output = child.readAllStandardOutput();
    return true;
}

QJsonObject readInChild(const QString &folder)
{
    QByteArray output;
    // On failure an empty object comes back, so the comparisons that follow fail instead of
    // reading garbage.
    if (!runChild(folder, {QStringLiteral("read")}, &output))
        return QJsonObject();
    return QJsonDocument::fromJson(output).object();
}

QString settingsPath(const QString &folder)
{
    // The same layout that storeIsPrivateToTheTest checks in process: the folder, then the
    // organisation name as a directory, then the application name with ".conf".
    return folder + QStringLiteral("/VYR Security/VYR Recovery.conf");
}

QByteArray fileText(const QString &folder)
{
    QFile file(settingsPath(folder));
    // A missing or unreadable file gives empty text, which the text checks treat as holding no
    // lines.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file as another writer (Qt's INI format, a hand edit) left it.
bool writeFileText(const QString &folder, const QByteArray &text)
{
    const QString path = settingsPath(folder);
    QFile file(path);
    // The directory is created first, and success needs every byte written.
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

void put(QSettings &settings, const QString &key, const QString &text)
{
    if (text == Absent)
        settings.remove(key);
    else
        settings.setValue(key, text);
}
} // namespace

// Test class for SettingsStore. dir holds the in-process store for the whole run, while each
// restart test uses its own temporary folder.
class SettingsStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void storeIsPrivateToTheTest();
    void sharedListsEqualDefaults();
    void defaultsOnEmptyStore();
    void defaultsStep_data();
    void defaultsStep();
    void editing_data();
    void editing();
    void twoItemBoxesLeaveOnlySeparators();
    void boxTickedByItsItem_data();
    void boxTickedByItsItem();
    void extractFullPath_data();
    void extractFullPath();
    void everyKeySurvivesARestart_data();
    void everyKeySurvivesARestart();
    void oldSpellingIsReadOnce();
    void foreignLinesAreKept();

private:
    QTemporaryDir dir;
};

void SettingsStoreTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("VYR Security"));
    QCoreApplication::setApplicationName(QStringLiteral("VYR Recovery"));
    // Both formats are redirected, so a QSettings made in this process reads and writes only
    // inside dir.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void SettingsStoreTest::init()
{
    // Empties the store before every test function and data row, so each starts with no keys.
    QSettings().clear();
}

void SettingsStoreTest::storeIsPrivateToTheTest()
{
    QSettings settings;
    // Confirms the redirection worked and the store begins empty before any other test relies on
    // it.
    QCOMPARE(settings.fileName(), dir.path() + QStringLiteral("/VYR Security/VYR Recovery.conf"));
    QVERIFY(settings.allKeys().isEmpty());
}

void SettingsStoreTest::sharedListsEqualDefaults()
{
    // The shared lists hold 16, 9 and 11 items in upper case. The first and last items pin their
    // order, which the stored default texts below depend on.
    QCOMPARE(photoExtensions.size(), 16);
    QCOMPARE(videoExtensions.size(), 9);
    QCOMPARE(SettingsStore::defaultOtherExtensions().size(), 11);
    QCOMPARE(photoExtensions.first(), QStringLiteral("JPG"));
    QCOMPARE(photoExtensions.last(), QStringLiteral("CRW"));
    QCOMPARE(videoExtensions.last(), QStringLiteral("3G2"));
    QVERIFY(!photoExtensions.contains(QStringLiteral("jpg")));
}

void SettingsStoreTest::defaultsOnEmptyStore()
{
    QSettings settings;
    // On an empty store writeDefaults must create exactly the three filter lists and the full-path
    // option, and leave every other key unwritten.
    const SettingsStore::Loaded loaded = SettingsStore::writeDefaults(settings);

    QStringList keys = settings.allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"filter/other", "filter/photo", "filter/video",
                                "general/extractFullPath"}));
    // The option is kept as the text "true", the only text isExtractFullPath accepts.
    QCOMPARE(settings.value("general/extractFullPath").toString(), QStringLiteral("true"));
    QCOMPARE(settings.value("filter/photo").toString(),
             QStringLiteral("|JPG|BMP|TIF|TIFF|PNG|GIF|RAW|CR2|ORF|X3F|MRW|DCR|RAF|SRF|PEF|CRW"));
    QCOMPARE(settings.value("filter/video").toString(),
             QStringLiteral("|AVI|MOV|MP4|WMV|MPG|RM|M4V|3GP|3G2"));
    QCOMPARE(settings.value("filter/other").toString(),
             QStringLiteral("|MP3|WAV|DOC|XLS|XLSX|PPT|PPTX|PDF|ZIP|TAR|TGZ"));

    // The working lists agree with the stored texts: one empty item, then the defaults.
    QCOMPARE(loaded.photo, QStringList{QString()} + photoExtensions);
    // Splitting a stored text on '|' gives an empty first item, because the text starts with the
    // separator. For example "|MOV" splits into {"", "MOV"}.
    QCOMPARE(loaded.video, QStringList{QString()} + videoExtensions);
    QCOMPARE(loaded.other, QStringList{QString()} + SettingsStore::defaultOtherExtensions());
    // filter/custom is never written, so the loaded custom text is empty.
    QCOMPARE(loaded.custom, QString());
    QVERIFY(SettingsStore::isExtractFullPath(settings));

    // Once more: nothing changes.
    SettingsStore::writeDefaults(settings);
    // A second run on a filled store must leave the texts unchanged.
    QCOMPARE(settings.value("filter/photo").toString(), stored(photoExtensions));
}

void SettingsStoreTest::defaultsStep_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // A list is restored only when its text is empty or the key is gone. "|||" counts as edited
    // and stays, though it holds no item.
    QTest::newRow("empty photo list restored") << "filter/photo" << "" << stored(photoExtensions);
    QTest::newRow("separators only stay") << "filter/photo" << "|||" << "|||";
    QTest::newRow("edited video list stays") << "filter/video" << "|MOV" << "|MOV";
    QTest::newRow("deleted other list restored")
        << "filter/other" << Absent << stored(SettingsStore::defaultOtherExtensions());
    // The full-path option turns on when it is missing or empty. Any other text stays, even
    // "True", which isExtractFullPath does not accept.
    QTest::newRow("deleted full-path option turns on") << "general/extractFullPath" << Absent
                                                       << "true";
    QTest::newRow("empty full-path option turns on") << "general/extractFullPath" << "" << "true";
    QTest::newRow("full-path off stays off") << "general/extractFullPath" << "false" << "false";
    QTest::newRow("full-path True stays") << "general/extractFullPath" << "True" << "True";
    QTest::newRow("custom text is only read") << "filter/custom" << Absent << Absent;
}

void SettingsStoreTest::defaultsStep()
{
    QFETCH(QString, key);
    QFETCH(QString, before);
    QFETCH(QString, after);

    QSettings settings;
    SettingsStore::writeDefaults(settings);
    // The row's text is put over a store that already holds the defaults, so only this one key
    // differs when writeDefaults runs again.
    put(settings, key, before);
    const SettingsStore::Loaded loaded = SettingsStore::writeDefaults(settings);
    QCOMPARE(textOf(settings, key), after);
    if (key == QLatin1String("filter/photo"))
        QCOMPARE(loaded.photo, after.split(QLatin1Char('|')));
}

void SettingsStoreTest::editing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("after");

    const QString photo = stored(photoExtensions);
    QStringList noJpg = photoExtensions;
    noJpg.removeFirst();

    // Unticking takes out the item's text and leaves its separator. "|JPG|BMP…" becomes "||BMP…",
    // which is "|" plus the list without JPG.
    QTest::newRow("untick JPG") << photo << false << QStringList{"JPG"}
                                << QStringLiteral("|") + stored(noJpg);
    QTest::newRow("tick JPG again") << QStringLiteral("|") + stored(noJpg) << true
                                    << QStringList{"JPG"}
                                    << QStringLiteral("|") + stored(noJpg) + QStringLiteral("|JPG");
    // Ticking appends "|" and the item to whatever text is there, an absent key counting as empty,
    // and never checks whether the item is already present.
    QTest::newRow("tick with key absent") << Absent << true << QStringList{"PNG"} << "|PNG";
    QTest::newRow("tick twice adds twice") << "|PNG" << true << QStringList{"PNG"} << "|PNG|PNG";
    // The box removes TIFF before TIF. "|JPG|BMP|TIF|TIFF|PNG…" first loses TIFF, giving
    // "…|TIF||PNG…", then TIF, giving "…|||PNG…". In the other order, TIF would cut into TIFF and
    // leave an F.
    QTest::newRow("untick TIF box")
        << photo << false << QStringList{"TIFF", "TIF"}
        << "|JPG|BMP|||PNG|GIF|RAW|CR2|ORF|X3F|MRW|DCR|RAF|SRF|PEF|CRW";
    // Removal replaces every occurrence of the text, even inside other items. Removing "TIF" from
    // "|TIF|TIFF" leaves "|", "|" and "F", which gives "||F".
    QTest::newRow("TIF alone cuts into TIFF") << "|TIF|TIFF" << false << QStringList{"TIF"}
                                              << "||F";
    QTest::newRow("tick PPT box") << "" << true << QStringList{"PPTX", "PPT"} << "|PPTX|PPT";
    QTest::newRow("tick TIF box") << "" << true << QStringList{"TIF", "TIFF"} << "|TIF|TIFF";
    QTest::newRow("removal is case-sensitive") << "|jpg|JPG" << false << QStringList{"JPG"}
                                               << "|jpg|";
    // Removing from a missing key still writes the key, holding empty text.
    QTest::newRow("untick on absent key writes empty text") << Absent << false
                                                            << QStringList{"JPG"} << "";
}

void SettingsStoreTest::editing()
{
    QFETCH(QString, before);
    QFETCH(bool, tick);
    QFETCH(QStringList, items);
    QFETCH(QString, after);

    const QString key = QStringLiteral("filter/photo");
    QSettings settings;
    put(settings, key, before);
    if (tick)
        SettingsStore::addExtensions(settings, key, items);
    else
        SettingsStore::removeExtensions(settings, key, items);
    QCOMPARE(textOf(settings, key), after);
    // A second settings object must already see the change, so an edit made in one place reaches
    // other readers of the store.
    QSettings other; // another user of the store sees the write
    QCOMPARE(textOf(other, key), after);
}

void SettingsStoreTest::twoItemBoxesLeaveOnlySeparators()
{
    const QVector<SettingsStore::TwoItemBox> &boxes = SettingsStore::twoItemBoxes();
    QStringList names;
    for (const SettingsStore::TwoItemBox &box : boxes)
        names << box.box + QLatin1Char(' ') + box.key + QLatin1Char(' ') + box.added.join(',')
                     + QLatin1Char(' ') + box.removed.join(',');
    // Each two-item box adds its items in one order and removes them with the longer name first,
    // so removing the shorter name can never cut into the longer one.
    QCOMPARE(names, (QStringList{"cbTIFF filter/photo TIF,TIFF TIFF,TIF",
                                 "cbAIF filter/other AIF,AIFF AIFF,AIF",
                                 "cbMID filter/other MID,MIDI MIDI,MID",
                                 "cbDOC filter/other DOC,DOCX DOCX,DOC",
                                 "cbPPT filter/other PPTX,PPT PPTX,PPT",
                                 "cbXLS filter/other XLSX,XLS XLSX,XLS"}));

    QSettings settings;
    for (const SettingsStore::TwoItemBox &box : boxes) {
        // Each box starts from a missing key, because several boxes share filter/other.
        settings.remove(box.key);
        SettingsStore::addExtensions(settings, box.key, box.added);
        QVERIFY(SettingsStore::holdsExtension(settings, box.key, box.added.at(0)));
        SettingsStore::removeExtensions(settings, box.key, box.removed);
        // Both items added and both taken away leave only the two separators. For the TIFF box,
        // "|TIF|TIFF" loses TIFF, then TIF, giving "||".
        QCOMPARE(settings.value(box.key).toString(), QStringLiteral("||"));
    }
}

void SettingsStoreTest::boxTickedByItsItem_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("default list, JPG") << stored(photoExtensions) << "JPG" << true;
    // Unlike removal, holdsExtension matches whole items and is case-sensitive. That is why
    // "|TIFF" holds no TIF and "|jpg" holds no JPG.
    QTest::newRow("lower-case jpg") << "|jpg" << "JPG" << false;
    QTest::newRow("TIFF without TIF") << "|TIFF" << "TIF" << false;
    // An empty item is found between two separators.
    QTest::newRow("empty items") << "||" << "" << true;
    QTest::newRow("absent") << Absent << "JPG" << false;
}

void SettingsStoreTest::boxTickedByItsItem()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(bool, ticked);
    QSettings settings;
    put(settings, QStringLiteral("filter/photo"), list);
    QCOMPARE(SettingsStore::holdsExtension(settings, QStringLiteral("filter/photo"), item), ticked);
}

void SettingsStoreTest::extractFullPath_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("on");

    // Only the exact text "true" turns the option on. Other spellings, "1" and text with a leading
    // blank all count as off, and so does a missing key.
    QTest::newRow("true") << "true" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("blank before") << " true" << false;
    QTest::newRow("absent") << Absent << false;
}

void SettingsStoreTest::extractFullPath()
{
    QFETCH(QString, text);
    QFETCH(bool, on);
    {
        // This object is destroyed at the end of the block, writing its change out, before the
        // no-argument overload opens the store anew.
        QSettings settings;
        put(settings, QStringLiteral("general/extractFullPath"), text);
        QCOMPARE(SettingsStore::isExtractFullPath(settings), on);
    }
    // A fresh store, as the export worker reads it.
    QCOMPARE(SettingsStore::isExtractFullPath(), on);
}

void SettingsStoreTest::everyKeySurvivesARestart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::newRow("language") << "general/language" << "text" << "fr_FR";
    QTest::newRow("full path on") << "general/extractFullPath" << "text" << "true";
    QTest::newRow("full path off") << "general/extractFullPath" << "text" << "false";
    QTest::newRow("photo list") << "filter/photo" << "text" << stored(photoExtensions);
    QTest::newRow("photo list with runs of separators") << "filter/photo" << "text" << "||BMP|||PNG|";
    QTest::newRow("video list") << "filter/video" << "text" << stored(videoExtensions);
    QTest::newRow("other list") << "filter/other" << "text" << stored(SettingsStore::defaultOtherExtensions());
    // The text holds characters that have a meaning in INI files, such as quotes, a backslash,
    // brackets, '%', a tab and a newline, along with non-ASCII text. It must come back unchanged.
    QTest::newRow("custom text") << "filter/custom" << "text"
                                 << QString::fromUtf8(" a=b; \"c\" \\ [d] %General \xc3\xa9\t\u20ac\nnext ");
    QTest::newRow("agreement") << "eulaAccepted" << "bool" << "true";
    QTest::newRow("check date") << "checkVersion" << "text" << "2026-12-16T15:30:26Z";
}

void SettingsStoreTest::everyKeySurvivesARestart()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Another key of the same group beside it, as the program leaves them.
    const QString neighbour = key.contains(QLatin1Char('/')) ? key.section(QLatin1Char('/'), 0, 0) + "/neighbour"
                                                            : QStringLiteral("neighbour");
    // One child run writes the key and a neighbour in the same group. For "general/language" the
    // neighbour is "general/neighbour", and a key with no group gets a plain "neighbour".
    QVERIFY(runChild(folder.path(), {QStringLiteral("write"), key, kind, value, neighbour, "text", "n"}));
    QJsonObject read = readInChild(folder.path());
    QCOMPARE(read.value(key).toString(), value);
    QCOMPARE(read.value(neighbour).toString(), QStringLiteral("n"));
    if (kind == QLatin1String("bool"))
        QCOMPARE(read.value(QStringLiteral("eulaAccepted as bool")).toBool(), true);

    // A second start that writes again keeps one copy of every key.
    QVERIFY(runChild(folder.path(), {QStringLiteral("write"), key, kind, value}));
    read = readInChild(folder.path());
    QCOMPARE(read.value(key).toString(), value);
    // Three entries: the key, its neighbour and the extra boolean entry the child always adds. For
    // eulaAccepted itself the count is the same.
    QCOMPARE(read.size(), 3);
    const QByteArray text = fileText(folder.path());
    QVERIFY2(!text.contains("[%General]"), text.constData());
    // The file must hold the key's last part followed by '=' exactly once, so rewriting a key
    // never leaves a second copy. For "filter/photo" the text counted is "photo=".
    QCOMPARE(text.count(key.section(QLatin1Char('/'), -1).toUtf8() + '='), 1);
}

void SettingsStoreTest::oldSpellingIsReadOnce()
{
    // The file as Qt's own INI format wrote it on Linux: the "general" group
    // under "[%General]", once per write.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The "[%General]" section appears twice, and both sections' keys must be read into
    // "general/". Keys under "[General]" are read as keys with no group.
    QVERIFY(writeFileText(folder.path(), "[%General]\nlanguage=de_DE\n\n[General]\ncheckVersion=2026-12-01T10:00:00Z\neulaAccepted=true\n\n"
                          "[filter]\nphoto=|JPG|BMP\nvideo=|AVI\n\n[%General]\nextractFullPath=false\n"));
    QJsonObject read = readInChild(folder.path());
    QCOMPARE(read.value(QStringLiteral("general/language")).toString(), QStringLiteral("de_DE"));
    QCOMPARE(read.value(QStringLiteral("general/extractFullPath")).toString(), QStringLiteral("false"));
    QCOMPARE(read.value(QStringLiteral("filter/photo")).toString(), QStringLiteral("|JPG|BMP"));
    QCOMPARE(read.value(QStringLiteral("checkVersion")).toString(), QStringLiteral("2026-12-01T10:00:00Z"));
    QVERIFY(read.value(QStringLiteral("eulaAccepted as bool")).toBool());
    // The "[General]" spelling must not turn into a group of its own.
    QVERIFY(!read.contains(QStringLiteral("General/language")));

    // The next write stores our spelling; a later start still finds it.
    QVERIFY(runChild(folder.path(), {QStringLiteral("write"), "general/language", "text", "nl_NL"}));
    // After one write, neither spelling of the section name is left in the file, yet the keys from
    // both sections are still read.
    QVERIFY(!fileText(folder.path()).contains("General"));
    read = readInChild(folder.path());
    QCOMPARE(read.value(QStringLiteral("general/language")).toString(), QStringLiteral("nl_NL"));
    QCOMPARE(read.value(QStringLiteral("general/extractFullPath")).toString(), QStringLiteral("false"));
    QCOMPARE(read.value(QStringLiteral("filter/video")).toString(), QStringLiteral("|AVI"));
}

void SettingsStoreTest::foreignLinesAreKept()
{
    // Our own file with a stray section line, a comment and a key of another
    // tool in it, as a hand edit leaves them.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The lines under "[junk]", the comment and the line with no '=' belong to no key the program
    // knows. Later lines still hold the program's keys, written with their group in the key name.
    QVERIFY(writeFileText(folder.path(), "checkVersion=2026-12-01T10:00:00Z\n[junk]\n; a note\nstray=1\nno separator here\n"
                          "eulaAccepted=true\nfilter/photo=|JPG|PNG\ngeneral/extractFullPath=false\n"
                          "general/language=fr_FR\n"));
    QJsonObject read = readInChild(folder.path());
    QCOMPARE(read.value(QStringLiteral("general/language")).toString(), QStringLiteral("fr_FR"));
    QCOMPARE(read.value(QStringLiteral("general/extractFullPath")).toString(), QStringLiteral("false"));
    QCOMPARE(read.value(QStringLiteral("filter/photo")).toString(), QStringLiteral("|JPG|PNG"));
    QCOMPARE(read.value(QStringLiteral("checkVersion")).toString(), QStringLiteral("2026-12-01T10:00:00Z"));
    QVERIFY(read.value(QStringLiteral("eulaAccepted as bool")).toBool());
    // No foreign line may show up as a key, whether with the section's name or on its own.
    for (const QString &key : read.keys())
        QVERIFY2(!key.startsWith(QLatin1String("junk")) && key != QLatin1String("stray"), qPrintable(key));

    // A write keeps the foreign lines as they were, and our keys still read.
    QVERIFY(runChild(folder.path(), {QStringLiteral("write"), "general/language", "text", "de_DE"}));
    const QByteArray text = fileText(folder.path());
    // A write leaves each foreign line in the file as it was, and keeps only one copy of the
    // section line.
    for (const char *line : {"\n[junk]\n", "\n; a note\n", "\nstray=1\n", "\nno separator here\n"})
        QVERIFY2(text.contains(line), text.constData());
    QCOMPARE(text.count("[junk]"), 1);
    read = readInChild(folder.path());
    QCOMPARE(read.value(QStringLiteral("general/language")).toString(), QStringLiteral("de_DE"));
    QCOMPARE(read.value(QStringLiteral("filter/photo")).toString(), QStringLiteral("|JPG|PNG"));
    QVERIFY(read.value(QStringLiteral("eulaAccepted as bool")).toBool());
}

// A custom main instead of the usual test macro, because the same executable also serves as the
// child process. When the folder variable is set it runs childMain and never starts the tests.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childFolder))
        return childMain(argc, argv);
    QCoreApplication app(argc, argv);
    SettingsStoreTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "settingsstoretest.moc"
