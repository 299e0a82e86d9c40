#pragma once

#include "platform/scene/Event.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QMap>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVector2D>
#include <QVector3D>

#include <exception>
#include <functional>

namespace folivo {

// The part of an event that a scene sees: `_showCompleted.onRaised: player.Play()`. The argument comes as
// `value` (nothing for events without one, a list for events with several).
class SceneEvent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An event belongs to the component that raises it.")
public:
    using QObject::QObject;

signals:
    void raised(const QVariant& value);
};

namespace detail {
inline QVariant EventValue(const std::exception_ptr& error)
{
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
template <typename A>
QVariant EventValue(const A& value)
{
    if constexpr (std::is_pointer_v<A> && std::is_base_of_v<QObject, std::remove_cv_t<std::remove_pointer_t<A>>>) {
        return QVariant::fromValue(
            static_cast<QObject*>(const_cast<std::remove_cv_t<std::remove_pointer_t<A>>*>(value)));
    } else if constexpr (std::is_constructible_v<QVariant, A>) {
        return QVariant(value);
    } else if constexpr (QMetaTypeId2<A>::Defined) {
        return QVariant::fromValue(value);
    } else {
        return {};
    }
}
}  // namespace detail

// An event with typed arguments: listeners added in code run first, in the order added, and are dropped when
// their owner dies; then the scene hears `raised`. Raised synchronously on the main thread.
template <typename... Args>
class TypedEvent : public SceneEvent {
public:
    using Listener = std::function<void(Args...)>;
    using SceneEvent::SceneEvent;

    int AddListener(const QObject* owner, Listener listener, const void* tag = nullptr)
    {
        return _event.AddListener(owner, std::move(listener), tag);
    }
    int AddListener(Listener listener) { return _event.AddListener(std::move(listener)); }
    void RemoveListener(int id) { _event.RemoveListener(id); }
    // Removes the listener of this owner and operation (tag); adding never filters duplicates.
    void RemoveListener(const QObject* owner, const void* tag) { _event.RemoveListener(owner, tag); }
    void RemoveAllListeners() { _event.RemoveAllListeners(); }
    int ListenerCount() const { return _event.ListenerCount(); }

    // By value on purpose: a listener may change or destroy what the arguments were taken from.
    void Raise(Args... args)  // NOLINT(performance-unnecessary-value-param)
    {
        _event.Raise(args...);
        if constexpr (sizeof...(Args) == 0) {
            emit raised(QVariant());
        } else if constexpr (sizeof...(Args) == 1) {
            emit raised(detail::EventValue(args...));
        } else {
            emit raised(QVariantList{detail::EventValue(args)...});
        }
    }

private:
    Event<Args...> _event;
};

using VoidEvent = TypedEvent<>;
using StringEvent = TypedEvent<QString>;
using LongEvent = TypedEvent<qint64>;
using IntEvent = TypedEvent<int>;
using FloatEvent = TypedEvent<float>;
using BoolEvent = TypedEvent<bool>;
using DictionaryEvent = TypedEvent<QMap<QString, QString>>;
using SceneObjectEvent = TypedEvent<QQuickItem*>;
using RectEvent = TypedEvent<QQuickItem*>;  // the item whose layout rectangle is meant
using ExceptionEvent = TypedEvent<std::exception_ptr>;
using ColorEvent = TypedEvent<QColor>;
using Vector2Event = TypedEvent<QVector2D>;
using Vector3Event = TypedEvent<QVector3D>;

}  // namespace folivo
