#ifndef TESTIMAGE_H
#define TESTIMAGE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Fixtures built at test time: real file-system images made with the
// system's own tools, real pictures written by Qt, and helpers to read the
// working store back.
namespace TestImage {

// Runs a program to completion; true on exit code 0. Output (stdout and
// stderr merged) goes to *output when given.
bool run(const QString &program, const QStringList &arguments, QString *output = nullptr,
         int timeoutMs = 300000);

// A FAT12/16/32 image of sizeMiB (sparse), holding the tree below sourceDir
// in its root; then every path in deletePaths (relative, "/" separated) is
// deleted on the image, so it stays behind as a deleted entry.
bool makeFat(const QString &imagePath, int fatBits, int sizeMiB, const QString &sourceDir,
             const QStringList &deletePaths = QStringList(), QString *error = nullptr);

// An ext4 image of sizeMiB holding the tree below sourceDir (mke2fs -d).
bool makeExt4(const QString &imagePath, int sizeMiB, const QString &sourceDir,
              QString *error = nullptr);

// Writes data to path, making the parent folders.
bool writeFile(const QString &path, const QByteArray &data);

QByteArray sha256(const QByteArray &data);
QByteArray fileSha256(const QString &path);

// The whole decrypted content of the container at path; *code gets the open result.
QByteArray readContainer(const QString &path, int *code = nullptr);

// A real JPEG encoded by Qt: a gradient, so that it does not compress to nothing.
QByteArray makeJpeg(int width, int height, int quality = 90);

// Deterministic pseudo-random bytes.
// A 4x4 GIF of that many frames, each after a graphic control block and
// coded as its own LZW stream; the trailer is the last byte.
QByteArray makeGif(int frames);
QByteArray randomBytes(int size, quint32 seed);

} // namespace TestImage

#endif // TESTIMAGE_H
