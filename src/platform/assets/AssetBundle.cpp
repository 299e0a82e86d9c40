/*
 * Makes Qt resource data held in memory readable by name until it is unloaded. Qt uses the
 * registered bytes in place, so _data must stay unchanged from FromData to Unload, which the
 * destructor also calls.
 */
#include "platform/assets/AssetBundle.h"

#include <QFile>
#include <QResource>

#include <atomic>

namespace folivo {

namespace {
std::atomic<int> nextBundle{1};
}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromData(QByteArray data)
{
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->_data = std::move(data);
    // A root of its own, such as /bundles/1, keeps equal names in two bundles apart.
    bundle->_root = QStringLiteral("/bundles/%1").arg(nextBundle++);
    if (bundle->_data.isEmpty() ||
        !QResource::registerResource(reinterpret_cast<const uchar*>(bundle->_data.constData()), bundle->_root)) {
        return nullptr;
    }
    bundle->_loaded = true;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return FromData(file.readAll());
}

AssetBundle::~AssetBundle()
{
    Unload();
}

QByteArray AssetBundle::Read(const QString& name) const
{
    if (!_loaded) {
        return {};
    }
    QFile file(QStringLiteral(":") + _root + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void AssetBundle::Unload()
{
    if (!_loaded) {
        return;
    }
    // Needs the same pointer and root as the registration did.
    QResource::unregisterResource(reinterpret_cast<const uchar*>(_data.constData()), _root);
    _loaded = false;
    ++_unloads;
}

}  // namespace folivo
