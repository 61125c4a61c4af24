#ifndef TESTFILES_H
#define TESTFILES_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Reading back what a test made on disk.
class TestFiles
{
public:
    // The file's bytes, or "<unreadable>" so that a comparison shows why it failed.
    static QByteArray bytes(const QString &path);
    // Every file below root (hidden and system ones too), as sorted paths relative to it.
    static QStringList relativeBelow(const QString &root);
    // SHA-256 of every file below folder, keyed by the path below it.
    static QMap<QString, QByteArray> hashesBelow(const QString &folder);
};

#endif // TESTFILES_H
