#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo {

class ContentPlayers;

// Carries the content screens' reports to the app: a content that failed to load shows the pop-up with the
// language's text of its key, in the selected book's colour, and every opened content is tracked.
class MediaFeedback : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* _contentPlayers READ Players WRITE SetPlayers)
public:
    using Component::Component;

    QObject* Players() const;
    void SetPlayers(QObject* players);

    static void OnErrorLoadingContent(const QString& key);
    static void OnAssetRequested(const QString& value);

protected:
    void OnCreate() override;

private:
    QPointer<ContentPlayers> _players;
};

}  // namespace folivo
