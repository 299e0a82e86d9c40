/*
 * Shows pop-up menus from a pool of reusable views. A click on a ContextMenuButtonController asks
 * ContextMenusController for a menu, which takes a hidden view or builds one from the template,
 * gives it the view model, places it, shows its panel and may move the keyboard focus in. The view
 * fills its entries from the model's list, and a click on an entry hides the panel. Visibility
 * marks a view as taken, and the order of _contextMenuViews tells which was taken last.
 */
#include "ui/dialogs/ContextMenus.h"

#include "frame/ioc/Container.h"
#include "frame/localization/MultiLanguageTextObject.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/widgets/ColoredButtons.h"
#include "ui/widgets/Templates.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace folivo {

ContextMenuViewModel::ContextMenuViewModel(QObject* parent)
    : ViewModelBase(parent), _iconAndTextColor(ColorDefinitions::valdrisDefault)
{
}

void ContextMenuViewModel::SetIconAndTextColor(const QColor& v)
{
    SetProperty(_iconAndTextColor, v, QStringLiteral("IconAndTextColor"));
    // Emitted on every call, even when the same colour is set again.
    emit changed();
}

void ContextMenuViewModel::SetButtonViewModels(const QList<ContextMenuButtonViewModel*>& list)
{
    SetProperty(_buttonViewModels, list, QStringLiteral("ButtonViewModels"));
    emit changed();
}

// The owner is passed to the new entry's constructor and is also the context under which the
// action listens.
ContextMenuButtonViewModel* MakeContextMenuEntry(QObject* owner, const QString& name, const QString& icon,
                                                 const std::function<void()>& action)
{
    auto* entry = new ContextMenuButtonViewModel(owner);
    entry->setObjectName(name);
    entry->SetIcon(icon);
    entry->ButtonClickedEvent().AddListener(owner, action);
    return entry;
}

void ContextMenuButtonView::ViewModelUpdated()
{
    ContextMenuButtonViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    // Entries are reused by every menu: each takes its view model's name, by which it can be found.
    if (Object() != nullptr && !vm->objectName().isEmpty()) {
        Object()->setObjectName(vm->objectName());
    }
    if (_iconImage) {
        _iconImage->setProperty("name", vm->Icon());
    }
    QString title = vm->Title();
    if (_titleMultiLanguageTextObject && !vm->MultiLanguageTextId().isEmpty()) {
        // The id has to be set before the text is read back from the title item. If that text is
        // empty, or there is no title item, the model's plain title is used.
        _titleMultiLanguageTextObject->SetId(vm->MultiLanguageTextId(), true);
        const QString localised = _titelText ? _titelText->property("text").toString() : QString();
        title = localised.isEmpty() ? vm->Title() : localised;
    }
    if (_titelText) {
        _titelText->setProperty("text", title);
        _titelText->setProperty("color", vm->IconAndTextColor());
    }
    if (_iconImage) {
        _iconImage->setProperty("color", vm->IconAndTextColor());
    }
}

void ContextMenuButtonView::OnItemClicked()
{
    if (ViewModel() != nullptr) {
        ViewModel()->OnButtonClicked();
    }
}

