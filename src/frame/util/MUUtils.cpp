/*
 * Strips backslashes, plays built-in sounds through objects of the current scene, and switches
 * screen sleep on the device.
 */
#include "frame/util/MUUtils.h"

#include "frame/util/BuiltInResources.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"

#include <QMetaObject>
#include <QUrl>

namespace folivo {

std::optional<QString> MUUtils::UnEscape(const std::optional<QString>& escapedString)
{
    if (!escapedString) {
        return std::nullopt;
    }
    QString text = *escapedString;
    // Each backslash goes, with no decoding: a backslash followed by n becomes a plain "n", and a
    // doubled backslash vanishes altogether.
    return text.remove(QLatin1Char('\\'));
}

bool MUUtils::PlaySound(const QString& name, const QString& target)
{
    SceneManager* scenes = SceneManager::Instance();
    if (scenes == nullptr || scenes->Stage() == nullptr) {
        return false;
    }
    QObject* object = scenes->Stage()->findChild<QObject*>(target);
    if (object == nullptr) {
        return false;
    }
    // The player is the object itself or one of its children.
    QObject* player = object;
    // The lookup needs a `play` without parameters. Only direct children are tried, and the first
    // match wins.
    if (player->metaObject()->indexOfMethod("play()") < 0) {
        player = nullptr;
        for (QObject* child : object->children()) {
            if (child->metaObject()->indexOfMethod("play()") >= 0) {
                player = child;
                break;
            }
        }
    }
    const QString file = BuiltInResources::FileOf(QStringLiteral("Sounds/") + name);
    if (player == nullptr || file.isEmpty()) {
        return false;
    }
    // A path starting with ":" is a Qt resource, which a URL names with "qrc" in front:
    // ":/Sounds/a.wav" becomes "qrc:/Sounds/a.wav".
    const QUrl url = file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file) : QUrl::fromLocalFile(file);
    player->setProperty("source", url);
    return QMetaObject::invokeMethod(player, "play");
}

void MUUtils::SleepEnabled(bool toggle)
{
    Device& device = Device::Current();
    // The device is touched only when the setting really changes.
    if (device.SleepAllowed() != toggle) {
        device.SetSleepAllowed(toggle);
    }
}

}  // namespace folivo
