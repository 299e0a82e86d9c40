#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>

namespace folivo {

class MUScrollRect;

// Sticky headers for a list: a copy of each header, made from the headers' template, lies in the viewport
// and stays at its top while the header itself scrolls away. It sits on the list's scroll view.
class MUFixedScrollviewHeader : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<QQuickItem> _headerObjects READ HeadersList)
    Q_PROPERTY(QQuickItem* _viewport MEMBER _viewport)
    Q_PROPERTY(bool _copyViewModels MEMBER _copyViewModels)
    Q_PROPERTY(QQmlComponent* _headerTemplate MEMBER _headerTemplate)
public:
    using Component::Component;

    QQmlListProperty<QQuickItem> HeadersList() { return {this, &_headerObjects}; }
    void SetHeaderObjects(const QList<QQuickItem*>& headers);
    const QList<QPointer<QQuickItem>>& FixedObjects() const { return _fixedObjects; }
    // Rebuilds the copies at the end of this frame; a rebuild still pending is cancelled first.
    Q_INVOKABLE void Rebuild();
    void ScrollStep();

protected:
    void OnReady() override;

private:
    void BuildCopies();

    QList<QQuickItem*> _headerObjects;
    QPointer<QQuickItem> _viewport;
    bool _copyViewModels = false;
    QPointer<QQmlComponent> _headerTemplate;
    QList<QPointer<QQuickItem>> _fixedObjects;
    int _pendingRebuild = 0;
};

}  // namespace folivo
