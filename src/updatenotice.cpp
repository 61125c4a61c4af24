#include "updatenotice.h"

#include <QUrl>

namespace {
QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// Inside the href the URL is percent-encoded: Qt's rich text takes attribute
// values literally, so entities there would end up in the link itself. The
// quote that closes the attribute is encoded as well.
QString hrefValue(const QString &url)
{
    return QUrl(url, QUrl::StrictMode).toString(QUrl::FullyEncoded).replace(QLatin1Char('\''), QLatin1String("%27"));
}
} // namespace

bool UpdateNotice::isLinkable(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString UpdateNotice::richText(const QString &url, const QString &version, const QString &releaseNote)
{
    QString note = escaped(releaseNote);
    note.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    note.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    QString text;
    if (isLinkable(url)) {
        text = QLatin1String("URL: <a href='") + hrefValue(url) + QLatin1String("'>") + escaped(url)
               + QLatin1String("</a><br><br>");
    }
    return text + QLatin1String("Version: ") + escaped(version) + QLatin1String("<br><br>ReleaseNote:<br>") + note;
}
