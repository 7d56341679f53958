// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/backup/TarArchive.h"

#include "core/files/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace quorvex {

namespace {

// Writes and reads tar archives of regular files, laid out in 512-byte blocks. For each file
// addFile emits a header, the data and zero padding, with a pax entry in front when the name is
// too long; finish has to come last, since the reader rejects an archive without an end. The
// reader steps from header to header and returns names and positions, not contents, so a caller
// needs the same device to fetch the bytes. Both sides share the field table and the padding rule,
// and a change to either affects both.
constexpr qint64 Block = 512;

// The header fields used here, as offsets and lengths in the 512-byte ustar header.
struct Field
{
    int offset;
    int length;
};
constexpr Field Name{0, 100};
constexpr Field Mode{100, 8};
constexpr Field Uid{108, 8};
constexpr Field Gid{116, 8};
constexpr Field Size{124, 12};
constexpr Field Modified{136, 12};
constexpr Field Checksum{148, 8};
constexpr Field Type{156, 1};
constexpr Field Magic{257, 6};
constexpr Field Version{263, 2};
// Only read here: other tar programs may split a long path between Prefix and Name, while the
// writer uses a pax record instead.
constexpr Field Prefix{345, 155};

// Copies the digits only; the closing NUL is the zero byte writeHeader filled the block with. A
// size of 1000 is written as 00000001750.
void putOctal(QByteArray& header, Field field, qint64 value)
{
    // Zero-padded octal digits and a closing NUL, as every tar reads them.
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(field.length - 1, '0');
    std::memcpy(header.data() + field.offset, digits.constData(), std::size_t(field.length - 1));
}

void putText(QByteArray& header, Field field, const QByteArray& text)
{
    std::memcpy(header.data() + field.offset, text.constData(),
        std::size_t(std::min<qsizetype>(text.size(), field.length)));
}

QByteArray text(const QByteArray& header, Field field)
{
    const QByteArray raw = header.mid(field.offset, field.length);
    const qsizetype end = raw.indexOf('\0');
    // A text that fills its field has no NUL, as with a name of exactly 100 bytes.
    return end < 0 ? raw : raw.left(end);
}

// An octal number field; false when it holds anything else.
bool octal(const QByteArray& header, Field field, qint64& value)
{
    const QByteArray digits = text(header, field).trimmed();
    bool ok = false;
    // An empty field counts as 0. The parser accepts a minus sign, hence the separate test for
    // negative values.
    value = digits.isEmpty() ? 0 : digits.toLongLong(&ok, 8);
    return (digits.isEmpty() || ok) && value >= 0;
}

// Rounds up to whole blocks: 1000 gives 1024, 512 stays 512 and 0 stays 0.
qint64 paddedSize(qint64 size)
{
    return (size + Block - 1) / Block * Block;
}

// A pax record "<length> path=<name>\n", its length counting its own digits.
QByteArray paxPathRecord(const QByteArray& name)
{
    const QByteArray body = " path=" + name + '\n';
    // Adding digits can lengthen the number itself, so the length is raised until it fits. A name
    // of 101 bytes has a body of 108; the search starts at 109 and stops at 111, which is 3 digits
    // plus 108.
    qsizetype length = body.size() + 1;
    while (QByteArray::number(length).size() + body.size() > length)
        ++length;
    return QByteArray::number(length) + body;
}

// The path a pax header gives, or the empty array.
QByteArray paxPath(const QByteArray& records)
{
    qsizetype at = 0;
    while (at < records.size()) {
        const qsizetype space = records.indexOf(' ', at);
        if (space < 0)
            break;
        bool ok = false;
        const qsizetype length = records.mid(at, space - at).toLongLong(&ok);
        if (!ok || length <= space - at || at + length > records.size())
            break;
        // Leaves out the digits, the space and the closing newline: a record of length 111 yields
        // 106 bytes, "path=" and a name of 101.
        const QByteArray record = records.mid(space + 1, length - (space - at) - 2);
        if (record.startsWith("path="))
            return record.mid(5);
        at += length;
    }
    return {};
}

} // namespace

