/*
 * Empties an item of its children and sets single anchor margins in the Qt Quick item tree. Both
 * removal routines walk the children backwards, and the four margin setters share one helper that
 * writes a margin by name.
 */
#include "frame/util/TransformExtensions.h"

namespace folivo {

void TransformExtensions::DestroyAllChildren(QQuickItem* transform)
{
    if (transform == nullptr) {
        return;
    }
    // childItems() returns the list by value, so detaching a child below shrinks the live list
    // without disturbing this loop.
    const QList<QQuickItem*> children = transform->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->setParentItem(nullptr);
        (*it)->deleteLater();
    }
}

void TransformUtil::RemoveAndDestroyChildren(QQuickItem* parent)
{
    if (parent == nullptr) {
        return;
    }
    const QList<QQuickItem*> children = parent->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->deleteLater();
        (*it)->setParentItem(nullptr);
    }
}

namespace {
void SetMargin(QQuickItem* rt, const char* margin, double value)
{
    if (rt == nullptr) {
        return;
    }
    // The anchors are reached by property name; an item that yields no such object is left as it
    // is.
    if (QObject* anchors = rt->property("anchors").value<QObject*>()) {
        anchors->setProperty(margin, value);
    }
}
}  // namespace

void RectTransformExtensions::SetLeft(QQuickItem* rt, double left)
{
    SetMargin(rt, "leftMargin", left);
}
void RectTransformExtensions::SetRight(QQuickItem* rt, double right)
{
    SetMargin(rt, "rightMargin", right);
}
void RectTransformExtensions::SetTop(QQuickItem* rt, double top)
{
    SetMargin(rt, "topMargin", top);
}
void RectTransformExtensions::SetBottom(QQuickItem* rt, double bottom)
{
    SetMargin(rt, "bottomMargin", bottom);
}

}  // namespace folivo
