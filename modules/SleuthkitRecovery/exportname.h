#ifndef EXPORTNAME_H
#define EXPORTNAME_H

#include <QString>

// Names as the destination's file system takes them. Drives bring names
// longer than most Linux file systems allow (255 bytes: NTFS allows 255
// UTF-16 units, so a 200-character Cyrillic name needs 400), which could
// never be exported; such names are shortened, keeping what tells the
// files apart and what they are.
class ExportName
{
public:
    static constexpr int defaultMaxBytes = 255;

    // The longest name, in bytes, that the file system holding folder
    // takes; defaultMaxBytes when that can't be asked.
    static int maxBytes(const QString &folder);

    // name in at most maxBytes bytes of its file-system encoding, cut only
    // between characters. Cut first is the end of the part before
    // stemLength (the name as found, before its first dot), then the part
    // between the first dot after it and the last dot, so that clash
    // counters that follow the stem and the suffix stay. A name that fits
    // comes back unchanged.
    static QString fitted(const QString &name, int stemLength, int maxBytes);
};

#endif // EXPORTNAME_H
