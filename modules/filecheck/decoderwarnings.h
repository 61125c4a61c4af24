#ifndef DECODERWARNINGS_H
#define DECODERWARNINGS_H

#include <QString>
#include <QtGlobal>

// Notes the warnings written on the calling thread while the object lives.
// Qt's JPEG reader fills a picture whose data ends early with grey and only
// warns ("Corrupt JPEG data: premature end of data segment"), so its warning
// is the one sign that the content is damaged. Every message still reaches
// the handler that was installed before.
class DecoderWarnings
{
public:
    DecoderWarnings();
    ~DecoderWarnings();
    DecoderWarnings(const DecoderWarnings &) = delete;
    DecoderWarnings &operator=(const DecoderWarnings &) = delete;

    bool seen() const { return !first.isEmpty(); }
    QString firstWarning() const { return first; }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    DecoderWarnings *outer;
    QtMessageHandler previous;
    QString first;
};

#endif // DECODERWARNINGS_H
