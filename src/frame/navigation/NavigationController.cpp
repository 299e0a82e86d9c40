/*
 * Keeps the stack of screens and drives each change of screen through it. A navigation fills in
 * the parameter bag, closes or notifies the old screens, pushes the target and opens it. Where old
 * screens are still on the stack at that point, they travel in the bag as a list, and
 * OnCloseDelayed hides them when the target's PanelOpenFinished brings that bag back. Detached
 * screens use the same Open and Close but leave the stack alone.
 */
#include "frame/navigation/NavigationController.h"

#include "frame/ioc/Container.h"
#include "frame/mvvm/View.h"
#include "frame/navigation/NavigationCommandMB.h"
#include "frame/navigation/QelPanel.h"

#include <algorithm>

namespace folivo {

namespace {
const QString ScreenStackKey = QStringLiteral("ScreenStack");
const QString TargetScreenKey = QStringLiteral("targetScreen");
// Identifies the controller's delayed hide among a screen's listeners, so that it is never there twice.
const char DelayedHideTag = 0;
}  // namespace

// Null when the stack is empty and also when the top screen has been destroyed, since the stack
// holds QPointers.
NavigationScreen* NavigationController::CurrentScreen() const
{
    return _screenStack.isEmpty() ? nullptr : _screenStack.last().data();
}

QList<NavigationScreen*> NavigationController::CurrentStack() const
{
    QList<NavigationScreen*> stack;
    for (const auto& screen : _screenStack) {
        stack << screen.data();
    }
    return stack;
}

// With a minimum of 2, two screens allow a step back and one does not. A minimum of 0 or less
// counts as 1, so an empty stack refuses.
bool NavigationController::CanNavigateBack() const
{
    return StackCount() >= std::max(1, _minScreenCountForNavigateBack);
}

// Null is ruled out first because the entry of a destroyed screen is null too and would match it.
bool NavigationController::IsScreenInStack(const NavigationScreen* screen) const
{
    return screen != nullptr &&
           std::any_of(_screenStack.begin(), _screenStack.end(), [screen](const auto& s) { return s == screen; });
}

// Null can mean a destroyed screen as well as an empty stack, so loops must test the stack and not
// the result.
NavigationScreen* NavigationController::Pop()
{
    NavigationScreen* top = _screenStack.isEmpty() ? nullptr : _screenStack.takeLast().data();
    emit stackChanged();
    return top;
}

void NavigationController::Push(NavigationScreen* screen)
{
    _screenStack.append(screen);
    emit stackChanged();
}

void NavigationController::OnCreate()
{
    if (!_autoRegisterNavigationScreens || Object() == nullptr) {
        return;
    }
    // Searches the whole tree below the controller's object, not just its direct children.
    for (NavigationScreen* screen : Object()->findChildren<NavigationScreen*>()) {
        QObject* screenObject = screen->Object();
        if (screenObject == nullptr) {
            continue;
        }
        // The screen's view must sit on the screen's own object.
        View* view = Component::FindOn<View>(screenObject);
        if (view == nullptr) {
            continue;
        }
        // Ties the screen to its view, which is how NavigationHelper can find it by view type.
        Container::RegisterInstanceForNavigation(view, screen);
        if (_debugMode) {
            Log::Info(QStringLiteral("Auto registered navigation view: %1")
                          .arg(screenObject->objectName() + QStringLiteral(" (") +
                               QString::fromUtf8(view->metaObject()->className()) + QLatin1Char(')')));
        }
    }
}

void NavigationController::OnReady()
{
    // A component that readied first may have opened the first screen already; the start screen must not
    // cover it.
    if (_startScreen && _screenStack.isEmpty()) {
        NavigateTo(_startScreen.data(), NavigationParameters::None(), true, false);
    }
}

void NavigationController::NavigateTo(NavigationCommandMB* command)
{
    if (command == nullptr) {
        return;
    }
    NavigateTo(command->TargetScreen(), command->NavigationParameters(), command->SetAsRootScreen(),
               command->Animate());
}

void NavigationController::NavigateTo(NavigationScreen* target, NavigationParameters parameters, bool setRoot,
                                      bool animate)
{
    if (target == nullptr) {
        Log::Warning(QStringLiteral("NavigateTo without a target screen."));
        return;
    }
    if (_screenStack.isEmpty() && animate) {
        Log::Warning(QStringLiteral("Animating the root screen is not supported. Duh!"));
    }
    // None is replaced by a fresh bag because the setters below write into it.
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    parameters.SetDirection(NavigationDirection::Forward);
    // Read before the stack changes; after the pops below it would no longer be the screen being
    // left.
    parameters.SetLastScreen(CurrentScreen());
    parameters.SetNewScreen(target);
    parameters.SetAnimated(animate);
    parameters.SetNewScreenIsRootScreen(setRoot);

    if (_movePanelToTopOnShow) {
        target->SetToTop(true);
    }

    // When the target is already on top it is not closed here, as it would only have to be opened
    // again.
    if (setRoot && target != CurrentScreen() && !_screenStack.isEmpty()) {
        if (parameters.ContainsKey(QStringLiteral("customHide"))) {
            auto* transition = qobject_cast<QelTransition*>(parameters[QStringLiteral("customHide")].value<QObject*>());
            // Only the top screen leaves with the custom transition. With A, B, C on the stack, C
            // plays it, then B and A close without animation.
            if (NavigationScreen* top = Pop()) {
                top->Close(transition, parameters, animate);
            }
            while (!_screenStack.isEmpty()) {
                if (NavigationScreen* screen = Pop()) {
                    screen->Close(parameters, false);
                }
            }
        } else if (!_movePanelToTopOnShow) {
            // Only the first screen popped, the visible top, may animate. When panels move to the
            // top on show, this branch is skipped and the old screens stay until the target covers
            // them.
            bool first = true;
            while (!_screenStack.isEmpty()) {
                if (NavigationScreen* screen = Pop()) {
                    screen->Close(parameters, first && animate);
                }
                first = false;
            }
        }
    }

    // A push of a screen that is already in the stack ends here, so the stack gets no duplicates.
    if (!setRoot && IsScreenInStack(target)) {
        return;
    }

    if (!_screenStack.isEmpty()) {
        QVariantList stack;
        // Lists the old screens from the top down: pushing C onto A, B stores [B, A], with C as
        // the target.
        for (auto it = _screenStack.rbegin(); it != _screenStack.rend(); ++it) {
            stack << QVariant::fromValue(static_cast<QObject*>(it->data()));
        }
        parameters.Add(ScreenStackKey, stack);
        parameters.Add(TargetScreenKey, target);
        // Taken before the stack is cleared, because afterwards there is no current screen to
        // notify.
        NavigationScreen* current = CurrentScreen();
        if (setRoot) {
            _screenStack.clear();
            emit stackChanged();
        }
        if (current != nullptr) {
            // The last argument keeps the panel open: the old screen is told it is being left but
            // stays visible behind the target until OnCloseDelayed.
            current->NavigateFrom(parameters, true, true);
        }
    }

    // The listener can run long after this call, so it holds a guarded pointer to the target.
    QPointer<NavigationScreen> guardTarget(target);
    target->PanelOpenFinished()->RemoveListener(this, &DelayedHideTag);
    target->PanelOpenFinished()->AddListener(
        this,
        [this, guardTarget](const NavigationParameters& p) {
            if (guardTarget) {
                OnCloseDelayed(p, guardTarget);
            }
        },
        &DelayedHideTag);

    // Pushed before Open, so that whoever is notified during the opening already sees the target
    // as CurrentScreen.
    Push(target);
    target->Open(parameters, animate);
}

// Runs when a target's panel has finished opening and hides the screens that were below it.
void NavigationController::OnCloseDelayed(const NavigationParameters& parameters, NavigationScreen* target)
{
    if (parameters.IsNone()) {
        return;
    }
    auto* screen = qobject_cast<NavigationScreen*>(parameters[TargetScreenKey].value<QObject*>());
    const QVariant stackValue = parameters[ScreenStackKey];
    // A bag without the list comes from a navigation that left no old screens on the stack, so
    // there is nothing to hide.
    if (screen == nullptr || stackValue.typeId() != QMetaType::QVariantList) {
        return;
    }
    // The hide is done once per navigation; the screen's next opening must not repeat it.
    target->PanelOpenFinished()->RemoveListener(this, &DelayedHideTag);
    for (const QVariant& entry : stackValue.toList()) {
        auto* below = qobject_cast<NavigationScreen*>(entry.value<QObject*>());
        // The user may have gone back before the target finished opening. A screen that is current
        // again must stay visible.
        if (below != nullptr && below != screen && below != CurrentScreen()) {
            below->Close(parameters, false);
        }
    }
}

void NavigationController::NavigateTo(const QList<NavigationScreen*>& targets, NavigationParameters parameters,
                                      bool animate)
{
    if (targets.isEmpty()) {
        return;
    }
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    // For A, B, C: A becomes the root with the caller's animate, B is pushed without animation,
    // and C with the caller's choice again.
    NavigateTo(targets.first(), parameters, true, animate);
    for (qsizetype i = 1; i < targets.size(); ++i) {
        NavigateTo(targets[i], parameters, false, i == targets.size() - 1 ? animate : false);
    }
}

void NavigationController::NavigateBack(NavigationParameters parameters, bool animate)
{
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    parameters.SetDirection(NavigationDirection::Back);
    parameters.SetLastScreen(CurrentScreen());
    if (CanNavigateBack()) {
        if (NavigationScreen* top = CurrentScreen()) {
            // Closed before Pop, so components notified by Close still see this screen as the
            // current one.
            top->Close(parameters, animate);
        }
        Pop();
        // With a minimum of 1 or less the last screen can be closed too, which leaves nothing
        // below.
        if (NavigationScreen* below = CurrentScreen()) {
            below->NavigateTo(parameters, false);
        }
    }
    if (_debugMode) {
        Log::Info(ToString());
    }
}

void NavigationController::OpenDetached(NavigationCommandMB* command)
{
    if (command != nullptr) {
        OpenDetached(command->TargetScreen(), command->NavigationParameters(), command->Animate());
    }
}

void NavigationController::OpenDetached(NavigationCommandMB* command, bool /*moveToTop*/)
{
    // The target goes to the top of the drawing order whatever the flag says, as it always has.
    if (command != nullptr && command->TargetScreen() != nullptr) {
        // False changes only the drawing order and leaves visibility to Open.
        command->TargetScreen()->SetToTop(false);
    }
    OpenDetached(command);
}

void NavigationController::OpenDetached(NavigationScreen* target, NavigationParameters parameters, bool animate)
{
    if (target == nullptr) {
        return;
    }
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    _lastOpenedDetachedScreen = target;
    parameters.SetDirection(NavigationDirection::Detached);
    target->Open(parameters, animate);
}

void NavigationController::CloseDetached(NavigationCommandMB* command)
{
    if (command != nullptr) {
        CloseDetached(command->TargetScreen(), command->NavigationParameters(), command->Animate());
    }
}

void NavigationController::CloseDetached(NavigationScreen* target, NavigationParameters parameters, bool animate)
{
    if (target == nullptr) {
        return;
    }
    if (parameters.IsNone()) {
        parameters = NavigationParameters();
    }
    // Closing an older detached screen keeps the record of a newer one.
    if (_lastOpenedDetachedScreen == target) {
        _lastOpenedDetachedScreen = nullptr;
    }
    parameters.SetDirection(NavigationDirection::Detached);
    target->Close(parameters, animate);
}

// Lists the stack from the bottom up, as in "NavigationStack: /Home/Settings". A destroyed screen
// leaves a slash with no name.
QString NavigationController::ToString() const
{
    QString text = QStringLiteral("NavigationStack: ");
    for (const auto& screen : _screenStack) {
        text += QLatin1Char('/') + (screen ? screen->Name() : QString());
    }
    return text;
}

}  // namespace folivo
