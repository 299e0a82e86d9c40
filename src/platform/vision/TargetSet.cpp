/*
 * Writes a target set as a binary data file with an XML list beside it, and reads such a pair
 * back. Save serialises the payload first, then puts a header with its size and checksum in front.
 * Load checks list, sizes, header and checksum in that order before it parses a target, and gives
 * up at the first mismatch. Save and Load must walk the same fields in the same order and widths,
 * as the payload carries no field tags. The inverted index is not stored: BuildIndex derives it
 * from the cells once all targets are read.
 */
#include "TargetSet.h"

#include "TargetData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <opencv2/imgproc.hpp>

#include <QImage>

#include <cmath>
#include <cstring>

namespace folivo::vision {

namespace {

constexpr char kMagic[8] = {'F', 'O', 'L', 'I', 'V', 'O', 'T', 'S'};
// 8 bytes of magic, six 32-bit fields and two 64-bit ones: 8 + 24 + 16 = 48. Save's header writes
// and Load's header reads must both add up to this.
constexpr int kHeaderBytes = 48;
constexpr qint64 kMostBytes = qint64(1) << 31;  // no real set comes near; refuse before reading
constexpr std::uint32_t kMostTargets = 200000;
constexpr std::uint32_t kMostPoints = 20000;
constexpr std::uint32_t kMostThumbnail = 8u << 20;

class Writer {
public:
    template <typename T>
    void Put(T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    void PutBytes(const void* data, std::size_t size) { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    QByteArray bytes;
};

// Reads little-endian values and refuses to pass the end: every count is checked before it is allocated.
class Reader {
public:
    Reader(const char* data, std::size_t size) : _data(data), _size(size) {}
    template <typename T>
    bool Get(T& value)
    {
        if (_size - _at < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _data + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }
    bool GetBytes(void* out, std::size_t size)
    {
        // Subtracting keeps the test free of overflow: _at never passes _size, while _at + size
        // could wrap for a huge size. On failure neither the output nor the position changes.
        if (_size - _at < size) {
            return false;
        }
        std::memcpy(out, _data + _at, size);
        _at += size;
        return true;
    }
    std::size_t Left() const { return _size - _at; }

private:
    const char* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

bool Fail(QString* error, const QString& text)
{
    if (error) {
        *error = text;
    }
    return false;
}

// One row of the XML list. Rows keep their order, because Load pairs them by position with the
// targets of the data file.
struct XmlTarget {
    QString name;
    int width = 0;
    int height = 0;
};

}  // namespace

// Runs make without the lock, so a slow comparison holds up no other thread and make may itself
// use this cache. Two threads that miss together both run make; emplace then keeps the first
// entry, and both get a reference to that one. The reference lasts as long as the cache, which
// copies of this Target share.
const DifferingDesign& Target::DifferenceFrom(std::uint32_t sibling, const std::function<DifferingDesign()>& make) const
{
    // A map's entries stay where they are as others are added, and none is ever removed.
    {
        std::lock_guard lock(_cache->lock);
        const auto it = _cache->differences.find(sibling);
        if (it != _cache->differences.end()) {
            return it->second;
        }
    }
    auto made = make();
    std::lock_guard lock(_cache->lock);
    return _cache->differences.emplace(sibling, std::move(made)).first->second;
}

// A counting sort of all features by cell: one pass counts, a second places. It needs each cell
// number below kCells and kDims descriptor bytes per feature. Within a cell the entries end up
// ordered by target, then by point.
void TargetData::BuildIndex()
{
    cellStart.assign(kCells + 1, 0);
    std::size_t total = 0;
    for (const auto& t : targets) {
        for (auto c : t.cells) {
            // Counted one slot late, so that the running sum below turns counts into starts. Cells
            // 0, 1 and 2 with 2, 0 and 3 features give 0, 2, 0, 3 here and 0, 2, 2, 5 after the
            // sum: cell 1 is the empty range 2 .. 2 and cell 2 is 2 .. 5.
            ++cellStart[c + 1];
        }
        total += t.cells.size();
    }
    for (int c = 0; c < kCells; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    entryTarget.resize(total);
    entryPoint.resize(total);
    entryDescriptor.resize(total * kDims);
    // The next free entry of each cell, kept apart because cellStart must still hold the starts
    // afterwards. The last element is left out, as it ends the last cell and starts none.
    std::vector<std::uint32_t> next(cellStart.begin(), cellStart.end() - 1);
    for (std::uint32_t ti = 0; ti < targets.size(); ++ti) {
        const auto& t = targets[ti];
        for (std::uint32_t p = 0; p < t.cells.size(); ++p) {
            const std::uint32_t at = next[t.cells[p]]++;
            entryTarget[at] = ti;
            entryPoint[at] = p;
            std::memcpy(&entryDescriptor[std::size_t(at) * kDims], &t.descriptors[std::size_t(p) * kDims], kDims);
        }
    }
}

TargetSet::TargetSet(std::shared_ptr<TargetData> data) : _data(std::move(data))
{
}

QStringList TargetSet::Names() const
{
    QStringList names;
    for (const auto& t : _data->targets) {
        names << t.name;
    }
    return names;
}

int TargetSet::Count() const
{
    return static_cast<int>(_data->targets.size());
}

std::uint64_t TargetSet::Checksum(const char* data, std::size_t size)
{
    // FNV-1a, eight bytes at a time folded in so that 15 MB take a few milliseconds.
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
        // Multiplication carries bits only upwards; this brings high bits back down, so that the
        // upper bytes of a word also affect the lower bits of the result.
        h ^= h >> 29;
    }
    for (; i < size; ++i) {
        h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
    }
    return h;
}

QString TargetSet::DataPathFor(const QString& xmlPath)
{
    // Only the last suffix goes: sets/a.b.xml gives sets/a.b.dat.
    const QFileInfo info(xmlPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".dat"));
}

// The tables must have the full sizes that Load assumes, as no length is written for them, and
// each target needs one cell and kDims descriptor bytes per point.
bool TargetSet::Save(const TargetData& data, const QString& folder, QString* error)
{
    Writer w;
    w.PutBytes(data.mean.data(), sizeof(float) * kRawDims);
    w.PutBytes(data.basis.data(), sizeof(float) * kDims * kRawDims);
    w.Put(data.quantise);
    w.PutBytes(data.coarse.data(), data.coarse.size());
    w.PutBytes(data.fine.data(), data.fine.size());
    for (const auto& t : data.targets) {
        const QByteArray name = t.name.toUtf8();
        w.Put(static_cast<std::uint16_t>(name.size()));
        w.PutBytes(name.constData(), std::size_t(name.size()));
        w.Put(static_cast<std::uint32_t>(t.width));
        w.Put(static_cast<std::uint32_t>(t.height));
        w.Put(static_cast<std::uint16_t>(t.sideX));
        w.Put(static_cast<std::uint16_t>(t.sideY));
        w.Put(static_cast<std::uint32_t>(t.points.size()));
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            const Point& p = t.points[i];
            // Positions are kept in steps of 1/64 pixel: 100.3 becomes 6419 and reads back as
            // 100.297. Sixteen bits reach 1023.98, and values outside are clamped.
            w.Put(static_cast<std::uint16_t>(std::clamp(std::lround(p.x * 64), 0L, 65535L)));
            w.Put(static_cast<std::uint16_t>(std::clamp(std::lround(p.y * 64), 0L, 65535L)));
            // A logarithmic step keeps the relative error even over small and large keypoints:
            // size 10 gives ln 10 * 32 = 73.7, stored as 74, which reads back as 10.1. Sizes below
            // 1 are stored as 1.
            w.Put(static_cast<std::uint8_t>(std::clamp(std::lround(std::log(std::max(p.size, 1.0f)) * 32), 0L, 255L)));
            // The mask wraps a full turn: 359.5 degrees rounds to 256, which becomes 0, the
            // nearest direction.
            w.Put(static_cast<std::uint8_t>(std::lround(p.angle / 360.0f * 256.0f) & 255));
            w.Put(t.cells[i]);
            w.PutBytes(&t.descriptors[i * kDims], kDims);
        }
        w.Put(static_cast<std::uint16_t>(t.siblings.size()));
        for (auto s : t.siblings) {
            w.Put(s);
        }
        w.Put(static_cast<std::uint16_t>(t.patchFlags.size()));
        // Four flags of two bits to a byte, the first in the lowest bits: 1, 2, 0, 3 pack to 1 + 8
        // + 0 + 192 = 201. A last incomplete group still takes a byte.
        for (std::size_t i = 0; i < t.patchFlags.size(); i += 4) {
            std::uint8_t bits = 0;
            for (std::size_t b = 0; b < 4 && i + b < t.patchFlags.size(); ++b) {
                bits |= std::uint8_t((t.patchFlags[i + b] & 3) << (2 * b));
            }
            w.Put(bits);
        }
        w.Put(static_cast<std::uint32_t>(t.thumbnail.size()));
        w.PutBytes(t.thumbnail.constData(), std::size_t(t.thumbnail.size()));
    }
    Writer header;
    header.PutBytes(kMagic, sizeof kMagic);
    header.Put(static_cast<std::uint32_t>(Version));
    header.Put(static_cast<std::uint32_t>(data.targets.size()));
    header.Put(static_cast<std::uint32_t>(kDims));
    header.Put(static_cast<std::uint32_t>(kCoarse));
    header.Put(static_cast<std::uint32_t>(kFine));
    header.Put(static_cast<std::uint32_t>(0));
    header.Put(static_cast<std::uint64_t>(w.bytes.size()));
    header.Put(Checksum(w.bytes.constData(), std::size_t(w.bytes.size())));

    QDir().mkpath(folder);
    // QSaveFile puts new content in place only at commit, so a failed write leaves an earlier file
    // as it was. The data goes first: if the list then fails, the new data stands beside the old
    // list, and Load refuses the pair when size, count or names differ.
    QSaveFile dat(QDir(folder).filePath(QStringLiteral("imageTargets.dat")));
    if (!dat.open(QIODevice::WriteOnly) || dat.write(header.bytes) != header.bytes.size() ||
        dat.write(w.bytes) != w.bytes.size() || !dat.commit()) {
        return Fail(error, QStringLiteral("cannot write %1").arg(dat.fileName()));
    }
    QSaveFile xml(QDir(folder).filePath(QStringLiteral("imageTargets.xml")));
    if (!xml.open(QIODevice::WriteOnly)) {
        return Fail(error, QStringLiteral("cannot write %1").arg(xml.fileName()));
    }
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("ImageTargets"));
    out.writeAttribute(QStringLiteral("version"), QString::number(Version));
    out.writeAttribute(QStringLiteral("bytes"), QString::number(header.bytes.size() + w.bytes.size()));
    for (const auto& t : data.targets) {
        out.writeStartElement(QStringLiteral("ImageTarget"));
        out.writeAttribute(QStringLiteral("name"), t.name);
        out.writeAttribute(QStringLiteral("width"), QString::number(t.width));
        out.writeAttribute(QStringLiteral("height"), QString::number(t.height));
        out.writeEndElement();
    }
    out.writeEndElement();
    out.writeEndDocument();
    if (!xml.commit()) {
        return Fail(error, QStringLiteral("cannot write %1").arg(xml.fileName()));
    }
    return true;
}

std::shared_ptr<const TargetSet> TargetSet::Load(const QString& xmlPath, QString* error)
{
    QFile xmlFile(xmlPath);
    if (!xmlFile.exists() || !xmlFile.open(QIODevice::ReadOnly)) {
        Fail(error, QStringLiteral("no target set at %1").arg(xmlPath));
        return nullptr;
    }
    if (xmlFile.size() > (qint64(64) << 20)) {
        Fail(error, QStringLiteral("%1 is too large for a target list").arg(xmlPath));
        return nullptr;
    }
    QXmlStreamReader xml(&xmlFile);
    std::vector<XmlTarget> listed;
    qint64 declaredBytes = -1;
    bool sawRoot = false;
    // Ends at the end of the document or at a parse error, which hasError reports below. A foreign
    // root leaves sawRoot false, and a missing version reads as 0; both are refused.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        if (!sawRoot) {
            if (xml.name() != QStringLiteral("ImageTargets")) {
                break;
            }
            sawRoot = true;
            if (xml.attributes().value(QStringLiteral("version")).toInt() != Version) {
                Fail(error, QStringLiteral("%1 is of another version").arg(xmlPath));
                return nullptr;
            }
            declaredBytes = xml.attributes().value(QStringLiteral("bytes")).toLongLong();
        } else if (xml.name() == QStringLiteral("ImageTarget")) {
            const auto a = xml.attributes();
            listed.push_back(XmlTarget{a.value(QStringLiteral("name")).toString(),
                                       a.value(QStringLiteral("width")).toInt(),
                                       a.value(QStringLiteral("height")).toInt()});
            if (listed.size() > kMostTargets) {
                break;
            }
        }
    }
    if (!sawRoot || xml.hasError() || listed.size() > kMostTargets) {
        Fail(error, QStringLiteral("%1 is not a target list").arg(xmlPath));
        return nullptr;
    }

