#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace folivo::vision {

struct TargetData;

// A loaded target set: the pictures the recogniser knows, read from "imageTargets.xml" and the
// "imageTargets.dat" beside it (any base name works; the two share it). Immutable and shared between threads.
class TargetSet {
public:
    // The format's version; a set of any other version is refused. 2: the features are found and described
    // by our own detector and descriptor, which a set made for version 1 cannot be matched against.
    static constexpr int Version = 2;

    // Reads and checks both files. A missing, cut, foreign or damaged set gives null and the reason in `error`;
    // no size read from the files is trusted before it was checked against the file's real size.
    static std::shared_ptr<const TargetSet> Load(const QString& xmlPath, QString* error = nullptr);

    // Writes both files into `folder` with the standard names. False and the reason on failure.
    static bool Save(const TargetData& data, const QString& folder, QString* error = nullptr);
    static QString DataPathFor(const QString& xmlPath);
    // The data file's checksum over what follows its header.
    static std::uint64_t Checksum(const char* data, std::size_t size);

    explicit TargetSet(std::shared_ptr<TargetData> data);
    QStringList Names() const;
    int Count() const;
    const TargetData& Data() const { return *_data; }

private:
    std::shared_ptr<TargetData> _data;
};

}  // namespace folivo::vision
