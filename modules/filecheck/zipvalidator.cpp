/*
 * Judges ZIP-based files by reading record signatures in order from the start of the decrypted
 * content. Each signature goes to the ZipSection registered for it in a table built once before
 * main. Each section reads or skips its record, and any entry data, through the shared
 * ZipReadState and returns a verdict. The walk goes on only after Good, and a read problem
 * recorded in the state's status is returned in place of any other answer. Good comes only when
 * the content ends right after an end of central directory record.
 */
#include "zipvalidator.h"

#include "filevalidity.h"
#include "ziparchivedecryptionheader.h"
#include "zipcentraldirectorystructure.h"
#include "zipdigitalsignature.h"
#include "zipendofcentraldirectoryrecord.h"
#include "ziplocalfileheader.h"
#include "zipreadstate.h"
#include "zipzip64endofcentraldirectorylocator.h"
#include "zipzip64endofcentraldirectoryrecord.h"

namespace {
const quint32 endOfCentralDirectory = 0x06054b50;
// "PK" in file order: the low half of the signature.
const quint32 pkMark = 0x4b50;

// Allocated once and never freed. The sections hold no state, so the same objects serve every
// walk.
const QHash<quint32, ZipSection *> *buildRecords()
{
    auto *table = new QHash<quint32, ZipSection *>;
    table->insert(0x04034b50, new ZipLocalFileHeader);
    table->insert(0x08064b50, new ZipArchiveDecryptionHeader);
    table->insert(0x02014b50, new ZipCentralDirectoryStructure);
    table->insert(0x05054b50, new ZipDigitalSignature);
    table->insert(0x06064b50, new ZipZip64EndOfCentralDirectoryRecord);
    table->insert(0x07064b50, new ZipZip64EndOfCentralDirectoryLocator);
    table->insert(endOfCentralDirectory, new ZipEndOfCentralDirectoryRecord);
    return table;
}

// Both built before main; kept to the end of the process.
const QHash<quint32, ZipSection *> &recordsAtStart = ZipValidator::records();
ZipValidator *const instanceAtStart = ZipValidator::instance();
} // namespace

ZipValidator *ZipValidator::instance()
{
    static ZipValidator *const validator = new ZipValidator;
    return validator;
}

const QHash<quint32, ZipSection *> &ZipValidator::records()
{
    static const QHash<quint32, ZipSection *> *const table = buildRecords();
    return *table;
}

int ZipValidator::validate(const QString &path)
{
    ZipReadState state(path);
    if (state.atEnd())
        return FileValidity::Bad;

    const QHash<quint32, ZipSection *> &table = records();
    quint32 signature = state.readNumber(4);
    bool first = true;
    for (;;) {
        ZipSection *section = table.value(signature, nullptr);
        if (!section) {
            // After a short or failed read the signature itself is unreliable, so the status is
            // returned rather than judging the signature.
            if (state.status() != ZipReadState::Fine)
                return state.status();
            // Content that does not even begin with a known record is not taken for a ZIP.
            if (first)
                return FileValidity::Bad;
            // Another ZIP record the walk doesn't follow, or garbage.
            return (signature & 0xffff) == pkMark ? FileValidity::Unknown : FileValidity::Bad;
        }
        if (state.status() != ZipReadState::Fine)
            return state.status();
        const int verdict = section->validate(&state);
        // A section's Unknown or Bad ends the walk, but a read failure during the section outranks
        // its answer.
        if (verdict != FileValidity::Good)
            return state.status() != ZipReadState::Fine ? state.status() : verdict;
        // Ending exactly between records is the only path to Good.
        if (state.atEnd()) {
            if (state.status() != ZipReadState::Fine)
                return state.status();
            // Every archive ends with its end record; one that stops
            // between other records was cut short.
            return signature == endOfCentralDirectory ? FileValidity::Good : FileValidity::Bad;
        }
        if (state.status() != ZipReadState::Fine)
            return state.status();
        signature = state.readNumber(4);
        first = false;
    }
}
