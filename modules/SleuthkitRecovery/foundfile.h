#ifndef VYRRECOVER_FOUNDFILE_H
#define VYRRECOVER_FOUNDFILE_H

#include <QMetaType>
#include <QString>
#include <QVector>

namespace VYRRecover {

// What a closeFile report carries, for reports sent in bursts.
struct FoundFile
{
    QString uuidfilename;
    QString filename;
    QString pathname;
    qlonglong size = 0;
    uint ctime = 0;
};

typedef QVector<FoundFile> FoundFiles;

} // namespace VYRRecover

Q_DECLARE_METATYPE(VYRRecover::FoundFiles)

#endif // VYRRECOVER_FOUNDFILE_H
