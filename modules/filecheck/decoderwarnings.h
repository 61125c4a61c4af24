#ifndef DECODERWARNINGS_H
#define DECODERWARNINGS_H

#include <QString>
#include <QtGlobal>

// Notes the warnings written on the calling thread while the object lives.
// Qt's JPEG reader fills a picture whose data ends early with grey and only
// warns ("Corrupt JPEG data: premature end of data segment"), so its warning
// is the one sign that the content is damaged. Other warnings say nothing
// about the picture data ("libpng warning: iCCP: too short" of an intact
// PNG), so only those that mean lost or corrupt data count. Every message
// still reaches the handler that was installed before. Catchers on different
// threads see only the warnings of their own thread.
class DecoderWarnings
{
public:
    DecoderWarnings();
    ~DecoderWarnings();
    DecoderWarnings(const DecoderWarnings &) = delete;
    DecoderWarnings &operator=(const DecoderWarnings &) = delete;

    // The first warning that reported lost or corrupt picture data.
    bool damageSeen() const { return !firstDamage.isEmpty(); }
    QString damage() const { return firstDamage; }

    // Whether a decoder's warning means that picture data is missing or corrupt.
    static bool meansDamage(const QString &warning);

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    DecoderWarnings *outer;
    QString firstDamage;
};

#endif // DECODERWARNINGS_H
