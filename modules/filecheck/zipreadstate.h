#ifndef ZIPREADSTATE_H
#define ZIPREADSTATE_H

#include "readaheaddevice.h"
#include "vyrcryptofile.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

// One walk over a stored ZIP: the decrypting container, a stream over it
// for raw reads and skips, and the status of those reads. The stream reads
// the container through a block-sized read-ahead: the container itself is
// unbuffered and would cost a system call and a decryption per small read.
class ZipReadState
{
public:
    enum Status { Fine = 0, ShortRead = 1, Failed = 2 };

    explicit ZipReadState(const QString &path);
    ~ZipReadState();
    ZipReadState(const ZipReadState &) = delete;
    ZipReadState &operator=(const ZipReadState &) = delete;

    int status() const { return m_status; }
    // True also when the container could not be opened.
    bool atEnd() const;

    // The next n bytes as the lower-case hex text of their little-endian value.
    QByteArray readField(int n);
    // readField turned into a number (n at most 4).
    quint32 readNumber(int n);
    void skip(int n);
    // Passes over an extra field of the given length, as skip(length) does;
    // true when it holds a ZIP64 block (header ID 1).
    bool skipExtraField(quint32 length);

    // Size and offset fields of this value say that the real ones are in
    // ZIP64 records.
    static const quint32 zip64Mark32 = 0xFFFFFFFF;
    static const quint32 zip64Mark16 = 0xFFFF;

    // Reads an entry's data and checks its CRC-32 (and inflates it when it
    // is smaller than uncompressedSize); a verdict.
    int checkData(quint32 crc, quint32 size, quint32 uncompressedSize);

private:
    void noteShortRead();
    int checkStored(quint32 crc, quint32 size);
    int checkDeflated(quint32 crc, quint32 size, quint32 uncompressedSize);

    int m_status = Fine;
    VYRCryptoFile container;
    ReadAheadDevice readAhead {&container};
    QDataStream stream;
    bool opened = false;
};

#endif // ZIPREADSTATE_H