    QFile datFile(DataPathFor(xmlPath));
    if (!datFile.open(QIODevice::ReadOnly)) {
        Fail(error, QStringLiteral("no target data at %1").arg(datFile.fileName()));
        return nullptr;
    }
    const qint64 size = datFile.size();
    // Checked before readAll, so no more than kMostBytes are loaded. The lower bound guarantees a
    // full header, which is why the results of the header reads below need no test.
    if (size != declaredBytes || size < kHeaderBytes || size > kMostBytes) {
        Fail(error, QStringLiteral("%1 is cut short or does not belong to its list").arg(datFile.fileName()));
        return nullptr;
    }
    const QByteArray bytes = datFile.readAll();
    if (bytes.size() != size) {
        Fail(error, QStringLiteral("cannot read %1").arg(datFile.fileName()));
        return nullptr;
    }
    Reader head(bytes.constData(), kHeaderBytes);
    char magic[8];
    std::uint32_t version = 0, count = 0, dims = 0, coarse = 0, fine = 0, reserved = 0;
    std::uint64_t payload = 0, checksum = 0;
    head.GetBytes(magic, sizeof magic);
    head.Get(version);
    head.Get(count);
    head.Get(dims);
    head.Get(coarse);
    head.Get(fine);
    head.Get(reserved);
    head.Get(payload);
    head.Get(checksum);
    if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
        Fail(error, QStringLiteral("%1 is not target data").arg(datFile.fileName()));
        return nullptr;
    }
    if (version != Version || dims != kDims || coarse != kCoarse || fine != kFine) {
        Fail(error, QStringLiteral("%1 is of another version").arg(datFile.fileName()));
        return nullptr;
    }
    // The order matters: payload must equal the bytes really there before Checksum runs over that
    // many. Equal counts also let the target loop index listed by the same position.
    if (payload != std::uint64_t(size - kHeaderBytes) || count != listed.size() ||
        Checksum(bytes.constData() + kHeaderBytes, payload) != checksum) {
        Fail(error, QStringLiteral("%1 is damaged").arg(datFile.fileName()));
        return nullptr;
    }

    // Every target takes some bytes even when empty: a count beyond that is a forged file, refused before
    // its targets are made.
    constexpr std::uint64_t kLeastTargetBytes = 26;
    // The 26 are the fixed fields of an empty target: 18 bytes up to the point count, then 2 for
    // the sibling count, 2 for the patch count and 4 for the thumbnail size.
    if (std::uint64_t(count) * kLeastTargetBytes > payload) {
        Fail(error, QStringLiteral("%1 is damaged").arg(datFile.fileName()));
        return nullptr;
    }
    auto data = std::make_shared<TargetData>();
    Reader r(bytes.constData() + kHeaderBytes, payload);
    data->basis.resize(std::size_t(kDims) * kRawDims);
    data->coarse.resize(std::size_t(kCoarse) * kDims);
    data->fine.resize(std::size_t(kCells) * kDims);
    bool ok = r.GetBytes(data->mean.data(), sizeof(float) * kRawDims) &&
              r.GetBytes(data->basis.data(), sizeof(float) * data->basis.size()) && r.Get(data->quantise) &&
              r.GetBytes(data->coarse.data(), data->coarse.size()) && r.GetBytes(data->fine.data(), data->fine.size());
    ok = ok && std::isfinite(data->quantise) && data->quantise > 0;
    data->targets = std::vector<Target>(count);
    // ok goes false at the first bad field, which ends the loop. Each length is compared with Left
    // before anything is sized by it.
    for (std::uint32_t ti = 0; ok && ti < count; ++ti) {
        Target& t = data->targets[ti];
        std::uint16_t nameSize = 0, sideX = 0, sideY = 0, siblings = 0;
        std::uint32_t width = 0, height = 0, points = 0, thumbnail = 0;
        ok = r.Get(nameSize) && nameSize <= r.Left();
        if (!ok) {
            break;
        }
        QByteArray name(nameSize, Qt::Uninitialized);
        // A point takes 8 bytes and its descriptor: 2 + 2 for the position, 1 + 1 for size and
        // angle, 2 for the cell and 32 for the descriptor, 40 in all.
        ok = r.GetBytes(name.data(), nameSize) && r.Get(width) && r.Get(height) && r.Get(sideX) && r.Get(sideY) &&
             r.Get(points) && points <= kMostPoints && std::size_t(points) * (8 + kDims) <= r.Left();
        if (!ok) {
            break;
        }
        t.name = QString::fromUtf8(name);
        t.width = int(std::min<std::uint32_t>(width, 1u << 20));
        t.height = int(std::min<std::uint32_t>(height, 1u << 20));
        t.sideX = sideX;
        t.sideY = sideY;
        // Names must match position by position, so a list paired with another set's data is
        // refused even when size and count agree.
        ok = t.name == listed[ti].name && sideX > 0 && sideY > 0 && sideX <= 4 * kPageSide && sideY <= 4 * kPageSide;
        t.points.resize(points);
        t.cells.resize(points);
        t.descriptors.resize(std::size_t(points) * kDims);
        for (std::uint32_t i = 0; ok && i < points; ++i) {
            std::uint16_t x = 0, y = 0;
            std::uint8_t size = 0, angle = 0;
            // BuildIndex uses the cell as an array index without a test of its own, so the highest
            // one accepted here is 4095.
            ok = r.Get(x) && r.Get(y) && r.Get(size) && r.Get(angle) && r.Get(t.cells[i]) &&
                 r.GetBytes(&t.descriptors[std::size_t(i) * kDims], kDims) && t.cells[i] < kCells;
            t.points[i] = Point{x / 64.0f, y / 64.0f, std::exp(size / 32.0f), angle * 360.0f / 256.0f};
        }
        ok = ok && r.Get(siblings) && std::size_t(siblings) * 4 <= r.Left();
        for (std::uint16_t i = 0; ok && i < siblings; ++i) {
            std::uint32_t s = 0;
            // Siblings are target indices and may point to later targets not read yet, so the
            // bound is count rather than ti.
            ok = r.Get(s) && s < count && s != ti;
            t.siblings.push_back(s);
        }
        std::uint16_t patches = 0;
        // Rounded up to whole bytes: 5 flags take 2.
        ok = ok && r.Get(patches) && std::size_t(patches + 3) / 4 <= r.Left();
        if (ok) {
            t.patchFlags.resize(patches);
            for (std::size_t i = 0; ok && i < patches; i += 4) {
                std::uint8_t bits = 0;
                ok = r.Get(bits);
                for (std::size_t b = 0; b < 4 && i + b < patches; ++b) {
                    t.patchFlags[i + b] = (bits >> (2 * b)) & 3;
                }
            }
        }
        ok = ok && r.Get(thumbnail) && thumbnail <= kMostThumbnail && thumbnail <= r.Left();
        if (ok) {
            t.thumbnail.resize(thumbnail);
            ok = r.GetBytes(t.thumbnail.data(), thumbnail);
        }
    }
    // Bytes left over mean that the fields were not read as they were written, even if each one
    // looked valid.
    if (!ok || r.Left() != 0) {
        Fail(error, QStringLiteral("%1 is damaged").arg(datFile.fileName()));
        return nullptr;
    }
    data->BuildIndex();
    return std::make_shared<const TargetSet>(data);
}

}  // namespace folivo::vision
