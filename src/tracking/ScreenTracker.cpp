#include "tracking/ScreenTracker.h"

#include "frame/navigation/Panel.h"

namespace folivo::tracking {

namespace {
// Tags by which this component's panel handlers are found again, so that each is registered once.
const char kShowStarted = 0;
const char kShowCompleted = 0;
}  // namespace

ScreenTracker::ScreenTracker(QObject* parent) : Component(parent)
{
}

void ScreenTracker::Track(bool /*wasLastScreenViewed*/)
{
}

void ScreenTracker::OnCreate()
{
    if (Panel* panel = GetComponent<Panel>()) {
        if (_listenForPanelShowStarted) {
            panel->ShowStarted()->RemoveListener(this, &kShowStarted);
            panel->ShowStarted()->AddListener(this, [this] { OnPanelShowStarted(); }, &kShowStarted);
        }
        if (_listenForPanelShowCompleted) {
            panel->ShowCompleted()->RemoveListener(this, &kShowCompleted);
            panel->ShowCompleted()->AddListener(this, [this] { OnPanelShowCompleted(); }, &kShowCompleted);
        }
    }
    if (_id.isEmpty() && Object() != nullptr) {
        _id = Object()->objectName();
    }
}

void ScreenTracker::OnEnable()
{
    if (_listenWhenEnabled) {
        Track(false);
    }
}

void ScreenTracker::OnPanelShowStarted()
{
    Track(false);
}

void ScreenTracker::OnPanelShowCompleted()
{
    Track(false);
}

}  // namespace folivo::tracking
