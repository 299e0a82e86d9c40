#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace folivo {

// An observer list raised synchronously on the main thread. Listeners added in code are called in the order
// added; one whose owner has died is dropped. A listener is identified by its owner and a tag, so that
// removal can take out "this owner's handler" as the app's code expects.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(const QObject* owner, Listener listener, const void* tag = nullptr)
    {
        const int id = _nextId++;
        _listeners.push_back(Entry{id, owner, owner != nullptr, tag, std::move(listener)});
        return id;
    }
    int AddListener(Listener listener) { return AddListener(nullptr, std::move(listener)); }

    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the first listener of this owner with this tag, as adding does not filter duplicates.
    void RemoveListener(const QObject* owner, const void* tag)
    {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->owner == owner && it->tag == tag) {
                _listeners.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Raise(const Args&... args)
    {
        // A listener may add or remove listeners while the event runs: call the ones present at the start.
        const auto listeners = _listeners;
        for (const auto& entry : listeners) {
            if (entry.hasOwner && entry.owner.isNull()) {
                RemoveListener(entry.id);
                continue;
            }
            if (entry.call) {
                entry.call(args...);
            }
        }
    }

private:
    struct Entry {
        int id;
        QPointer<const QObject> owner;
        bool hasOwner;
        const void* tag;
        Listener call;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace folivo
