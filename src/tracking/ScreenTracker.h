#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::tracking {

// The hook a screen carries to report that it was viewed: on its panel's show start (and, when asked, its show
// end) and, when asked, whenever it is enabled. Track is given meaning by the app's subclass.
class ScreenTracker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _id READ Id WRITE SetId)
    Q_PROPERTY(bool _listenForPanelShowStarted MEMBER _listenForPanelShowStarted)
    Q_PROPERTY(bool _listenForPanelShowCompleted MEMBER _listenForPanelShowCompleted)
    Q_PROPERTY(bool _listenWhenEnabled MEMBER _listenWhenEnabled)
public:
    explicit ScreenTracker(QObject* parent = nullptr);

    // The screen's tracking id; its object's name when the scene sets none.
    QString Id() const { return _id; }
    void SetId(const QString& id) { _id = id; }

    virtual void Track(bool wasLastScreenViewed);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnPanelShowStarted();
    void OnPanelShowCompleted();

    QString _id;
    bool _listenForPanelShowStarted = true;
    bool _listenForPanelShowCompleted = false;
    bool _listenWhenEnabled = false;
};

}  // namespace folivo::tracking
