/*
 * Offers one button for each distinct subject and category of the publications, and tells whether
 * a publication passes the buttons chosen. A new set of metadata rebuilds all buttons and restores
 * the marked ones by title. A click toggles a button's state, moves it in or out of the list of
 * chosen subjects or categories together with its chip, and then announces the change. Passes
 * reads those two lists, so they must be up to date before the filter events are raised. Button
 * view models exist even without pools; the pooled items only display them.
 */
#include "library/model/filters/PredefinedFilters.h"

#include "frame/util/SceneObjectPooler.h"
#include "library/screens/filters/PredefinedFilterButtonView.h"
#include "platform/core/Log.h"

#include <QSet>

#include <algorithm>

namespace folivo::library {

namespace {

// Only the address matters: it is the key under which the click listener is added and removed.
const int kClickTag = 0;

// The member pointer lets one function collect either subjects or categories. Null publications
// and empty values are skipped, and the set drops repeats: "b", "a", "", "b" gives "a", "b".
QStringList DistinctSorted(const BooksMetaData& meta, const QString Publication::* field)
{
    QStringList values;
    QSet<QString> seen;
    for (const PublicationPtr& p : meta.publications) {
        if (p && !((*p).*field).isEmpty() && !seen.contains((*p).*field)) {
            seen.insert((*p).*field);
            values.append((*p).*field);
        }
    }
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return QString::localeAwareCompare(a, b) < 0; });
    return values;
}

}  // namespace

PredefinedFiltersController::PredefinedFiltersController(QObject* parent)
    : Component(parent), _view(new PredefinedFiltersViewModel(this))
{
    connect(_view, &PredefinedFiltersViewModel::changed, this, &PredefinedFiltersController::buttonsChanged);
}

// Listeners of the C++ event run before the handlers of the Qt signal.
void PredefinedFiltersController::RaiseFiltersChanged()
{
    FiltersChangedEvent.Raise();
    emit filtersChanged();
}

void PredefinedFiltersController::SetupFilterButtons(const BooksMetaDataPtr& booksMetaData)
{
    // Titles are collected before anything is cleared, because the old button view models are
    // about to be released and only the title can link an old button to its successor.
    QStringList remembered;
    for (const auto* list : {&_currentSubjectFilters, &_currentCategoryFilters}) {
        for (const PredefinedFilterButtonViewModel* b : *list) {
            if (b->SelectionState() == PredefinedFilterButtonViewModel::MarkSelected) {
                remembered.append(b->Title());
            }
        }
    }
    _currentSubjectFilters.clear();
    _currentCategoryFilters.clear();
    _chips.clear();
    if (_selectedPredefinedFilterButtonsHolder) {
        // This is a copy of the child list, so detaching items inside the loop does not disturb
        // the walk.
        const QList<QQuickItem*> chips = _selectedPredefinedFilterButtonsHolder->childItems();
        for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
            SceneObjects::SetActive(*it, false);
            (*it)->setParentItem(nullptr);
            (*it)->deleteLater();
        }
    }
    if (_predefinedFilterButtonsPool) {
        _predefinedFilterButtonsPool->AddAllChildren(_predefinedFilterButtonsSubject, true);
        _predefinedFilterButtonsPool->AddAllChildren(_predefinedFilterButtonsCategories, true);
    }
    // The chosen lists and the chips point at these same objects, which is why they were emptied
    // above before the buttons are released.
    for (PredefinedFilterButtonViewModel* b : std::as_const(_subjectButtons) + _categoryButtons) {
        b->deleteLater();
    }
    _subjectButtons.clear();
    _categoryButtons.clear();

    if (!booksMetaData) {
        Log::Info(QStringLiteral("SetupFilterButtons --> no filterbuttons generated because booksMetaData is null"));
        emit buttonsChanged();
        return;
    }
    // Menu clicks are ignored until the first metadata has arrived.
    _menuWired = true;
    _subjects = DistinctSorted(*booksMetaData, &Publication::subject);
    _categories = DistinctSorted(*booksMetaData, &Publication::categoryTitle);
    for (const QString& s : std::as_const(_subjects)) {
        AddPredefinedFilterButton(s, _subjectButtons, PredefinedFiltersViewModel::Subject, remembered.contains(s));
    }
    for (const QString& c : std::as_const(_categories)) {
        AddPredefinedFilterButton(c, _categoryButtons, PredefinedFiltersViewModel::Category, remembered.contains(c));
    }
    emit buttonsChanged();
    // The buttons were restored without raising events, so listeners filter once, not once for
    // each button. This also fires when a remembered title is no longer in the data, since the set
    // of chosen filters has then shrunk.
    if (!remembered.isEmpty()) {
        RaiseFiltersChanged();
    }
}

