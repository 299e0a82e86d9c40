#pragma once

#include <QImage>
#include <QVideoFrame>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace folivo::vision {

class DataSet;
class Recogniser;

// One thread that recognises the newest frame it was handed; a frame that arrives while it works replaces
// the one waiting, so it never falls behind the camera.
class RecognitionWorker {
public:
    using Results = std::vector<std::pair<const DataSet*, int>>;
    // Called on the worker thread with the generation the frame was taken under.
    using Reply = std::function<void(quint64 generation, Results results)>;

    explicit RecognitionWorker(Reply reply);
    ~RecognitionWorker();
    RecognitionWorker(const RecognitionWorker&) = delete;
    RecognitionWorker& operator=(const RecognitionWorker&) = delete;

    void SetSets(quint64 generation, std::vector<std::pair<const DataSet*, std::shared_ptr<Recogniser>>> sets);
    void Offer(const QVideoFrame& frame);

private:
    void Run();

    Reply _reply;
    std::mutex _lock;
    std::condition_variable _wake;
    bool _stop = false;
    QVideoFrame _pending;
    quint64 _generation = 0;
    std::vector<std::pair<const DataSet*, std::shared_ptr<Recogniser>>> _sets;
    std::thread _thread;
};

}  // namespace folivo::vision
