#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace folivo {

// A bundle of built-in resources (a Qt resource file, .rcc), mounted under ":/bundles/<id>/" while loaded.
// Whatever was read from it stays valid after Unload.
class AssetBundle {
public:
    // Mounts the bundle's bytes; null when they are not a resource file.
    static std::shared_ptr<AssetBundle> FromData(QByteArray data);
    static std::shared_ptr<AssetBundle> FromFile(const QString& path);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    bool IsLoaded() const { return _loaded; }
    QString Root() const { return _root; }  // ":/bundles/<id>"
    QByteArray Read(const QString& name) const;
    void Unload();
    int UnloadCount() const { return _unloads; }

private:
    AssetBundle() = default;
    QByteArray _data;  // the resource system reads from this buffer while mounted
    QString _root;
    bool _loaded = false;
    int _unloads = 0;
};

// An audio clip: the MPEG bytes of a sound, or the file they are in, ready for the audio player.
struct AudioClip {
    QString source;    // the address or file it came from
    QByteArray data;   // the encoded sound, when held in memory
    QString filePath;  // the file it plays from, when read from disk
    bool IsEmpty() const { return data.isEmpty() && filePath.isEmpty(); }
};

}  // namespace folivo
