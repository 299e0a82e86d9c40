#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

namespace folivo::library {

// One field of the records that the filter offers as a theme, searches, or both; part of a screen's set-up.
class FilterProperty : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER title)
    // "id" cannot be a property name in QML: the caption's language key is set as languageId.
    Q_PROPERTY(QString languageId MEMBER id)
    Q_PROPERTY(QString propertyName MEMBER propertyName)
    Q_PROPERTY(PropertyType propertyType MEMBER propertyType)
    Q_PROPERTY(FilterType filterType MEMBER filterType)
    Q_PROPERTY(QStringList _predefinedValues MEMBER _predefinedValues)
    Q_PROPERTY(bool searchNumbersOnly MEMBER searchNumbersOnly)
public:
    enum PropertyType { String = 0, StringList = 1 };
    Q_ENUM(PropertyType)
    enum FilterType { Selection = 0, TextSearch = 1, SelectionAndTextSearch = 2 };
    Q_ENUM(FilterType)

    using QObject::QObject;

    QString title = QStringLiteral("");
    QString id = QStringLiteral("");
    QString propertyName = QStringLiteral("");
    PropertyType propertyType = String;
    FilterType filterType = Selection;
    QStringList _predefinedValues;
    bool searchNumbersOnly = false;
};

// A property that is only searched.
class TextSearchProperty : public folivo::library::FilterProperty {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit TextSearchProperty(QObject* parent = nullptr) : FilterProperty(parent) { filterType = TextSearch; }
};

// What a record holds in a field named by a filter property: nothing (no such field), one text (null when
// absent) or a list of texts.
struct FilterFieldValue {
    enum Kind { Missing, Text, TextList };
    Kind kind = Missing;
    const QString* text = nullptr;
    const QStringList* list = nullptr;
};

}  // namespace folivo::library
