#pragma once

#include "library/model/BooksMeta.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace folivo::scan {

// The cover mapping "targetMapping.json": which book folders a cover target stands for, in display order.
struct TargetMappingCollection {
    QList<library::TargetMappingObject> mappingTargets;

    // Members not listed are ignored and an absent one leaves its list empty; null for a text that is not a
    // mapping (not JSON, or members of the wrong kind).
    static std::shared_ptr<TargetMappingCollection> CreateFromString(const QString& text);
    // Null when the file is missing or unreadable.
    static std::shared_ptr<TargetMappingCollection> ReadFile(const QString& path);

    // The associated ids of the first entry, in file order, whose target ids hold the id; null when none does.
    const QStringList* GetCoverIdForTargetId(const QString& targetId) const;
};

}  // namespace folivo::scan
