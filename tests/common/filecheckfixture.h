#ifndef FILECHECKFIXTURE_H
#define FILECHECKFIXTURE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixtures for the file checks: stored copies written through a real
// container, and archives built by Python's zipfile.
namespace FileCheckFixture {

// Writes data as a container at path with the working-store key (or with
// key when given); false when the container could not be written.
bool writeContainer(const QString &path, const QByteArray &data, const QByteArray &key = QByteArray());

// Runs a Python 3 script with the given arguments; *output gets stdout and stderr.
bool runPython(const QString &script, const QStringList &arguments, QString *output = nullptr);

// The bytes of the file a Python script wrote to sys.argv[1]; empty on failure
// (the reason in *error).
QByteArray buildWithPython(const QString &script, const QString &workDir, QString *error = nullptr);

QByteArray readFile(const QString &path);

// Python scripts that write an archive to sys.argv[1]: a small document-like
// one (a large deflated text, a stored binary, small deflated parts), and one
// of about mib MiB unpacked, as an office document with pictures.
QString documentZipScript();
QString largeZipScript(int mib);

} // namespace FileCheckFixture

#endif // FILECHECKFIXTURE_H
