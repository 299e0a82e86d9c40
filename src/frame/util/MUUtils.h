#pragma once

#include <QString>

#include <optional>

namespace folivo {

// Small device routines.
class MUUtils {
public:
    static bool IsRetinaIPad() { return false; }
    static std::optional<QString> UnEscape(const std::optional<QString>& escapedString);
    // Plays the built-in sound "Sounds/<name>" on the scene object named `target`: an object with a `source`
    // and a `play()`, such as a sound effect. Nothing happens when there is no such object or sound.
    static bool PlaySound(const QString& name, const QString& target);
    static bool PlaySoundClick() { return PlaySound(QStringLiteral("click"), QStringLiteral("AudioPlayerClick")); }
    static bool PlaySoundSFX(const QString& name) { return PlaySound(name, QStringLiteral("AudioPlayerSFX")); }
    // true: the screen sleeps as the system says; false: it stays on.
    static void SleepEnabled(bool toggle);
};

}  // namespace folivo
