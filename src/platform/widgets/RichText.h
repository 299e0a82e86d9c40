#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace folivo {

// The one converter from the content's markup to the styled text a label shows. It knows <b>, <u>,
// <color=…> and <link=…> (with their closing tags) and escapes everything else, so that a book title can
// never load a picture or inject markup. Line breaks become breaks.
class RichText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static RichText* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Styled text for a label with textFormat StyledText.
    Q_INVOKABLE static QString toStyled(const QString& markup);
    // The text without any tags, as a screen reader should read it.
    Q_INVOKABLE static QString toPlain(const QString& markup);
    // The visible text of the first link with this id, or empty.
    Q_INVOKABLE static QString linkText(const QString& markup, const QString& linkId);

private:
    explicit RichText(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace folivo
