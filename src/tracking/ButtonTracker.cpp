/*
 * Turns the clicks of the Pressable that carries the component into calls of the virtual Track,
 * which does nothing here.
 */
#include "tracking/ButtonTracker.h"

#include "platform/widgets/Pressable.h"

namespace folivo::tracking {

ButtonTracker::ButtonTracker(QObject* parent) : Component(parent)
{
}

void ButtonTracker::Track()
{
}

void ButtonTracker::OnCreate()
{
    if (auto* button = qobject_cast<Pressable*>(Object())) {
        // Dropping the earlier connection first keeps one tap from tracking twice should OnCreate
        // run again.
        disconnect(_clicked);
        _clicked = connect(button, &Pressable::clicked, this, [this] { OnButtonClicked(); });
    }
    if (_id.isEmpty() && Object() != nullptr) {
        _id = Object()->objectName();
    }
}

void ButtonTracker::OnButtonClicked()
{
    Track();
}

}  // namespace folivo::tracking