void PredefinedFiltersController::AddPredefinedFilterButton(const QString& title,
                                                            QList<PredefinedFilterButtonViewModel*>& container,
                                                            FilterType type, bool markSelected)
{
    auto* button = new PredefinedFilterButtonViewModel(this);
    button->SetTitle(title);
    button->SetSelectionState(PredefinedFilterButtonViewModel::Selectable);
    container.append(button);
    PlacePooled(_predefinedFilterButtonsPool,
                type == PredefinedFiltersViewModel::Subject ? _predefinedFilterButtonsSubject
                                                            : _predefinedFilterButtonsCategories,
                button);
    // The type is passed on explicitly, because the open panel says nothing about which group a
    // restored button belongs to.
    if (markSelected) {
        SetPredefinedFilterButtonSelectionState(type, button, PredefinedFilterButtonViewModel::MarkSelected, false);
    }
}

void PredefinedFiltersController::PlacePooled(SceneObjectPool* pool, QQuickItem* holder,
                                              PredefinedFilterButtonViewModel* button)
{
    // Without a pool, a holder or a free instance no item is shown, but the button remains in its
    // list and can still be chosen.
    QQuickItem* item = pool != nullptr && holder != nullptr ? pool->GetInstance() : nullptr;
    if (item == nullptr) {
        return;
    }
    // Qt keeps two parents: the parent item places the item on screen, the QObject parent owns it.
    item->setParentItem(holder);
    item->setParent(holder);
    item->setScale(1);
    SceneObjects::SetActive(item, true);
    if (auto* view = FindOn<PredefinedFilterButtonView>(item)) {
        view->SetViewModel(button);
    }
    if (auto* click = FindOn<PredefinedFilterButtonController>(item)) {
        // Pooled items are reused and may still carry the listener from an earlier placement;
        // without the removal one click would toggle the button twice and seem to do nothing.
        click->PredefinedFilterClicked().RemoveListener(this, &kClickTag);
        click->PredefinedFilterClicked().AddListener(
            this, [this](PredefinedFilterButtonView* view) { OnClickPooled(view); }, &kClickTag);
    }
}

// The button is read from the view at the time of the click, so a reused item acts on the button
// it shows now.
void PredefinedFiltersController::OnClickPooled(PredefinedFilterButtonView* view)
{
    if (view != nullptr) {
        OnClickPredefinedFilterButton(view->ViewModel());
    }
}

void PredefinedFiltersController::OnClickFilterMenu(QObject* menuButton)
{
    auto* menu = qobject_cast<FilterMenuButtonViewModel*>(menuButton);
    if (!_menuWired || menu == nullptr || !_filterMenuButtons.contains(menu)) {
        return;
    }
    // A click on the open menu closes it. Opening another one first deselects the rest, so at most
    // one is selected, and does not raise the filter events; closing does.
    if (menu->Selected()) {
        DeselectFilterMenu();
        return;
    }
    for (FilterMenuButtonViewModel* other : std::as_const(_filterMenuButtons)) {
        if (other != menu && other->Selected()) {
            other->SetSelected(false);
        }
    }
    menu->SetSelected(true);
    _view->SetType(menu->Type());
}

// Closing the panel leaves the chosen subjects and categories in force.
void PredefinedFiltersController::DeselectFilterMenu()
{
    for (FilterMenuButtonViewModel* menu : std::as_const(_filterMenuButtons)) {
        if (menu->Selected()) {
            menu->SetSelected(false);
        }
    }
    _view->SetType(PredefinedFiltersViewModel::Undefined);
    RaiseFiltersChanged();
}

