/*
 * Builds a QML template in two phases, so that the new item already has its parent and its
 * ownership when creation completes, and hands it to the scene runtime only after that.
 */
#include "ui/widgets/Templates.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace folivo {

QQuickItem* InstantiateTemplate(QQmlComponent* templ, QQuickItem* parent, QObject* contextOwner)
{
    if (templ == nullptr) {
        return nullptr;
    }
    QQmlContext* context = templ->creationContext();
    if (context == nullptr && contextOwner != nullptr) {
        context = qmlContext(contextOwner);
    }
    QObject* object = templ->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr) {
        if (object != nullptr) {
            // A creation that was begun has to be completed, even for an object that is then
            // thrown away.
            templ->completeCreate();
            delete object;
        }
        Log::Error(QStringLiteral("A template made no scene object: %1").arg(templ->errorString()));
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    templ->completeCreate();
    SceneRuntime::Instance().Adopt(item);
    return item;
}

}  // namespace folivo
