/*
 * Tests drive the Options dialog through its widgets and check what it reads from and writes to
 * the QSettings store. Before each test, init() resets the store through the shared
 * GuiTestEnvironment. Most tests then build a dialog, call loadSettings, show it and click boxes
 * with click(), which first brings the right tab to the front. Each _data method fills rows that
 * its test of the same name fetches. choosingLanguage installs recordDebug through the file-level
 * snapshot pointer, so that it sees the store and the signal count at the moment the debug line is
 * written. retranslate installs MarkingTranslator so that re-texted widgets show brackets.
 */
#include "guitestenvironment.h"
#include "options.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Settings keys used by the dialog. The filter lists are extension strings separated by '|', as
// the expected values below show.
const QString Photo = QStringLiteral("filter/photo");
const QString Video = QStringLiteral("filter/video");
const QString Other = QStringLiteral("filter/other");
const QString FullPath = QStringLiteral("general/extractFullPath");
const QString Language = QStringLiteral("general/language");

// The lists loadSettings is expected to write when the photo or other list is empty. Each starts
// with a separator, so splitting on '|' gives an empty first item.
const QString DefaultPhoto = QStringLiteral("|JPG|BMP|TIF|TIFF|PNG|GIF|RAW|CR2|ORF|X3F|MRW|DCR|RAF|SRF|PEF|CRW");
const QString DefaultOther = QStringLiteral("|MP3|WAV|DOC|XLS|XLSX|PPT|PPTX|PDF|ZIP|TAR|TGZ");

// Reads the key fresh from the default store. A missing key and a stored empty text both give an
// empty string here, so tests that must tell them apart use contains().
QString stored(const QString &key)
{
    return QSettings().value(key).toString();
}

// Looks the box up by object name and returns null when there is none. Tests whose name comes from
// a data row check for null before use.
QCheckBox *box(Options &dialog, const QString &name)
{
    return dialog.findChild<QCheckBox *>(name);
}

// Brings the box's tab to the front and clicks its indicator, as a user would.
void click(Options &dialog, QAbstractButton *button)
{
    // Makes the tab that holds the button current, so the click lands on a visible widget as it
    // would for a user. isAncestorOf finds the button however deep it sits in group boxes.
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(button))
            tabs->setCurrentIndex(i);
    }
    // Clicks 6 pixels in from the left edge at half the height, where the indicator is. For
    // example, a box 20 pixels high is clicked at (6, 10).
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Picks an entry through the combo's popup, which reports the choice also
// when the entry was current already.
void choose(QComboBox *combo, int index)
{
    // The view only takes the key while the popup is open. Return then commits the view's current
    // row, so index 2 chooses the third entry.
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    view->setCurrentIndex(combo->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

// What the debug line saw when it was written.
struct DebugSnapshot
{
    // Each captured debug message, in the order it was written.
    QStringList lines;
    // The stored language at each line, or "<absent>" when the key is missing.
    QStringList languageAtLine;
    // The spy's signal count at each line, or -1 when no spy is attached.
    QList<int> signalsAtLine;
    // Not owned. It points at the running test's spy and is read only while that spy is alive.
    QSignalSpy *spy = nullptr;
};
// Non-null only while choosingLanguage waits for the debug line. While it is null, recordDebug
// forwards every message.
DebugSnapshot *snapshot = nullptr;
// Returned by qInstallMessageHandler. It is used both to forward other messages and to restore the
// handler afterwards.
QtMessageHandler previousHandler = nullptr;

void recordDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Captures debug messages with this prefix and does not forward them. The store is read right
    // then, so the snapshot shows what had been written before the message.
    if (snapshot && type == QtDebugMsg && message.startsWith(QLatin1String("changeing lang"))) {
        snapshot->lines << message;
        QSettings settings;
        snapshot->languageAtLine << (settings.contains(Language) ? settings.value(Language).toString()
                                                                 : QStringLiteral("<absent>"));
        snapshot->signalsAtLine << (snapshot->spy ? snapshot->spy->count() : -1);
        return;
    }
    // Every other message goes on to the handler that was installed before this one.
    previousHandler(type, context, message);
}

// Marks every text of the dialog's context, so a re-text shows.
class MarkingTranslator : public QTranslator
{
public:
    // For any other context it returns an empty string, which makes Qt keep the source text. In
    // the Options context, source "JPG" becomes "<JPG>".
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "Options") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    // There is no catalogue behind this translator, so it reports itself non-empty; the test
    // requires installTranslator to succeed.
    bool isEmpty() const override { return false; }
};
} // namespace

