#ifndef FOUNDFILES_H
#define FOUNDFILES_H

#include "filemodel.h"
#include "itemroles.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// Every found file of the results page, filed by kind in the order of
// arrival, with the display-path maps the details panel and the export read,
// and the order in which a category shows them.
class FoundFiles : public QObject
{
    Q_OBJECT
public:
    // A found file as a category shows it.
    struct Entry {
        const FileModel *record;
        FileKind kind;
    };

    explicit FoundFiles(QObject *parent = nullptr);

    // From the upper-cased suffix; the video list is asked first.
    static FileKind kindOf(const QString &suffix);
    // Whether a result category lists files of the kind.
    static bool shows(int category, FileKind kind);

    // Files the record and returns its kind; a known display path gets the
    // new stored path and date.
    FileKind add(const FileModel &record);
    void clear();

    const QVector<FileModel> &list(FileKind kind) const;
    // Files a category lists: photos, videos, or all three kinds.
    int count(int category) const;
    // The kinds a category lists, in the order a refill shows them.
    static QVector<FileKind> kindsShown(int category);
    // The display paths a category lists, kind by kind.
    QVector<QString> paths(int category) const;

    // From here on the files each kind holds are shown kind by kind.
    void markRefill();
    // The category's files in the order of the last refill: kind by kind as
    // they were then, and those that came since in their order.
    QVector<Entry> order(int category) const;

    QString storedPathFor(const QString &displayPath) const;
    QString dateTextFor(const QString &displayPath) const;
    CompactThumbnail thumbnailFor(const QString &displayPath) const;
    const QMap<QString, QString> &storedPaths() const { return storedPathMap; }

signals:
    // After add(), with the file at the end of its kind's list.
    void added(const FileModel &record, int kind);

private:
    QVector<FileModel> photos;
    QVector<FileModel> videos;
    QVector<FileModel> others;
    QMap<QString, QString> storedPathMap;
    QMap<QString, QString> dateTextMap;
    QMap<QString, CompactThumbnail> thumbnailMap;
    // The files of each kind at the last refill, and the kinds of the files
    // that came since, in their order.
    int refillCounts[3] = {0, 0, 0};
    QVector<quint8> kindsSinceRefill;
};

#endif // FOUNDFILES_H
