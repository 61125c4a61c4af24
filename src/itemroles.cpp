/*
 * Builds the texts the results screens show for a found file: its type, its validity state, and
 * the single line read out for it by assistive technology.
 */
#include "itemroles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

const QString photoTypeText = QObject::tr("Photo");
const QString videoTypeText = QObject::tr("Video");
const QString otherTypeText = QObject::tr("Other");

QString validityText(int validity)
{
    // Only 1 and 2 have their own words; 0, negatives and any other value read as not checked.
    switch (validity) {
    case 1:
        return QCoreApplication::translate("ItemRoles", "Intact");
    case 2:
        return QCoreApplication::translate("ItemRoles", "Damaged");
    default:
        return QCoreApplication::translate("ItemRoles", "Not checked");
    }
}

QString accessibleFileText(const QString &path, const QString &size, const QString &date, int validity)
{
    // Example: "/x/a.jpg", "2 MB", an empty date and validity -1 give "a.jpg, 2 MB"; an empty size
    // or date adds nothing.
    QStringList parts{QFileInfo(path).fileName()};
    for (const QString &part : {size, date})
        if (!part.isEmpty())
            parts << part;
    if (validity >= 0)
        parts << validityText(validity);
    return parts.join(QStringLiteral(", "));
}