// QtTest runs the private slots in the order they are declared. initTestCase runs once, and init
// runs before each test function and before each of its data rows.
class OptionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void emptyStoreTicks_data();
    void emptyStoreTicks();
    void loadingTicks_data();
    void loadingTicks();
    void loadingNeverUnticks();
    void fullPathFollowsStore_data();
    void fullPathFollowsStore();
    void fullPathBox();
    void boxEdits_data();
    void boxEdits();
    void everyBoxEditsItsList_data();
    void everyBoxEditsItsList();
    void storedLanguage_data();
    void storedLanguage();
    void choosingLanguage_data();
    void choosingLanguage();
    void customFieldShowsStoredText();
    void helpAndClose();
    void retranslate();

private:
    // Created once in initTestCase and kept for the whole run.
    std::unique_ptr<GuiTestEnvironment> env;
};

void OptionsTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
}

void OptionsTest::init()
{
    // Called with the default argument, so every test starts from the same store. emptyStoreTicks
    // resets again with false to start from an empty one.
    env->resetSettings();
}

void OptionsTest::form()
{
    // Checks the form before any loadSettings: title, size, no context-help button, and the System
    // tab in front.
    Options dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("VYR Recovery - Options"));
    QCOMPARE(dialog.size(), QSize(410, 434));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));

    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabSystem"));
    const QStringList titles = {QStringLiteral("System"), QStringLiteral("Photo"), QStringLiteral("Video"),
                                QStringLiteral("Other")};
    QCOMPARE(tabs->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        QCOMPARE(tabs->tabText(i), titles.at(i));
    // setCurrentTab counts tabs in the order listed above, so 1 is Photo and 3 is Other.
    dialog.setCurrentTab(1);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabPhoto"));
    dialog.setCurrentTab(3);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabOther"));

    // The language entries name themselves in their own language.
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
    // Entry 0 carries empty data and stands for the system language. The other four carry locale
    // codes and are shown by their own names.
    QCOMPARE(combo->count(), 5);
    QCOMPARE(combo->itemText(0), QStringLiteral("System Language"));
    QCOMPARE(combo->itemData(0).toString(), QString());
    QCOMPARE(combo->itemData(1).toString(), QStringLiteral("en_US"));
    QCOMPARE(combo->itemData(2).toString(), QStringLiteral("fr_FR"));
    QCOMPARE(combo->itemText(2), QStringLiteral("français"));
    QCOMPARE(combo->itemData(3).toString(), QStringLiteral("de_DE"));
    QCOMPARE(combo->itemText(3), QStringLiteral("Deutsch"));
    QCOMPARE(combo->itemData(4).toString(), QStringLiteral("nl_NL"));
    QCOMPARE(combo->itemText(4), QStringLiteral("Nederlands"));

    // Every tab fits the dialog's size.
    QVERIFY(dialog.minimumSizeHint().width() <= 410);
    QVERIFY2(dialog.minimumSizeHint().height() <= 434,
             qPrintable(QString::number(dialog.minimumSizeHint().height())));
}

void OptionsTest::emptyStoreTicks_data()
{
    // One row per box: 33 boxes are ticked by the defaults, and 6 are unticked because
    // DefaultOther does not list them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ticked");
    const QStringList ticked = {
        "cbJPG", "cbBMP", "cbTIFF", "cbPNG", "cbGIF", "cbCR2", "cbORF", "cbX3F", "cbMRW", "cbDCR",
        "cbRAF", "cbSRF", "cbPEF", "cbCRW", "cbRAW", "cbAVI", "cbMOV", "cbMP4", "cbWMV", "cbMPG",
        "cbRM", "cbM4V", "cb3GP", "cb3G2", "cbMP3", "cbWAV", "cbDOC", "cbXLS", "cbPPT", "cbPDF",
        "cbZIP", "cbTAR", "cbTGZ"};
    const QStringList unticked = {"cbAAC", "cbOGG", "cbM4A", "cbMID", "cbWMA", "cbAIF"};
    for (const QString &name : ticked)
        QTest::newRow(qPrintable(name)) << name << true;
    for (const QString &name : unticked)
        QTest::newRow(qPrintable(name)) << name << false;
}

