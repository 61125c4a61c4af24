#ifndef READAHEADDEVICE_H
#define READAHEADDEVICE_H

#include <QIODevice>

#include <memory>

// Read-only view of a random-access device that fetches it in large blocks,
// so that many small reads and skips cost one source read per block. The
// view starts where the source stands when it is opened; size, end and
// short reads are the source's own, so a QDataStream over the view behaves
// as one over the source would. Holds one block, whatever the source's size.
class ReadAheadDevice : public QIODevice
{
    Q_OBJECT
public:
    static constexpr qint64 defaultBlockSize = 256 * 1024;

    // source must outlive the view and stay open while the view is.
    explicit ReadAheadDevice(QIODevice *source, qint64 blockSize = defaultBlockSize, QObject *parent = nullptr);
    ~ReadAheadDevice() override;

    // ReadOnly only; fails on a closed, unreadable or sequential source.
    bool open(OpenMode mode) override;
    void close() override;

    qint64 size() const override;
    bool atEnd() const override;

    qint64 blockSize() const { return m_blockSize; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Loads the block that starts at position; bytes loaded, 0 at the end, -1 on error.
    qint64 fill(qint64 position);

    QIODevice *m_source;
    qint64 m_blockSize;
    qint64 m_origin = 0; // source position of the view's byte 0
    std::unique_ptr<char[]> m_block;
    qint64 m_blockStart = 0;
    qint64 m_blockLength = 0;
};

#endif // READAHEADDEVICE_H
