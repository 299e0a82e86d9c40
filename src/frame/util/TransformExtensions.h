#pragma once

#include <QList>
#include <QQuickItem>

namespace folivo {

// Scene-object routines over the item tree.
class TransformExtensions {
public:
    // Detaches each child, last first, then removes it at the end of the frame.
    static void DestroyAllChildren(QQuickItem* transform);
    // The components of type T on the direct children of `item` (only visible children unless asked).
    template <typename T>
    static QList<T*> GetComponentsInImmediateChildren(const QQuickItem* item, bool includeInactive = false)
    {
        QList<T*> found;
        if (item == nullptr) {
            return found;
        }
        for (QQuickItem* child : item->childItems()) {
            if (!includeInactive && !child->isVisible()) {
                continue;
            }
            for (QObject* o : child->children()) {
                if (auto* c = qobject_cast<T*>(o)) {
                    found << c;
                }
            }
        }
        return found;
    }
};

class TransformUtil {
public:
    // Marks each child, last first, for removal at the end of the frame and detaches it.
    static void RemoveAndDestroyChildren(QQuickItem* parent);
};

// Insets of an item stretched over its parent by anchors: each sets one margin and keeps the others.
class RectTransformExtensions {
public:
    static void SetLeft(QQuickItem* rt, double left);
    static void SetRight(QQuickItem* rt, double right);
    static void SetTop(QQuickItem* rt, double top);
    static void SetBottom(QQuickItem* rt, double bottom);
};

}  // namespace folivo
