/*
 * Checks UpdateNotice::richText, which builds the label text announcing an update from a URL, a
 * version and a release note. It also checks UpdateNotice::isLinkable, which decides whether the
 * URL appears at all. The helpers parse the result with QTextDocument, as a rich-text label would,
 * to read the visible text and the link targets.
 */
#include "updatenotice.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

namespace {
// What a rich-text label shows of the text.
QString shown(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

// Collects the href of every anchor fragment across all blocks, in order.
QStringList links(const QString &richText)
{
    QTextDocument document;
    document.setHtml(richText);
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                found << it.fragment().charFormat().anchorHref();
    return found;
}
} // namespace

class UpdateNoticeTest : public QObject
{
    Q_OBJECT
private slots:
    void plainAnnouncement();
    void noteIsLiteralText();
    void urls_data();
    void urls();
};

void UpdateNoticeTest::plainAnnouncement()
{
    const QString text = UpdateNotice::richText(QStringLiteral("https://example.com/get"), QStringLiteral("1.0.200"),
                                                QStringLiteral("Faster scans"));
    QCOMPARE(text, QStringLiteral("URL: <a href='https://example.com/get'>https://example.com/get</a><br><br>"
                                  "Version: 1.0.200<br><br>ReleaseNote:<br>Faster scans"));
}

void UpdateNoticeTest::noteIsLiteralText()
{
    // The note holds a line break and markup; the note and the version must both come out as
    // literal text, escaped rather than interpreted.
    const QString note = QStringLiteral("First line\n<script>alert(1)</script> & <b>bold</b>");
    const QString text = UpdateNotice::richText(QStringLiteral("https://example.com/"), QStringLiteral("<i>2</i>"), note);
    // A break may be rendered as a newline or as a line separator, so the text is split on both.
    const QStringList lines = shown(text).split(QRegularExpression(QStringLiteral("[\n\u2028]")));
    QVERIFY2(lines.contains(QStringLiteral("First line")), qPrintable(shown(text)));
    QVERIFY(lines.contains(QStringLiteral("<script>alert(1)</script> & <b>bold</b>")));
    QVERIFY(shown(text).contains(QStringLiteral("Version: <i>2</i>")));
    // In the raw rich text the markup may appear only escaped.
    QVERIFY(!text.contains(QStringLiteral("<script>")));
}

void UpdateNoticeTest::urls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("href"); // empty: no link at all
    QTest::newRow("https") << "https://example.com/a?b=1&c=2" << "https://example.com/a?b=1&c=2";
    // The href gets a lower-case scheme, while urls checks that the shown text keeps the URL
    // exactly as given.
    QTest::newRow("http, upper case scheme") << "HTTP://example.com/x" << "http://example.com/x";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("no host") << "https:///path" << "";
    QTest::newRow("empty") << "" << "";
    // Quotes are percent-encoded in the href, so they cannot end the attribute.
    QTest::newRow("quote breaking the href") << "https://example.com/'onmouseover='x" << "https://example.com/%27onmouseover=%27x";
    QTest::newRow("markup in the url") << "https://example.com/<b>x</b>" << "";
    QTest::newRow("blank in the url") << "https://example.com/a b" << "";
}

void UpdateNoticeTest::urls()
{
    QFETCH(QString, url);
    QFETCH(QString, href);
    const QString text = UpdateNotice::richText(url, QStringLiteral("2"), QStringLiteral("note"));
    // isLinkable must agree with whether a link appears. A URL that is not linkable is left out
    // entirely, URL line included, while the version line stays.
    QCOMPARE(UpdateNotice::isLinkable(url), !href.isEmpty());
    if (href.isEmpty()) {
        QVERIFY(links(text).isEmpty());
        QVERIFY(!shown(text).contains(QStringLiteral("URL:")));
    } else {
        QCOMPARE(links(text), QStringList{href});
        QVERIFY(shown(text).startsWith(QStringLiteral("URL: ") + url)); // shown as it came
    }
    QVERIFY(shown(text).contains(QStringLiteral("Version: 2")));
}

QTEST_MAIN(UpdateNoticeTest)
#include "updatenoticetest.moc"
