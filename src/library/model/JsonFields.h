#pragma once

#include "library/model/BooksMeta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace folivo::library {

// Binds the members of one JSON object to record fields by the reader's rules: the exact name first, else the
// first member whose name matches ignoring letter case; unknown members are ignored, missing ones keep the
// field's default. A value that cannot become the field's type throws JsonReadError naming where it stood.
class JsonFields {
public:
    JsonFields(const QJsonObject& object, QString where);

    void Text(const char* name, QString& field) const;
    void Number(const char* name, float& field) const;
    void Boolean(const char* name, bool& field) const;
    void TextList(const char* name, QStringList& field) const;
    // An enumeration written as a name; hands the text (null for a JSON null) to `read`.
    template <typename E>
    void Enum(const char* name, E& field, E (*read)(const QString&)) const
    {
        if (const QJsonValue* v = Find(name)) {
            if (v->isNull()) {
                field = read(QString());
            } else if (v->isString()) {
                field = read(v->toString());
            } else {
                Fail(name, "a name");
            }
        }
    }
    template <typename T>
    void RecordList(const char* name, QList<std::shared_ptr<T>>& field,
                    const std::function<void(const JsonFields&, T&)>& bind) const
    {
        const QJsonValue* v = Find(name);
        if (v == nullptr) {
            return;
        }
        field.clear();
        if (v->isNull()) {
            return;
        }
        if (!v->isArray()) {
            Fail(name, "a list");
        }
        const QJsonArray array = v->toArray();
        field.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue element = array.at(i);
            if (element.isNull()) {
                field.append(nullptr);
                continue;
            }
            const QString at = Where(name) + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
            if (!element.isObject()) {
                throw JsonReadError((at + QStringLiteral(": expected an object")).toStdString());
            }
            auto record = std::make_shared<T>();
            bind(JsonFields(element.toObject(), at), *record);
            field.append(std::move(record));
        }
    }
    // A nested object; nothing when it is null. Returns whether the member was an object.
    bool Object(const char* name, const std::function<void(const JsonFields&)>& bind) const;

    // The whole text as one object, with a leading byte-order mark skipped.
    static QJsonObject ParseObject(const QString& text);

private:
    const QJsonValue* Find(const char* name) const;
    QString Where(const char* name) const;
    [[noreturn]] void Fail(const char* name, const char* expected) const;

    QJsonObject _object;
    QString _where;
    mutable QJsonValue _found;
};

}  // namespace folivo::library
