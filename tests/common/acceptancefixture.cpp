/*
 * Builds the acceptance-test drive. Generated files are written into a tree under workDir and
 * packed into a FAT image with some of them deleted. It also builds the list of entries that a
 * recovery of that image is expected to report. Photos come from exiftool, and ZIP and DOCX
 * archives come from python3. Both run as external programs, and a failure fills *error and makes
 * build return false. Each Planned item is written to the tree, and its entry is derived from the
 * same bytes, so the expected hashes and sizes come from exactly what was written.
 */
#include "acceptancefixture.h"

#include "filecheckfixture.h"
#include "testimage.h"

#include <QDir>
#include <QFile>

namespace AcceptanceFixture {

namespace {
// This describes one file to put on the drive and what is expected of it.
struct Planned
{
    QString path;      // on the drive
    QByteArray data;
    bool deleted;
    // In this list, 1 goes with intact files, 2 with cut or corrupted ones, and 0 with data that
    // nothing decodes.
    int validity;
    QString reportedName; // when the engine repairs the name
};

// Runs the script with python3 -c, passing the arguments as sys.argv[1:]. On failure the program's
// output, with a prefix, goes to error if error is given.
bool python(const QString &script, const QStringList &arguments, QString *error)
{
    QString out;
    if (TestImage::run(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + arguments, &out))
        return true;
    if (error)
        *error = QStringLiteral("python3: ") + out;
    return false;
}

// A ZIP with deflated and stored entries; a DOCX is the same shape.
bool makeZip(const QString &path, bool docx, QString *error)
{
    // argv[1] is the output path and argv[2] chooses 'docx' or a plain zip. The plain zip mixes
    // deflated text with 2048 stored bytes (256 values, eight times over).
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    if sys.argv[2] == 'docx':\n"
        "        z.writestr('[Content_Types].xml', '<?xml version=\"1.0\"?><Types/>' * 20, zipfile.ZIP_DEFLATED)\n"
        "        z.writestr('word/document.xml', '<w:document>' + 'text ' * 4000 + '</w:document>', zipfile.ZIP_DEFLATED)\n"
        "    else:\n"
        "        z.writestr('notes.txt', 'line of notes\\n' * 3000, zipfile.ZIP_DEFLATED)\n"
        "        z.writestr('raw.bin', bytes(range(256)) * 8, zipfile.ZIP_STORED)\n");
    return python(script, {path, docx ? QStringLiteral("docx") : QStringLiteral("zip")}, error);
}

QByteArray fakeVideo(int size, quint32 seed)
{
    // An ISO media header in front of noise: nothing decodes it, so its mark is unknown.
    QByteArray header("\x00\x00\x00\x18" "ftypmp42" "\x00\x00\x00\x00" "mp42isom", 24);
    // The total length equals size, so size must be at least the 24-byte header. The seed makes
    // the noise repeatable.
    return header + TestImage::randomBytes(size - header.size(), seed);
}
} // namespace

QByteArray makeExifJpeg(const QString &scratch, int width, int height, const QString &make, QString *error)
{
    // Every call writes the same scratch file, so build reads the bytes back before the next call
    // overwrites it.
    const QString path = scratch + QStringLiteral("/exif.jpg");
    TestImage::writeFile(path, TestImage::makeJpeg(width, height));
    QString out;
    if (!TestImage::run(QStringLiteral("exiftool"),
                        {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                         QStringLiteral("-Make=") + make, QStringLiteral("-Model=") + make + QStringLiteral(" One"),
                         QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"),
                         QStringLiteral("-GPSLatitude=52.37"), QStringLiteral("-GPSLatitudeRef=N"),
                         QStringLiteral("-GPSLongitude=4.9"), QStringLiteral("-GPSLongitudeRef=E"), path},
                        &out)) {
        if (error)
            *error = QStringLiteral("exiftool: ") + out;
        return QByteArray();
    }
    // An empty result means failure, and build checks for it.
    return FileCheckFixture::readFile(path);
}

