/*
 * Passes the play position to the cue list and turns the cue that comes back into the text of the
 * subtitle box. The list calls OnText when the span under the position changes, and OnText emits
 * only if the rendered text differs. Whether subtitles are allowed and active is kept apart from
 * the text; Show, Hide and SetSubtitlesAllowed push both to the button.
 */
#include "media/subtitles/SubtitleController.h"

#include "media/subtitles/SrtParser.h"
#include "media/subtitles/SubtitlesButtons.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace folivo {

namespace {
const QRegularExpression& ContentTag()
{
    // Captures the closing slash, the tag name and the value after the equals sign, quoted or not.
    // Names match in lower case only.
    static const QRegularExpression tag(
        QString::fromUtf8(R"re(<(/?)(b|i|u|color)(?:\s*=\s*"?(#[0-9A-Fa-f]{3,8}|[a-z]+)"?)?>)re"));
    return tag;
}
}  // namespace

bool SubtitleControllerBase::SetSubtitles(const QString& path)
{
    auto cues = LoadSubtitlesFile(path);
    SetSubtitles(cues ? std::move(*cues) : std::vector<Subtitle>{});
    // Moving the cues out leaves the optional engaged, so this still tells whether the file
    // loaded.
    return cues.has_value();
}

void SubtitleControllerBase::SetSubtitles(std::vector<Subtitle> cues)
{
    if (!_listening) {
        _listening = true;
        _subtitles.SubtitleChanged.AddListener(this, [this](const QString& t) { OnText(t); });
    }
    _subtitles.SetSubtitles(std::move(cues));
    // Replacing the cues raises no event and SetTime returns at once for an empty list, so without
    // this line the previous content's text would stay.
    OnText({});
    _subtitles.SetTime(0);
}

void SubtitleControllerBase::SetSubtitlesAllowed(bool allowed)
{
    _subtitlesEnabled = allowed;
    if (!allowed) {
        Hide();
    }
    ApplyToButton();
    emit stateChanged();
}

void SubtitleControllerBase::SetUpForContent(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile() && SetSubtitles(path)) {
        SetSubtitlesAllowed(true);
        // Being allowed does not switch the box on; the last choice is applied again.
        SubtitlesActive() ? Show() : Hide();
    } else {
        Clear();
        SetSubtitlesAllowed(false);
    }
}

void SubtitleControllerBase::Show()
{
    _subtitlesVisible = true;
    ApplyToButton();
    emit stateChanged();
}

void SubtitleControllerBase::Hide()
{
    _subtitlesVisible = false;
    ApplyToButton();
    emit stateChanged();
}

void SubtitleControllerBase::ApplyToButton()
{
    SubtitlesToggleButton* button = Button();
    if (button == nullptr) {
        return;
    }
    if (_subtitlesVisible) {
        button->SetIconStateEnabled();
    } else {
        button->SetIconStateDisabled();
    }
    if (QQuickItem* item = button->Object()) {
        item->setVisible(_subtitlesEnabled);
    }
}

void SubtitleControllerBase::SetTime(double seconds)
{
    _subtitles.SetTime(seconds < 0 ? 0 : seconds);
}

void SubtitleControllerBase::OnText(const QString& text)
{
    const QString shown = Render(text);
    if (shown != _text) {
        _text = shown;
        emit textChanged();
    }
}

QString SubtitleController::ToStyledText(const QString& cue)
{
    QString out;
    qsizetype at = 0;
    // Escaping must come before the line breaks are replaced, or the inserted break tags would be
    // escaped too.
    auto escape = [](const QString& s) { return s.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); };
    for (auto it = ContentTag().globalMatch(cue); it.hasNext();) {
        const auto m = it.next();
        // Only the text between tags is escaped: A&B becomes A&amp;B.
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

VideoSubtitleController::VideoSubtitleController(QObject* parent) : SubtitleControllerBase(parent)
{
    _instance = this;
}

VideoSubtitleController::~VideoSubtitleController()
{
    // A controller created later has taken over the instance, and its pointer must survive the end
    // of this one.
    if (_instance == this) {
        _instance = nullptr;
    }
}

QString VideoSubtitleController::ToPlainText(const QString& cue)
{
    QString out = cue;
    out.remove(ContentTag());
    return out;
}

}  // namespace folivo
