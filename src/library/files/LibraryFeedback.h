#pragma once

#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

#include <functional>

namespace folivo::library {

// What a modal pop-up of the library says: an empty headline or message is not shown, an empty confirm text
// hides the confirm button, an empty cancel text leaves the cancel button without text. An invalid colour is
// the app's default highlight.
struct FeedbackPopUpContent {
    QString HeadlineText;
    QString MessageText;
    QString ConfirmButtonText;
    QString CancelButtonText;
    // An icon font's name as a relative address ("download"), or a picture; the pop-up's own icon when empty.
    QUrl ConfirmButtonSprite;
    QColor HighlightColor;
};

// One open pop-up. Its buttons close it first and then raise their event with the parameters it was shown
// with; listeners are added after it is shown.
class FeedbackPopUpHandle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Pop-ups are shown through the library's feedback service.")
    Q_PROPERTY(QString headlineText READ HeadlineText CONSTANT)
    Q_PROPERTY(QString messageText READ MessageText CONSTANT)
    Q_PROPERTY(QString confirmButtonText READ ConfirmButtonText CONSTANT)
    Q_PROPERTY(QString cancelButtonText READ CancelButtonText CONSTANT)
    Q_PROPERTY(QUrl confirmButtonSprite READ ConfirmButtonSprite CONSTANT)
    Q_PROPERTY(QColor highlightColor READ HighlightColor CONSTANT)
    // Whether the pop-up has a colour of its own (a book's); without one it takes the app's accent.
    Q_PROPERTY(bool hasHighlightColor READ HasHighlightColor CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY isOpenChanged)
public:
    FeedbackPopUpHandle(FeedbackPopUpContent content, CustomParameters parameters, QObject* parent);

    const FeedbackPopUpContent& Content() const { return _content; }
    const CustomParameters& Parameters() const { return _parameters; }
    QString HeadlineText() const { return _content.HeadlineText; }
    QString MessageText() const { return _content.MessageText; }
    QString ConfirmButtonText() const { return _content.ConfirmButtonText; }
    QString CancelButtonText() const { return _content.CancelButtonText; }
    QUrl ConfirmButtonSprite() const { return _content.ConfirmButtonSprite; }
    QColor HighlightColor() const { return _content.HighlightColor; }
    bool HasHighlightColor() const
    {
        return _content.HighlightColor.isValid() && _content.HighlightColor != QColor(Qt::black);
    }
    bool IsOpen() const { return _open; }

    CustomParametersEvent ConfirmClicked;
    CustomParametersEvent CancelClicked;

    // The pop-up's buttons.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    // Closes without raising either event.
    void Close();

signals:
    void isOpenChanged();

private:
    FeedbackPopUpContent _content;
    CustomParameters _parameters;
    bool _open = true;
};

// The library's way to show modal pop-ups and toasts; the main scene's feedback layer shows them (tests press
// their buttons here). The open pop-ups stay listed until a button or Close ends them.
class LibraryFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(folivo::library::FeedbackPopUpHandle* currentPopUp READ CurrentPopUp NOTIFY popUpsChanged)
    Q_PROPERTY(QString toastTitle READ ToastTitle NOTIFY toastChanged)
    Q_PROPERTY(QString toastMessage READ ToastMessage NOTIFY toastChanged)
    Q_PROPERTY(bool isToastOpen READ IsToastOpen NOTIFY toastChanged)
public:
    static LibraryFeedback* Instance();
    static LibraryFeedback* create(QQmlEngine*, QJSEngine*);

    static FeedbackPopUpHandle* ShowPopUp(FeedbackPopUpContent content,
                                          CustomParameters parameters = CustomParameters(), bool animated = true);
    static void ShowToast(const QString& title, const QString& message, bool animated = true);
    Q_INVOKABLE static void HideToast();

    static bool IsPopUpOpen();
    // Cancels the pop-up shown last; false when none is open.
    static bool CloseCurrentPopUp();
    static QList<FeedbackPopUpHandle*> OpenPopUps();

    FeedbackPopUpHandle* CurrentPopUp() const;
    QString ToastTitle() const { return _toastTitle; }
    QString ToastMessage() const { return _toastMessage; }
    bool IsToastOpen() const { return _toastOpen; }

    // Seconds a toast stays.
    static constexpr double TOAST_SECONDS = 6;

signals:
    void popUpsChanged();
    void toastChanged();

private:
    explicit LibraryFeedback(QObject* parent = nullptr);
    void Closed(FeedbackPopUpHandle* handle);
    friend class FeedbackPopUpHandle;

    QList<QPointer<FeedbackPopUpHandle>> _open;
    QString _toastTitle;
    QString _toastMessage;
    bool _toastOpen = false;
    int _toastCall = 0;
};

}  // namespace folivo::library
