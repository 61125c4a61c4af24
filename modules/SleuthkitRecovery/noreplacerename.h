#ifndef NOREPLACERENAME_H
#define NOREPLACERENAME_H

#include <QString>

// Moves a file to a path where nothing is: one system call where the platform
// has one, in place of QFile::rename's checks of both paths.
class NoReplaceRename
{
public:
    // False when something is at to already or the move fails (errno tells why).
    static bool rename(const QString &from, const QString &to);
};

#endif // NOREPLACERENAME_H
