#pragma once

#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace folivo {
class FeedbackPopUpController;
class FeedbackPopUpsController;
class ToastMessagesController;
}  // namespace folivo

namespace folivo::library {

// What a modal pop-up of the library says: an empty headline or message is not shown, an empty confirm text
// hides the confirm button. An empty cancel text gives the button the app's "cancel"; an invalid colour (a
// pop-up of no book) the app's accent.
struct FeedbackPopUpContent {
    QString HeadlineText;
    QString MessageText;
    QString ConfirmButtonText;
    QString CancelButtonText;
    // An icon font's name as a relative address ("download"); the pop-up service's confirm icon when empty.
    QUrl ConfirmButtonSprite;
    QColor HighlightColor;
};

// One showing of a library pop-up on the app's pop-up service. Its buttons close it first and then raise
// their event with the parameters it was shown with; listeners are added after it is shown. It ends with the
// showing: closed by a button, the back key or code.
class FeedbackPopUpHandle : public QObject {
    Q_OBJECT
public:
    FeedbackPopUpHandle(FeedbackPopUpContent content, CustomParameters parameters, QObject* parent);

    const FeedbackPopUpContent& Content() const { return _content; }
    const CustomParameters& Parameters() const { return _parameters; }
    QString HeadlineText() const { return _content.HeadlineText; }
    QString MessageText() const { return _content.MessageText; }
    QString ConfirmButtonText() const { return _content.ConfirmButtonText; }
    QUrl ConfirmButtonSprite() const { return _content.ConfirmButtonSprite; }
    QColor HighlightColor() const { return _content.HighlightColor; }
    bool IsOpen() const { return _open; }
    // The service's pop-up that shows it; none once it has ended.
    FeedbackPopUpController* PopUp() const;

    CustomParametersEvent ConfirmClicked;
    CustomParametersEvent CancelClicked;

    // The pop-up's buttons.
    void confirm();
    void cancel();
    // Closes without raising either event.
    void Close();

signals:
    void isOpenChanged();

private:
    friend class LibraryFeedback;
    void Attach(FeedbackPopUpController* popUp);
    void Ended();

    FeedbackPopUpContent _content;
    CustomParameters _parameters;
    QPointer<FeedbackPopUpController> _popUp;
    bool _open = false;
};

// The library's pop-ups and toasts, shown by the app's overlay services of the registry. Without a pop-up
// service a pop-up is logged and stays closed.
class LibraryFeedback {
public:
    static FeedbackPopUpHandle* ShowPopUp(FeedbackPopUpContent content,
                                          CustomParameters parameters = CustomParameters(), bool animated = true);
    static void ShowToast(const QString& title, const QString& message, bool animated = true);
    static void HideToast();

    static bool IsPopUpOpen();
    // Cancels the pop-up shown last; false when none is open.
    static bool CloseCurrentPopUp();
    // The library's open pop-ups, the one shown last at the end.
    static QList<FeedbackPopUpHandle*> OpenPopUps();
    static FeedbackPopUpHandle* CurrentPopUp();

private:
    static FeedbackPopUpsController* PopUps();
    static ToastMessagesController* Toasts();
};

}  // namespace folivo::library
