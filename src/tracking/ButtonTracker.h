#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::tracking {

// The hook a button carries to report its taps. Track is given meaning by the app's subclass.
class ButtonTracker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _id READ Id WRITE SetId)
public:
    explicit ButtonTracker(QObject* parent = nullptr);

    // The button's tracking id; its object's name when the scene sets none.
    QString Id() const { return _id; }
    void SetId(const QString& id) { _id = id; }

    virtual void Track();

protected:
    void OnCreate() override;

private:
    void OnButtonClicked();

    QString _id;
    QMetaObject::Connection _clicked;
};

}  // namespace folivo::tracking
