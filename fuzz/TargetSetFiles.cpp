// A target set ("imageTargets.xml" and "imageTargets.dat") as the scan screen loads it, and the stored pictures
// that the print check decodes from it.
//
// The input is the list, a zero byte, then the data. A data part that starts with the format's magic is taken
// as it stands, so that the header's checks are fuzzed; any other is taken as the target records alone, and a
// valid header with its checksum and the fixed tables (the projection and the index's cells) are put in front,
// so that the records are reached at all. In the list, "BYTES" stands for the data file's real size, and the
// first byte of the records part gives the header's target count.
#include "FuzzSupport.h"

#include "platform/vision/TargetData.h"
#include "platform/vision/TargetSet.h"

using namespace folivo;
using namespace folivo::vision;

namespace {

template <typename T>
void Put(QByteArray& out, T value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

QByteArray Tables()
{
    QByteArray tables;
    tables.append(QByteArray(sizeof(float) * kRawDims, '\0'));
    for (int row = 0; row < kDims; ++row) {
        for (int column = 0; column < kRawDims; ++column) {
            Put(tables, column == row ? 1.0f : 0.0f);
        }
    }
    Put(tables, 1.0f);  // quantise
    tables.append(QByteArray(kCoarse * kDims, '\1'));
    tables.append(QByteArray(kCells * kDims, '\2'));
    return tables;
}

QByteArray Framed(std::uint32_t count, const QByteArray& records)
{
    static const QByteArray tables = Tables();
    const QByteArray payload = tables + records;
    QByteArray dat("FOLIVOTS", 8);
    for (std::uint32_t value : {std::uint32_t(TargetSet::Version), count, std::uint32_t(kDims), std::uint32_t(kCoarse),
                                std::uint32_t(kFine), 0u}) {
        Put(dat, value);
    }
    Put(dat, std::uint64_t(payload.size()));
    Put(dat, TargetSet::Checksum(payload.constData(), std::size_t(payload.size())));
    return dat + payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Start();
    static const QString xmlPath = fuzz::Scratch(QStringLiteral("imageTargets.xml"));
    static const QString datPath = fuzz::Scratch(QStringLiteral("imageTargets.dat"));
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.indexOf('\0');
    if (split < 0) {
        return 0;
    }
    QByteArray xml = input.left(split);
    const QByteArray rest = input.mid(split + 1);
    QByteArray dat;
    if (rest.startsWith("FOLIVOTS")) {
        dat = rest;
    } else if (!rest.isEmpty()) {
        dat = Framed(static_cast<std::uint8_t>(rest[0]), rest.mid(1));
    }
    xml.replace("BYTES", QByteArray::number(dat.size()));
    fuzz::WriteFile(xmlPath, xml);
    fuzz::WriteFile(datPath, dat);

    QString error;
    const auto set = TargetSet::Load(xmlPath, &error);
    if (!set) {
        return 0;
    }
    volatile qsizetype sink = set->Names().size() + set->Count();
    for (const Target& target : set->Data().targets) {
        const Target::Thumb& thumb = target.Prepared();
        sink = sink + thumb.picture.cols + static_cast<qsizetype>(thumb.flags.size());
    }
    return 0;
}
