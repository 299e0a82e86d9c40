#include "frame/util/VideoPlayerExtentions.h"

#include <QMediaPlayer>
#include <QPointer>
#include <QVideoSink>

#include <memory>

namespace folivo {

void VideoPlayerExtentions::StopAndRewind(QMediaPlayer* videoPlayer, std::function<void()> callback)
{
    if (videoPlayer == nullptr) {
        return;
    }
    videoPlayer->stop();
    // Playing up to the first frame that arrives shows it; pausing there keeps it on screen.
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<QMediaPlayer> player = videoPlayer;
    auto arrived = [player, connection, callback = std::move(callback)] {
        QObject::disconnect(*connection);
        if (player) {
            player->pause();
        }
        if (callback) {
            callback();
        }
    };
    if (QVideoSink* sink = videoPlayer->videoSink()) {
        *connection = QObject::connect(sink, &QVideoSink::videoFrameChanged, videoPlayer, arrived);
    } else {
        // Without a sink no frame is seen: the start of playing stands for it.
        *connection = QObject::connect(videoPlayer, &QMediaPlayer::playbackStateChanged, videoPlayer,
                                       [player, arrived](QMediaPlayer::PlaybackState state) {
                                           if (state == QMediaPlayer::PlayingState) {
                                               arrived();
                                           }
                                       });
    }
    videoPlayer->play();
}

}  // namespace folivo
