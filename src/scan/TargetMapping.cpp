/*
 * Turns JSON text into entries that pair target ids with associated ids, and finds the associated
 * ids of one target. ReadFile only fetches the bytes and hands them to CreateFromString. There one
 * try block turns a parse error, or a check that fails in Strings, into a log line and a null
 * result, so a half-filled collection never gets out.
 */
#include "scan/TargetMapping.h"

#include "platform/core/Log.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace folivo::scan {

namespace {
// A null member counts as absent, while a wrong type throws: the 7 in ["a", 7] rejects the whole
// text, not just that element.
QStringList Strings(const nlohmann::json& object, const char* name)
{
    QStringList out;
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return out;
    }
    if (!it->is_array()) {
        throw std::runtime_error(std::string(name) + " is not a list");
    }
    for (const auto& v : *it) {
        if (!v.is_string()) {
            throw std::runtime_error(std::string(name) + " holds a value that is not a text");
        }
        out << QString::fromStdString(v.get<std::string>());
    }
    return out;
}
}  // namespace

std::shared_ptr<TargetMappingCollection> TargetMappingCollection::CreateFromString(const QString& text)
{
    try {
        const auto root = nlohmann::json::parse(text.toStdString());
        if (!root.is_object()) {
            throw std::runtime_error("the root is not an object");
        }
        auto collection = std::make_shared<TargetMappingCollection>();
        const auto it = root.find("mappingTargets");
        if (it != root.end() && !it->is_null()) {
            if (!it->is_array()) {
                throw std::runtime_error("mappingTargets is not a list");
            }
            for (const auto& entry : *it) {
                // Skipped without an error, unlike a wrong member inside an entry.
                if (!entry.is_object()) {
                    continue;
                }
                collection->mappingTargets.append({Strings(entry, "targetIds"), Strings(entry, "associatedIds")});
            }
        }
        return collection;
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("The cover mapping is not readable: ") + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

std::shared_ptr<TargetMappingCollection> TargetMappingCollection::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return CreateFromString(QString::fromUtf8(file.readAll()));
}

// The pointer leads into mappingTargets, so it holds only while the collection lives and its list
// stays unchanged.
const QStringList* TargetMappingCollection::GetCoverIdForTargetId(const QString& targetId) const
{
    for (const auto& entry : mappingTargets) {
        if (entry.targetIds.contains(targetId, Qt::CaseSensitive)) {
            return &entry.associatedIds;
        }
    }
    return nullptr;
}

}  // namespace folivo::scan