void ContextMenuView::ViewModelUpdated()
{
    ContextMenuViewModel* vm = ViewModel();
    if (vm == nullptr || !_buttonsHolder) {
        return;
    }
    // Runs while no entry view is known yet: entry views already under the holder are adopted, and
    // other children are removed unless they are named "keep".
    if (_contextButtonViews.isEmpty()) {
        const QList<QQuickItem*> children = _buttonsHolder->childItems();
        for (QQuickItem* child : children) {
            if (auto* entry = FindOn<ContextMenuButtonView>(child)) {
                _contextButtonViews.append(entry);
            } else if (child->objectName() != QStringLiteral("keep")) {
                child->setVisible(false);
                child->setParentItem(nullptr);
                child->deleteLater();
            }
        }
    }
    // Hiding all entries first means a shorter list leaves no rows of the previous menu: with five
    // views and three entries, the last two stay hidden.
    for (const auto& entry : _contextButtonViews) {
        if (entry && entry->Object() != nullptr) {
            entry->Object()->setVisible(false);
        }
    }
    const QList<ContextMenuButtonViewModel*> entries = vm->ButtonViewModels();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ContextMenuButtonViewModel* evm = entries.at(i);
        // The index still advances past a null model, so an existing view at that position stays
        // hidden.
        if (evm == nullptr) {
            continue;
        }
        // Views are matched to models by position and built only when they run out: two views and
        // three entries make one new view, which is kept for later menus.
        ContextMenuButtonView* entry = i < _contextButtonViews.size() ? _contextButtonViews.at(i).data() : nullptr;
        if (entry == nullptr) {
            QQuickItem* item = InstantiateTemplate(_contextMenuButtonTemplate, _buttonsHolder, this);
            entry = item != nullptr ? FindOn<ContextMenuButtonView>(item) : nullptr;
            if (entry == nullptr) {
                return;
            }
            _contextButtonViews.append(entry);
        }
        // Set before the entry view gets the model, so a refresh made by that step already reads
        // this menu's colour.
        evm->SetIconAndTextColor(vm->IconAndTextColor());
        entry->SetIViewModel(evm);
        // The same model can be shown many times. Removing the listener tagged with this view
        // first keeps one closing listener per model and view.
        evm->ButtonClickedEvent().RemoveListener(this, this);
        evm->ButtonClickedEvent().AddListener(this, [this] { OnContextButtonClicked(); }, this);
        entry->Object()->setVisible(true);
    }
}

void ContextMenuView::OnContextButtonClicked()
{
    if (_panel) {
        _panel->Hide(true, NavigationDirection::Forward);
    }
}

void ContextMenusController::SetUp()
{
    // The flag is set only once there is a holder, so a call made too early does no harm and a
    // later one does the work.
    if (_initiated || !_menusHolder) {
        return;
    }
    _initiated = true;
    // A copy of the child list is walked, because detaching a child below changes the holder's own
    // list.
    const QList<QQuickItem*> children = _menusHolder->childItems();
    for (QQuickItem* child : children) {
        if (auto* view = FindOn<ContextMenuView>(child)) {
            _contextMenuViews.append(view);
            Watch(view);
            if (view->GetPanel() != nullptr) {
                view->GetPanel()->Hide(false, NavigationDirection::Forward);
            } else {
                child->setVisible(false);
            }
        } else {
            child->setVisible(false);
            child->setParentItem(nullptr);
            child->deleteLater();
        }
    }
}

// Must run once for each view, as SetUp and Take do on adding one to the pool; a second run would
// connect the signals twice.
void ContextMenusController::Watch(ContextMenuView* view)
{
    if (view->GetPanel() != nullptr) {
        connect(view->GetPanel(), &Panel::isOpenChanged, this, &ContextMenusController::openChanged);
        // The handler is bound to the controller and not to the view, so it holds the view weakly
        // and checks it before use.
        QPointer<ContextMenuView> guarded = view;
        connect(view->GetPanel(), &Panel::isOpenChanged, this, [this, guarded] {
            if (guarded && guarded->GetPanel() != nullptr && !guarded->GetPanel()->IsOpen()) {
                GiveFocusBack(guarded);
            }
        });
    }
}

