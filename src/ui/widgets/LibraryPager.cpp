/*
 * Keeps one dot per child of an observed item and passes a dot's click on to its own listeners. A
 * change in the children leads through Check to Rebuild, which replaces the dots and marks the
 * first. A click moves no mark here; that takes a call to SetActiveIndex.
 */
#include "ui/widgets/LibraryPager.h"

#include "ui/widgets/Templates.h"

namespace folivo {

void PagerDot::OnClick()
{
    QQuickItem* own = Object();
    if (own != nullptr && own->parentItem() != nullptr) {
        _selected.Raise(static_cast<int>(own->parentItem()->childItems().indexOf(own)));
    }
}

void PagerDot::SetActive(bool isActive)
{
    if (_activeGO) {
        _activeGO->setVisible(isActive);
    }
}

void LibraryPager::OnCreate()
{
    if (!_dotsTransform) {
        _dotsTransform = Object();
    }
    Check();
}

void LibraryPager::SetObserved(QQuickItem* observed)
{
    // The old item's signal is cut first, or its child changes would go on calling Check.
    if (_observed) {
        disconnect(_observed, nullptr, this, nullptr);
    }
    _observed = observed;
    if (observed != nullptr) {
        // On every change of the child count rather than by polling each frame.
        connect(observed, &QQuickItem::childrenChanged, this, &LibraryPager::Check);
    }
    if (IsCreated()) {
        Check();
    }
}

void LibraryPager::Check()
{
    if (!_observed) {
        return;
    }
    const int count = static_cast<int>(_observed->childItems().size());
    // The stored count starts at -1, so even 0 children cause a first rebuild.
    if (count != _lastChildCount) {
        _lastChildCount = count;
        Rebuild();
    }
}

int LibraryPager::DotCount() const
{
    return static_cast<int>(ComponentsBelow<PagerDot>(Object()).size());
}

void LibraryPager::Rebuild()
{
    if (!_dotsTransform) {
        return;
    }
    const QList<QQuickItem*> old = _dotsTransform->childItems();
    for (QQuickItem* dot : old) {
        // deleteLater leaves the dot alive for now, so it is detached at once; otherwise it would
        // still count among the siblings and shift the new dots' indexes.
        dot->setParentItem(nullptr);
        dot->deleteLater();
    }
    const int pages = _observed ? static_cast<int>(_observed->childItems().size()) : 0;
    if (pages > 1) {
        for (int i = 0; i < pages; ++i) {
            QQuickItem* dot = InstantiateTemplate(_dotTemplate, _dotsTransform, this);
            if (dot == nullptr) {
                break;
            }
            if (auto* d = FindOn<PagerDot>(dot)) {
                d->SelectedEvent().AddListener(this, [this](int index) { _dotSelected.Raise(index); });
            }
        }
        SetActiveIndex(0);
    }
    if (_buttonPrev) {
        _buttonPrev->setVisible(pages > 1);
    }
    if (_buttonNext) {
        _buttonNext->setVisible(pages > 1);
    }
}

// With 3 dots, index 0 disables previous and index 2 disables next, as 2 < 2 is false. An index
// that matches no dot leaves them all inactive.
void LibraryPager::SetActiveIndex(int index)
{
    const QList<PagerDot*> dots = ComponentsBelow<PagerDot>(Object());
    for (qsizetype i = 0; i < dots.size(); ++i) {
        dots.at(i)->SetActive(i == index);
    }
    if (_buttonPrev) {
        _buttonPrev->setEnabled(index > 0);
    }
    if (_buttonNext) {
        _buttonNext->setEnabled(index < dots.size() - 1);
    }
}

}  // namespace folivo
