#ifndef UPDATENOTICE_H
#define UPDATENOTICE_H

#include <QString>

// The rich text of the box that announces a newer version. The three texts
// come from the update server, so they are shown as literal text: the
// version and the note escaped (line breaks kept), the link only for an
// http or https URL.
class UpdateNotice
{
public:
    static QString richText(const QString &url, const QString &version, const QString &releaseNote);
    static bool isLinkable(const QString &url);
};

#endif // UPDATENOTICE_H