void OptionsTest::emptyStoreTicks()
{
    QFETCH(QString, name);
    QFETCH(bool, ticked);
    // With false the store starts empty, so loadSettings must write the defaults itself. The box
    // is unticked before loading, which shows the ticks come from loadSettings and not from the
    // form.
    env->resetSettings(false);
    Options dialog;
    QVERIFY(box(dialog, name));
    QVERIFY(!box(dialog, name)->isChecked());
    dialog.loadSettings();
    QCOMPARE(box(dialog, name)->isChecked(), ticked);
    QVERIFY(box(dialog, QStringLiteral("cbFullPath"))->isChecked());
    // The full-path option is stored as the text "true", not as a bool.
    QCOMPARE(stored(FullPath), QStringLiteral("true"));
    QCOMPARE(stored(Other), DefaultOther);
}

void OptionsTest::loadingTicks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ticked");
    // Matching is exact and case-sensitive, item by item between separators. "TIF" ticks the TIFF
    // box, while "TIFF", "PPTX" or "XLSX" alone tick nothing.
    QTest::newRow("exact item") << Photo << "|BMP|JPG" << "cbJPG" << true;
    QTest::newRow("lower case") << Photo << "|jpg|BMP" << "cbJPG" << false;
    QTest::newRow("blank around item") << Photo << "| JPG|BMP" << "cbJPG" << false;
    QTest::newRow("TIF ticks TIFF box") << Photo << "|TIF" << "cbTIFF" << true;
    QTest::newRow("TIFF alone does not") << Photo << "|TIFF" << "cbTIFF" << false;
    QTest::newRow("PPT ticks") << Other << "|PPT|MP3" << "cbPPT" << true;
    QTest::newRow("PPTX alone does not") << Other << "|PPTX|MP3" << "cbPPT" << false;
    QTest::newRow("XLSX alone does not") << Other << "|XLSX" << "cbXLS" << false;
    QTest::newRow("MID") << Other << "|MID" << "cbMID" << true;
    QTest::newRow("item missing") << Video << "|MOV" << "cbAVI" << false;
    QTest::newRow("separators only") << Video << "|||" << "cbAVI" << false;
}

void OptionsTest::loadingTicks()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(bool, ticked);
    // Written before the dialog exists, so the first loadSettings reads it. The final check shows
    // that a non-empty list is left as it was.
    QSettings().setValue(key, text);
    Options dialog;
    dialog.loadSettings();
    QCOMPARE(box(dialog, name)->isChecked(), ticked);
    QCOMPARE(stored(key), text);
}

void OptionsTest::loadingNeverUnticks()
{
    // Shows that loadSettings only ever ticks boxes: a list that omits an extension does not
    // untick a box the user left ticked.
    Options dialog;
    dialog.loadSettings();
    QVERIFY(box(dialog, QStringLiteral("cbJPG"))->isChecked());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The user unticks JPG and the full-path box; then the option is turned
    // on from outside and the dialog reloads.
    click(dialog, box(dialog, QStringLiteral("cbJPG")));
    // Each click writes its key at once, as seen from the stored "false".
    click(dialog, box(dialog, QStringLiteral("cbFullPath")));
    QCOMPARE(stored(FullPath), QStringLiteral("false"));
    QSettings().setValue(FullPath, QStringLiteral("true"));
    QSettings().setValue(Video, QStringLiteral("||"));
    // JPG stays unticked because unticking removed it from the photo list, and BMP is still
    // listed. The video list holds no item, yet its boxes keep their ticks below.
    dialog.loadSettings();
    QVERIFY(box(dialog, QStringLiteral("cbFullPath"))->isChecked());
    QVERIFY(!box(dialog, QStringLiteral("cbJPG"))->isChecked());
    QVERIFY(box(dialog, QStringLiteral("cbBMP"))->isChecked());
    // A list of separators only is not empty: no defaults, and the boxes stay.
    QCOMPARE(stored(Video), QStringLiteral("||"));
    QVERIFY(box(dialog, QStringLiteral("cbAVI"))->isChecked());
    QVERIFY(box(dialog, QStringLiteral("cb3G2"))->isChecked());

    // An emptied list gets its defaults back.
    QSettings().setValue(Photo, QString());
    dialog.loadSettings();
    QCOMPARE(stored(Photo), DefaultPhoto);
    QVERIFY(box(dialog, QStringLiteral("cbJPG"))->isChecked());
    // Saves an image of the dialog in its current state.
    GuiTestEnvironment::screenshot(&dialog, QStringLiteral("options-system"));
}

