#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVector3D>

namespace folivo {

// Writes configured values into the opacity group of its object.
class CanvasGroupHelper : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _hideInEditor READ HideInEditor WRITE SetHideInEditor)
    Q_PROPERTY(double _alpha MEMBER _alpha)
    Q_PROPERTY(bool _interactable MEMBER _interactable)
    Q_PROPERTY(bool _blocksRaycasts MEMBER _blocksRaycasts)
    Q_PROPERTY(bool _ignoreParentGroups MEMBER _ignoreParentGroups)
public:
    using Component::Component;
    bool HideInEditor() const { return _hideInEditor; }
    // Hidden: alpha 0 and no pointer blocking; shown: alpha 1 and blocking, whatever the fields say.
    void SetHideInEditor(bool hide);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }

protected:
    void OnCreate() override { Apply(); }

private:
    void Apply();
    QObject* Group();

    bool _hideInEditor = false;
    double _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;  // Qt Quick has no counterpart: kept for the scene's sake
    QPointer<QObject> _group;
};

// Cancels the parent's scale, so that its object keeps its size whatever the parent does.
class ScaleNormalizer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _useWorldSpace MEMBER _useWorldSpace)
    Q_PROPERTY(bool _useInEditModeOnly MEMBER _useInEditModeOnly)
    Q_PROPERTY(bool _continuousUpdate READ ContinuousUpdate WRITE SetContinuousUpdate)
public:
    using Component::Component;
    bool ContinuousUpdate() const { return _continuousUpdate; }
    void SetContinuousUpdate(bool on);
    void UpdateScale();

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    bool _useWorldSpace = true;
    bool _useInEditModeOnly = false;
    bool _continuousUpdate = true;
    double _lastParentScale = 0;
    QList<QMetaObject::Connection> _watch;
};

// Sizes one rectangle to the sum of the heights of others plus a margin, up to the height of a third.
class RectTransformMaxSizer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QQuickItem*> _sizeGivers MEMBER _sizeGivers)
    Q_PROPERTY(QQuickItem* _maxSizeSetter MEMBER _maxSizeSetter)
    Q_PROPERTY(QQuickItem* _sizeGetter MEMBER _sizeGetter)
    Q_PROPERTY(double _sizeGetterAdditionalSize MEMBER _sizeGetterAdditionalSize)
public:
    using Component::Component;
    Q_INVOKABLE void UpdateSize(bool rebuildSizeGiverLayout = false);

protected:
    void OnReady() override;

private:
    QList<QQuickItem*> _sizeGivers;
    QPointer<QQuickItem> _maxSizeSetter;
    QPointer<QQuickItem> _sizeGetter;
    double _sizeGetterAdditionalSize = 0;
};

// Keeps its object across scene loads when asked to.
class SceneObjectSettings : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _keepAcrossSceneLoads MEMBER _keepAcrossSceneLoads)
public:
    using Component::Component;

protected:
    void OnCreate() override;

private:
    bool _keepAcrossSceneLoads = false;
};

// The point the app's sound is heard from; a scene has one.
class AudioListener : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    static int CountInScenes();
};

// Removes a surplus audio listener: its whole object or only the listener on it.
class AudioListenerRemover : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool removeWholeSceneObject MEMBER _removeWholeSceneObject)
public:
    using Component::Component;

protected:
    void OnCreate() override;

private:
    bool _removeWholeSceneObject = true;
};

// The phone's audio session set-up; this platform needs none.
class AudioSessionSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    static void SetAudioSession() {}
};

}  // namespace folivo
