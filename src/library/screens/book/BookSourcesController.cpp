/*
 * Loads a book's sources text when the screen is entered by forward navigation and clears it when
 * the panel has finished hiding. The book travels from the navigation parameters through
 * OnShowBegin and SetupContent to LoadText, which picks a file and hands its text to
 * SetSourcesText. That last step emits the signal that publishes the header fields along with the
 * text, so they have to be set before it.
 */
#include "library/screens/book/BookSourcesController.h"

#include "frame/settings/IOConfig.h"
#include "frame/util/MUFileManager.h"
#include "library/viewmodels/PublicationViewModel.h"

#include <QFileInfo>

namespace folivo::library {

void BookSourcesController::OnCreate()
{
    if (_panel != nullptr) {
        // The removal comes first so that a repeated call does not leave two listeners.
        _panel->HideCompleted()->RemoveListener(this, nullptr);
        _panel->HideCompleted()->AddListener(this, [this] { UnloadText(); });
    }
}

void BookSourcesController::OnNavigatedTo(const NavigationParameters& parameters)
{
    // Coming back to the screen does not reload the content.
    if (!parameters.NavigatesForward()) {
        return;
    }
    // Starts as null because the lookup's result is not tested; without the parameter the screen
    // is set up for no book.
    PublicationViewModel* book = nullptr;
    parameters.TryGetValue(QStringLiteral("publicationVM"), book);
    OnShowBegin(book);
}

void BookSourcesController::OnShowBegin(PublicationViewModel* book)
{
    if (_scrollRect != nullptr) {
        // Movement is stopped before the jump, so that a scroll still running does not carry the
        // view away from the top.
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
    SetupContent(book);
}

void BookSourcesController::SetupContent(PublicationViewModel* book)
{
    _headerSubtitleText = book != nullptr ? book->Title() : QString();
    _color = book != nullptr ? book->Color() : QColor();
    _hasBook = book != nullptr;
    // Comes last because LoadText ends in SetSourcesText on each of its paths, and the signal
    // there also announces the three fields set above.
    LoadText(book);
}

void BookSourcesController::LoadText(PublicationViewModel* book)
{
    if (book == nullptr || book->Directory().isEmpty()) {
        SetSourcesText(QString(), book);
        return;
    }
    const QString catalogueCopy = IOConfig::GetLocalBookSourcesFilePath(book->Directory(), true);
    const QString ownCopy = IOConfig::GetLocalBookSourcesFilePath(book->Directory(), false);
    const QFileInfo a(catalogueCopy);
    const QFileInfo b(ownCopy);
    QString chosen;
    if (a.isFile()) {
        // The book's own copy wins only when it is strictly newer. Catalogue at 10:00 and own at
        // 12:00 gives the own copy; equal times give the catalogue's.
        chosen = b.isFile() && a.lastModified() < b.lastModified() ? ownCopy : catalogueCopy;
    } else if (b.isFile()) {
        chosen = ownCopy;
    }
    if (chosen.isEmpty()) {
        SetSourcesText(QString(), book);
        return;
    }
    SetSourcesText(MUFileManager::ReadTextFile(chosen), book);
}

void BookSourcesController::SetSourcesText(const std::optional<QString>& text, PublicationViewModel* book)
{
    if (!text.has_value()) {
        _sourcesText.clear();
    } else {
        _sourcesText = *text;
        if (book != nullptr && book->PublicationData()) {
            // Replaces each occurrence and puts the "#" in front itself: with a stored colour of
            // "336699" the placeholder becomes "#336699".
            _sourcesText.replace(QStringLiteral("#themeColor"), QStringLiteral("#") + book->PublicationData()->color);
        }
    }
    emit textChanged();
}

void BookSourcesController::UnloadText()
{
    // Title, colour and the book flag stay as they are; only the text is released.
    _sourcesText.clear();
    emit textChanged();
}

void BookSourcesController::HidePanel()
{
    if (_panel != nullptr) {
        _panel->Hide(true, NavigationDirection::Forward);
    }
}

}  // namespace folivo::library
