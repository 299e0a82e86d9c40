#include "library/screens/cards/RectInnerContentAsyncLoader.h"

#include "library/screens/cards/PublicationCardView.h"
#include "platform/scene/FrameLoop.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace folivo::library {

RectInnerContentAsyncLoader::~RectInnerContentAsyncLoader()
{
    if (_scrollRect != nullptr && _scrollListener != 0) {
        _scrollRect->ValueChanged.RemoveListener(_scrollListener);
    }
}

void RectInnerContentAsyncLoader::OnReady()
{
    Reset();
}

void RectInnerContentAsyncLoader::SetScrollRect(ScrollView* scroll)
{
    if (_scrollRect != nullptr && _scrollListener != 0) {
        _scrollRect->ValueChanged.RemoveListener(_scrollListener);
        _scrollListener = 0;
    }
    _scrollRect = scroll;
    if (IsCreated()) {
        Reset();
    }
}

PublicationCardView* RectInnerContentAsyncLoader::CardView(const QQuickItem* card)
{
    if (card == nullptr) {
        return nullptr;
    }
    // The card itself, or the card inside a slot of the list.
    PublicationCardView* view = FindOn<PublicationCardView>(card);
    return view != nullptr ? view : card->findChild<PublicationCardView*>();
}

void RectInnerContentAsyncLoader::Reset()
{
    _imageLoadedExecutedMinOneTime = false;
    _lastVelocityValueNotZero = QVector2D(-1, -1);
    _buttonsToLoadImages.clear();
    _buttonsWithLoadedImages.clear();
    if (_loadPreviewImagesRoutine.IsValid()) {
        _loadPreviewImagesRoutine.Stop();
        _loadPreviewImagesRoutine = Task<>();
    }
    if (_scrollRect != nullptr) {
        if (_scrollListener != 0) {
            _scrollRect->ValueChanged.RemoveListener(_scrollListener);
        }
        _scrollListener = _scrollRect->ValueChanged.AddListener(
            this, [this](QPointF position) { OnScrollRectValueChanged(position); });
    }
    if (_maximumCountPreviewImagesInRAM == -1) {
        LoadAllImages();
    }
}

void RectInnerContentAsyncLoader::LoadCovers()
{
    if (_maximumCountPreviewImagesInRAM == -1) {
        LoadAllImages();
    } else {
        SetCurrentObjectsForLoadingContent();
    }
}

void RectInnerContentAsyncLoader::ResetVisiblesLater()
{
    if (_refreshQueued) {
        return;
    }
    _refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _refreshQueued = false;
            if (IsCreated()) {
                SetCurrentObjectsForLoadingContent();
            }
        },
        Qt::QueuedConnection);
}

void RectInnerContentAsyncLoader::OnScrollRectValueChanged(QPointF position)
{
    const QVector2D p(static_cast<float>(position.x()), static_cast<float>(position.y()));
    const QVector2D step = p - _lastScrollRectValue;
    _lastVelocityValue = step;
    const float smallest = std::numeric_limits<float>::denorm_min();
    if (std::abs(step.x()) > smallest) {
        _lastVelocityValueNotZero.setX(step.x());
    }
    if (std::abs(step.y()) > smallest) {
        _lastVelocityValueNotZero.setY(step.y());
    }
    _lastScrollRectValue = p;
    if (_maximumCountPreviewImagesInRAM >= 0) {
        SetCurrentObjectsForLoadingContent();
    }
}

