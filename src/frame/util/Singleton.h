#pragma once

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

#include <QQuickItem>

#include <mutex>

namespace folivo {

// The plain base moc sees for Singleton<T> (declare `: public SingletonComponent` under Q_MOC_RUN).
class SingletonComponent : public folivo::Component {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using Component::Component;

protected:
    // An instance that goes marks its type as gone for good; a subclass with its own removal step replaces this.
    void OnRemove() override { SingletonRemoved(); }
    virtual void SingletonRemoved() = 0;
};

// A scene component of which one instance should exist: Instance() finds it in the loaded scenes or makes one
// that survives scene loads. The lookup is locked per type, so two threads never both create one.
template <typename T>
class Singleton : public folivo::SingletonComponent {
    // Only T itself derives from Singleton<T>, so that Instance() looks up and makes the right type.
    friend T;
    explicit Singleton(QObject* parent = nullptr) : SingletonComponent(parent) {}

public:
    static T* Instance()
    {
        const QString type = QString::fromUtf8(T::staticMetaObject.className());
        if (_quitting) {
            Log::Warning(
                QStringLiteral("[Singleton] Instance '") + type +
                QStringLiteral("' already destroyed on application quit. Won't create again - returning null."));
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance.isNull() || _instance->IsRemoved()) {
            _instance = nullptr;
            int found = 0;
            for (const QPointer<Component>& c : SceneRuntime::Instance().Components()) {
                if (auto* t = qobject_cast<T*>(c.data()); t != nullptr && !t->IsRemoved()) {
                    if (found++ == 0) {
                        _instance = t;
                    }
                }
            }
            if (found > 1) {
                Log::Error(
                    QStringLiteral("[Singleton] Something went really wrong  - there should never be more "
                                   "than 1 singleton! Reopening the scene might fix it."));
                return _instance;
            }
            if (found == 0) {
                auto* object = new QQuickItem();
                object->setObjectName(QStringLiteral("(singleton) ") + type);
                if (SceneManager* scenes = SceneManager::Instance()) {
                    scenes->KeepAcrossLoads(object);
                }
                _instance = new T(object);
                SceneRuntime::Instance().Adopt(object);
                Log::Info(QStringLiteral("[Singleton] An instance of ") + type +
                          QStringLiteral(" is needed in the scene, so '") + object->objectName() +
                          QStringLiteral("' was created; it persists across scene loads."));
            } else {
                Log::Info(QStringLiteral("[Singleton] Using instance already created: ") +
                          (_instance->Object() ? _instance->Object()->objectName() : _instance->objectName()));
            }
        }
        return _instance;
    }

    static bool IsQuitting() { return _quitting; }

protected:
    void SingletonRemoved() override { _quitting = true; }

private:
    // Recursive: a new instance is created under the lock, and its own creation hook may ask for it.
    static inline std::recursive_mutex _lock;
    static inline QPointer<T> _instance;
    static inline bool _quitting = false;
};

}  // namespace folivo
