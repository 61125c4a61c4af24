#ifndef EXIFBUFFER_H
#define EXIFBUFFER_H

#include <QtGlobal>

// Bounds-checked view of an EXIF block in its byte order. Positions are
// 64-bit so that offset arithmetic from the file can never wrap.
class ExifBuffer
{
public:
    ExifBuffer(const unsigned char *data, quint64 length, bool littleEndian)
        : m_data(data), m_length(length), m_little(littleEndian)
    {
    }

    quint64 length() const { return m_length; }
    bool contains(quint64 position, quint64 size) const
    {
        return position <= m_length && size <= m_length - position;
    }
    // Callers check contains() first.
    unsigned char byte(quint64 position) const { return m_data[position]; }
    quint16 u16(quint64 position) const
    {
        const unsigned char *p = m_data + position;
        return m_little ? quint16(p[0] | p[1] << 8) : quint16(p[0] << 8 | p[1]);
    }
    quint32 u32(quint64 position) const
    {
        const unsigned char *p = m_data + position;
        return m_little ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24
                        : quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
    }
    // Numerator over denominator, both unsigned; 0 for a zero denominator.
    double rational(quint64 position) const
    {
        const double numerator = u32(position);
        const double denominator = u32(position + 4);
        return denominator < 1e-20 ? 0.0 : numerator / denominator;
    }
    const char *chars(quint64 position) const { return reinterpret_cast<const char *>(m_data + position); }

private:
    const unsigned char *m_data;
    quint64 m_length;
    bool m_little;
};

#endif // EXIFBUFFER_H
