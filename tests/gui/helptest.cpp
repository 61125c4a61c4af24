/*
 * Exercises the Help window: its single process-wide instance, scrolling to a named anchor on
 * onDisplayHelp, and where its pictures and links are resolved. It also covers which page Help
 * picks, with a user's page in the per-user folder winning over the built-in ones and the page
 * following the loaded language. Most tests build their own Help and reach its QTextBrowser by
 * object name. After each test, cleanup deletes the user folder, the picture placed beside it and
 * the https handler, so nothing leaks into the next test.
 */
#include "faketranslator.h"
#include "guiresources.h"
#include "guitestenvironment.h"
#include "help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

#include <memory>

class HelpTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void instanceIsProcessWide();
    void userFolderIsNotMade();
    void builtInPageHoldsTheSections_data();
    void builtInPageHoldsTheSections();
    void builtInPicturesLoad();
    void displayHelpShowsAndScrolls();
    void minimisedWindowStaysMinimised();
    void userPageWins();
    void outsideLinksGoToTheDesktop();
    void languageChangeRetitles();
    void pageInTheLoadedLanguage_data();
    void pageInTheLoadedLanguage();
    void everyPageHoldsTheSections_data();
    void everyPageHoldsTheSections();
    void languageChangeBringsItsPageOnNextRequest();
    void userPageInTheLanguageWins();

public slots:
    // Stands in for the desktop's browser.
    void openUrl(const QUrl &url) { opened << url; }

private:
    // The text browser is found by its object name, so renaming it in Help breaks every test here.
    static QTextBrowser *browser(Help &help)
    {
        return help.findChild<QTextBrowser *>(QStringLiteral("textHelp"));
    }
    static QStringList anchorNames(QTextDocument *document);
    static void writeFile(const QString &path, const QByteArray &content);
    static void clickText(QTextBrowser *browser, const QString &text);
    static QStringList pictureNames(QTextDocument *document);

    std::unique_ptr<GuiTestEnvironment> env;
    QList<QUrl> opened;
};

void HelpTest::initTestCase()
{
    env.reset(new GuiTestEnvironment);
    QVERIFY(env->isValid());
    // The user's help folder must lie under the test environment, so the files written and deleted
    // here stay inside the environment's folder.
    QVERIFY(Help::userHelpFolder().startsWith(env->path()));
}

void HelpTest::cleanup()
{
    // Removing the folder after each test means a page written by one test never replaces the
    // built-in page in the next.
    QDir(Help::userHelpFolder()).removeRecursively();
    QFile::remove(env->documents() + QStringLiteral("/VYR Recovery/checked.png"));
    // Unsetting the handler returns https links to their default handling once a test has routed
    // them here.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    opened.clear();
}

void HelpTest::userFolderIsNotMade()
{
    // The whole folder above the user's help folder is removed first, so any folder that exists
    // afterwards was made by Help.
    QDir(env->documents() + QStringLiteral("/VYR Recovery")).removeRecursively();
    Help help;
    help.onDisplayHelp(QStringLiteral("section1"));
    QVERIFY(help.isVisible());
    QVERIFY(!browser(help)->toPlainText().isEmpty());
    QVERIFY(!QFileInfo::exists(Help::userHelpFolder()));
    QVERIFY(!QFileInfo::exists(env->documents() + QStringLiteral("/VYR Recovery")));
}

QStringList HelpTest::anchorNames(QTextDocument *document)
{
    QStringList names;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Anchors can sit on the block's own format or on any fragment inside it, so both are
        // collected.
        names << block.charFormat().anchorNames();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            names << it.fragment().charFormat().anchorNames();
    }
    return names;
}

QStringList HelpTest::pictureNames(QTextDocument *document)
{
    QStringList pictures;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    return pictures;
}