void OptionsTest::fullPathFollowsStore_data()
{
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<bool>("on");
    // Only a missing key, an empty text or the exact lowercase "true" turns the option on. "True"
    // and "1" both turn it off.
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("capital True") << QVariant(QStringLiteral("True")) << false;
    QTest::newRow("one") << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("empty text") << QVariant(QString()) << true;
    QTest::newRow("absent") << QVariant() << true;
}

void OptionsTest::fullPathFollowsStore()
{
    QFETCH(QVariant, text);
    QFETCH(bool, on);
    Options dialog;
    // The first load writes the defaults. The key is then changed behind the dialog, and the
    // second load must follow it, including turning the box off.
    dialog.loadSettings();
    if (text.isValid())
        QSettings().setValue(FullPath, text);
    else
        QSettings().remove(FullPath);
    dialog.loadSettings();
    QCOMPARE(box(dialog, QStringLiteral("cbFullPath"))->isChecked(), on);
    // The accessor must agree with the box in every row.
    QCOMPARE(dialog.isExtractFullPath(), on);
}

void OptionsTest::fullPathBox()
{
    Options dialog;
    dialog.loadSettings();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox *fullPath = box(dialog, QStringLiteral("cbFullPath"));
    // Each click flips the stored text immediately, without any close or apply step.
    click(dialog, fullPath);
    QCOMPARE(stored(FullPath), QStringLiteral("false"));
    QVERIFY(!dialog.isExtractFullPath());
    click(dialog, fullPath);
    QCOMPARE(stored(FullPath), QStringLiteral("true"));
    QVERIFY(dialog.isExtractFullPath());
}

void OptionsTest::boxEdits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("before"); // written after loading; invalid removes the key
    QTest::addColumn<QVariant>("after");

    // Unticking blanks each of the box's items but keeps their separators: removing JPG from
    // DefaultPhoto leaves "||BMP...". The TIFF, XLS and PPT boxes each blank two items.
    QTest::newRow("untick JPG") << "cbJPG" << Photo << QVariant(DefaultPhoto)
                                << QVariant("||BMP|TIF|TIFF|PNG|GIF|RAW|CR2|ORF|X3F|MRW|DCR|RAF|SRF|PEF|CRW");
    QTest::newRow("untick TIFF") << "cbTIFF" << Photo << QVariant(DefaultPhoto)
                                 << QVariant("|JPG|BMP|||PNG|GIF|RAW|CR2|ORF|X3F|MRW|DCR|RAF|SRF|PEF|CRW");
    QTest::newRow("untick DOC") << "cbDOC" << Other << QVariant(DefaultOther)
                                << QVariant("|MP3|WAV||XLS|XLSX|PPT|PPTX|PDF|ZIP|TAR|TGZ");
    QTest::newRow("untick XLS") << "cbXLS" << Other << QVariant(DefaultOther)
                                << QVariant("|MP3|WAV|DOC|||PPT|PPTX|PDF|ZIP|TAR|TGZ");
    QTest::newRow("untick PPT") << "cbPPT" << Other << QVariant(DefaultOther)
                                << QVariant("|MP3|WAV|DOC|XLS|XLSX|||PDF|ZIP|TAR|TGZ");
    // Removal works on the text: every copy goes, and from "|RMVB|RM" the result is "|VB|". When
    // neither TIF nor TIFF is present, the text stays as it was.
    QTest::newRow("untick every copy") << "cbMP4" << Video << QVariant("|MP4|AVI|MP4")
                                       << QVariant("||AVI|");
    QTest::newRow("untick cuts inside longer item") << "cbRM" << Video << QVariant("|RMVB|RM")
                                                    << QVariant("|VB|");
    QTest::newRow("untick TIFF, neither stored") << "cbTIFF" << Photo << QVariant("|JPG|PNG")
                                                 << QVariant("|JPG|PNG");
    // Even with the key absent, unticking writes it as empty text, and ticking appends to empty
    // text to give "|AAC". Ticking does not check for an item already there, so "|OGG" becomes
    // "|OGG|OGG".
    QTest::newRow("untick with key absent") << "cbJPG" << Photo << QVariant() << QVariant(QString());
    QTest::newRow("tick with key absent") << "cbAAC" << Other << QVariant() << QVariant("|AAC");
    QTest::newRow("tick without test for presence") << "cbOGG" << Other << QVariant("|OGG")
                                                    << QVariant("|OGG|OGG");
}

