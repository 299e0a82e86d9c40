#pragma once

#include <QQmlComponent>
#include <QQuickItem>

#include "platform/scene/Component.h"

#include <QList>

namespace folivo {

// Every component of type T on the items below `root` (its own included), in hierarchy order, hidden ones
// too. It walks the item tree, since a repeater's items are not QObject children of their parent.
template <typename T>
QList<T*> ComponentsBelow(QQuickItem* root)
{
    QList<T*> found;
    if (root == nullptr) {
        return found;
    }
    for (QObject* child : root->children()) {
        if (auto* c = qobject_cast<T*>(child)) {
            found.append(c);
        }
    }
    for (QQuickItem* item : root->childItems()) {
        found.append(ComponentsBelow<T>(item));
    }
    return found;
}

// Makes one instance of a template as the last child of `parent`, with its components created at once.
// The instance belongs to `parent`. Null when there is no template or it does not make an item.
QQuickItem* InstantiateTemplate(QQmlComponent* templ, QQuickItem* parent, QObject* contextOwner = nullptr);

}  // namespace folivo
