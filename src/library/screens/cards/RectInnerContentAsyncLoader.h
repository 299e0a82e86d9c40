#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "platform/widgets/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVector2D>

namespace folivo::library {

class PublicationCardView;
class PublicationViewModel;

// Loads the covers of the cards in a scroll list as they come into view, one per frame, and releases covers
// at the far end of the list, behind the scroll direction, once more than the maximum are held. A card that
// is in view keeps its cover whatever the maximum. A maximum of -1 loads every cover and releases none.
// The covers are kept per book, with the place in the list where its card was seen last, so that a list
// whose slots are rebound to other books as it scrolls is served the same way as one card per book.
class RectInnerContentAsyncLoader : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect READ ScrollRect WRITE SetScrollRect)
    Q_PROPERTY(QQuickItem* _viewportRect MEMBER _viewportRect)
    Q_PROPERTY(QQuickItem* _contentsHolder READ ContentsHolder WRITE SetContentsHolder)
    Q_PROPERTY(int _maximumCountPreviewImagesInRAM MEMBER _maximumCountPreviewImagesInRAM)
    Q_PROPERTY(int _frameBudgetMs MEMBER _frameBudgetMs)
    Q_PROPERTY(folivo::SceneEvent* _loadingQueueCompleted READ LoadingQueueCompleted CONSTANT)
public:
    using Component::Component;
    ~RectInnerContentAsyncLoader() override;

    Q_INVOKABLE void Reset();
    Q_INVOKABLE bool LoadAllImages();
    Q_INVOKABLE void SetCurrentObjectsForLoadingContent();
    Q_INVOKABLE void ResetVisibles() { SetCurrentObjectsForLoadingContent(); }
    // What a screen's grid asks for when it shows: every cover while the loader keeps them all in memory (a
    // maximum of -1), else the covers in view.
    void LoadCovers();
    // The same once the layout has settled (after the list's cards or size changed); calls in a row merge.
    Q_INVOKABLE void ResetVisiblesLater();

    int MaximumCountPreviewImagesInRAM() const { return _maximumCountPreviewImagesInRAM; }
    void SetMaximumCountPreviewImagesInRAM(int count) { _maximumCountPreviewImagesInRAM = count; }
    QQuickItem* ContentsHolder() const { return _contentsHolder; }
    void SetContentsHolder(QQuickItem* holder) { _contentsHolder = holder; }
    ScrollView* ScrollRect() const { return _scrollRect; }
    void SetScrollRect(ScrollView* scroll);
    void SetViewportRect(QQuickItem* viewport) { _viewportRect = viewport; }
    VoidEvent* LoadingQueueCompleted() { return &_loadingQueueCompleted; }
    // Milliseconds of a frame that loading covers may take; the first cover of a frame always loads, so 0
    // loads one per frame.
    int FrameBudgetMs() const { return _frameBudgetMs; }
    void SetFrameBudgetMs(int ms) { _frameBudgetMs = ms; }

    // One book of the queue or of the loaded covers, and where its card was in the list when last seen.
    struct Entry {
        QPointer<PublicationViewModel> book;
        QPointF place;
    };
    // State, for the owning screens and tests.
    const QList<Entry>& Queue() const { return _buttonsToLoadImages; }
    const QList<Entry>& Loaded() const { return _buttonsWithLoadedImages; }
    bool IsQueued(const PublicationViewModel* book) const;
    bool IsLoaded(const PublicationViewModel* book) const;
    bool ImageLoadedExecutedMinOneTime() const { return _imageLoadedExecutedMinOneTime; }
    bool IsLoading() const { return _loadPreviewImagesRoutine.IsValid() && !_loadPreviewImagesRoutine.IsDone(); }
    QVector2D LastVelocityValueNotZero() const { return _lastVelocityValueNotZero; }

    // The scroll view's position-changed step (normalised position, y 1 at the top).
    void OnScrollRectValueChanged(QPointF position);
    // The cards of the holder of which at least one corner lies inside the viewport, in child order.
    QList<QQuickItem*> VisibleCards() const;

protected:
    void OnReady() override;

private:
    void CheckForRemovingImagesOutOfSightAndRange(const QList<QQuickItem*>& visible);
    void Enqueue(QQuickItem* card);
    void StartLoading();
    Task<> LoadPreviewImagesRoutine();
    static PublicationCardView* CardView(const QQuickItem* card);
    static PublicationViewModel* BookOf(const QQuickItem* card);
    QPointF PlaceOf(const QQuickItem* card) const;
    void Compact();

    QPointer<ScrollView> _scrollRect;
    QPointer<QQuickItem> _viewportRect;
    QPointer<QQuickItem> _contentsHolder;
    QVector2D _lastVelocityValueNotZero;
    QVector2D _lastVelocityValue;
    QVector2D _lastScrollRectValue;
    QList<Entry> _buttonsToLoadImages;
    QList<Entry> _buttonsWithLoadedImages;
    int _maximumCountPreviewImagesInRAM = 7;
    int _frameBudgetMs = 6;
    VoidEvent _loadingQueueCompleted;
    Task<> _loadPreviewImagesRoutine;
    bool _imageLoadedExecutedMinOneTime = false;
    int _scrollListener = 0;
    bool _refreshQueued = false;
};

}  // namespace folivo::library
