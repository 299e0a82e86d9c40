/*
 * Keeps navigation arguments as ordered key and value pairs, reads them back as typed values and
 * converts them to and from query strings. The query constructor splits the text and decodes both
 * halves of an item into an entry; ToString walks the same entries and encodes them again.
 * Look-ups go through Entries, which lets a bag without data answer like an empty one, while a
 * write creates the missing data. The header's typed reads end in ReadBool and ReadNumber, which
 * throw through ConversionFailed.
 */
#include "frame/navigation/ParameterBags.h"

#include "frame/navigation/NavigationScreen.h"

#include <QByteArray>

#include <cctype>

namespace folivo {

namespace detail {

void ConversionFailed(const QVariant& value, const char* type)
{
    throw ParameterConversionError(
        QStringLiteral("The value '%1' of type %2 cannot be read as %3.")
            .arg(value.toString(), QString::fromUtf8(value.metaType().name()), QString::fromUtf8(type))
            .toStdString());
}

bool ReadBool(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
            return false;
        }
        ConversionFailed(value, "bool");
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        ConversionFailed(value, "bool");
    }
    return number != 0;
}

double ReadNumber(const QVariant& value, const char* type)
{
    bool ok = false;
    double number = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The default locale is tried first and wins where both could read the text: under a
        // German one "1.234" is 1234, not 1.234.
        number = QLocale().toDouble(text, &ok);
        if (!ok) {
            number = QLocale::c().toDouble(text, &ok);
        }
    } else if (value.typeId() != QMetaType::Bool) {
        number = value.toDouble(&ok);
    }
    if (!ok) {
        ConversionFailed(value, type);
    }
    return number;
}

}  // namespace detail

namespace {
// Bools come out as True and False, which ReadBool accepts again; an object leaves only its name,
// so it cannot be read back from a query.
QString TextOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (value.canConvert<QObject*>()) {
        if (QObject* object = value.value<QObject*>()) {
            return object->objectName();
        }
    }
    return value.toString();
}

// Escapes "&", "=" and "%" too, so a key or value cannot break the query apart: "a&b" becomes
// "a%26b".
QString Encode(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// "%" and two hex digits become their byte; anything else, a malformed sequence too, stays as written.
QString Decode(const QString& text)
{
    // Works on bytes because one character may span several escapes, as in "%C3%A9".
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() && std::isxdigit(static_cast<unsigned char>(in[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            out.append(static_cast<char>(QByteArray(in.constData() + i + 1, 2).toInt(nullptr, 16)));
            // Skips the two digits just used, so "%2541" ends as "%41" and is not decoded twice.
            i += 2;
        } else {
            out.append(in[i]);
        }
    }
    return QString::fromUtf8(out);
}

const QList<ParameterBag::Entry>& NoEntries()
{
    static const QList<ParameterBag::Entry> none;
    return none;
}
}  // namespace

NavigationScreen* NavigationParameters::LastScreen() const
{
    return _d ? qobject_cast<NavigationScreen*>(_d->lastScreen.data()) : nullptr;
}

void NavigationParameters::SetLastScreen(NavigationScreen* screen)
{
    Ensure().lastScreen = screen;
}

NavigationScreen* NavigationParameters::NewScreen() const
{
    return _d ? qobject_cast<NavigationScreen*>(_d->newScreen.data()) : nullptr;
}

void NavigationParameters::SetNewScreen(NavigationScreen* screen)
{
    Ensure().newScreen = screen;
}

ParameterBag::ParameterBag() : _d(std::make_shared<Data>())
{
}

ParameterBag::ParameterBag(const QString& query) : ParameterBag()
{
    QString rest = query.trimmed();
    if (rest.isEmpty()) {
        return;
    }
    if (rest.startsWith(QLatin1Char('?'))) {
        rest.remove(0, 1);
    }
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value. Only the
    // first "=" divides: "a=b=c" gives key a with value "b=c", and an item without "=" is dropped.
    for (const QString& item : rest.split(QLatin1Char('&'))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        _d->entries.append({Decode(item.left(equals)), Decode(item.mid(equals + 1))});
    }
}

void ParameterBag::Add(const QString& key, const QVariant& value)
{
    // Copies taken from the bag while it had no data do not see the data created here.
    if (!_d) {
        _d = std::make_shared<Data>();
    }
    _d->entries.append({key, value});
}

const QList<ParameterBag::Entry>& ParameterBag::Entries() const
{
    return _d ? _d->entries : NoEntries();
}

// The pointer goes into the entry list, so it must not be kept across an Add.
const ParameterBag::Entry* ParameterBag::First(const QString& key) const
{
    for (const Entry& entry : Entries()) {
        if (entry.first == key) {
            return &entry;
        }
    }
    return nullptr;
}

bool ParameterBag::ContainsKey(const QString& key) const
{
    return First(key) != nullptr;
}

QVariant ParameterBag::operator[](const QString& key) const
{
    const Entry* entry = First(key);
    return entry != nullptr ? entry->second : QVariant();
}

QStringList ParameterBag::Keys() const
{
    QStringList keys;
    for (const Entry& entry : Entries()) {
        keys << entry.first;
    }
    return keys;
}

QString ParameterBag::ToString() const
{
    if (Entries().isEmpty()) {
        return {};
    }
    QStringList items;
    for (const Entry& entry : Entries()) {
        items << Encode(entry.first) + QLatin1Char('=') + Encode(TextOf(entry.second));
    }
    return QLatin1Char('?') + items.join(QLatin1Char('&'));
}

}  // namespace folivo
