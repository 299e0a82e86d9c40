#pragma once

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace folivo {

// A list of objects for a QML property: the QML tools of this Qt know a variant list, not QList<QObject*>.
template <typename T>
QVariantList ToQmlList(const QList<T*>& list)
{
    QVariantList out;
    out.reserve(list.size());
    for (T* object : list) {
        out.append(QVariant::fromValue(static_cast<QObject*>(object)));
    }
    return out;
}

}  // namespace folivo