bool build(const QString &workDir, QString *imagePath, QList<Entry> *entries, QString *error)
{
    const QString tree = workDir + QStringLiteral("/tree");
    const QString scratch = workDir + QStringLiteral("/scratch");
    // The tree is cleared so files from an earlier build do not end up in the image. The scratch
    // folder is only created.
    QDir(tree).removeRecursively();
    QDir().mkpath(tree);
    QDir().mkpath(scratch);

    const QByteArray photo1 = makeExifJpeg(scratch, 640, 480, QStringLiteral("Canon"), error);
    const QByteArray photo2 = makeExifJpeg(scratch, 800, 600, QStringLiteral("Nikon"), error);
    const QByteArray photo3 = makeExifJpeg(scratch, 320, 240, QStringLiteral("Sony"), error);
    // error has already been filled by the call that failed.
    if (photo1.isEmpty() || photo2.isEmpty() || photo3.isEmpty())
        return false;
    if (!makeZip(scratch + QStringLiteral("/intact.zip"), false, error)
        || !makeZip(scratch + QStringLiteral("/report.docx"), true, error))
        return false;
    const QByteArray zip = FileCheckFixture::readFile(scratch + QStringLiteral("/intact.zip"));
    QByteArray damaged = zip;
    damaged[60] = char(damaged[60] ^ 0x5a); // inside the first entry's deflated data
    const QByteArray docx = FileCheckFixture::readFile(scratch + QStringLiteral("/report.docx"));
    // Cut inside the picture data, as when a deleted photo's last clusters are lost.
    const QByteArray truncatedPhoto = photo3.left(photo3.size() / 2);

    const QList<Planned> planned = {
        {QStringLiteral("DCIM/100CANON/IMG_0001.JPG"), photo1, false, 1, QString()},
        {QStringLiteral("DCIM/100CANON/IMG_0002.JPG"), photo2, true, 1, QString()},
        {QStringLiteral("DCIM/101NIKON/IMG_0001.JPG"), photo3, false, 1, QString()},
        {QStringLiteral("DCIM/101NIKON/cut.jpg"), truncatedPhoto, false, 2, QString()},
        {QStringLiteral("Videos/holiday.mp4"), fakeVideo(300000, 3), false, 0, QString()},
        {QStringLiteral("Videos/party.mov"), fakeVideo(200000, 4), true, 0, QString()},
        {QStringLiteral("Documents/report.docx"), docx, false, 1, QString()},
        {QStringLiteral("Documents/archive.zip"), zip, false, 1, QString()},
        {QStringLiteral("Documents/broken.zip"), damaged, false, 2, QString()},
        {QStringLiteral("Documents/deep/er/still/notes.pdf"), TestImage::randomBytes(5000, 5), false, 0, QString()},
        {QStringLiteral("Quillon Vault/version.dat"), TestImage::randomBytes(700, 6), false, 0, QString()},
        {QStringLiteral("Quillon Vault/config.dat"), TestImage::randomBytes(900, 7), true, 0,
         QStringLiteral("config.dat")},
    };
    // These are the paths of the deleted files, handed to makeFat.
    QStringList deletePaths;
    for (const Planned &p : planned) {
        if (!TestImage::writeFile(tree + QLatin1Char('/') + p.path, p.data)) {
            if (error)
                *error = QStringLiteral("cannot write ") + p.path;
            return false;
        }
        if (p.deleted)
            deletePaths << p.path;
    }
    // empty.txt goes into the tree but not into planned, so it gets no entry.
    TestImage::writeFile(tree + QStringLiteral("/Documents/empty.txt"), QByteArray());

    *imagePath = workDir + QStringLiteral("/accept.img");
    if (!TestImage::makeFat(*imagePath, 32, 64, tree, deletePaths, error))
        return false;

    // entries is cleared first so that it holds only this image's files.
    entries->clear();
    for (const Planned &p : planned) {
        Entry e;
        // Worked example: "DCIM/100CANON/IMG_0002.JPG" gives the folder "DCIM/100CANON/", with its
        // trailing slash, and the name "IMG_0002.JPG". Because that file is deleted, the name
        // becomes "_MG_0002.JPG".
        const int slash = p.path.lastIndexOf(QLatin1Char('/'));
        e.folder = p.path.left(slash + 1);
        e.name = p.path.mid(slash + 1);
        if (p.deleted)
            e.name[0] = QLatin1Char('_'); // FAT keeps all of a deleted name but its first byte
        // The deleted config.dat has the on-drive name "_onfig.dat", but vaultName keeps
        // "config.dat". Every other entry reuses name.
        e.vaultName = p.reportedName.isEmpty() ? e.name : p.reportedName;
        // Only files under the vault folder are marked inVault.
        e.inVault = p.path.startsWith(QLatin1String("Quillon Vault/"));
        e.sha256 = TestImage::sha256(p.data);
        e.size = p.data.size();
        e.deleted = p.deleted;
        e.validity = p.validity;
        entries->append(e);
    }
    return true;
}

} // namespace AcceptanceFixture