void HelpTest::writeFile(const QString &path, const QByteArray &content)
{
    // mkpath makes any missing folders for the file, including the per-user help folder itself.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// Presses and releases the mouse on the middle of the first place the text
// is shown, as a user follows a link.
void HelpTest::clickText(QTextBrowser *browser, const QString &text)
{
    QTextCursor found = browser->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor middle(browser->document());
    // The midpoint of the match lands inside the link text; a match from 10 to 17 gives 13.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    browser->ensureCursorVisible();
    // cursorRect gives viewport coordinates, which is what mouseClick on the viewport expects.
    const QPoint at = browser->cursorRect(middle).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void HelpTest::instanceIsProcessWide()
{
    Help *help = Help::instance();
    QVERIFY(help);
    QCOMPARE(Help::instance(), help);
    QVERIFY(!help->parent());
    QVERIFY(!help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Salvora - Help"));
    // The window must not show the title-bar help button.
    QVERIFY(!(help->windowFlags() & Qt::WindowContextHelpButtonHint));
    // The per-user folder is only searched, never made.
    QVERIFY(!QFileInfo::exists(Help::userHelpFolder()));
}

void HelpTest::builtInPageHoldsTheSections_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::newRow("selection page") << "section1";
    QTest::newRow("results page") << "section2";
    QTest::newRow("options") << "options";
}

void HelpTest::builtInPageHoldsTheSections()
{
    QFETCH(QString, anchor);
    Help help;
    QVERIFY(anchorNames(browser(help)->document()).contains(anchor));
}

// Every picture the built-in page names comes out of the resources as a
// picture that can be drawn.
void HelpTest::builtInPicturesLoad()
{
    Help help;
    QTextBrowser *text = browser(help);
    QStringList pictures;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    // At least five pictures must be named, so a page that lost its images fails here.
    QVERIFY(pictures.size() >= 5);
    for (const QString &name : qAsConst(pictures)) {
        // loadResource resolves each name as the browser does when drawing, and the bytes must
        // decode to an image.
        const QVariant data = text->loadResource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(name));
    }
}

void HelpTest::displayHelpShowsAndScrolls()
{
    Help help;
    QScrollBar *bar = browser(help)->verticalScrollBar();
    help.onDisplayHelp(QStringLiteral("section2"));
    QVERIFY(help.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The scroll can happen after the window is laid out, so the position is polled rather than
    // read at once.
    QTRY_VERIFY(bar->value() > 0);
    const int results = bar->value();
    GuiTestEnvironment::screenshot(&help, QStringLiteral("help-section2"));

    help.onDisplayHelp(QStringLiteral("section1"));
    // The sections lie in page order, section1 above section2 above options, so each request moves
    // the bar in the direction checked.
    QTRY_VERIFY(bar->value() < results);
    GuiTestEnvironment::screenshot(&help, QStringLiteral("help-section1"));
    help.onDisplayHelp(QStringLiteral("options"));
    QTRY_VERIFY(bar->value() > results);
    GuiTestEnvironment::screenshot(&help, QStringLiteral("help-options"));
    const int options = bar->value();

    // An unknown anchor leaves the view where it was.
    help.onDisplayHelp(QStringLiteral("nosuchsection"));
    QCOMPARE(bar->value(), options);

    // Closing only hides; the next request brings the same window back.
    QVERIFY(help.close());
    QVERIFY(!help.isVisible());
    help.onDisplayHelp(QStringLiteral("section1"));
    QVERIFY(help.isVisible());
}

void HelpTest::minimisedWindowStaysMinimised()
{
    Help help;
    help.showMinimized();
    // A request to a minimised window moves to the anchor but does not restore the window.
    help.onDisplayHelp(QStringLiteral("options"));
    QVERIFY(help.isMinimized());
    QCOMPARE(browser(help)->source().fragment(), QStringLiteral("options"));
}

void HelpTest::userPageWins()
{
    const QString folder = Help::userHelpFolder();
    // The user page names three pictures, and each is expected to come from a different place.
    writeFile(folder + QStringLiteral("/help.html"),
              "<html><body><p><a name=\"section1\"></a>Our own page</p>"
              "<img src=\"own.png\"><img src=\"../checked.png\"><img src=\"../folder.png\">"
              "</body></html>");
    QImage own(7, 3, QImage::Format_ARGB32);
    own.fill(Qt::red);
    QVERIFY(own.save(folder + QStringLiteral("/own.png")));
    // Beside the user's folder, so "../checked.png" is found there first.
    QImage shadow(5, 5, QImage::Format_ARGB32);
    shadow.fill(Qt::blue);
    QVERIFY(shadow.save(env->documents() + QStringLiteral("/VYR Recovery/checked.png")));

    Help help;
    QTextBrowser *text = browser(help);
    // A help.html in the user's folder replaces the built-in page as soon as Help is built.
    QVERIFY(text->toPlainText().contains(QStringLiteral("Our own page")));
    auto picture = [text](const char *name) {
        return QImage::fromData(
            text->loadResource(QTextDocument::ImageResource, QUrl(QLatin1String(name))).toByteArray());
    };
    // own.png comes from the user folder, which its 7 by 3 size shows.
    QCOMPARE(picture("own.png").size(), QSize(7, 3));
    // The blue 5 by 5 picture beside the folder wins over the compiled-in checked.png.
    QCOMPARE(picture("../checked.png").size(), QSize(5, 5));
    // Not in the user's folder: taken from the compiled-in pictures.
    QCOMPARE(picture("../folder.png").size(), QSize(16, 16));
}

void HelpTest::outsideLinksGoToTheDesktop()
{
    writeFile(Help::userHelpFolder() + QStringLiteral("/help.html"),
              "<html><body><p><a href=\"https://example.invalid/more\">outside</a></p>"
              "<p><a href=\"#far\">inside</a></p>"
              + QByteArray("<p>filler</p>").repeated(200)
              + "<p><a name=\"far\"></a>far away</p></body></html>");
    // openUrl is named as a string, so the slot must keep its name and argument type.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
    Help help;
    // An empty anchor shows the window without naming a section.
    help.onDisplayHelp(QString());
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QTextBrowser *text = browser(help);

    clickText(text, QStringLiteral("outside"));
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), QUrl(QStringLiteral("https://example.invalid/more")));
    // Following an outside link keeps the browser on the same page with its text intact.
    QCOMPARE(text->source().path(), QStringLiteral("help.html"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("far away")));

    clickText(text, QStringLiteral("inside"));
    // The inner link moves the view to the far anchor without calling the handler again.
    QTRY_VERIFY(text->verticalScrollBar()->value() > 0);
    QCOMPARE(text->source().fragment(), QStringLiteral("far"));
    QCOMPARE(opened.size(), 1);
}

