/*
 * Shows a row of page icons, reusing the row's children and creating more from a template as
 * needed. SetPageCount lays out the icons unmarked, and SetPage then moves the mark to one of
 * them. An icon's click is only raised again with its index, so the mark stays until SetPage is
 * called.
 */
#include "ui/widgets/Pager.h"

#include "ui/widgets/Templates.h"

namespace folivo {

void PagerIcon::SetSelectorColor(const QColor& color)
{
    if (selectorImage) {
        selectorImage->setProperty("color", color);
    }
}

void PagerIcon::SetPage(int index, bool selected)
{
    pageIndex = index;
    _selected = selected;
    emit stateChanged();
}

void PagerIcon::SetSelectorImage(const QUrl& sprite)
{
    if (selectorImage) {
        selectorImage->setProperty("source", sprite);
    }
}

void Pager::SetPageCountOnStart(int count)
{
    // Before creation the count is only stored; OnCreate applies it.
    _pageCount = count;
    if (IsCreated()) {
        SetPageCount(count);
    }
}

void Pager::OnCreate()
{
    SetPageCount(_pageCount);
}

void Pager::SetPageCount(int count)
{
    QQuickItem* row = Object();
    if (row == nullptr) {
        return;
    }
    _pageCount = std::max(0, count);
    const QList<QQuickItem*> children = row->childItems();
    // All icons are hidden first and the needed ones shown again below. Going from 5 pages to 3
    // leaves the last two hidden but ready for reuse.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->setVisible(false);
    }
    for (int i = 0; i < _pageCount; ++i) {
        QQuickItem* icon = i < row->childItems().size() ? row->childItems().at(i) : nullptr;
        if (icon == nullptr) {
            icon = InstantiateTemplate(_pageIconTemplate, row, this);
            if (icon == nullptr) {
                return;
            }
            icon->setObjectName(QStringLiteral("PagerIcon_%1").arg(i + 1));
            icon->setScale(1);
        }
        if (auto* pagerIcon = FindOn<PagerIcon>(icon)) {
            // A reused icon already has this pager's listener; without the removal, one click
            // would be raised twice.
            pagerIcon->IconClicked().RemoveListener(this, this);
            pagerIcon->IconClicked().AddListener(this, [this](int index) { OnUserClickPagerIcon(index); }, this);
            pagerIcon->SetPage(i, false);
            pagerIcon->SetSelectorColor(idleColor);
        }
        icon->setVisible(true);
    }
}

void Pager::SetPage(int pageIndex)
{
    // With a page count of 0 the upper limit is -1, so every index is refused and the current page
    // stays.
    if (pageIndex < 0 || pageIndex > _pageCount - 1 || Object() == nullptr) {
        return;
    }
    _currentPageIndex = pageIndex;
    if (currentPageIconImage) {
        if (auto* icon = FindOn<PagerIcon>(currentPageIconImage)) {
            // The old icon is unmarked before the new one is marked, so choosing the current page
            // again still ends with it marked.
            icon->SetPage(icon->pageIndex, false);
            icon->SetSelectorColor(idleColor);
            // An empty URL leaves the icon's own image in place.
            if (!_idleSprite.isEmpty()) {
                icon->SetSelectorImage(_idleSprite);
            }
        }
    }
    const QList<QQuickItem*> children = Object()->childItems();
    currentPageIconImage = pageIndex < children.size() ? children.at(pageIndex) : nullptr;
    if (currentPageIconImage) {
        if (auto* icon = FindOn<PagerIcon>(currentPageIconImage)) {
            icon->SetPage(icon->pageIndex, true);
            icon->SetSelectorColor(selectedColor);
            if (!_selectedSprite.isEmpty()) {
                icon->SetSelectorImage(_selectedSprite);
            }
        }
    }
    emit pageChanged();
}

}  // namespace folivo
