/*
 * Recognises frames on a thread of its own, so that offering one never waits for recognition. A
 * single slot holds the newest frame; Run takes it with the current sets and their generation,
 * which goes back with the results.
 */
#include "RecognitionWorker.h"

#include "Recogniser.h"

#include "platform/core/Log.h"

#include <exception>

namespace folivo::vision {

// Run may start before the constructor ends, so what it uses must be declared ahead of _thread.
RecognitionWorker::RecognitionWorker(Reply reply) : _reply(std::move(reply)), _thread([this] { Run(); })
{
}

RecognitionWorker::~RecognitionWorker()
{
    {
        std::lock_guard lock(_lock);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void RecognitionWorker::SetSets(quint64 generation,
                                std::vector<std::pair<const DataSet*, std::shared_ptr<Recogniser>>> sets)
{
    std::lock_guard lock(_lock);
    _generation = generation;
    _sets = std::move(sets);
    _pending = QVideoFrame();
}

void RecognitionWorker::Offer(const QVideoFrame& frame)
{
    {
        std::lock_guard lock(_lock);
        // Replaces a frame not yet taken: of three offered during one recognition, only the third
        // is looked at.
        _pending = frame;
    }
    _wake.notify_one();
}

void RecognitionWorker::Run()
{
    for (;;) {
        QVideoFrame frame;
        quint64 generation = 0;
        std::vector<std::pair<const DataSet*, std::shared_ptr<Recogniser>>> sets;
        {
            std::unique_lock lock(_lock);
            _wake.wait(lock, [this] { return _stop || _pending.isValid(); });
            if (_stop) {
                return;
            }
            frame = std::move(_pending);
            _pending = QVideoFrame();
            generation = _generation;
            // The copied shared pointers keep the recognisers alive if SetSets replaces them
            // meanwhile.
            sets = _sets;
        }
        Results results;
        try {
            const QImage image = frame.toImage();
            for (const auto& [set, recogniser] : sets) {
                const auto found = recogniser->Recognise(image);
                results.emplace_back(set, found ? found->target : -1);
            }
        } catch (const std::exception& e) {
            Log::Error(QStringLiteral("Recognition failed: ") + QString::fromUtf8(e.what()));
            // Drops partial results, so that each set is reported once, as -1.
            results.clear();
            for (const auto& entry : sets) {
                results.emplace_back(entry.first, -1);
            }
        }
        // Called on this thread with _lock released.
        _reply(generation, std::move(results));
    }
}

}  // namespace folivo::vision
