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