bool TarWriter::writeHeader(
    const QByteArray& name, qint64 size, char type, qint64 modified, int mode)
{
    QByteArray header(Block, '\0');
    // A longer name is cut to 100 bytes here; its full form is in the pax entry written just
    // before.
    putText(header, Name, name.left(Name.length));
    putOctal(header, Mode, mode);
    putOctal(header, Uid, 0);
    putOctal(header, Gid, 0);
    putOctal(header, Size, size);
    putOctal(header, Modified, modified);
    header[Type.offset] = type;
    putText(header, Magic, QByteArrayLiteral("ustar"));
    putText(header, Version, QByteArrayLiteral("00"));
    // The checksum is the sum of the header's bytes with its own field read as spaces.
    std::memset(header.data() + Checksum.offset, ' ', Checksum.length);
    unsigned sum = 0;
    // Summed as unsigned bytes; a signed char would subtract for the non-ASCII bytes of a name.
    for (char c : header)
        sum += static_cast<unsigned char>(c);
    // Six digits are enough, as 512 bytes of 255 add up to 377000 in octal. The field ends with a
    // NUL and the space left over from the fill above.
    const QByteArray digits = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(header.data() + Checksum.offset, digits.constData(), 6);
    header[Checksum.offset + 6] = '\0';
    return writeAll(m_out, header);
}

bool TarWriter::writePadding(qint64 size)
{
    const qint64 padding = paddedSize(size) - size;
    return padding == 0 || writeAll(m_out, QByteArray(padding, '\0'));
}

QString TarWriter::addFile(const QString& name, const QString& source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return source + QLatin1String(": ") + file.errorString();
    const QFileInfo info(file);
    // Read once, because the header states the size before the data follows. A file that grows
    // meanwhile is copied up to this size; one that shrinks runs into the empty read below and
    // fails.
    const qint64 size = file.size();
    const qint64 modified = info.lastModified().toSecsSinceEpoch();
    const QByteArray encoded = QFile::encodeName(name);
    const auto writeFailed
        = [this] { return QStringLiteral("the archive: ") + m_out.errorString(); };

    if (encoded.size() > Name.length) {
        const QByteArray pax = paxPathRecord(encoded);
        // The pax entry's own name is at most 10 + 80 bytes, so it fits the Name field.
        if (!writeHeader("PaxHeader/" + encoded.right(80), pax.size(), 'x', modified, 0644)
            || !writeAll(m_out, pax) || !writePadding(pax.size()))
            return writeFailed();
    }
    if (!writeHeader(encoded, size, '0', modified, 0644))
        return writeFailed();
    qint64 copied = 0;
    while (copied < size) {
        const QByteArray chunk = file.read(std::min<qint64>(size - copied, 1 << 20));
        if (chunk.isEmpty())
            return source + QLatin1String(": ") + file.errorString();
        if (!writeAll(m_out, chunk))
            return writeFailed();
        copied += chunk.size();
    }
    return writePadding(size) ? QString() : writeFailed();
}

QString TarWriter::finish()
{
    // Two empty blocks end an archive.
    if (!writeAll(m_out, QByteArray(2 * Block, '\0')))
        return QStringLiteral("the archive: ") + m_out.errorString();
    return {};
}

QList<TarEntry> ReadTarEntries(QIODevice& in, QString& error)
{
    QList<TarEntry> entries;
    QByteArray longName;
    const qint64 total = in.size();
    qint64 at = 0;
    while (true) {
        if (!in.seek(at)) {
            error = QStringLiteral("cannot read at byte %1").arg(at);
            return {};
        }
        const QByteArray header = in.read(Block);
        if (header.size() < Block) {
            error = QStringLiteral("the archive ends without its closing blocks");
            return {};
        }
        // One empty block is enough to end the reading, although finish writes two.
        if (header.count('\0') == Block)
            return entries;
        if (!text(header, Magic).startsWith("ustar")) {
            error = QStringLiteral("the entry at byte %1 is not a tar header").arg(at);
            return {};
        }
        qint64 size = 0;
        // Ensures that the data lies within the archive, so a returned offset and size can be read
        // without another range check.
        if (!octal(header, Size, size) || at + Block + size > total) {
            error = QStringLiteral("the entry at byte %1 is cut short").arg(at);
            return {};
        }
        const char type = header[Type.offset];
        const qint64 data = at + Block;
        if (type == 'x') {
            in.seek(data);
            longName = paxPath(in.read(size));
        } else {
            // A NUL type is the older mark for a regular file.
            if (type == '0' || type == '\0') {
                QByteArray name = longName;
                if (name.isEmpty()) {
                    name = text(header, Name);
                    const QByteArray prefix = text(header, Prefix);
                    if (!prefix.isEmpty())
                        name = prefix + '/' + name;
                }
                entries.append({QFile::decodeName(name), data, size});
            }
            // A pax path belongs to the next entry only. It is cleared even when that entry is
            // skipped, or a later file would get the wrong name.
            longName.clear();
        }
        at = data + paddedSize(size);
    }
}

} // namespace quorvex