QList<QQuickItem*> RectInnerContentAsyncLoader::VisibleCards() const
{
    QList<QQuickItem*> visible;
    if (_contentsHolder == nullptr || _viewportRect == nullptr) {
        return visible;
    }
    const QRectF viewport =
        _viewportRect->mapRectToScene(QRectF(0, 0, _viewportRect->width(), _viewportRect->height()));
    for (QQuickItem* child : _contentsHolder->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        const QRectF r = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
        const QPointF corners[] = {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
        for (const QPointF& corner : corners) {
            // A card that only touches the far edges is not in view.
            if (corner.x() >= viewport.left() && corner.x() < viewport.right() && corner.y() >= viewport.top() &&
                corner.y() < viewport.bottom()) {
                visible.append(child);
                break;
            }
        }
    }
    return visible;
}

PublicationViewModel* RectInnerContentAsyncLoader::BookOf(const QQuickItem* card)
{
    PublicationCardView* view = CardView(card);
    return view != nullptr ? view->ViewModel() : nullptr;
}

QPointF RectInnerContentAsyncLoader::PlaceOf(const QQuickItem* card) const
{
    return _contentsHolder != nullptr && card != nullptr ? card->mapToItem(_contentsHolder, QPointF(0, 0)) : QPointF();
}

bool RectInnerContentAsyncLoader::IsQueued(const PublicationViewModel* book) const
{
    return std::any_of(_buttonsToLoadImages.cbegin(), _buttonsToLoadImages.cend(),
                       [book](const Entry& e) { return e.book == book; });
}

bool RectInnerContentAsyncLoader::IsLoaded(const PublicationViewModel* book) const
{
    return std::any_of(_buttonsWithLoadedImages.cbegin(), _buttonsWithLoadedImages.cend(),
                       [book](const Entry& e) { return e.book == book; });
}

void RectInnerContentAsyncLoader::Compact()
{
    _buttonsToLoadImages.removeIf([](const Entry& e) { return e.book.isNull(); });
    _buttonsWithLoadedImages.removeIf([](const Entry& e) { return e.book.isNull(); });
}

void RectInnerContentAsyncLoader::Enqueue(QQuickItem* card)
{
    PublicationViewModel* book = BookOf(card);
    if (book == nullptr) {
        return;
    }
    const QPointF place = PlaceOf(card);
    for (QList<Entry>* list : {&_buttonsToLoadImages, &_buttonsWithLoadedImages}) {
        for (Entry& e : *list) {
            if (e.book == book) {
                e.place = place;
                return;
            }
        }
    }
    _buttonsToLoadImages.append(Entry{book, place});
}

void RectInnerContentAsyncLoader::SetCurrentObjectsForLoadingContent()
{
    Compact();
    const QList<QQuickItem*> visible = VisibleCards();
    if (_contentsHolder != nullptr) {
        for (QQuickItem* child : _contentsHolder->childItems()) {
            if (PublicationCardView* view = CardView(child)) {
                view->SetInView(visible.contains(child));
            }
        }
    }
    if (visible.isEmpty()) {
        return;
    }
    const bool backward = _lastVelocityValueNotZero.x() < 0 || _lastVelocityValueNotZero.y() > 0;
    if (backward) {
        for (auto it = visible.crbegin(); it != visible.crend(); ++it) {
            Enqueue(*it);
        }
    } else {
        for (QQuickItem* card : visible) {
            Enqueue(card);
        }
    }
    CheckForRemovingImagesOutOfSightAndRange(visible);
    if (!IsLoading() && IsActive()) {
        StartLoading();
    }
}

void RectInnerContentAsyncLoader::CheckForRemovingImagesOutOfSightAndRange(const QList<QQuickItem*>& visible)
{
    const int maximum = _maximumCountPreviewImagesInRAM;
    if (maximum == -1 || (_lastVelocityValueNotZero.x() == 0 && _lastVelocityValueNotZero.y() == 0) ||
        _buttonsWithLoadedImages.size() + _buttonsToLoadImages.size() <= maximum) {
        return;
    }
    const bool fromFirst = _lastVelocityValueNotZero.x() > 0 || _lastVelocityValueNotZero.y() < 0;
    const bool fromLast = !fromFirst && (_lastVelocityValueNotZero.x() < 0 || _lastVelocityValueNotZero.y() > 0);
    if (!fromFirst && !fromLast) {
        return;
    }
    // A card in view keeps its cover, even when more cards are in view than the maximum.
    QList<const PublicationViewModel*> inView;
    for (const QQuickItem* card : visible) {
        inView.append(BookOf(card));
    }
    // The books in list order: by the row, then the column, where their cards were seen last.
    QList<Entry> order = _buttonsWithLoadedImages + _buttonsToLoadImages;
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        return a.place.y() != b.place.y() ? a.place.y() < b.place.y() : a.place.x() < b.place.x();
    });
    if (fromLast) {
        std::reverse(order.begin(), order.end());
    }
    for (const Entry& entry : order) {
        if (_buttonsWithLoadedImages.size() + _buttonsToLoadImages.size() <= maximum) {
            break;
        }
        PublicationViewModel* book = entry.book;
        if (book == nullptr || inView.contains(book)) {
            continue;
        }
        if (IsLoaded(book)) {
            _buttonsWithLoadedImages.removeIf([book](const Entry& e) { return e.book == book; });
            book->SetPreviewImage(QImage());
        } else {
            _buttonsToLoadImages.removeIf([book](const Entry& e) { return e.book == book; });
        }
    }
}

bool RectInnerContentAsyncLoader::LoadAllImages()
{
    if (!IsActive()) {
        return false;
    }
    Compact();
    if (_contentsHolder != nullptr) {
        for (QQuickItem* child : _contentsHolder->childItems()) {
            Enqueue(child);
        }
    }
    if (_loadPreviewImagesRoutine.IsValid()) {
        _loadPreviewImagesRoutine.Stop();
        _loadPreviewImagesRoutine = Task<>();
    }
    StartLoading();
    return true;
}

void RectInnerContentAsyncLoader::StartLoading()
{
    _loadPreviewImagesRoutine = LoadPreviewImagesRoutine();
}

Task<> RectInnerContentAsyncLoader::LoadPreviewImagesRoutine()
{
    co_await NextFrame();
    // Covers load one after another while the frame has time left, so that a fast scroll finds them ready.
    QElapsedTimer frame;
    frame.start();
    while (true) {
        Compact();
        if (_buttonsToLoadImages.isEmpty()) {
            _imageLoadedExecutedMinOneTime = true;
            // The routine counts as ended before the owner hears of it, so that the owner may start another.
            _loadPreviewImagesRoutine = Task<>();
            _loadingQueueCompleted.Raise();
            co_return;
        }
        const Entry entry = _buttonsToLoadImages.takeFirst();
        PublicationViewModel* vm = entry.book;
        const bool hasImage = vm != nullptr && vm->PublicationData() && !vm->PublicationData()->image.isEmpty();
        _buttonsWithLoadedImages.append(entry);
        if (!hasImage) {
            continue;
        }
        if (vm->PreviewImage().isNull()) {
            vm->LoadAndSetPreviewImage();
            if (frame.elapsed() >= _frameBudgetMs) {
                co_await NextFrame();
                frame.restart();
            }
        }
    }
}

}  // namespace folivo::library
