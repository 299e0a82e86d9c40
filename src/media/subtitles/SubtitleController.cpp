#include "media/subtitles/SubtitleController.h"

#include "media/subtitles/SrtParser.h"

#include <QRegularExpression>

namespace folivo {

bool SubtitleController::SetSubtitles(const QString& path)
{
    auto cues = LoadSubtitlesFile(path);
    SetSubtitles(cues ? std::move(*cues) : std::vector<Subtitle>{});
    return cues.has_value();
}

void SubtitleController::SetSubtitles(std::vector<Subtitle> cues)
{
    if (!_listening) {
        _listening = true;
        _subtitles.SubtitleChanged.AddListener(this, [this](const QString& t) { OnText(t); });
    }
    _subtitles.SetSubtitles(std::move(cues));
    OnText({});
    _subtitles.SetTime(0);
}

void SubtitleController::SetSubtitlesAllowed(bool allowed)
{
    _subtitlesEnabled = allowed;
    if (!allowed) {
        Hide();
        _subtitlesVisible = true;  // hiding for a content without subtitles is not the user's choice
    }
    emit stateChanged();
}

void SubtitleController::Show()
{
    _subtitlesVisible = true;
    emit stateChanged();
}

void SubtitleController::Hide()
{
    _subtitlesVisible = false;
    emit stateChanged();
}

void SubtitleController::ToggleSubtitlesVisibility()
{
    if (_subtitlesVisible) {
        Hide();
    } else {
        Show();
    }
}

void SubtitleController::SetTime(double seconds)
{
    _subtitles.SetTime(seconds < 0 ? 0 : seconds);
}

void SubtitleController::OnText(const QString& text)
{
    const QString styled = ToStyledText(text);
    if (styled != _text) {
        _text = styled;
        emit textChanged();
    }
}

QString SubtitleController::ToStyledText(const QString& cue)
{
    static const QRegularExpression tag(
        QString::fromUtf8(R"re(<(/?)(b|i|u|color)(?:\s*=\s*"?(#[0-9A-Fa-f]{3,8}|[a-z]+)"?)?>)re"));
    QString out;
    qsizetype at = 0;
    auto escape = [](const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); };
    for (auto it = tag.globalMatch(cue); it.hasNext();) {
        const auto m = it.next();
        out += escape(cue.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2);
        if (name == QStringLiteral("color")) {
            out += closing ? QStringLiteral("</font>") : QStringLiteral("<font color=\"%1\">").arg(m.captured(3));
        } else {
            out += QStringLiteral("<%1%2>").arg(closing ? QStringLiteral("/") : QString(), name);
        }
    }
    out += escape(cue.mid(at));
    return out;
}

}  // namespace folivo
