/*
 * Reads typed members out of one JSON object and reports misfits with their path. ParseObject
 * makes the root object from text; the readers then look a member up through Find, leave the
 * caller's field alone when it is absent, and otherwise convert the value or throw JsonReadError.
 * Object opens a nested reader whose path extends the parent's, so "x" below "position" is
 * reported as "position.x".
 */
#include "library/model/JsonFields.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace folivo::library {

namespace {

const char* TypeName(const QJsonValue& v)
{
    switch (v.type()) {
        case QJsonValue::Null:
            return "null";
        case QJsonValue::Bool:
            return "a boolean";
        case QJsonValue::Double:
            return "a number";
        case QJsonValue::String:
            return "a text";
        case QJsonValue::Array:
            return "a list";
        case QJsonValue::Object:
            return "an object";
        case QJsonValue::Undefined:
            break;
    }
    return "nothing";
}

}  // namespace

JsonFields::JsonFields(const QJsonObject& object, QString where) : _object(object), _where(std::move(where))
{
}

// Prefers the exact spelling and falls back to any letter case: asked for "title", it takes
// "title" over "Title", but "TITLE" will do if it is alone. The result points at the single slot
// _found, which the next Find on this object overwrites, so use it before looking up another
// member.
const QJsonValue* JsonFields::Find(const char* name) const
{
    const QLatin1String key(name);
    auto it = _object.constFind(key);
    if (it == _object.constEnd()) {
        for (auto i = _object.constBegin(); i != _object.constEnd(); ++i) {
            if (i.key().compare(key, Qt::CaseInsensitive) == 0) {
                it = i;
                break;
            }
        }
    }
    if (it == _object.constEnd()) {
        return nullptr;
    }
    _found = it.value();
    return &_found;
}

QString JsonFields::Where(const char* name) const
{
    return _where.isEmpty() ? QString::fromLatin1(name) : _where + QLatin1Char('.') + QLatin1String(name);
}

void JsonFields::Fail(const char* name, const char* expected) const
{
    // Looks the member up again to name its kind, as in "title: expected a text, found a list".
    // Callers rely on this method never returning.
    const QJsonValue* v = Find(name);
    throw JsonReadError((Where(name) + QStringLiteral(": expected ") + QLatin1String(expected) +
                         QStringLiteral(", found ") + QLatin1String(TypeName(v ? *v : QJsonValue())))
                            .toStdString());
}

void JsonFields::Text(const char* name, QString& field) const
{
    const QJsonValue* v = Find(name);
    if (v == nullptr) {
        return;
    }
    switch (v->type()) {
        case QJsonValue::Null:
            field = QString();
            return;
        case QJsonValue::String:
            field = v->toString();
            return;
        case QJsonValue::Bool:
            field = v->toBool() ? QStringLiteral("True") : QStringLiteral("False");
            return;
        case QJsonValue::Double:
            // Seventeen significant digits keep a double exact: 12 becomes "12", but 0.1 becomes
            // "0.10000000000000001".
            field = QLocale::c().toString(v->toDouble(), 'g', 17);
            return;
        default:
            Fail(name, "a text");
    }
}

void JsonFields::Number(const char* name, float& field) const
{
    const QJsonValue* v = Find(name);
    if (v == nullptr) {
        return;
    }
    // A size too large for a float would reach the sums and the mobile-data limit as infinity.
    bool ok = v->isDouble();
    // Numbers written as text, such as " 3.5 ", count too. For a null, a list or an object
    // toString() gives an empty text, which does not parse and so ends in Fail.
    const double d = ok ? v->toDouble() : QLocale::c().toDouble(v->toString().trimmed(), &ok);
    if (ok && std::isfinite(static_cast<float>(d))) {
        field = static_cast<float>(d);
        return;
    }
    Fail(name, "a number");
}

void JsonFields::Boolean(const char* name, bool& field) const
{
    const QJsonValue* v = Find(name);
    if (v == nullptr) {
        return;
    }
    if (v->isBool()) {
        field = v->toBool();
        return;
    }
    if (v->isString()) {
        const QString t = v->toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            field = true;
            return;
        }
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            field = false;
            return;
        }
    }
    if (v->isDouble()) {
        // A number other than 0 is true; null and texts such as "yes" or "1" fall through to Fail.
        field = v->toDouble() != 0;
        return;
    }
    Fail(name, "a boolean");
}

void JsonFields::TextList(const char* name, QStringList& field) const
{
    const QJsonValue* v = Find(name);
    if (v == nullptr) {
        return;
    }
    // Cleared before the null test, so a null list replaces earlier entries with an empty list;
    // for a missing member the method has already returned and they stay.
    field.clear();
    if (v->isNull()) {
        return;
    }
    if (!v->isArray()) {
        Fail(name, "a list");
    }
    const QJsonArray array = v->toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue e = array.at(i);
        if (e.isNull()) {
            field.append(QString());
        } else if (e.isString()) {
            field.append(e.toString());
        } else if (e.isDouble()) {
            field.append(QLocale::c().toString(e.toDouble(), 'g', 17));
        } else if (e.isBool()) {
            field.append(e.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        } else {
            // Reports the zero-based place, so a bad third entry reads "targetIds[2]: expected a
            // text, found an object".
            throw JsonReadError((Where(name) + QLatin1Char('[') + QString::number(i) +
                                 QStringLiteral("]: expected a text, found ") + QLatin1String(TypeName(e)))
                                    .toStdString());
        }
    }
}

bool JsonFields::Object(const char* name, const std::function<void(const JsonFields&)>& bind) const
{
    const QJsonValue* v = Find(name);
    if (v == nullptr || v->isNull()) {
        return false;
    }
    if (!v->isObject()) {
        Fail(name, "an object");
    }
    bind(JsonFields(v->toObject(), Where(name)));
    return true;
}

QJsonObject JsonFields::ParseObject(const QString& text)
{
    QStringView view(text);
    if (view.startsWith(QChar(0xFEFF))) {
        view = view.mid(1);
    }
    QJsonParseError error{};
    // The offset in the error counts UTF-8 bytes after the mark, not characters. An empty text
    // fails here too, so a caller that wants null for it, as CreateFromString does, must test
    // beforehand.
    const QJsonDocument doc = QJsonDocument::fromJson(view.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        throw JsonReadError(
            QStringLiteral("not JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset).toStdString());
    }
    if (!doc.isObject()) {
        throw JsonReadError("expected an object at the top");
    }
    return doc.object();
}

}  // namespace folivo::library