void HelpTest::languageChangeRetitles()
{
    Help help;
    help.onDisplayHelp(QStringLiteral("section2"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QScrollBar *bar = browser(help)->verticalScrollBar();
    QTRY_VERIFY(bar->value() > 0);
    const int position = bar->value();

    FakeTranslator german;
    // The fake catalogue is given only the window title, in the Help context.
    german.add("Help", QStringLiteral("Salvora - Help"), QStringLiteral("Salvora - Hilfe"));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QTRY_COMPARE(help.windowTitle(), QStringLiteral("Salvora - Hilfe"));
    // Retitling must not reload the page or move the view.
    QCOMPARE(bar->value(), position);
    QCoreApplication::removeTranslator(&german);
    QTRY_COMPARE(help.windowTitle(), QStringLiteral("Salvora - Help"));
}

void HelpTest::pageInTheLoadedLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::newRow("German") << "de_DE" << "help_de.html" << "Hilfe zu VYR Recovery";
    QTest::newRow("French") << "fr" << "help_fr.html" << "Aide de VYR Recovery";
    QTest::newRow("Dutch") << "nl_NL" << "help_nl.html" << "Help bij VYR Recovery";
    QTest::newRow("English, no catalogue") << "en_US" << "help.html" << "VYR Recovery help";
}

void HelpTest::pageInTheLoadedLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, page);
    QFETCH(QString, heading);
    GuiResources::init();
    QTranslator catalogue;
    const bool loaded = catalogue.load(QLocale(locale), QStringLiteral("recovery"), QStringLiteral("_"),
                                       QStringLiteral(":/languages"));
    // Only the English row finds no catalogue, and its page is the plain help.html.
    QCOMPARE(loaded, page != QLatin1String("help.html"));
    if (loaded)
        QVERIFY(QCoreApplication::installTranslator(&catalogue));

    Help help;
    QTextBrowser *text = browser(help);
    // A Help built while the catalogue is installed opens the page of that language at once.
    QCOMPARE(text->source().path(), page);
    QCOMPARE(text->documentTitle(), heading);
    help.onDisplayHelp(QStringLiteral("options"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // Waits up to 30 seconds for the scroll to the anchor.
    QTRY_VERIFY_WITH_TIMEOUT(text->verticalScrollBar()->value() > 0, 30000);
    QCOMPARE(text->source().path(), page);
    QCOMPARE(text->source().fragment(), QStringLiteral("options"));
    GuiTestEnvironment::screenshot(&help, QStringLiteral("help-options-") + locale);
    QCoreApplication::removeTranslator(&catalogue);
}

void HelpTest::everyPageHoldsTheSections_data()
{
    QTest::addColumn<QString>("page");
    // The page list is read from the resources, so adding or dropping a page fails this check
    // before any row runs.
    const QStringList pages = QDir(QStringLiteral(":/res/help")).entryList({QStringLiteral("help*.html")});
    QCOMPARE(pages, (QStringList{"help.html", "help_de.html", "help_fr.html", "help_nl.html"}));
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

// Each page carries the anchors that the screens ask for, the same links
// within the page and the same pictures as the English one.
void HelpTest::everyPageHoldsTheSections()
{
    QFETCH(QString, page);
    auto load = [](QTextBrowser &text, const QString &name) {
        text.setSearchPaths({QStringLiteral(":/res/help")});
        text.setSource(QUrl(name));
    };
    QTextBrowser english, translated;
    load(english, QStringLiteral("help.html"));
    load(translated, page);
    const QStringList anchors = anchorNames(translated.document());
    for (const char *section : {"section1", "section2", "options"})
        QVERIFY2(anchors.contains(QLatin1String(section)), section);
    // The anchor lists must match the English page in full and in order, not only in the three
    // sections.
    QCOMPARE(anchors, anchorNames(english.document()));
    QCOMPARE(pictureNames(translated.document()), pictureNames(english.document()));
    for (const QString &name : pictureNames(translated.document())) {
        const QVariant data = translated.loadResource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(name));
    }
    // A translated page with less than half the English text's length fails, which catches a page
    // left mostly empty.
    QVERIFY(translated.toPlainText().size() > english.toPlainText().size() / 2);
}

// The change itself leaves the page alone; the next request shows the
// page of the new language.
void HelpTest::languageChangeBringsItsPageOnNextRequest()
{
    GuiResources::init();
    Help help;
    help.onDisplayHelp(QStringLiteral("section1"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QTextBrowser *text = browser(help);
    QCOMPARE(text->source().path(), QStringLiteral("help.html"));

    QTranslator german;
    // Loads the German catalogue file by its resource path rather than by locale.
    QVERIFY(german.load(QStringLiteral(":/languages/recovery_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QTRY_COMPARE_WITH_TIMEOUT(help.windowTitle(), QStringLiteral("Salvora - Hilfe"), 30000);
    // The language change retitles the window but keeps help.html in the browser.
    QCOMPARE(text->source().path(), QStringLiteral("help.html"));
    help.onDisplayHelp(QStringLiteral("section2"));
    // Only the next request loads help_de.html and scrolls it to the requested section.
    QCOMPARE(text->source().path(), QStringLiteral("help_de.html"));
    QCOMPARE(text->source().fragment(), QStringLiteral("section2"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Die Ergebnisse")));

    QCoreApplication::removeTranslator(&german);
    QTRY_COMPARE_WITH_TIMEOUT(help.windowTitle(), QStringLiteral("Salvora - Help"), 30000);
    help.onDisplayHelp(QStringLiteral("section1"));
    // After the catalogue is removed, the following request goes back to help.html.
    QCOMPARE(text->source().path(), QStringLiteral("help.html"));
}

void HelpTest::userPageInTheLanguageWins()
{
    GuiResources::init();
    writeFile(Help::userHelpFolder() + QStringLiteral("/help_de.html"),
              "<html><body><p><a name=\"section1\"></a>Unsere eigene Seite</p></body></html>");
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/languages/recovery_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    Help help;
    // The catalogue is removed right after construction, so the page chosen when Help was built
    // must stay.
    QCoreApplication::removeTranslator(&german);
    QVERIFY(browser(help)->toPlainText().contains(QStringLiteral("Unsere eigene Seite")));
}

// QTEST_MAIN makes the application object that widgets need.
QTEST_MAIN(HelpTest)
#include "helptest.moc"
