/*
 * Checks the order in which states are entered, updated and left, and when time windows open and
 * close. Recorder states write to a journal that is compared as a whole, so a missing, doubled or
 * misplaced call shows up. The time tests push times into a collection and gather the Begin and
 * End events it raises. The last one loads a QML controller and drives it with the test's frame
 * clock.
 */
#include "frame/settings/AppSettings.h"
#include "frame/util/StateMachine.h"
#include "frame/util/TimeBasedEvents.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace folivo;

namespace {

// Writes what happens to it into a shared journal.
class Recorder : public State {
public:
    // The journal is held by reference, so that several recorders share one list. It must outlive
    // them, which is why the tests declare it first.
    Recorder(QString name, QStringList& journal) : _name(std::move(name)), _journal(journal) {}
    void StateUpdate(float t) override { _journal << _name + QStringLiteral(" update ") + QString::number(t); }
    void OnStateEnter(IStateChangeInfo*) override { _journal << _name + QStringLiteral(" enter"); }
    void OnStateExit(IStateChangeInfo*) override { _journal << _name + QStringLiteral(" exit"); }

private:
    QString _name;
    QStringList& _journal;
};

// Turns events into short texts such as "Begin W", so that a whole run can be compared in one
// line.
QStringList Names(const std::vector<TimeBasedEventInfo>& events)
{
    QStringList out;
    for (const auto& e : events) {
        out << (e.eventType == TimeBasedEventInfo::Begin ? QStringLiteral("Begin ") : QStringLiteral("End ")) +
                   e.metaData->id;
    }
    return out;
}

}  // namespace

TEST(StateMachine, ChangesByNameAndAnUnknownNameChangesNothing)
{
    QStringList journal;
    Recorder a(QStringLiteral("A"), journal);
    Recorder b(QStringLiteral("B"), journal);
    StateMachine machine;
    machine.Add(QStringLiteral("A"), &a);
    // A state can be added under an enum value too. It is then known by the value's name, and so
    // the text "DEVELOPMENT" finds it below.
    machine.Add(AppSettings::DEVELOPMENT, &b);
    EXPECT_TRUE(machine.IsEmptyState());
    machine.ChangeState(QStringLiteral("A"));
    machine.Update(0.5f);
    machine.ChangeState(AppSettings::DEVELOPMENT);
    EXPECT_EQ(machine.GetCurrentStateName(), QStringLiteral("DEVELOPMENT"));
    machine.ChangeState(QStringLiteral("DEVELOPMENT"));  // its own name: exit, then enter
    // The unknown name is refused before the current state is left: b stays current, and the
    // journal shows no further exit.
    EXPECT_THROW(machine.ChangeState(QStringLiteral("C")), std::out_of_range);
    EXPECT_EQ(machine.GetCurrentState(), &b);
    EXPECT_EQ(journal, (QStringList{"A enter", "A update 0.5", "A exit", "B enter", "B exit", "B enter"}));
    machine.ResetStates();
    EXPECT_TRUE(machine.IsEmptyState());
    EXPECT_EQ(machine.GetCurrentStateName(), QString());
}

TEST(StateMachine, TheStackEntersAndExitsInOrder)
{
    QStringList journal;
    Recorder a(QStringLiteral("A"), journal);
    Recorder b(QStringLiteral("B"), journal);
    StateMachineStack stack;
    stack.Add(QStringLiteral("A"), &a);
    stack.Add(QStringLiteral("B"), &b);
    // A push exits the state below before entering the new one, and a pop enters the lower one
    // again. States further down are not kept active.
    stack.PushState(QStringLiteral("A"));
    stack.PushState(QStringLiteral("B"));
    stack.PopState();
    EXPECT_EQ(stack.GetCurrentStateName(), QStringLiteral("A"));
    EXPECT_EQ(journal, (QStringList{"A enter", "A exit", "B enter", "B exit", "A enter"}));

    // A failed push leaves the stack as it was, with A alone on it.
    EXPECT_THROW(stack.PushState(QStringLiteral("nope")), std::out_of_range);
    EXPECT_EQ(stack.Depth(), 1);
    stack.ResetStates();
    stack.PushState(QStringLiteral("B"));
    // Taking off the last state is allowed and leaves an empty stack. Only a pop from an empty
    // stack throws.
    stack.PopState();
    EXPECT_TRUE(stack.IsEmptyState());
    EXPECT_EQ(stack.GetCurrentStateName(), QString());
    EXPECT_THROW(stack.PopState(), std::out_of_range);
}