void PredefinedFiltersController::OnClickPredefinedFilterButton(QObject* button)
{
    auto* b = qobject_cast<PredefinedFilterButtonViewModel*>(button);
    if (b == nullptr) {
        return;
    }
    const ButtonState state = b->SelectionState() == PredefinedFilterButtonViewModel::Selectable
                                  ? PredefinedFilterButtonViewModel::MarkSelected
                                  : PredefinedFilterButtonViewModel::Selectable;
    SetPredefinedFilterButtonSelectionState(_view->Type(), b, state, true);
}

// Keeps a chosen list and the chips in step: a chip is removed only if the button really was in
// the list, and added only if it was not, so repeating a state changes nothing.
void PredefinedFiltersController::UpdateList(QList<PredefinedFilterButtonViewModel*>& list,
                                             PredefinedFilterButtonViewModel* button, ButtonState state)
{
    if (state == PredefinedFilterButtonViewModel::Selectable) {
        if (list.removeOne(button)) {
            RemoveChip(button);
        }
    } else if (!list.contains(button)) {
        list.append(button);
        _chips.append(button);
        PlacePooled(_selectedPredefinedFilterButtonsPool, _selectedPredefinedFilterButtonsHolder, button);
    }
}

void PredefinedFiltersController::RemoveChip(PredefinedFilterButtonViewModel* button)
{
    for (qsizetype i = _chips.size() - 1; i >= 0; --i) {
        if (_chips.at(i) == button) {
            _chips.removeAt(i);
            break;
        }
    }
    // The chip's view model is already gone here; what follows only returns the item that displays
    // it to the pool, and needs both the holder and the pool.
    if (!_selectedPredefinedFilterButtonsHolder || !_selectedPredefinedFilterButtonsPool) {
        return;
    }
    const QList<QQuickItem*> chips = _selectedPredefinedFilterButtonsHolder->childItems();
    for (auto it = chips.rbegin(); it != chips.rend(); ++it) {
        // An item is matched by the view model it shows, and children without such a view are
        // passed over.
        auto* view = FindOn<PredefinedFilterButtonView>(*it);
        if (view != nullptr && view->ViewModel() == button) {
            _selectedPredefinedFilterButtonsPool->Add(*it, true);
            return;
        }
    }
}

void PredefinedFiltersController::SetPredefinedFilterButtonSelectionState(FilterType type,
                                                                          PredefinedFilterButtonViewModel* button,
                                                                          ButtonState state, bool raiseEvent)
{
    button->SetSelectionState(state);
    switch (type) {
        case PredefinedFiltersViewModel::Category:
            UpdateList(_currentCategoryFilters, button, state);
            break;
        case PredefinedFiltersViewModel::Subject:
            UpdateList(_currentSubjectFilters, button, state);
            break;
        // With no panel type to go by, both lists are tried. The second is searched only if the
        // first did not hold the button.
        case PredefinedFiltersViewModel::Undefined:
            // A chip tapped while no panel is open.
            if (_currentSubjectFilters.removeOne(button) || _currentCategoryFilters.removeOne(button)) {
                RemoveChip(button);
            }
            if (_chips.isEmpty()) {
                _view->SetType(PredefinedFiltersViewModel::Undefined);
            }
            break;
    }
    // The buttons are redrawn in any case, while the filter events are left to the caller's
    // choice, so that a rebuild can raise them once at its end.
    emit buttonsChanged();
    if (raiseEvent) {
        RaiseFiltersChanged();
    }
}

// Titles count as alternatives within a group, and both groups must agree; an empty group accepts
// everything. With subjects Maths and Physics chosen and no category, a Physics publication
// passes; choosing the category Atlas as well leaves only Physics or Maths atlases. A publication
// with an empty subject fails once a subject is chosen, as no button is made for an empty title.
bool PredefinedFiltersController::Passes(const Publication& publication) const
{
    auto matches = [](const QList<PredefinedFilterButtonViewModel*>& list, const QString& value) {
        return list.isEmpty() || std::any_of(list.begin(), list.end(), [&](const PredefinedFilterButtonViewModel* b) {
                   return b->Title() == value;
               });
    };
    return matches(_currentSubjectFilters, publication.subject) &&
           matches(_currentCategoryFilters, publication.categoryTitle);
}

}  // namespace folivo::library
