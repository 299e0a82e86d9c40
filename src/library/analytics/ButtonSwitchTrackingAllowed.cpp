/*
 * Ties a two-sided slider switch to the tracker's opt-in, where left means off and right means on.
 * Creation hooks up the listeners; enabling reads the stored flag and places the switch to match,
 * while a switch by the user writes the flag. Both paths end in the highlight methods, which set
 * the labels and the shown state.
 */
#include "library/analytics/ButtonSwitchTrackingAllowed.h"

namespace folivo::library {

namespace {
// Only the addresses count: as tags they tell this owner's left listener from its right one.
const char kLeft = 0;
const char kRight = 0;
}  // namespace

void ButtonSwitchTrackingAllowed::OnCreate()
{
    if (!buttonSliderSwitch) {
        return;
    }
    // Removing by owner and tag first keeps a second run from leaving two listeners per side.
    buttonSliderSwitch->SwitchToLeftEvent().RemoveListener(this, &kLeft);
    buttonSliderSwitch->SwitchToRightEvent().RemoveListener(this, &kRight);
    buttonSliderSwitch->SwitchToLeftEvent().AddListener(this, [this] { OnSliderSwitchLeft(); }, &kLeft);
    buttonSliderSwitch->SwitchToRightEvent().AddListener(this, [this] { OnSliderSwitchRight(); }, &kRight);
}

void ButtonSwitchTrackingAllowed::OnEnable()
{
    if (TrackingEnabled()) {
        if (buttonSliderSwitch) {
            buttonSliderSwitch->SetGFXStateToRight();
        }
        HighlightLoggingEnabled();
    } else {
        if (buttonSliderSwitch) {
            buttonSliderSwitch->SetGFXStateToLeft();
        }
        HighlightLoggingDisabled();
    }
}

bool ButtonSwitchTrackingAllowed::TrackingEnabled() const
{
    // Without a linked tracker or a shared one the opt-in reads as off.
    FolivoTracker* tracker = _eventTracker ? _eventTracker.data() : FolivoTracker::Instance();
    return tracker != nullptr && tracker->TrackingEnabled();
}

void ButtonSwitchTrackingAllowed::SetTrackingEnabled(bool enabled)
{
    if (FolivoTracker* tracker = _eventTracker ? _eventTracker.data() : FolivoTracker::Instance()) {
        tracker->SetTrackingEnabled(enabled);
    }
}

void ButtonSwitchTrackingAllowed::OnSliderSwitchLeft()
{
    SetTrackingEnabled(false);
    HighlightLoggingDisabled();
}

void ButtonSwitchTrackingAllowed::OnSliderSwitchRight()
{
    SetTrackingEnabled(true);
    HighlightLoggingEnabled();
}

void ButtonSwitchTrackingAllowed::HighlightLoggingEnabled()
{
    SetAlpha(_labelYes, 1);
    SetAlpha(_labelNo, FADED);
    Show(true);
}

void ButtonSwitchTrackingAllowed::HighlightLoggingDisabled()
{
    SetAlpha(_labelYes, FADED);
    SetAlpha(_labelNo, 1);
    Show(false);
}

void ButtonSwitchTrackingAllowed::Show(bool allowed)
{
    // Enabling the screen again with an unchanged flag emits nothing.
    if (allowed != _showsAllowed) {
        _showsAllowed = allowed;
        emit trackingAllowedChanged();
    }
}

void ButtonSwitchTrackingAllowed::SetAlpha(QQuickItem* label, double alpha)
{
    // Only the alpha changes; the label keeps its colour.
    if (label != nullptr) {
        label->setOpacity(alpha);
    }
}

}  // namespace folivo::library
