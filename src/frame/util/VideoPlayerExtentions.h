#pragma once

#include <functional>

class QMediaPlayer;

namespace folivo {

class VideoPlayerExtentions {
public:
    // Stops the player and leaves it paused on its first frame, shown; `callback` runs once it stands there.
    static void StopAndRewind(QMediaPlayer* videoPlayer, std::function<void()> callback = {});
};

}  // namespace folivo
