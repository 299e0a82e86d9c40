/*
 * Reads subtitle files into timed cues: the suffix "srt" selects the text parser, and other
 * suffixes the JSON reader. Both leave out cues whose times cannot be read and keep the rest in
 * file order, without sorting. They differ when no cue remains: SRT text then counts as a failure,
 * while JSON with an "Entries" array gives an empty list.
 */
#include "media/subtitles/SrtParser.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>

namespace folivo {

namespace {

// The first key that matches wins. Without a match the result is a null value, which fails the
// callers' type tests just as a wrong type does.
QJsonValue MemberAnyCase(const QJsonObject& object, const QString& name)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            return it.value();
        }
    }
    return {};
}

std::optional<std::vector<Subtitle>> ParseJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    const QJsonValue entries = MemberAnyCase(doc.object(), QStringLiteral("Entries"));
    if (!entries.isArray()) {
        return std::nullopt;
    }
    std::vector<Subtitle> out;
    for (const auto& value : entries.toArray()) {
        const QJsonObject cue = value.toObject();
        const QJsonValue start = MemberAnyCase(cue, QStringLiteral("startTime"));
        const QJsonValue end = MemberAnyCase(cue, QStringLiteral("endTime"));
        if (!start.isDouble() || !end.isDouble()) {
            continue;  // a cue without times cannot be shown at the right moment
        }
        // Missing text becomes an empty string; the cue keeps its place and times.
        out.push_back({MemberAnyCase(cue, QStringLiteral("text")).toString(), start.toDouble(), end.toDouble()});
    }
    return out;
}

}  // namespace

std::optional<double> SrtParser::ConvertTimecode(const QString& text)
{
    // Exactly three fields are required. "01:02:03,500" gives 3600 + 120 + 3.5 = 3723.5 s, with
    // the decimal comma turned into a point before conversion.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    bool okH = false;
    bool okM = false;
    bool okS = false;
    const int hours = parts[0].trimmed().toInt(&okH);
    const int minutes = parts[1].trimmed().toInt(&okM);
    QString secondsText = parts[2].trimmed();
    secondsText.replace(QLatin1Char(','), QLatin1Char('.'));
    const double seconds = secondsText.toDouble(&okS);  // QString::toDouble is always "." and never localised
    if (!okH || !okM || !okS) {
        return std::nullopt;
    }
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

QString SrtParser::ConvertToRtf(QString text)
{
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
    text.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    // Together with the next line this turns <font color="red">…</font> into
    // <color="red">…</color>. The replacements are literal and case-sensitive, so "<BR>" stays as
    // it is.
    text.replace(QStringLiteral("<font "), QStringLiteral("<"));
    text.replace(QStringLiteral("</font>"), QStringLiteral("</color>"));
    return text;
}

bool SrtParser::TryParseSubtitles(const QString& input, std::vector<Subtitle>& out)
{
    out.clear();
    if (input.isEmpty()) {
        return false;
    }
    QString text = input;
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // "\r\n" comes first so that it counts as one break; taken as two it would add an empty line,
    // and an empty line ends a cue.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    const int n = static_cast<int>(lines.size());
    int last = 0;  // the number of the block read last: blocks count up from 1
    int j = 0;
    // Stops one line early because each candidate also reads the line after it.
    while (j < n - 1) {
        // A block starts at its number followed by a timing line; a text line that is just a number does not.
        // A number that does not count up loses its block, but a number left out loses no block after it.
        bool isNumber = false;
        const int number = lines[j].trimmed().toInt(&isNumber);
        // With blocks numbered 1, 2, 2, 4, the second 2 is passed over line by line and 4 is read.
        if (!isNumber || number <= last || !lines[j + 1].contains(QStringLiteral("-->"))) {
            ++j;
            continue;
        }
        const QString timing = lines[j + 1].trimmed();
        const qsizetype arrow = timing.indexOf(QStringLiteral("-->"));
        // Only the part up to the first space is the end time, so position settings after it do
        // not spoil the conversion.
        const QString endPart = timing.mid(arrow + 3).trimmed().section(QLatin1Char(' '), 0, 0);
        const auto start = ConvertTimecode(timing.left(arrow));
        const auto end = ConvertTimecode(endPart);
        QString cueText;
        int k = j + 2;
        // Text runs to the next blank line or the end of input, with its line breaks kept. A block
        // without text gives an empty cue.
        for (; k < n && !lines[k].trimmed().isEmpty(); ++k) {
            cueText += (k == j + 2 ? QString() : QStringLiteral("\n")) + ConvertToRtf(lines[k]);
        }
        if (start && end) {
            out.push_back({cueText, *start, *end});
        }
        // The number counts as read even if its times were not. Scanning resumes at the blank
        // line, which is no number and is stepped over.
        last = number;
        j = k;
    }
    return !out.empty();
}

std::optional<std::vector<Subtitle>> LoadSubtitlesFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (QFileInfo(path).suffix().toLower() == QStringLiteral("srt")) {
        std::vector<Subtitle> cues;
        if (!SrtParser::TryParseSubtitles(QString::fromUtf8(bytes), cues)) {
            return std::nullopt;
        }
        return cues;
    }
    // The three bytes of a UTF-8 byte order mark are cut off, as they are not part of the JSON
    // text.
    return ParseJson(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
}

}  // namespace folivo
