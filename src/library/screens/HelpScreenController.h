#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "platform/scene/Component.h"
#include "ui/scroll/ScrollRectExtended.h"
#include "ui/scroll/ScrollRectGrid.h"
#include "ui/widgets/Pager.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QStringList>

namespace folivo::library {

// The help screen: a pager of help pictures in the selected language. A page at least as tall as 16:9 fills the
// width (20 units wider than the view, so the neighbours stay out of sight); otherwise a page is the view's size.
// The pictures are loaded when the screen opens and released when it has gone.
class HelpScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollRectGrid* _scrollRectGrid READ Grid WRITE SetGrid)
    Q_PROPERTY(int _pageCount READ PageCount WRITE SetPageCount)
    // The area the pages fill; the screen itself when not set.
    Q_PROPERTY(QQuickItem* _viewport MEMBER _viewport)
    // The page icons under the pages; they follow the snapped page.
    Q_PROPERTY(folivo::Pager* _pager MEMBER _pager)
    Q_PROPERTY(QStringList pages READ Pages NOTIFY pagesChanged)
    Q_PROPERTY(QSizeF cellSize READ CellSize NOTIFY pagesChanged)
    Q_PROPERTY(int currentPage READ CurrentPage NOTIFY currentPageChanged)
public:
    explicit HelpScreenController(QObject* parent = nullptr);

    ScrollRectGrid* Grid() const { return _grid; }
    void SetGrid(ScrollRectGrid* grid);
    int PageCount() const { return _pageCount; }
    void SetPageCount(int count) { _pageCount = count < 0 ? 0 : count; }
    // One address per page slot; empty where the language has no such picture.
    QStringList Pages() const { return _pages; }
    QSizeF CellSize() const { return _cellSize; }
    int CurrentPage() const { return _currentPage; }

    void LoadImages();
    void UnloadAll();
    void OnScrollRectGridSnappedFinished(int index);
    // The page's size for a view of that size.
    static QSizeF CellSizeFor(double width, double height);
    // The built-in picture of a page (from 1), or empty.
    static QString PagePicture(const QString& languageId, int page);

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters&) override {}
    void OnNavigatedFromComplete(const NavigationParameters& parameters) override;

signals:
    void pagesChanged();
    void currentPageChanged();

private:
    void SetCurrentPage(int page);

    QPointer<ScrollRectGrid> _grid;
    QPointer<QQuickItem> _viewport;
    QPointer<Pager> _pager;
    int _pageCount = 5;
    QStringList _pages;
    QSizeF _cellSize;
    int _currentPage = 0;
};

}  // namespace folivo::library
