/*
 * Runs small coroutines on the test clock and checks what they give back: each suspends on a
 * delay, a frame, a worker's job or a signal, and the test moves the clock or pumps events before
 * it looks. A coroutine starts inside the call that makes it and runs up to its first wait; what
 * follows that wait needs the clock, a thread or an event. The clock is shared, so a test that
 * changes its time scale has to put it back.
 */
#include "platform/scene/Await.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Task.h"
#include "support/TestSupport.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace folivo;
using folivo::test::Clock;

namespace {

Task<int> AfterSeconds(double seconds, int value)
{
    co_await Delay(seconds);
    co_return value;
}

Task<int> Sum()
{
    // The second delay starts only when the first has ended, so the waits add up to 1.5 s: still
    // open at 1.4 s, done at 1.6 s with 2 + 3 = 5.
    const int a = co_await AfterSeconds(1, 2);
    const int b = co_await AfterSeconds(0.5, 3);
    co_return a + b;
}

Task<> Fails()
{
    co_await NextFrame();
    throw std::runtime_error("broken");
}

class Owner : public QObject {
public:
    int steps = 0;
    Task<> CountFrames()
    {
        // Has no exit of its own. It must end at an await once it is stopped or its owner dies,
        // since the next line writes to a member of the owner.
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    }
};

}  // namespace

TEST(Task, AwaitsNestedTasksOnTheClock)
{
    auto task = Sum();
    Clock().Advance(1.4);
    EXPECT_FALSE(task.IsDone());
    Clock().Advance(0.2);
    ASSERT_TRUE(task.IsDone());
    int result = 0;
    // The task is already done, so awaiting it yields the value without a clock step, and read()
    // runs to its end inside the call.
    auto read = [&]() -> Task<> { result = co_await task; };
    auto reading = read();
    EXPECT_EQ(result, 5);
}

TEST(Task, AnErrorReachesTheAwaiterAndIsLoggedOnlyWhenNobodyAwaits)
{
    test::LogCapture log;
    bool caught = false;
    // A coroutine lambda is kept in a variable: its captures live in the closure, not in the frame.
    auto catching = [&]() -> Task<> {
        try {
            co_await Fails();
        } catch (const std::runtime_error& e) {
            caught = std::string(e.what()) == "broken";
        }
    };
    auto outer = catching();
    Clock().Step(0.02);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(log.Lines(LogLevel::Error).isEmpty());

    {
        // The handle goes at the end of the block, before the frame comes. The body still runs on
        // and throws in the next step, and the error ends up in the log.
        auto lost = Fails();
    }
    Clock().Step(0.02);
    EXPECT_EQ(log.Count(QStringLiteral("broken")), 1);
}

TEST(Task, StopAndOwnerDeathEndTheCoroutineAtItsNextAwait)
{
    auto owner = std::make_unique<Owner>();
    auto counting = owner->CountFrames();
    Clock().Advance(3 / 60.0);
    EXPECT_EQ(owner->steps, 3);
    counting.Stop();
    Clock().Advance(3 / 60.0);
    EXPECT_EQ(owner->steps, 3);
    EXPECT_TRUE(counting.IsDone());

    auto again = owner->CountFrames();
    Clock().Step(1 / 60.0);
    Owner* raw = owner.get();
    owner.reset();  // the coroutine must not touch it again
    Clock().Advance(3 / 60.0);
    EXPECT_TRUE(again.IsDone());
    (void)raw;
}

TEST(Task, WorkerResultsAndErrorsComeBackOnTheMainThread)
{
    int value = 0;
    QString error;
    auto body = [&]() -> Task<> {
        value = co_await OnWorker([] { return 6 * 7; });
        try {
            co_await OnWorker([] { throw std::invalid_argument("bad"); });
        } catch (const std::invalid_argument& e) {
            error = QString::fromUtf8(e.what());
        }
    };
    auto work = body();
    // The job runs on a real thread, so this waits for it instead of stepping the clock by a fixed
    // time.
    ASSERT_TRUE(test::WaitFor([&] { return work.IsDone(); }));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(error, QStringLiteral("bad"));
}

TEST(Task, ASignalOfADestroyedSenderEndsTheWaitWithAnError)
{
    auto sender = std::make_unique<QObject>();
    bool destroyedSeen = false;
    auto body = [&]() -> Task<> {
        try {
            co_await SignalOf(sender.get(), &QObject::objectNameChanged);
        } catch (const SenderDestroyed&) {
            destroyedSeen = true;
        }
    };
    auto task = body();
    // The body is already waiting on the signal here, because it ran up to its await inside the
    // call.
    sender.reset();
    test::ProcessEvents();
    EXPECT_TRUE(destroyedSeen);
    EXPECT_TRUE(task.IsDone());
}

TEST(FrameLoop, DelayedCallsKeepScaledAndUnscaledTimeApart)
{
    int scaled = 0;
    int unscaled = 0;
    Clock().SetTimeScale(0.5);
    Clock().CallLater(nullptr, 1.0, [&] { ++scaled; }, TimeKind::Scaled);
    Clock().CallLater(nullptr, 1.0, [&] { ++unscaled; }, TimeKind::Unscaled);
    // At scale 0.5 this is 0.525 s of scaled time, too little for the scaled call; the next 1.0 s
    // brings it to 1.025 s.
    Clock().Advance(1.05);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Clock().Advance(1.0);
    EXPECT_EQ(scaled, 1);
    Clock().SetTimeScale(1);
}