// Moves the keyboard focus to the first visible entry and remembers where it was. An item found in
// "before" implies a window and a menu, which is why the menu is used unchecked after the null
// test.
void ContextMenusController::TakeFocus(ContextMenuView* view)
{
    QQuickItem* menu = view->Object();
    QQuickWindow* window = menu != nullptr ? menu->window() : nullptr;
    QQuickItem* before = window != nullptr ? window->activeFocusItem() : nullptr;
    // Only for the keyboard: a tap leaves the focus where it is and draws no ring.
    if (before == nullptr || menu->isAncestorOf(before) || !before->property("focusVisible").toBool()) {
        return;
    }
    for (const auto& entry : view->EntryViews()) {
        if (entry && entry->Object() != nullptr && entry->Object()->isVisible()) {
            _focusBefore.insert(view, before);
            entry->Object()->forceActiveFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ContextMenusController::GiveFocusBack(ContextMenuView* view)
{
    // Taking the value also removes it, so each remembered focus is used at most once. A menu that
    // never took the focus has no value here, and nothing is given back.
    const QPointer<QQuickItem> before = _focusBefore.take(view);
    QQuickItem* menu = view->Object();
    QQuickWindow* window = menu != nullptr ? menu->window() : nullptr;
    QQuickItem* now = window != nullptr ? window->activeFocusItem() : nullptr;
    // The closing menu stops taking input first, which drops the focus to the window: it comes back unless
    // the user has put it somewhere else meanwhile.
    const bool dropped = now == nullptr || (window != nullptr && now == window->contentItem()) ||
                         (menu != nullptr && menu->isAncestorOf(now));
    if (before && before->isVisible() && dropped) {
        before->forceActiveFocus(Qt::TabFocusReason);
    }
}

ContextMenuView* ContextMenusController::Take()
{
    // The test is for visible and not for open: a menu that is still hiding keeps its view until
    // it has disappeared.
    for (qsizetype i = 0; i < _contextMenuViews.size(); ++i) {
        ContextMenuView* v = _contextMenuViews.at(i);
        if (v != nullptr && v->Object() != nullptr && !v->Object()->isVisible()) {
            // Moving the taken view to the end keeps the latest one last, which the backward
            // searches below rely on. With A, B, C and B hidden, the order becomes A, C, B.
            _contextMenuViews.move(i, _contextMenuViews.size() - 1);
            return v;
        }
    }
    QQuickItem* item = InstantiateTemplate(_contextMenuTemplate, _menusHolder, this);
    auto* v = item != nullptr ? FindOn<ContextMenuView>(item) : nullptr;
    if (v == nullptr) {
        return nullptr;
    }
    _contextMenuViews.append(v);
    Watch(v);
    if (v->GetPanel() != nullptr) {
        v->GetPanel()->Hide(false, NavigationDirection::Forward);
    }
    return v;
}

void ContextMenusController::Place(QQuickItem* menu, QPointF scenePosition)
{
    if (!_menusHolder) {
        return;
    }
    QPointF local = _menusHolder->mapFromScene(scenePosition);
    // If either coordinate is not a finite number, the scene position is used for both.
    if (!std::isfinite(local.x()) || !std::isfinite(local.y())) {
        local = scenePosition;
    }
    // The wanted position is kept apart from the actual one, so that KeepOnScreen can start from
    // it each time the height changes.
    menu->setProperty("_placedAt", local);
    menu->setPosition(local);
    KeepOnScreen(menu);
    // Its entries are laid out after this call: keep it on screen as it takes its size.
    if (!menu->property("_placing").toBool()) {
        // Views are reused, so this mark keeps the height handler from being connected again at
        // each showing.
        menu->setProperty("_placing", true);
        connect(menu, &QQuickItem::heightChanged, this, [this, menu] { KeepOnScreen(menu); });
    }
}

void ContextMenusController::KeepOnScreen(QQuickItem* menu)
{
    const QPointF placed = menu->property("_placedAt").toPointF();
    // The menu is measured at full size from its wanted position, whatever its scale is now, and
    // the scale is put back at the end. Without the reset, shifts from earlier calls would add up.
    const double kept = menu->scale();
    menu->setScale(1);
    menu->setPosition(placed);
    // Measured in the space the menu is placed in: on a canvas of constant physical size one unit there is
    // several window pixels, and a shift in window pixels would throw the menu off the top of the screen.
    QQuickItem* space = menu->parentItem();
    QQuickWindow* window = menu->window();
    if (space != nullptr && window != nullptr) {
        const QPointF screenStart = space->mapFromScene(QPointF(0, 0));
        // The margin is taken off after mapping, so it counts in units of the menu's parent and
        // not in window pixels.
        const QPointF screenEnd =
            space->mapFromScene(QPointF(window->width(), window->height())) - QPointF(_edgeMargin, _edgeMargin);
        const QRectF r = menu->mapRectToItem(space, QRectF(0, 0, menu->width(), menu->height()));
        // Pushed up until its lower edge is on screen; the other edges are left as they are.
        if (std::isfinite(screenEnd.y()) && r.bottom() > screenEnd.y()) {
            // With a lower limit of 790 and a menu ending at 850, y goes down by 60.
            menu->setY(menu->y() - (r.bottom() - screenEnd.y()));
        }
        // A menu opened at a button near the right edge of a phone would be cut off: it opens to the left of
        // that edge instead, never past the left one.
        if (std::isfinite(screenEnd.x()) && r.right() > screenEnd.x()) {
            // With a right limit of 390, a menu from 300 to 420 moves left by 30. One from 20 to
            // 520 would need 130 but has only 20 to the screen's start at 0, so it moves by 20.
            menu->setX(menu->x() - std::min(r.right() - screenEnd.x(), std::max(0.0, r.left() - screenStart.x())));
        }
    }
    menu->setScale(kept);
}

// The order matters: the model comes first because the entries give the menu its size, the item is
// made visible and placed before its panel is shown, and the focus goes last because it needs a
// visible entry. Returns null if no view can be had.
ContextMenuView* ContextMenusController::ShowContextMenu(ContextMenuViewModel* viewModel, QPointF position)
{
    SetUp();
    ContextMenuView* view = Take();
    if (view == nullptr) {
        return nullptr;
    }
    view->SetIViewModel(viewModel);
    if (QQuickItem* item = view->Object()) {
        item->setVisible(true);
        BringToFront(item);
        Place(item, position);
    }
    if (view->GetPanel() != nullptr) {
        view->GetPanel()->Show(true, NavigationDirection::Forward);
    }
    TakeFocus(view);
    return view;
}

bool ContextMenusController::IsContextMenuOpen() const
{
    for (auto it = _contextMenuViews.rbegin(); it != _contextMenuViews.rend(); ++it) {
        if (*it && (*it)->GetPanel() != nullptr && (*it)->GetPanel()->IsOpen()) {
            return true;
        }
    }
    return false;
}

bool ContextMenusController::CloseCurrentContextMenu()
{
    // Searching from the end finds the open menu that was taken last. At most one is hidden per
    // call, and false tells the caller that none was open.
    for (auto it = _contextMenuViews.rbegin(); it != _contextMenuViews.rend(); ++it) {
        if (*it && (*it)->GetPanel() != nullptr && (*it)->GetPanel()->IsOpen()) {
            (*it)->GetPanel()->Hide(true, NavigationDirection::Forward);
            return true;
        }
    }
    return false;
}

void ContextMenuButtonController::OnClick()
{
    if (_contextMenuView && _contextMenuView->Object() != nullptr && _contextMenuView->Object()->isVisible()) {
        return;  // open or still hiding
    }
    // A service set on this controller takes precedence over the one in the container.
    ContextMenusController* service = _service ? _service.data() : Container::Resolve<ContextMenusController>();
    if (service == nullptr || !_contextMenuRoot) {
        return;
    }
    // The menu opens at the top left corner of the root item, given in scene coordinates because
    // Place maps from the scene into the menus' holder.
    const QPointF point = _contextMenuRoot->mapToScene(QPointF(0, 0));
    _contextMenuView = service->ShowContextMenu(_contextMenuViewModel, point);
    if (_contextMenuView && _contextMenuView->GetPanel() != nullptr) {
        Panel* panel = _contextMenuView->GetPanel();
        panel->HideCompleted()->RemoveListener(this, this);
        panel->HideCompleted()->AddListener(
            this,
            [this, panel] {
                // The view goes back to the pool and may next serve another button. If it were
                // still held here, the check at the top would ignore clicks on this button while
                // that other menu is visible.
                panel->HideCompleted()->RemoveListener(this, this);
                _contextMenuView = nullptr;
            },
            this);
    }
    // Not raised for a click that was ignored above.
    _contextMenuButtonEvent.Raise(this);
}

}  // namespace folivo
