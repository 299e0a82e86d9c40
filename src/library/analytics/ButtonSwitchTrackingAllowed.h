#pragma once

#include "library/analytics/FolivoTracker.h"
#include "platform/scene/Component.h"
#include "ui/widgets/Toggles.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo::library {

// The data-protection screen's opt-in switch: it shows the stored opt-in whenever it is shown and writes it at
// every switch; the label of the chosen side is shown in full, the other one faded.
class ButtonSwitchTrackingAllowed : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _labelYes MEMBER _labelYes)
    Q_PROPERTY(QQuickItem* _labelNo MEMBER _labelNo)
    Q_PROPERTY(folivo::ButtonSliderSwitch* buttonSliderSwitch MEMBER buttonSliderSwitch)
    Q_PROPERTY(folivo::library::FolivoTracker* _eventTracker MEMBER _eventTracker)
    // The opt-in as the switch shows it, for the scene's colours and the screen reader.
    Q_PROPERTY(bool trackingAllowed READ ShowsTrackingAllowed NOTIFY trackingAllowedChanged)
public:
    using Component::Component;

    Q_INVOKABLE void OnSliderSwitchLeft();
    Q_INVOKABLE void OnSliderSwitchRight();
    Q_INVOKABLE void HighlightLoggingEnabled();
    Q_INVOKABLE void HighlightLoggingDisabled();
    bool ShowsTrackingAllowed() const { return _showsAllowed; }

    static constexpr double FADED = 0.2;

signals:
    void trackingAllowedChanged();

protected:
    void OnCreate() override;
    // Each time, not only the first: the scene is made with every screen shown once, long before a visit.
    void OnEnable() override;

private:
    void SetTrackingEnabled(bool enabled);
    bool TrackingEnabled() const;
    static void SetAlpha(QQuickItem* label, double alpha);
    void Show(bool allowed);

    QPointer<QQuickItem> _labelYes;
    QPointer<QQuickItem> _labelNo;
    QPointer<ButtonSliderSwitch> buttonSliderSwitch;
    QPointer<FolivoTracker> _eventTracker;
    bool _showsAllowed = false;
};

}  // namespace folivo::library
