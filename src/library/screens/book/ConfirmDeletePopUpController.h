#pragma once

#include "frame/navigation/ParameterBags.h"
#include "library/files/LibraryFeedback.h"

#include <QColor>

#include <functional>

namespace folivo::library {

// The confirmations before chapters, downloaded content or books are taken away. Each shows a new pop-up,
// adds the confirm action and returns the pop-up; cancelling does nothing further. Without a colour the
// pop-up takes the app's default highlight.
class ConfirmDeletePopUpController {
public:
    using ConfirmAction = std::function<void(const CustomParameters&)>;

    static FeedbackPopUpHandle* ShowDeleteChapterDialog(const QColor& color, ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeletePublicationContentDialog(const QColor& color, ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeletePublicationContentDialog(ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeleteAllPublicationsContentDialog(ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeletePublicationFromLibraryDialog(const QColor& color,
                                                                       ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeletePublicationFromLibraryDialog(ConfirmAction confirmAction);
    static FeedbackPopUpHandle* ShowDeleteAllPublicationsFromLibraryDialog(ConfirmAction confirmAction);

    static FeedbackPopUpHandle* ShowDeleteConfirmDialog(FeedbackPopUpContent content);

private:
    static FeedbackPopUpHandle* Show(const QString& headlineKey, const QString& messageKey, const QString& confirmKey,
                                     const QColor& color, ConfirmAction confirmAction);
};

}  // namespace folivo::library
