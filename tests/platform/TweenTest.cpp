/*
 * Steps the clock by known times and compares the tweened value with the one worked out from ease,
 * delay and time scale. A new tween leaves its value alone until the next step, except that From
 * jumps at once; completion callbacks come from the step that reaches the end or from a completing
 * kill. Running tweens are counted across the whole program, so two tests first move the clock on
 * 2 s to let earlier ones run out.
 */
#include "platform/scene/Tween.h"
#include "support/TestSupport.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace folivo;
using folivo::test::Clock;

namespace {

// A number to tween; a tween of it goes with it (its owner is the target unless one is given).
struct Value {
    double v = 0;
    // The getter and setter capture this, so a tween must not outlive its Value. With this owner
    // as target it ends along with it; with another target, that target has to die or the tween
    // has to end before the Value goes.
    QObject owner;
    std::shared_ptr<ValueTween<double>> To(const QObject* target, double end, double duration)
    {
        return Tweens::Number(
            target != nullptr ? target : &owner, [this] { return v; }, [this](double x) { v = x; }, end, duration);
    }
};

}  // namespace

TEST(Tween, StartsAtTheNextStepAndEndsOnTime)
{
    Value value;
    int completed = 0;
    auto tween = value.To(nullptr, 10, 1.0);
    tween->SetEase(QEasingCurve::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(value.v, 0);  // nothing inside the call
    Clock().Step(0.25);
    EXPECT_NEAR(value.v, 2.5, 1e-9);
    Clock().Step(0.5);
    EXPECT_NEAR(value.v, 7.5, 1e-9);
    EXPECT_EQ(completed, 0);
    // Runs to 1.25 s, past the end of the 1.0 s: the value must stop at exactly 10 instead of
    // going on to 12.5, and completion must come once.
    Clock().Step(0.5);
    EXPECT_EQ(value.v, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween->IsActive());
    Clock().Step(0.5);
    EXPECT_EQ(completed, 1);
}

TEST(Tween, ZeroDurationEndsAtTheNextStepNotInsideTheCall)
{
    Value value;
    bool done = false;
    value.To(nullptr, 4, 0)->OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(value.v, 0);
    Clock().Step(1.0 / 60);
    EXPECT_TRUE(done);
    EXPECT_EQ(value.v, 4);
}

TEST(Tween, DefaultEaseIsOutQuadAndDelayWaits)
{
    Value value;
    value.To(nullptr, 1, 1.0)->SetDelay(0.5);
    Clock().Step(0.4);
    EXPECT_EQ(value.v, 0);
    Clock().Step(0.6);  // half way through its own second
    // Of the 1.0 s passed, 0.5 s were delay, so the tween is half way. Out-quad gives 1 - (1 -
    // 0.5)² = 0.75, where a linear ease would give 0.5.
    EXPECT_NEAR(value.v, 0.75, 1e-9);
}

TEST(Tween, UnscaledTimeIgnoresTheTimeScale)
{
    Value scaled;
    Value unscaled;
    scaled.To(nullptr, 1, 1.0)->SetEase(QEasingCurve::Linear);
    unscaled.To(nullptr, 1, 1.0)->SetEase(QEasingCurve::Linear).SetUnscaled();
    Clock().SetTimeScale(0.5);
    Clock().Step(0.5);
    // The shared clock goes back to normal for the tests that follow. The step before it counted
    // as 0.25 s for the scaled tween and 0.5 s for the unscaled one.
    Clock().SetTimeScale(1);
    EXPECT_NEAR(scaled.v, 0.25, 1e-9);
    EXPECT_NEAR(unscaled.v, 0.5, 1e-9);
}

TEST(Tween, KillWithOrWithoutCompleting)
{
    Value a;
    Value b;
    int doneA = 0;
    int doneB = 0;
    auto ta = a.To(nullptr, 8, 1.0);
    ta->OnComplete([&] { ++doneA; });
    auto tb = b.To(nullptr, 8, 1.0);
    tb->OnComplete([&] { ++doneB; });
    Clock().Step(0.5);
    // Read from the tween and not assumed to be 4, because the default ease is not linear.
    const double mid = a.v;
    ta->Kill();
    tb->Kill(true);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(b.v, 8);
    Clock().Step(1);
    EXPECT_EQ(a.v, mid);
    EXPECT_EQ(doneA, 0);
}

TEST(Tween, KillTweensOfATargetAndDieWithIt)
{
    Clock().Advance(2);  // earlier tests' tweens are over
    auto owner = std::make_unique<QObject>();
    QObject other;
    Value a;
    Value b;
    a.To(owner.get(), 1, 1.0);
    b.To(&other, 1, 1.0);
    // Kills only the tween of b; the one of a still runs and is left to end with its target.
    EXPECT_EQ(Tween::KillTweensOf(&other), 1);
    owner.reset();
    Clock().Step(0.5);
    EXPECT_EQ(a.v, 0);  // its target is gone: it never ran
    EXPECT_EQ(b.v, 0);
    EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST(Tween, FromPlaysBackToTheCurrentValue)
{
    Value value;
    value.v = 5;
    auto tween = value.To(nullptr, 1, 1.0);
    // The tween now runs from 1 to 5, so half way it stands at 1 + 4 × 0.5 = 3.
    tween->From();
    EXPECT_EQ(value.v, 1);  // jumps to the start at once
    tween->SetEase(QEasingCurve::Linear);
    Clock().Step(0.5);
    EXPECT_NEAR(value.v, 3, 1e-9);
    Clock().Step(0.5);
    EXPECT_EQ(value.v, 5);
}

TEST(Tween, SequencePartsPlayTogetherAndCallbacksRunAtTheEnd)
{
    Value a;
    Value b;
    QStringList order;
    auto sequence = MakeSequence();
    auto ta = a.To(nullptr, 1, 0.5);
    ta->OnComplete([&] { order << "a"; });
    auto tb = b.To(nullptr, 1, 0.2);
    // The delay counts as part of b's length in the sequence: 0.4 + 0.2 = 0.6 s, which outlasts
    // a's 0.5 s and sets the whole duration.
    tb->SetDelay(0.4).OnComplete([&] { order << "b"; });
    sequence->Insert(0, ta);
    // Lands at the end as it is now, 0.5 s, because only a is in yet. The later callback is
    // appended after b went in and lands at 0.6 s, so the order of these calls decides when each
    // one runs.
    sequence->AppendCallback([&] { order << "after a"; });
    sequence->Insert(0, tb);
    sequence->AppendCallback([&] { order << "end"; });
    sequence->OnComplete([&] { order << "complete"; });
    EXPECT_NEAR(sequence->Duration(), 0.6, 1e-9);
    EXPECT_EQ(Tween::RunningCount(), 1);  // the parts play only through the sequence
    Clock().Step(0.3);
    EXPECT_GT(a.v, 0);
    EXPECT_EQ(b.v, 0);
    // Now at 0.55 s: a and the callback behind it are due, b and the end are not.
    Clock().Step(0.25);
    EXPECT_EQ(order, QStringList({"a", "after a"}));
    Clock().Step(0.1);
    EXPECT_EQ(order, QStringList({"a", "after a", "b", "end", "complete"}));
}

TEST(Tween, EmptySequenceCompletesAtTheNextStep)
{
    bool done = false;
    MakeSequence()->OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    Clock().Step(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST(Tween, KillingASequenceCompletingFinishesEveryPart)
{
    Value a;
    QStringList order;
    auto sequence = MakeSequence();
    sequence->Insert(0, a.To(nullptr, 3, 1.0));
    sequence->AppendCallback([&] { order << "callback"; });
    sequence->OnComplete([&] { order << "complete"; });
    Clock().Step(0.1);
    // Only 0.1 s has been played, yet the part must reach its end value, and the pending callback
    // must run before the sequence's own completion.
    sequence->Kill(true);
    EXPECT_EQ(a.v, 3);
    EXPECT_EQ(order, QStringList({"callback", "complete"}));
}

TEST(Tween, ItemOpacityScaleRotationAndPosition)
{
    Clock().Advance(2);
    QQuickItem item;
    Tweens::Opacity(&item, 0, 0.2);
    Tweens::Scale(&item, 2, 0.2);
    Tweens::Rotation(&item, 90, 0.2);
    Tweens::Position(&item, {10, 20}, 0.2);
    // Nobody keeps the returned tweens, so they must stay alive by running; each property of the
    // item counts as a tween of its own.
    EXPECT_EQ(Tween::RunningCount(), 4);
    Clock().Advance(0.25);
    EXPECT_EQ(item.opacity(), 0);
    EXPECT_EQ(item.scale(), 2);
    EXPECT_EQ(item.rotation(), 90);
    EXPECT_EQ(item.position(), QPointF(10, 20));
    EXPECT_EQ(Tween::RunningCount(), 0);
}
