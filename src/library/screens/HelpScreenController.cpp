/*
 * Fills a fixed number of page slots with picture addresses and keeps the grid, the pager and the
 * current page in step. Each visit measures the viewport, loads the addresses and starts at the
 * first page; a finished snap in the grid then sets the page, and leaving empties the slots.
 */
#include "library/screens/HelpScreenController.h"

#include "frame/localization/Language.h"
#include "frame/util/BuiltInResources.h"
#include "ui/scroll/ScrollRectGrid.h"

#include <QImageReader>
#include <QQuickItem>
#include <QUrl>

#include <cmath>

namespace folivo::library {

HelpScreenController::HelpScreenController(QObject* parent) : Component(parent)
{
}

void HelpScreenController::SetGrid(ScrollRectGrid* grid)
{
    // The old grid must lose its listener first, or its snaps would go on changing the page here.
    if (_grid) {
        _grid->onSnapFinished.RemoveListener(this, this);
    }
    _grid = grid;
    if (_grid) {
        _grid->onSnapFinished.AddListener(this, [this](int index) { OnScrollRectGridSnappedFinished(index); }, this);
    }
}

QSizeF HelpScreenController::CellSizeFor(double width, double height)
{
    if (width <= 0) {
        return {0, 0};
    }
    // Both values are cut to whole hundredths, so a view a hair under 16:9 still counts as tall:
    // 1080 by 1920 gives 177 against 177 and yields 1100 by about 1920, while 1080 by 1900 gives
    // 175 and keeps its size.
    const int ratio = static_cast<int>(std::floor(height / width * 100.0));
    const int threshold = static_cast<int>(std::floor(177.77779));
    if (ratio >= threshold) {
        return {width + 20, width * 1.7777778};
    }
    return {width, height};
}

QString HelpScreenController::PagePicture(const QString& languageId, int page)
{
    const QString file = BuiltInResources::FileOf(QStringLiteral("HelpPages/%1/Page_%2").arg(languageId).arg(page));
    if (file.isEmpty() || !QImageReader(file).canRead()) {
        return {};
    }
    // A resource path starts with a colon, so :/a.png becomes qrc:/a.png; a path on disk becomes a
    // file URL.
    return file.startsWith(QLatin1Char(':')) ? QStringLiteral("qrc") + file : QUrl::fromLocalFile(file).toString();
}

void HelpScreenController::LoadImages()
{
    QQuickItem* item = _viewport ? _viewport.data() : Object();
    _cellSize = item ? CellSizeFor(item->width(), item->height()) : QSizeF();
    if (_grid) {
        _grid->SetCellSize(_cellSize);
    }
    _pages.clear();
    const QString language = Language::GetSelectedLanguage();
    for (int i = 0; i < _pageCount; ++i) {
        _pages << PagePicture(language, i + 1);
    }
    emit pagesChanged();
}

void HelpScreenController::UnloadAll()
{
    // One empty address per slot, so the list keeps a place for each page while no picture is
    // shown.
    _pages = QStringList(_pageCount, QString());
    emit pagesChanged();
}

void HelpScreenController::SetCurrentPage(int page)
{
    _currentPage = page;
    if (_pager) {
        _pager->SetPage(page);
    }
    emit currentPageChanged();
}

void HelpScreenController::OnScrollRectGridSnappedFinished(int index)
{
    SetCurrentPage(index);
}

void HelpScreenController::OnNavigatedTo(const NavigationParameters&)
{
    LoadImages();
    if (_pager && _pager->PageCount() != _pages.size()) {
        _pager->SetPageCount(static_cast<int>(_pages.size()));
    }
    if (_grid) {
        _grid->MoveTo(0, false);
    }
    SetCurrentPage(0);
}

void HelpScreenController::OnNavigatedFromComplete(const NavigationParameters&)
{
    UnloadAll();
}

}  // namespace folivo::library
