#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace folivo {

// The app package's built-in resources by their path, such as "Language/Language" or "Sounds/click". The app
// says which compiled-in file stands behind each path; a path nobody registered is looked up as a resource
// file of that name.
class BuiltInResources {
public:
    static void Register(const QString& path, const QString& file);
    static void Unregister(const QString& path);
    // The file behind a path (a ":/" resource or a plain file); empty when there is none.
    static QString FileOf(const QString& path);
    static std::optional<QByteArray> LoadBytes(const QString& path);
    static std::optional<QString> LoadText(const QString& path);  // UTF-8
};

}  // namespace folivo