TEST(TimeBasedEvents, WindowsBeginAndEndInListOrder)
{
    TimeBasedEventCollection collection;
    std::vector<TimeBasedEventInfo> events;
    QObject owner;
    const char tag = 0;
    collection.AddTimeBasedEventDataChangedListener(&owner, &tag,
                                                    [&](const TimeBasedEventInfo& e) { events.push_back(e); });
    // Registered again with the same owner and tag. The expected list below has each event once,
    // so the repeat must not lead to a second call.
    collection.AddTimeBasedEventDataChangedListener(&owner, &tag,
                                                    [&](const TimeBasedEventInfo& e) { events.push_back(e); });
    collection.SetTime(1);  // no entries: nothing
    EXPECT_TRUE(events.empty());

    auto w = std::make_shared<TimeBasedMetaData>(TimeBasedMetaData{QStringLiteral("W"), 2, 5});
    collection.SetEntries({w});
    // Both ends belong to the window from 2 to 5: 2.0 begins it, 5.0 raises nothing and 5.01 ends
    // it. Going back to 1.0 is outside and silent, and 3.0 begins it anew.
    for (float t : {2.0f, 5.0f, 5.01f, 1.0f, 3.0f}) {
        collection.SetTime(t);
    }
    EXPECT_EQ(Names(events), (QStringList{"Begin W", "End W", "Begin W"}));  // the last: back inside

    events.clear();
    auto a = std::make_shared<TimeBasedMetaData>(TimeBasedMetaData{QStringLiteral("A"), 1, 3});
    auto b = std::make_shared<TimeBasedMetaData>(TimeBasedMetaData{QStringLiteral("B"), 2, 4});
    auto c = std::make_shared<TimeBasedMetaData>(TimeBasedMetaData{QStringLiteral("C"), 6, 7});
    TimeBasedEventCollection overlapping;
    overlapping.TimeBasedEventChanged.AddListener([&](const TimeBasedEventInfo& e) { events.push_back(e); });
    overlapping.SetEntries({a, b, c});
    // 1.5 opens A, 2.5 opens B, 3.5 ends A and 8.0 ends B. NaN comes when no window is open, so it
    // adds no event here.
    for (float t : {1.5f, 2.5f, 3.5f, 8.0f, std::numeric_limits<float>::quiet_NaN()}) {
        overlapping.SetTime(t);
    }
    // A jump over C raises nothing for it; a time that is no number ends what is open.
    EXPECT_EQ(Names(events), (QStringList{"Begin A", "Begin B", "End A", "End B"}));
}

TEST(TimeBasedEvents, TheControllerRunsOnTheFrameClockOnlyWhileRunning)
{
    test::QuickScene scene;
    QQuickItem* root = scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
Item {
    SimpleTimeBasedEventController {
        objectName: "clock"
        timeBasedEvents: [{ id: "intro", startTime: 0.5, endTime: 1.0 }]
    }
}
)"));
    test::ProcessEvents();
    auto* clock = root->findChild<SimpleTimeBasedEventController*>(QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    QStringList heard;
    QObject::connect(clock, &SimpleTimeBasedEventController::timeBasedEventChanged,
                     [&](const QString& id, int type) { heard << id + QString::number(type); });
    // The clock moves on but the controller is not running, so its time stays 0 and these two
    // seconds do not count later.
    test::Clock().Advance(2);
    EXPECT_EQ(clock->CurrentTime(), 0);
    clock->SetTimeIsRunning(true);
    // 0.75 lies inside the window from 0.5 to 1.0, which gives type 1, the begin. Another 0.5
    // makes 1.25, past the end, and gives type 2.
    test::Clock().Advance(0.75);
    EXPECT_EQ(heard, QStringList{"intro1"});
    test::Clock().Advance(0.5);
    EXPECT_EQ(heard, (QStringList{"intro1", "intro2"}));
}
