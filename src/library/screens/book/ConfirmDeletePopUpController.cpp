/*
 * Builds the confirmation pop-ups for deleting loaded content and for removing books from the
 * library. The named dialogs differ only in their text keys and highlight colour; they go through
 * Show, which looks up the texts, adds the icon, opens the pop-up and connects the confirm action.
 * Nothing is deleted here: that is left to the action the caller passes.
 */
#include "library/screens/book/ConfirmDeletePopUpController.h"
#include "library/model/SpritesContainer.h"

#include "frame/localization/Language.h"
#include "library/model/SpritesContainer.h"

namespace folivo::library {

namespace {

// Keys, not texts: Show looks them up at each call, so a pop-up opened after a language switch
// gets the new texts. The chapter, publication and all-publications dialogs share the three delete
// keys, so a changed key reaches them all.
const QString kDeleteHeadline = QStringLiteral("titleDeleteLoadedContent");
const QString kDeleteMessage = QStringLiteral("feedbackAskDelete");
const QString kDeleteConfirm = QStringLiteral("Delete");
const QString kRemoveHeadline = QStringLiteral("titleRemoveFromLibrary");
const QString kRemoveMessage = QStringLiteral("feedbackAskRemoveFromLib");
const QString kRemoveConfirm = QStringLiteral("Remove");

}  // namespace

// Returns null when no pop-up was opened, and the action is then dropped without being run. An
// empty action is allowed; the pop-up opens and no listener is added.
FeedbackPopUpHandle* ConfirmDeletePopUpController::Show(const QString& headlineKey, const QString& messageKey,
                                                        const QString& confirmKey, const QColor& color,
                                                        ConfirmAction confirmAction)
{
    FeedbackPopUpContent content;
    content.HeadlineText = Language::Text(headlineKey);
    content.MessageText = Language::Text(messageKey);
    content.ConfirmButtonText = Language::Text(confirmKey);
    content.HighlightColor = color;
    // Without the container the pop-up still opens, with no icon set here.
    if (SpritesContainer* sprites = SpritesContainer::Instance()) {
        content.ConfirmButtonSprite = sprites->TrashCanIcon();
    }
    FeedbackPopUpHandle* popUp = ShowDeleteConfirmDialog(std::move(content));
    if (popUp != nullptr && confirmAction) {
        // Registered without an owner, so the action itself must guard what it captured, as
        // ChapterButtonView does with a QPointer.
        popUp->ConfirmClicked.AddListener(std::move(confirmAction));
    }
    return popUp;
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeleteConfirmDialog(FeedbackPopUpContent content)
{
    return LibraryFeedback::ShowPopUp(std::move(content), CustomParameters(), true);
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeleteChapterDialog(const QColor& color,
                                                                           ConfirmAction confirmAction)
{
    return Show(kDeleteHeadline, kDeleteMessage, kDeleteConfirm, color, std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeletePublicationContentDialog(const QColor& color,
                                                                                      ConfirmAction confirmAction)
{
    return Show(kDeleteHeadline, kDeleteMessage, kDeleteConfirm, color, std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeletePublicationContentDialog(ConfirmAction confirmAction)
{
    // A default-constructed QColor is invalid in Qt, which tells it apart from black: the caller
    // gave no highlight colour.
    return Show(kDeleteHeadline, kDeleteMessage, kDeleteConfirm, QColor(), std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeleteAllPublicationsContentDialog(ConfirmAction confirmAction)
{
    return Show(kDeleteHeadline, kDeleteMessage, kDeleteConfirm, QColor(), std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog(const QColor& color,
                                                                                          ConfirmAction confirmAction)
{
    return Show(kRemoveHeadline, kRemoveMessage, kRemoveConfirm, color, std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeletePublicationFromLibraryDialog(ConfirmAction confirmAction)
{
    return Show(kRemoveHeadline, kRemoveMessage, kRemoveConfirm, QColor(), std::move(confirmAction));
}

FeedbackPopUpHandle* ConfirmDeletePopUpController::ShowDeleteAllPublicationsFromLibraryDialog(
    ConfirmAction confirmAction)
{
    return Show(kRemoveHeadline, kRemoveMessage, kRemoveConfirm, QColor(), std::move(confirmAction));
}

}  // namespace folivo::library
