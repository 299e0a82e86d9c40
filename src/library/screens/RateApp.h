#pragma once

#include "frame/navigation/ParameterBags.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QUrl>

namespace folivo::library {

class FeedbackPopUpHandle;

// The question, asked once per installation, whether the pupil wants to rate the app in its store.
class RateApp : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl _storePage MEMBER _storePage)
    Q_PROPERTY(bool isPopUpOpen READ IsPopUpOpen NOTIFY popUpChanged)
public:
    static inline const QString REQUESTED_KEY = QStringLiteral("appRatingWasRequested_3_1_5");

    using Component::Component;

    static bool HasRequestedAppRating();
    // Shows the question when it was never asked, and remembers at once that it was.
    Q_INVOKABLE void CheckForShowingAppRatePopUp();
    Q_INVOKABLE void ShowRateQuestion();
    void GoToRate();
    void OnConfirmGiveRatingNow(const CustomParameters& parameters);
    void OnCancelGiveRatingNow(const CustomParameters& parameters);

    bool IsPopUpOpen() const;
    // Cancels the open question, as its cancel button does.
    void CancelPopUp();
    QUrl StorePage() const;
    void SetStorePage(const QUrl& page) { _storePage = page; }

signals:
    void popUpChanged();

private:
    QUrl _storePage;
    QPointer<FeedbackPopUpHandle> _popUp;
};

}  // namespace folivo::library