void OptionsTest::boxEdits()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    Options dialog;
    dialog.loadSettings();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Written after loading, so the tick state comes from the defaults while the click edits this
    // text.
    if (before.isValid())
        QSettings().setValue(key, before);
    else
        QSettings().remove(key);
    click(dialog, box(dialog, name));
    // Checked separately because stored() cannot tell an absent key from an empty text.
    QVERIFY(QSettings().contains(key));
    QCOMPARE(stored(key), after.toString());
}

void OptionsTest::everyBoxEditsItsList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("items"); // appended by a tick, in order

    // Boxes that stand for two items, in the order a tick appends them. cbPPT appends PPTX before
    // PPT.
    const QList<QPair<QString, QStringList>> pairs = {
        {"cbTIFF", {"TIF", "TIFF"}}, {"cbAIF", {"AIF", "AIFF"}}, {"cbMID", {"MID", "MIDI"}},
        {"cbDOC", {"DOC", "DOCX"}},  {"cbPPT", {"PPTX", "PPT"}}, {"cbXLS", {"XLSX", "XLS"}}};
    // Every box of each list. The box name is "cb" plus the extension, and boxes not listed in
    // pairs edit that single item.
    const QList<QPair<QString, QStringList>> lists = {
        {Photo, {"JPG", "BMP", "TIFF", "PNG", "GIF", "CR2", "ORF", "X3F", "MRW", "DCR", "RAF", "SRF",
                 "PEF", "CRW", "RAW"}},
        {Video, {"AVI", "MOV", "MP4", "WMV", "MPG", "RM", "M4V", "3GP", "3G2"}},
        {Other, {"MP3", "WAV", "WMA", "AAC", "M4A", "AIF", "OGG", "MID", "DOC", "PPT", "PDF", "XLS",
                 "ZIP", "TAR", "TGZ"}}};
    for (const auto &list : lists) {
        for (const QString &extension : list.second) {
            const QString name = QStringLiteral("cb") + extension;
            QStringList items = {extension};
            for (const auto &pair : pairs) {
                if (pair.first == name)
                    items = pair.second;
            }
            QTest::newRow(qPrintable(name)) << name << list.first << items;
        }
    }
}

// Each box edits only its own list: unticking takes its items out, ticking
// appends them in order.
void OptionsTest::everyBoxEditsItsList()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QStringList, items);
    Options dialog;
    dialog.loadSettings();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox *checkBox = box(dialog, name);
    QVERIFY(checkBox);
    // The label is the bare extension; for example, cbTIFF reads "TIFF".
    QCOMPARE(checkBox->text(), name.mid(2));

    const QStringList keys = {Photo, Video, Other};
    // The other two lists are recorded here so the end of the test can show this box never touched
    // them.
    QMap<QString, QString> untouched;
    for (const QString &other : keys) {
        if (other != key)
            untouched.insert(other, stored(other));
    }
    // A box left unticked by the defaults is ticked first, so every row then runs untick and tick
    // from a ticked box. For example, cbAAC appends "|AAC" to DefaultOther.
    if (!checkBox->isChecked()) {
        const QString before = stored(key);
        click(dialog, checkBox);
        QVERIFY(checkBox->isChecked());
        QCOMPARE(stored(key), before + QLatin1Char('|') + items.join(QLatin1Char('|')));
    }
    click(dialog, checkBox);
    QVERIFY(!checkBox->isChecked());
    // After unticking, none of the box's items may remain as a whole entry once the text is split
    // on '|'.
    const QStringList list = stored(key).split(QLatin1Char('|'));
    for (const QString &item : items)
        QVERIFY2(!list.contains(item), qPrintable(stored(key)));
    const QString unticked = stored(key);
    click(dialog, checkBox);
    // Re-ticking appends after whatever unticking left. For example, "|A|B" with B unticked
    // becomes "|A|" and then "|A||B", so the text does not return to its original form.
    QCOMPARE(stored(key), unticked + QLatin1Char('|') + items.join(QLatin1Char('|')));
    for (auto it = untouched.cbegin(); it != untouched.cend(); ++it)
        QCOMPARE(stored(it.key()), it.value());
}

