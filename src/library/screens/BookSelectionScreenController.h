#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "frame/navigation/NavigationScreen.h"
#include "library/files/AvailableBooksController.h"
#include "library/model/filters/PredefinedFilters.h"
#include "library/model/filters/PublicationsFilter.h"
#include "library/screens/BookSelectionScreenView.h"
#include "library/screens/cards/RectInnerContentAsyncLoader.h"
#include "platform/scene/Component.h"
#include "platform/widgets/ScrollView.h"
#include "ui/display/ScreenValues.h"
#include "ui/widgets/ProgressViews.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>
#include <QString>

namespace folivo::library {

class PublicationViewModel;
struct Publication;

// The all-books screen: one card per catalogue book, narrowed by the search text and either the generic
// filter (with its own filter screen) or the predefined subject and category buttons; an update banner while
// catalogue and covers are brought up to date. The grid shows the cards that pass, in catalogue order.
class BookSelectionScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::BookSelectionScreenView* _view MEMBER _view)
    Q_PROPERTY(folivo::NavigationScreen* _screen MEMBER _screen)
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(folivo::library::RectInnerContentAsyncLoader* _rectInnerContentAsyncLoader READ CoverLoader WRITE
                   SetCoverLoader)
    Q_PROPERTY(
        folivo::library::PredefinedFiltersController* _predefinedFiltersController MEMBER _predefinedFiltersController)
    Q_PROPERTY(folivo::library::PublicationsFilter* _publicationsFilter MEMBER _publicationsFilter)
    Q_PROPERTY(
        folivo::TextfieldProgressInPercentView* _progressCoversUpdatedTextField MEMBER _progressCoversUpdatedTextField)
    Q_PROPERTY(bool _useNewFilter MEMBER _useNewFilter)
    Q_PROPERTY(int cardCount READ CardCount NOTIFY cardsChanged)
    Q_PROPERTY(int totalCount READ TotalCount NOTIFY cardsChanged)
    Q_PROPERTY(QString searchText READ SearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool useNewFilter READ UseNewFilter CONSTANT)
    // The tablet or the phone layout of the cover grid, as the screen values tell a tablet.
    Q_PROPERTY(bool isTablet READ IsTablet CONSTANT)
    // What the list shows when no card passes: the catalogue loading or missing, or no result for the filters
    // (which offers to reset them).
    Q_PROPERTY(bool emptyBusy READ EmptyBusy NOTIFY emptyStateChanged)
    Q_PROPERTY(QString emptyIcon READ EmptyIcon NOTIFY emptyStateChanged)
    Q_PROPERTY(QString emptyTitle READ EmptyTitle NOTIFY emptyStateChanged)
    Q_PROPERTY(QString emptyText READ EmptyText NOTIFY emptyStateChanged)
    Q_PROPERTY(QString emptyActionText READ EmptyActionText NOTIFY emptyStateChanged)
public:
    explicit BookSelectionScreenController(QObject* parent = nullptr);
    ~BookSelectionScreenController() override;

    // Rebuilds the cards from the library's books and rebinds both filters.
    Q_INVOKABLE void BuildPublicationCards();
    Q_INVOKABLE void ClearCoverButtonsList();

    // The cards that pass the filters, in catalogue order.
    static bool IsTablet() { return ScreenValues::IsTablet(); }
    int CardCount() const { return static_cast<int>(_shown.size()); }
    int TotalCount() const { return static_cast<int>(_publicationCardViews.size()); }
    Q_INVOKABLE QObject* CardAt(int index) const;
    const QList<PublicationViewModel*>& ShownCards() const { return _shown; }
    bool IsCardShown(const PublicationViewModel* viewModel) const;

    bool EmptyBusy() const;
    QString EmptyIcon() const;
    QString EmptyTitle() const;
    QString EmptyText() const;
    QString EmptyActionText() const;

    QString SearchText() const { return _searchText; }
    bool UseNewFilter() const { return _useNewFilter; }
    void SetUseNewFilter(bool on) { _useNewFilter = on; }
    void SetView(BookSelectionScreenView* view) { _view = view; }
    void SetFilters(PredefinedFiltersController* predefined, PublicationsFilter* generic)
    {
        _predefinedFiltersController = predefined;
        _publicationsFilter = generic;
    }

    // Controls of the screen.
    Q_INVOKABLE void OnHeaderBackButtonPressed();
    Q_INVOKABLE void OnClickShowNewBooksList();
    Q_INVOKABLE void OnClickSearchInputDeleteButton();
    Q_INVOKABLE void OnClickFilterMenuButton();
    // The empty list's action: every filter value and the search text go.
    Q_INVOKABLE void OnClickResetSearchAndFilters();
    Q_INVOKABLE void OnSearchTextSelected();
    Q_INVOKABLE void OnSearchTextDeselected();
    Q_INVOKABLE void OnSearchTextChanged(const QString& text);

    // The catalogue and cover update, as the catalogue owner reports it.
    void OnUpdateCoversStarted();
    void OnUpdateCoversProgressChanged(float progress);
    void OnUpdateCoversFinished();
    void OnUpdateCoversError();

    // Re-applies the search and the filters to the cards.
    void OnFilterSettingsUpdated();

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters& parameters) override;
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

    // Predefined mode's text test: title, subtitle or subject contain the lower-cased text, or the ISBN's
    // digits contain the text stripped of hyphens, minus signs and spaces.
    static bool IsFoundByTextSearch(const Publication& publication, const QString& searchText);
    static bool IsFoundByISBN(const Publication& publication, const QString& searchText);

    RectInnerContentAsyncLoader* CoverLoader() const { return _rectInnerContentAsyncLoader; }
    // The loader's completed queue means the covers are in.
    void SetCoverLoader(RectInnerContentAsyncLoader* loader);

signals:
    void cardsChanged();
    void searchTextChanged();
    void emptyStateChanged();
    // The field's text is to be cleared on screen.
    void clearSearchField();

protected:
    void OnCreate() override;

private:
    void SetUpdatingCoversInfoVisibility();
    void RebuildBooksList();
    void LoadImages();
    void ScrollToTop();
    bool IsCurrentScreen() const;
    bool IsInFilters(const PublicationViewModel* viewModel) const;
    void SubscribeCoverUpdates(bool on);
    // The banner's progress text shows it.
    void SetProgress(float progress);

    QPointer<BookSelectionScreenView> _view;
    QPointer<NavigationScreen> _screen;
    QPointer<ScrollView> _scrollRect;
    QPointer<RectInnerContentAsyncLoader> _rectInnerContentAsyncLoader;
    QPointer<PredefinedFiltersController> _predefinedFiltersController;
    QPointer<PublicationsFilter> _publicationsFilter;
    bool _useNewFilter = true;
    QList<QPointer<PublicationViewModel>> _publicationCardViews;
    QList<PublicationViewModel*> _shown;
    bool _publicationCardImagesMustBeLoaded = false;
    QString _searchText;
    QPointer<TextfieldProgressInPercentView> _progressCoversUpdatedTextField;
    QPointer<AvailableBooksController> _coverUpdatesOf;
};

}  // namespace folivo::library
