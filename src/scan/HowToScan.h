#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/navigation/Panel.h"
#include "platform/scene/Component.h"
#include "scan/ScanModeDefinitions.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo::scan {

// One animated hint of how to hold the device over a cover or a page. The animation itself is scene content;
// the controller restarts it and keeps it filling its area.
class HowToScanAnimationController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* _playableDirector MEMBER _playableDirector)
    Q_PROPERTY(QQuickItem* _animationSizeGiverRT MEMBER _animationSizeGiverRT)
    Q_PROPERTY(QQuickItem* _animationSizeScaleContainerRT MEMBER _animationSizeScaleContainerRT)
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
public:
    using Component::Component;
    Q_INVOKABLE void Show();
    Q_INVOKABLE void Hide(bool animate);
    bool IsShown() const { return _panel && _panel->IsOpen(); }
    void UpdateAnimationSize();

protected:
    void OnReady() override;
    void OnUpdate() override;

private:
    QPointer<QObject> _playableDirector;
    QPointer<QQuickItem> _animationSizeGiverRT;
    QPointer<QQuickItem> _animationSizeScaleContainerRT;
    QPointer<Panel> _panel;
    int _lastScreenWidth = -1;
};

// The scan screen's navigation view: the type other screens navigate to.
class ScanScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};

// A button that opens the scan screen in its configured mode.
class NavigateToScanScreenButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _scanMode MEMBER _scanMode)
public:
    using QObject::QObject;
    Q_INVOKABLE void OnClick();
    static void Open(ScanMode mode);

private:
    int _scanMode = static_cast<int>(ScanMode::Covers);
};

}  // namespace folivo::scan
