#pragma once

#include "frame/util/TypedEvents.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QLocale>
#include <QMetaEnum>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace folivo {

class NavigationScreen;

enum class NavigationDirection { Forward = 0, Back = 1, Detached = 2 };

// A typed read that cannot convert the stored value.
class ParameterConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ConversionFailed(const QVariant& value, const char* type);
bool ReadBool(const QVariant& value);
double ReadNumber(const QVariant& value, const char* type);

// Reads a stored value as T: nothing gives the empty T; the same or a derived type is returned as it is;
// anything else is converted (texts to bool take True and False in any case, texts to numbers the current
// culture), and a value that does not convert is an error to the caller.
template <typename T>
T ReadAs(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return T{};
    }
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<QObject, std::remove_pointer_t<T>>) {
        if (value.canConvert<QObject*>()) {
            QObject* object = value.value<QObject*>();
            if (object == nullptr) {
                return nullptr;
            }
            if (auto* typed = qobject_cast<T>(object)) {
                return typed;
            }
        }
        ConversionFailed(value, std::remove_pointer_t<T>::staticMetaObject.className());
    } else if constexpr (std::is_same_v<T, QVariant>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(value);
    } else if constexpr (std::is_enum_v<T>) {
        if (value.metaType() == QMetaType::fromType<T>()) {
            return value.value<T>();
        }
        if constexpr (QtPrivate::IsQEnumHelper<T>::Value) {
            if (value.typeId() == QMetaType::QString) {
                bool ok = false;
                const int v = QMetaEnum::fromType<T>().keyToValue(value.toString().toUtf8().constData(), &ok);
                if (ok) {
                    return static_cast<T>(v);
                }
            }
        }
        return static_cast<T>(static_cast<int>(ReadNumber(value, "enumeration")));
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (value.metaType() == QMetaType::fromType<T>()) {
            return value.value<T>();
        }
        const double number = ReadNumber(value, QMetaType::fromType<T>().name());
        if constexpr (std::is_integral_v<T>) {
            if (number != static_cast<double>(static_cast<long long>(number))) {
                ConversionFailed(value, QMetaType::fromType<T>().name());
            }
        }
        return static_cast<T>(number);
    } else {
        if (value.metaType() == QMetaType::fromType<T>()) {
            return value.value<T>();
        }
        QVariant copy = value;
        if (!copy.convert(QMetaType::fromType<T>())) {
            ConversionFailed(value, QMetaType::fromType<T>().name());
        }
        return copy.value<T>();
    }
}
}  // namespace detail

// An ordered list of (key, value) pairs with typed look-ups and a query-string form. Keys may repeat; look-ups
// take the first pair of a key. A bag is shared: copies of it are the same bag, as every screen of one
// navigation appends to it.
class ParameterBag {
public:
    using Entry = QPair<QString, QVariant>;

    ParameterBag();
    explicit ParameterBag(const QString& query);

    void Add(const QString& key, const QVariant& value);
    template <typename T>
    void Add(const QString& key, T* object)
        requires std::is_base_of_v<QObject, T>
    {
        Add(key, QVariant::fromValue(static_cast<QObject*>(object)));
    }
    bool ContainsKey(const QString& key) const;
    QVariant operator[](const QString& key) const;

    template <typename T>
    T GetValue(const QString& key) const
    {
        const Entry* entry = First(key);
        return entry == nullptr ? T{} : detail::ReadAs<T>(entry->second);
    }
    template <typename T>
    bool TryGetValue(const QString& key, T& value) const
    {
        const Entry* entry = First(key);
        value = entry == nullptr ? T{} : detail::ReadAs<T>(entry->second);
        return entry != nullptr;
    }
    template <typename T>
    QList<T> GetValues(const QString& key) const
    {
        QList<T> values;
        for (const Entry& entry : Entries()) {
            if (entry.first == key) {
                values << detail::ReadAs<T>(entry.second);
            }
        }
        return values;
    }

    int Count() const { return static_cast<int>(Entries().size()); }
    QStringList Keys() const;
    const QList<Entry>& Entries() const;
    QString ToString() const;
    bool IsSameBag(const ParameterBag& other) const { return _d == other._d; }

protected:
    struct Data {
        QList<Entry> entries;
        NavigationDirection direction = NavigationDirection::Forward;
        bool animated = true;
        bool newScreenIsRoot = true;
        QPointer<QObject> lastScreen;
        QPointer<QObject> newScreen;
    };
    explicit ParameterBag(std::shared_ptr<Data> d) : _d(std::move(d)) {}
    const Entry* First(const QString& key) const;
    std::shared_ptr<Data> _d;
};

// The bag that goes with every navigation, with the navigation's own facts, which the controller fills in.
class NavigationParameters : public ParameterBag {
public:
    using ParameterBag::ParameterBag;
    // "No bag given": the navigation makes a new one.
    static NavigationParameters None() { return NavigationParameters(std::shared_ptr<Data>()); }
    bool IsNone() const { return _d == nullptr; }

    NavigationDirection Direction() const { return _d ? _d->direction : NavigationDirection::Forward; }
    void SetDirection(NavigationDirection direction) { Ensure().direction = direction; }
    bool Animated() const { return _d ? _d->animated : true; }
    void SetAnimated(bool animated) { Ensure().animated = animated; }
    bool NewScreenIsRootScreen() const { return _d ? _d->newScreenIsRoot : true; }
    void SetNewScreenIsRootScreen(bool root) { Ensure().newScreenIsRoot = root; }
    NavigationScreen* LastScreen() const;
    void SetLastScreen(NavigationScreen* screen);
    NavigationScreen* NewScreen() const;
    void SetNewScreen(NavigationScreen* screen);

    bool NavigatesForward() const { return Direction() == NavigationDirection::Forward; }
    bool NavigatesBack() const { return Direction() == NavigationDirection::Back; }
    bool NavigatesDetached() const { return Direction() == NavigationDirection::Detached; }

    // The first value of `key`, or `fallback` when that is the empty value (also when the key is missing).
    template <typename T>
    T GetValue(const QString& key, T fallback) const
    {
        const T value = ParameterBag::GetValue<T>(key);
        return value == T{} ? fallback : value;
    }
    using ParameterBag::GetValue;

private:
    Data& Ensure()
    {
        if (!_d) {
            _d = std::make_shared<Data>();
        }
        return *_d;
    }
};

// The same bag without the navigation's facts: passed with pop-up buttons and other events.
class CustomParameters : public ParameterBag {
public:
    using ParameterBag::ParameterBag;
};

// A pair of texts configured in a scene, from which button commands build their parameters.
class StringKvp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key MEMBER Key)
    Q_PROPERTY(QString value MEMBER Value)
public:
    using QObject::QObject;
    QString Key;
    QString Value;
};

using ParameterEvent = TypedEvent<NavigationParameters>;
using CustomParametersEvent = TypedEvent<CustomParameters>;

}  // namespace folivo
