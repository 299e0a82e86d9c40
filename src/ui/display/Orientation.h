#pragma once

#include "platform/device/Device.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QPointer>
#include <QRectF>
#include <QSizeF>

namespace folivo {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// Lets the device rotate while a screen is shown and restores the former rules when it is left.
class ScreenOrientationHelper {
public:
    void SetNewScreenOrientation(ScreenOrientation allowed);
    void ChangeBackToFormerScreenOrientation();
    // The web view's stricter form: every code but unknown is requested and the rules are saved; portrait then
    // turns only upright, landscape only between its two sides.
    void LockScreenOrientation(ScreenOrientation allowed);
    // Undoes a lock whatever the user did meanwhile: the former orientation, then the saved rules.
    void ReleaseScreenOrientation();
    bool IsChanged() const { return _screenOrientationChanged; }

private:
    // Notes the allowed orientation and the one before, and asks for a fixed one; false for "unknown".
    bool BeginOrientationChange(ScreenOrientation allowed);
    ScreenOrientation _allowedScreenOrientation = ScreenOrientation::Unknown;
    bool _screenOrientationChanged = false;
    Orientation _orientationBefore = Orientation::Portrait;
    AutoRotation _saved{false, false, false, false};
};

// The unsafe insets of the display in canvas units.
struct PaddingRect {
    float Top = 0;
    float Bottom = 0;
    float Left = 0;
    float Right = 0;
};

// Fits its item to the display's safe area (the part no notch or system bar covers) and tells listeners.
class SafeAreaHelper : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _calculateUnsafePaddings MEMBER _calculateUnsafePaddings)
    Q_PROPERTY(bool _top MEMBER _top)
    Q_PROPERTY(bool _bottom MEMBER _bottom)
    Q_PROPERTY(bool _useOnAndroid MEMBER _useOnAndroid)
    Q_PROPERTY(bool _useOnIOS MEMBER _useOnIOS)
    Q_PROPERTY(double unsafeTop READ UnsafeTop NOTIFY safeAreaChanged)
    Q_PROPERTY(double unsafeBottom READ UnsafeBottom NOTIFY safeAreaChanged)
public:
    using Component::Component;

    Event<>& SafeAreaChanged() { return _safeAreaChanged; }
    const std::optional<PaddingRect>& UnsafePaddings() const { return _paddings; }
    Q_INVOKABLE void UpdateSafeArea();
    // Anchors (fractions of the screen, y up) for a safe area on a screen, as the fitting computes them.
    static QRectF AnchorsFor(const QRectF& safe, QSizeF screen, bool top, bool bottom);
    static PaddingRect PaddingsFor(const QRectF& safe, QSizeF screen, QSizeF fullScreenRect);
    void SetFullScreenRect(QSizeF size) { _fullScreenRect = size; }

signals:
    void safeAreaChanged();

protected:
    void OnCreate() override;

private:
    void CheckForUpdate();
    void Fit(const QRectF& safe);
    double UnsafeTop() const { return _paddings ? _paddings->Top : 0; }
    double UnsafeBottom() const { return _paddings ? _paddings->Bottom : 0; }

    bool _calculateUnsafePaddings = false;
    bool _top = true;
    bool _bottom = true;
    bool _useOnAndroid = true;
    bool _useOnIOS = true;
    QRectF _lastSafeArea;
    int _lastWidth = 0;
    QSizeF _fullScreenRect;
    std::optional<PaddingRect> _paddings;
    Event<> _safeAreaChanged;
    QMetaObject::Connection _parentWidth;
    QMetaObject::Connection _parentHeight;
};

// Stretches its item into the unsafe strips above and below a safe-area item: the item's top or bottom edge
// reaches past its anchors by the strip's height.
class AdoptRectTransformSizeFromUnsafeArea : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SafeAreaHelper* _safeAreaHelper MEMBER _safeAreaHelper)
    Q_PROPERTY(QQuickItem* _safeAreaRectTransform MEMBER _safeAreaRectTransform)
    Q_PROPERTY(QQuickItem* _unsafeAreaRectTransform MEMBER _unsafeAreaRectTransform)
    Q_PROPERTY(bool _getTopSize MEMBER _getTopSize)
    Q_PROPERTY(bool _getBottomSize MEMBER _getBottomSize)
public:
    using Component::Component;
    void Resize();

protected:
    void OnCreate() override;
    void OnReady() override { Resize(); }

private:
    QPointer<SafeAreaHelper> _safeAreaHelper;
    QPointer<QQuickItem> _safeAreaRectTransform;
    QPointer<QQuickItem> _unsafeAreaRectTransform;
    bool _getTopSize = false;
    bool _getBottomSize = false;
};

// Pads a layout group (a Column, a Row, a grid) at the bottom by the unsafe strip.
class LayoutGroupSafeAreaListener : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SafeAreaHelper* _safeAreaHelper MEMBER _safeAreaHelper)
    Q_PROPERTY(QQuickItem* _layoutGroup MEMBER _layoutGroup)
public:
    using Component::Component;
    void Apply();

protected:
    void OnReady() override;

private:
    QPointer<SafeAreaHelper> _safeAreaHelper;
    QPointer<QQuickItem> _layoutGroup;
};

// The older fitting: follows any change of the safe area, and turns the reference size with it.
class SafeAreaHelper_FV : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    void Check();

protected:
    void OnCreate() override;

private:
    QRectF _lastSafeArea;
    QMetaObject::Connection _parentWidth;
    QMetaObject::Connection _parentHeight;
};

// Copies its item's width (plus a padding) to another item whenever it changes.
class RectTransformWidthSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _controlledRT MEMBER _controlledRT)
    Q_PROPERTY(int paddingLeftRight MEMBER paddingLeftRight)
public:
    using Component::Component;
    void Check();

protected:
    void OnReady() override;

private:
    QPointer<QQuickItem> _controlledRT;
    int paddingLeftRight = 0;
    double _width = -1;
};

// Copies its item's width to a layout element's minimum width.
class LayoutElementWidthSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _controlledLE MEMBER _controlledLE)
public:
    using Component::Component;
    void Check();

protected:
    void OnReady() override;

private:
    QPointer<QQuickItem> _controlledLE;
    double _width = -1;
};

}  // namespace folivo
