#include "filedetails.h"

#include "settingsstore.h"
#include "suffixaliases.h"

#include <QFileInfo>

namespace FileDetails {

FileKind kindOfType(const QString &typeText)
{
    if (typeText == photoTypeText)
        return PhotoKind;
    if (typeText == videoTypeText)
        return VideoKind;
    return OtherKind;
}

FileKind kindOfPath(const QString &path)
{
    const QString suffix = SuffixAliases::listed(QFileInfo(path).suffix());
    if (photoExtensions.contains(suffix))
        return PhotoKind;
    if (videoExtensions.contains(suffix))
        return VideoKind;
    return OtherKind;
}

QString fileName(const QString &displayPath)
{
    return QFileInfo(displayPath).fileName();
}

QString dimensionText(int width, int height)
{
    // A picture without a known size shows nothing rather than "0 x 0".
    if (width <= 0 || height <= 0)
        return QString();
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

QString cameraText(const QByteArray &model)
{
    const int end = model.indexOf('\0');
    return QString::fromUtf8(end < 0 ? model : model.left(end));
}

QString leftToRight(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Left-to-right marks at both ends: neutral characters at an end (a
    // leading "_" or "/", a closing bracket) take the text's direction.
    const QChar mark(0x200E);
    return mark + text + mark;
}

QString breakableAnywhere(const QString &text)
{
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() * 2);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (i + 1 == text.size() || c.isHighSurrogate() || c.isSpace())
            continue;
        const QChar next = text.at(i + 1);
        // Never between a letter and its accent, nor before a blank.
        if (next.isMark() || next.isSpace() || next.isLowSurrogate() || c.unicode() == 0x200E || next.unicode() == 0x200E)
            continue;
        out += zeroWidthSpace;
    }
    return out;
}

QString locationText(double latitude, double longitude)
{
    // A coordinate that is not a number counts as set.
    if (latitude == 0 && longitude == 0)
        return QString();
    return QStringLiteral("%1, %2").arg(latitude).arg(longitude);
}

QString locationLink(double latitude, double longitude)
{
    // A coordinate that is not a number counts as set.
    if (latitude == 0 && longitude == 0)
        return QString();
    // QString::arg of a double writes only digits, signs, '.', 'e', "nan"
    // or "inf": nothing that HTML would read as markup.
    const QString lat = QStringLiteral("%1").arg(latitude);
    const QString lon = QStringLiteral("%1").arg(longitude);
    return QStringLiteral("<a style=\"color:white;\" href=\"https://maps.google.com/maps?q=%1,%2\">%1, %2</a>")
        .arg(lat, lon);
}

} // namespace FileDetails
