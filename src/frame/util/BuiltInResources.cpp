/*
 * Maps resource paths to files and reads them. The loaders build on one another: text is decoded
 * from the bytes, and the bytes come from the file that FileOf() finds.
 */
#include "frame/util/BuiltInResources.h"

#include <QFile>
#include <QFileInfo>

namespace folivo {

namespace {
QHash<QString, QString>& Registered()
{
    // Created on first use, so registering also works during static initialisation.
    static QHash<QString, QString> files;
    return files;
}
}  // namespace

void BuiltInResources::Register(const QString& path, const QString& file)
{
    Registered().insert(path, file);
}

void BuiltInResources::Unregister(const QString& path)
{
    Registered().remove(path);
}

QString BuiltInResources::FileOf(const QString& path)
{
    if (path.isEmpty()) {
        return {};
    }
    // The ":/" name is only the default for unregistered paths. A registered file that does not
    // exist gives an empty result, with no second lookup.
    const QString file = Registered().value(path, QStringLiteral(":/") + path);
    return QFileInfo(file).isFile() ? file : QString();
}

std::optional<QByteArray> BuiltInResources::LoadBytes(const QString& path)
{
    const QString file = FileOf(path);
    QFile f(file);
    // Nullopt means not found or not readable; an existing empty file gives an empty array
    // instead.
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return f.readAll();
}

std::optional<QString> BuiltInResources::LoadText(const QString& path)
{
    auto bytes = LoadBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return QString::fromUtf8(*bytes);
}

}  // namespace folivo
