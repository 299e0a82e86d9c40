#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "library/screens/RateApp.h"
#include "library/screens/cards/RectInnerContentAsyncLoader.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"
#include "platform/widgets/ScrollView.h"
#include "ui/display/ScreenValues.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QString>

namespace folivo::library {

class PublicationViewModel;

// The library screen: the cards of the books in the pupil's library, in catalogue order, with their number in
// the header. From here the pupil opens a book, adds books, or clears downloads or the whole library. The
// second opening of a library with books asks once for a store rating.
class LibraryScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(folivo::library::RectInnerContentAsyncLoader* _rectInnerContentAsyncLoader READ CoverLoader WRITE
                   SetCoverLoader)
    Q_PROPERTY(folivo::library::RateApp* _rateApp MEMBER _rateApp)
    Q_PROPERTY(QString _bookCountTextId MEMBER _bookCountTextId)
    Q_PROPERTY(int cardCount READ CardCount NOTIFY cardsChanged)
    Q_PROPERTY(QString bookCountText READ BookCountText NOTIFY cardsChanged)
    Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)
    // The tablet or the phone layout of the cover grid, as the screen values tell a tablet.
    Q_PROPERTY(bool isTablet READ IsTablet CONSTANT)
public:
    static inline const QString OPENING_COUNT_KEY = QStringLiteral("openingCountLibraryWithoutShowingRateDialog");

    explicit LibraryScreenController(QObject* parent = nullptr);
    ~LibraryScreenController() override;

    Q_INVOKABLE void BuildPublicationCards();
    // Every "XX" of the header's language text becomes the number of cards.
    void UpdateBookCountText(const QString& newTextFromXML);
    Q_INVOKABLE void OnClickButtonAddBook();
    Q_INVOKABLE void OnClickButtonDeleteAllBookDownloads();
    Q_INVOKABLE void OnClickButtonRemoveAllBooksFromLibrary();
    Q_INVOKABLE void OpenLibraryAsRootScreen();

    bool MarkRebuildPublicationCards() const { return _markRebuildPublicationCards; }
    void SetMarkRebuildPublicationCards(bool mark) { _markRebuildPublicationCards = mark; }

    static bool IsTablet() { return ScreenValues::IsTablet(); }
    int CardCount() const { return static_cast<int>(_cards.size()); }
    Q_INVOKABLE QObject* CardAt(int index) const;
    const QList<QPointer<PublicationViewModel>>& Cards() const { return _cards; }
    QString BookCountText() const { return _bookCountText; }
    bool Busy() const { return _busy; }
    void SetRateApp(RateApp* rateApp) { _rateApp = rateApp; }

    Task<> DeleteAllDownloads();
    Task<> RemoveAllBooks();

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters&) override {}
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

    RectInnerContentAsyncLoader* CoverLoader() const { return _rectInnerContentAsyncLoader; }
    // The loader's completed queue means the covers are in.
    void SetCoverLoader(RectInnerContentAsyncLoader* loader);

signals:
    void cardsChanged();
    void busyChanged();

protected:
    void OnCreate() override;

private:
    void CheckRating();
    void SetBusy(bool busy);
    void ScrollToTop();
    void LoadImages();

    QPointer<ScrollView> _scrollRect;
    QPointer<RectInnerContentAsyncLoader> _rectInnerContentAsyncLoader;
    QPointer<RateApp> _rateApp;
    QString _bookCountTextId = QStringLiteral("libraryBookCount");
    QList<QPointer<PublicationViewModel>> _cards;
    QString _bookCountText;
    bool _markRebuildPublicationCards = false;
    bool _publicationCardImagesMustBeLoaded = false;
    bool _busy = false;
};

}  // namespace folivo::library
