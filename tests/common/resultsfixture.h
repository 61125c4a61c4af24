#ifndef RESULTSFIXTURE_H
#define RESULTSFIXTURE_H

#include "filemodel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class RecoverFilesWidget;
class RecoveryModel;

// Found-file records from a real scan, for the results screens: a FAT image
// with photos (EXIF with and without GPS, turned, undecodable), ten videos,
// other files and one big file, in nested folders, a first folder "vol_0"
// and the drive's root; scanned for all files through the recovery model,
// which is kept so that the stored copies stay.
class ResultsFixture
{
public:
    ResultsFixture();
    ~ResultsFixture();
    ResultsFixture(const ResultsFixture &) = delete;
    ResultsFixture &operator=(const ResultsFixture &) = delete;

    bool build(const QString &workDir, QString *error);

    // In the order the scan reported them.
    QList<FileModel> records;
    // The record of the file with this name; an empty record when none.
    FileModel byName(const QString &name) const;
    QString pathOf(const QString &name) const { return byName(name).displayPath; }
    // SHA-256 (hex) of what was put on the image, by file name.
    QHash<QString, QByteArray> sha256;

    static const int bigFileSize = 24 * 1024 * 1024;
    RecoveryModel *recoveryModel() const { return model.get(); }

    // Hands the records to the widget in scan order; only those named when
    // names are given.
    void fill(RecoverFilesWidget &widget, const QStringList &names = QStringList()) const;
    // The names of the files below folder, at any depth, sorted.
    static QStringList namesBelow(const QString &folder);
    // The mount table's source of the file system that folder lies on;
    // empty when the table has none.
    static QString mountSourceOf(const QString &folder);

private:
    std::unique_ptr<RecoveryModel> model;
    bool installed = false;
};

#endif // RESULTSFIXTURE_H
