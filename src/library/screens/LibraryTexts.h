#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

namespace folivo::library {

// The language texts for the screens' bindings: `LibraryTexts.get("key", LibraryTexts.revision)` is read
// again whenever the language changes. Labels that only show one text use MultiLanguageTextObject instead.
class LibraryTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int revision READ Revision NOTIFY revisionChanged)
    Q_PROPERTY(QString language READ LanguageId NOTIFY revisionChanged)
public:
    static LibraryTexts* create(QQmlEngine*, QJSEngine*);
    int Revision() const { return _revision; }
    QString LanguageId() const;
    // The key's text; the key itself while it has none, so that a missing text is seen, never blank.
    Q_INVOKABLE QString get(const QString& key, int /*revision*/ = 0) const { return Text(key); }
    static QString Text(const QString& key);
    // The key's text with every "XX" replaced by the number.
    Q_INVOKABLE QString count(const QString& key, int number, int revision = 0) const;
    // The key's text as paragraphs (blank lines part them): each a map of its "text" and whether it is a
    // "heading", a short line without a full stop.
    Q_INVOKABLE QVariantList paragraphs(const QString& key, int revision = 0) const;

signals:
    void revisionChanged();

private:
    explicit LibraryTexts(QObject* parent = nullptr);
    int _revision = 0;
};

}  // namespace folivo::library
