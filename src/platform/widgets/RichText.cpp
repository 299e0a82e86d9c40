/*
 * Converts a small tag markup into styled text, plain text or the text of one link. All three
 * start from Tokenize, which cuts the input into text and tags and turns a malformed tag into
 * text, so the callers need no error path. toStyled also keeps a stack of open tags, so that its
 * output nests properly even where the markup overlaps.
 */
#include "platform/widgets/RichText.h"

#include <QColor>
#include <QJSEngine>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace folivo {

namespace {

enum class Kind { Bold, Underline, Color, Link };

// With isTag false only text counts; a rejected tag may still carry its kind and value.
struct Token {
    bool isTag = false;
    bool closing = false;
    Kind kind = Kind::Bold;
    QString value;
    QString text;  // the source text (of a tag too, for when it must show as text)
};

// Works in one pass over the characters, so the ampersands it writes are not escaped again. A
// carriage return is dropped, and \r\n gives just one break.
QString Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                out += QLatin1String("&amp;");
                break;
            case '<':
                out += QLatin1String("&lt;");
                break;
            case '>':
                out += QLatin1String("&gt;");
                break;
            case '"':
                out += QLatin1String("&quot;");
                break;
            case '\n':
                out += QLatin1String("<br>");
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

// "#RRGGBB", "#RRGGBBAA" (alpha last, as the content writes it) or a colour name; else invalid.
QColor ParseColor(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) {
        value = value.mid(1, value.size() - 2);
    }
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (hex.match(value).hasMatch()) {
        // QColor reads eight hex digits as alpha first, so the colour is built from the first six
        // and the alpha set apart: #11223380 gives #112233 with alpha 128.
        QColor c(value.left(7));
        if (value.size() == 9) {
            c.setAlpha(value.mid(7, 2).toInt(nullptr, 16));
        }
        return c;
    }
    // Letters only, since isValidColorName also takes forms with a hash, such as #RGB.
    static const QRegularExpression name(QStringLiteral("^[a-zA-Z]+$"));
    if (name.match(value).hasMatch() && QColor::isValidColorName(value)) {
        return QColor::fromString(value);
    }
    return {};
}

// Tokens come in source order, and their texts joined give back the whole input. A br tag does not
// match the pattern, as b must be followed by an equals sign or the closing bracket, and so stays
// part of the text around it.
std::vector<Token> Tokenize(const QString& markup)
{
    // A value never spans lines: a line break in it would become a break tag inside the link's address.
    static const QRegularExpression tag(QStringLiteral("<(/?)(b|u|color|link)(?:=([^<>\r\n]*))?>"),
                                        QRegularExpression::CaseInsensitiveOption);
    std::vector<Token> tokens;
    qsizetype at = 0;
    auto it = tag.globalMatch(markup);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedStart() > at) {
            tokens.push_back(Token{false, false, Kind::Bold, {}, markup.mid(at, m.capturedStart() - at)});
        }
        Token t;
        t.isTag = true;
        t.closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        t.kind = name == QLatin1String("b")       ? Kind::Bold
                 : name == QLatin1String("u")     ? Kind::Underline
                 : name == QLatin1String("color") ? Kind::Color
                                                  : Kind::Link;
        t.value = m.captured(3);
        t.text = m.captured(0);
        const bool needsValue = t.kind == Kind::Color || t.kind == Kind::Link;
        // A closing tag must carry no value, color and link must open with one, and bold and
        // underline must open without. A tag such as b=1 or color=banana therefore becomes text.
        const bool valid = t.closing ? !m.hasCaptured(3) || m.captured(3).isNull()
                                     : (needsValue ? !t.value.isEmpty() : m.captured(3).isNull());
        if (!valid || (!t.closing && t.kind == Kind::Color && !ParseColor(t.value).isValid())) {
            t.isTag = false;  // not markup we know: shown as the text it is
        }
        tokens.push_back(t);
        at = m.capturedEnd();
    }
    if (at < markup.size()) {
        tokens.push_back(Token{false, false, Kind::Bold, {}, markup.mid(at)});
    }
    return tokens;
}

QString Open(const Token& t)
{
    switch (t.kind) {
        case Kind::Bold:
            return QStringLiteral("<b>");
        case Kind::Underline:
            return QStringLiteral("<u>");
        case Kind::Color: {
            // Written from the parsed colour, not from the source text. Alpha goes first on
            // output, as QColor names it: #11223380 comes out as #80112233, while an opaque colour
            // keeps six digits.
            const QColor c = ParseColor(t.value);
            return QStringLiteral("<font color=\"%1\">")
                .arg(c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb));
        }
        case Kind::Link:
            // A bare quote in the value would end the href attribute early; Escape turns it into
            // an entity.
            return QStringLiteral("<a href=\"%1\">").arg(Escape(t.value.trimmed()));
    }
    return {};
}

QString Close(Kind kind)
{
    switch (kind) {
        case Kind::Bold:
            return QStringLiteral("</b>");
        case Kind::Underline:
            return QStringLiteral("</u>");
        case Kind::Color:
            return QStringLiteral("</font>");
        case Kind::Link:
            return QStringLiteral("</a>");
    }
    return {};
}

}  // namespace

RichText* RichText::create(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    return new RichText;
}

QString RichText::toStyled(const QString& markup)
{
    QString out;
    std::vector<Token> open;
    for (const Token& t : Tokenize(markup)) {
        if (!t.isTag) {
            out += Escape(t.text);
            continue;
        }
        if (!t.closing) {
            open.push_back(t);
            out += Open(t);
            continue;
        }
        // A closing tag closes its own opening and any left open inside it; one with no opening shows as text.
        auto match = std::find_if(open.rbegin(), open.rend(), [&](const Token& o) { return o.kind == t.kind; });
        if (match == open.rend()) {
            out += Escape(t.text);
            continue;
        }
        // The index of the matching opening, which is also how many tags stay open. For the
        // sequence b, u, x, /b, y, /u the /b finds index 0: u and b are closed, the stack is
        // emptied and u is opened again, so y is underlined but not bold.
        const auto keep = std::distance(match, open.rend()) - 1;
        std::vector<Token> reopen(open.begin() + keep + 1, open.end());
        for (auto r = open.rbegin(); r != open.rend() - keep; ++r) {
            out += Close(r->kind);
        }
        open.resize(static_cast<size_t>(keep));
        for (const Token& r : reopen) {
            open.push_back(r);
            out += Open(r);
        }
    }
    for (auto r = open.rbegin(); r != open.rend(); ++r) {
        out += Close(r->kind);
    }
    return out;
}

QString RichText::toPlain(const QString& markup)
{
    QString out;
    for (const Token& t : Tokenize(markup)) {
        if (!t.isTag) {
            out += t.text;
        }
    }
    return out;
}

// Gathers text tokens while depth is 1, so bold or colour tags inside the link leave no trace. The
// first closing link tag ends it; a link left open yields the text up to the end of the markup.
// The tag's value is trimmed before the exact comparison, linkId is not.
QString RichText::linkText(const QString& markup, const QString& linkId)
{
    QString text;
    int depth = 0;
    bool found = false;
    for (const Token& t : Tokenize(markup)) {
        if (t.isTag && t.kind == Kind::Link) {
            if (!t.closing && !found && depth == 0 && t.value.trimmed() == linkId) {
                depth = 1;
                found = true;
                continue;
            }
            if (t.closing && depth > 0) {
                return text;
            }
        }
        if (depth > 0 && !t.isTag) {
            text += t.text;
        }
    }
    return text;
}

}  // namespace folivo