void OptionsTest::storedLanguage_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QString>("current");
    // The stored code must match an offered entry exactly. Unknown codes, a bare language and
    // other letter case all fall back to entry 0.
    QTest::newRow("absent") << QVariant() << QString();
    QTest::newRow("German") << QVariant("de_DE") << "de_DE";
    QTest::newRow("Dutch") << QVariant("nl_NL") << "nl_NL";
    QTest::newRow("not offered") << QVariant("es_ES") << QString();
    QTest::newRow("language only") << QVariant("fr") << QString();
    QTest::newRow("other case") << QVariant("FR_fr") << QString();
}

void OptionsTest::storedLanguage()
{
    QFETCH(QVariant, language);
    QFETCH(QString, current);
    if (language.isValid())
        QSettings().setValue(Language, language);
    // There is no loadSettings call here: the constructor alone selects the stored entry.
    Options dialog;
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
    QCOMPARE(combo->currentData().toString(), current);
    if (current.isEmpty())
        QCOMPARE(combo->currentIndex(), 0);
}

void OptionsTest::choosingLanguage_data()
{
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::newRow("French") << QVariant() << 2 << "fr_FR";
    QTest::newRow("American English") << QVariant("de_DE") << 1 << "en_US";
    // Choosing the entry that is already current must still emit the signal; choose() goes through
    // the popup to make that happen.
    QTest::newRow("same entry again") << QVariant("nl_NL") << 4 << "nl_NL";
    QTest::newRow("system language") << QVariant("fr_FR") << 0 << QString();
    QTest::newRow("system language again") << QVariant() << 0 << QString();
}

