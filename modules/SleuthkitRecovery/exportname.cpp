#include "exportname.h"

#include <QFile>
#include <QTextBoundaryFinder>

#include <unistd.h>

namespace {
int encodedSize(const QString &text)
{
    return QFile::encodeName(text).size();
}

// text with the fewest whole characters taken off its end that free at
// least excess bytes; its first keep characters stay in any case.
QString cutEnd(const QString &text, int excess, int keep = 0)
{
    const int allowed = encodedSize(text) - excess;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    int fits = 0;
    int kept = 0;
    for (int at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        if (kept >= keep && encodedSize(text.left(at)) > allowed)
            break;
        fits = at;
        ++kept;
    }
    return text.left(fits);
}
} // namespace

int ExportName::maxBytes(const QString &folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 && limit < 65536 ? int(limit) : defaultMaxBytes;
}

QString ExportName::fitted(const QString &name, int stemLength, int maxBytes)
{
    if (encodedSize(name) <= maxBytes)
        return name;
    stemLength = qBound(0, stemLength, name.size());
    // The first character of the stem stays while anything else can go, so
    // that the name never turns into a hidden one.
    QString stem = cutEnd(name.left(stemLength), encodedSize(name) - maxBytes, 1);
    QString rest = name.mid(stemLength);
    if (encodedSize(stem + rest) <= maxBytes)
        return stem + rest;

    const int firstDot = rest.indexOf(QLatin1Char('.'));
    const int lastDot = rest.lastIndexOf(QLatin1Char('.'));
    if (firstDot >= 0 && lastDot > firstDot) {
        const QString middle = rest.mid(firstDot + 1, lastDot - firstDot - 1);
        rest = rest.left(firstDot + 1) + cutEnd(middle, encodedSize(stem + rest) - maxBytes) + rest.mid(lastDot);
        if (encodedSize(stem + rest) <= maxBytes)
            return stem + rest;
    }
    // Counters and suffix alone are too long: only the start of the name stays.
    const QString whole = stem + rest;
    return cutEnd(whole, encodedSize(whole) - maxBytes);
}
