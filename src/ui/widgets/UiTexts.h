#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace folivo {

// The toolkit's own texts (a close button's name, a menu's name) from the app's language table, for QML:
// `UiTexts.get("button_close", UiTexts.revision)` follows a change of language.
class UiTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ Revision NOTIFY revisionChanged)
public:
    static UiTexts* create(QQmlEngine*, QJSEngine*);
    int Revision() const { return _revision; }
    // The key's text; `fallback` while the table has none.
    Q_INVOKABLE QString get(const QString& key, int revision = 0, const QString& fallback = {}) const;

signals:
    void revisionChanged();

private:
    explicit UiTexts(QObject* parent = nullptr);
    int _revision = 0;
};

}  // namespace folivo