void OptionsTest::choosingLanguage()
{
    QFETCH(QVariant, before);
    QFETCH(int, index);
    QFETCH(QString, code);
    if (before.isValid())
        QSettings().setValue(Language, before);
    Options dialog;
    dialog.loadSettings();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Created after loading and showing, so only the choice itself is counted.
    QSignalSpy changed(&dialog, &Options::languageChanged);
    DebugSnapshot seen;
    seen.spy = &changed;
    snapshot = &seen;
    // Installed just before the choice and restored right after. Clearing snapshot then makes
    // later messages pass straight through.
    previousHandler = qInstallMessageHandler(recordDebug);
    choose(dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage")), index);
    qInstallMessageHandler(previousHandler);
    snapshot = nullptr;

    // Exactly one signal, carrying the chosen code, or empty text for the system language.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), code);
    // One debug line, written while the store and the signal were untouched.
    QCOMPARE(seen.lines, QStringList(QStringLiteral("changeing lang to  \"%1\"").arg(code)));
    // When the debug line was written, the store still held its earlier value and no signal had
    // been emitted.
    QCOMPARE(seen.languageAtLine,
             QStringList(before.isValid() ? before.toString() : QStringLiteral("<absent>")));
    QCOMPARE(seen.signalsAtLine, QList<int>({0}));
    // Choosing the system language removes the key instead of storing empty text.
    if (code.isEmpty())
        QVERIFY(!QSettings().contains(Language));
    else
        QCOMPARE(stored(Language), code);
}

void OptionsTest::customFieldShowsStoredText()
{
    // This key appears nowhere else in this test file. Its text is shown as stored, lowercase
    // included.
    QSettings().setValue(QStringLiteral("filter/custom"), QStringLiteral("ABC|xyz"));
    Options dialog;
    dialog.loadSettings();
    dialog.setCurrentTab(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *custom = dialog.findChild<QLineEdit *>(QStringLiteral("leCustom"));
    QCOMPARE(custom->text(), QStringLiteral("ABC|xyz"));
    // Typed text would be neither stored nor scanned for, so the field takes none.
    QVERIFY(custom->isReadOnly());
    // Typing into the read-only field changes neither the field nor the store.
    custom->setFocus();
    QTest::keyClicks(custom, QStringLiteral("MKV"));
    QCOMPARE(custom->text(), QStringLiteral("ABC|xyz"));
    QCOMPARE(stored(QStringLiteral("filter/custom")), QStringLiteral("ABC|xyz"));
    GuiTestEnvironment::screenshot(&dialog, QStringLiteral("options-other"));

    // Removing the key and reloading clears the field and does not create the key again.
    QSettings().remove(QStringLiteral("filter/custom"));
    dialog.loadSettings();
    QCOMPARE(custom->text(), QString());
    QVERIFY(!QSettings().contains(QStringLiteral("filter/custom")));

    dialog.setCurrentTab(1);
    GuiTestEnvironment::screenshot(&dialog, QStringLiteral("options-photo"));
    dialog.setCurrentTab(2);
    GuiTestEnvironment::screenshot(&dialog, QStringLiteral("options-video"));
}

void OptionsTest::helpAndClose()
{
    // QPointer turns null if the dialog is deleted, so it can show whether closing destroyed it.
    QPointer<Options> dialog = new Options;
    dialog->loadSettings();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QSignalSpy help(dialog, &Options::displayHelp);
    auto *helpButton = dialog->findChild<QPushButton *>(QStringLiteral("btnHelp"));
    QTest::mouseClick(helpButton, Qt::LeftButton);
    QCOMPARE(help.count(), 1);
    // The help signal carries the topic "options" as its first argument.
    QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("options"));
    // Return belongs to the close button, never to help.
    QVERIFY(!helpButton->autoDefault() && !helpButton->isDefault());

    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Lets posted events run before checking that the dialog still exists after closing.
    QCoreApplication::processEvents();
    QVERIFY(dialog);
    // Closing undoes nothing and keeps the state for the next showing.
    QCOMPARE(stored(FullPath), QStringLiteral("true"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(box(*dialog, QStringLiteral("cbJPG"))->isChecked());
    // The test owns the heap dialog and deletes it itself.
    delete dialog;
}

void OptionsTest::retranslate()
{
    Options dialog;
    dialog.loadSettings();
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbLanguage"));
    {
        // The translator lives only in this scope and is removed before it is destroyed.
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // QTRY waits because the language change arrives as an event that is handled once the
        // event loop runs.
        QTRY_COMPARE(box(dialog, QStringLiteral("cbJPG"))->text(), QStringLiteral("<JPG>"));
        QCOMPARE(box(dialog, QStringLiteral("cbTIFF"))->text(), QStringLiteral("<TIFF>"));
        QCOMPARE(box(dialog, QStringLiteral("cbFullPath"))->text(),
                 QStringLiteral("<Extract to full original path>"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("<Video>"));
        QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("groupBox_3"))->title(),
                 QStringLiteral("<Document>"));
        QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("groupBox_5"))->title(),
                 QStringLiteral("<Custom Extension>"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_2"))->text(),
                 QStringLiteral("<Preferred language:>"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnClose"))->text(),
                 QStringLiteral("<Close>"));
        // Set once by the constructor, before any catalogue is loaded.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("VYR Recovery - Options"));
        // The combo entries keep their own names, and the help button stays without text under any
        // translator.
        QCOMPARE(combo->itemText(0), QStringLiteral("System Language"));
        QCOMPARE(combo->itemText(3), QStringLiteral("Deutsch"));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnHelp"))->text().isEmpty());
        // Re-texting leaves the ticks alone.
        QVERIFY(box(dialog, QStringLiteral("cbJPG"))->isChecked());
        QVERIFY(!box(dialog, QStringLiteral("cbAAC"))->isChecked());
        QCoreApplication::removeTranslator(&translator);
    }
    // Once the translator is removed, every text returns to its source after the next language
    // change.
    QTRY_COMPARE(box(dialog, QStringLiteral("cbJPG"))->text(), QStringLiteral("JPG"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Video"));
}

// Creates the application object the widgets need and runs the slots. The moc include is needed
// because the QObject class is defined in this .cpp file.
QTEST_MAIN(OptionsTest)
#include "optionstest.moc"
