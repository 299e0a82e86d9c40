/*
 * Moves elements from a waiting list through a single current slot into a finished list. Add puts
 * an address at the front of the waiting list, Run takes elements from that same end, and Take
 * removes a finished one, after which its address can be queued anew. Waiters depend on
 * OnDownloadComplete, which is raised for failed downloads too.
 */
#include "filesync/streaming/SmartStreamingQueue.h"

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

#include <algorithm>
#include <utility>

namespace folivo::streaming {

namespace {
bool Has(const std::vector<ElementRef>& list, const QString& uri)
{
    return std::any_of(list.begin(), list.end(), [&](const ElementRef& e) { return e->URI() == uri; });
}
}  // namespace

void SmartStreamingQueue::Add(const QString& uri, DownloadMediaType mediaType)
{
    // A finished element blocks its address until Take removes it. Elements are matched by address
    // alone, so a repeated request with another media type changes nothing.
    if (IsElementBeingDownloaded(uri) || IsElementDownloaded(uri)) {
        return;
    }
    const auto waiting = std::find_if(_downloadQueue.begin(), _downloadQueue.end(),
                                      [&](const ElementRef& e) { return e->URI() == uri; });
    if (waiting != _downloadQueue.end()) {
        OnNewActivity.Raise(QStringLiteral("Raise priority in queue: ") + uri);
        // Moved out first, because erase shifts the later entries over this place. With C, B, A
        // waiting, asking for A again gives A, C, B.
        ElementRef element = std::move(*waiting);
        _downloadQueue.erase(waiting);
        _downloadQueue.insert(_downloadQueue.begin(), std::move(element));
        return;
    }
    OnNewActivity.Raise(QStringLiteral("Add to queue: ") + uri);
    _downloadQueue.insert(_downloadQueue.begin(), std::make_shared<DownloadElement>(uri, mediaType, cacheMode));
}

void SmartStreamingQueue::Download()
{
    Run();  // goes on by itself
}

Task<> SmartStreamingQueue::Run()
{
    OnNewActivity.Raise(QStringLiteral("Start downloading queue"));
    _isDownloading = true;
    // Checked afresh after each download, so whatever was added meanwhile, even by a completion
    // listener, joins this run ahead of older requests.
    while (!_downloadQueue.empty()) {
        _currentElement = _downloadQueue.front();
        _downloadQueue.erase(_downloadQueue.begin());
        // This copy keeps the element alive after the current slot is cleared and a listener has
        // taken it from the finished list.
        const ElementRef element = _currentElement;
        OnNewActivity.Raise(QStringLiteral("Downloading: ") + element->URI());
        try {
            co_await element->Download();
        } catch (const std::exception& e) {
            // The element finishes without content, so that its waiters resume and the run goes on.
            Log::Error(QStringLiteral("Download of %1 failed: %2").arg(element->URI(), QString::fromUtf8(e.what())));
        }
        OnNewActivity.Raise(QStringLiteral("Finish downloading: ") + element->URI());
        // The element is stored and the slot cleared before the event, so a listener already sees
        // it as downloaded and can call Take at once.
        _downloadedItems.push_back(element);
        _currentElement.reset();
        OnDownloadComplete.Raise(element);
    }
    _isDownloading = false;
    OnNewActivity.Raise(QStringLiteral("Finish downloading queue"));
}

Task<> SmartStreamingQueue::WaitForDownload(QString uri)
{
    if (!IsElementBeingDownloaded(uri) && !IsElementInQueue(uri)) {
        co_return;
    }
    // Completes at the first finished element of this address; later ones are ignored.
    auto finished = std::make_shared<bool>(false);
    // No suspension lies between the check above and this registration, so on one thread the
    // completion cannot slip past.
    const int id = OnDownloadComplete.AddListener([finished, uri](const ElementRef& element) {
        if (element->URI() == uri) {
            *finished = true;
        }
    });
    co_await WaitUntil([finished] { return *finished; });
    OnDownloadComplete.RemoveListener(id);
}

ElementRef SmartStreamingQueue::Take(const ElementRef& element)
{
    // Compares pointers, not addresses; an element that is not in the list is simply handed back.
    std::erase(_downloadedItems, element);
    return element;
}

bool SmartStreamingQueue::IsElementInQueue(const QString& uri) const
{
    return Has(_downloadQueue, uri);
}

bool SmartStreamingQueue::IsElementDownloaded(const QString& uri) const
{
    return Has(_downloadedItems, uri);
}

bool SmartStreamingQueue::IsElementBeingDownloaded(const QString& uri) const
{
    return _currentElement && _currentElement->URI() == uri;
}

// An unknown address gives 0 just like a waiting one, and a finished address falls back to 0 once
// its element is taken.
float SmartStreamingQueue::GetProgressOf(const QString& uri) const
{
    if (IsElementBeingDownloaded(uri)) {
        return _currentElement->GetProgress();
    }
    if (IsElementInQueue(uri)) {
        return 0;
    }
    return IsElementDownloaded(uri) ? 1.0f : 0.0f;
}

}  // namespace folivo::streaming
