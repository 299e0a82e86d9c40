/*
 * Builds the paths and script calls for marker-text and GeoGebra tasks and saves the pupil's
 * marker-text work. Paths come from a MediaContent, either in the unzipped book or in the folder
 * the book is mirrored to, and the files found there are pasted into script calls as they are. A
 * finished page gets its calls in list order, with app.init last, so the device values are set
 * before the task starts. On closing, the page is asked for its data, and the answer is written
 * beside the default configuration, where the next opening looks first. Nothing is kept between
 * calls except the hint flag in the preferences.
 */
#include "media/webview/WebTaskBridge.h"

#include "media/player/MediaPaths.h"
#include "media/webview/WebViewController.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/display/ScreenValues.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScreen>

namespace folivo {

namespace {

// The getter and the setter share this key. Under another name the stored flag would no longer be
// found and the hint would count as not shown.
const QString HintKey = QStringLiteral("WebViewMarkerHintShown");

QString JsonString(const QString& text)
{
    // A JSON string, written as the standard escapes it and everything else as it is.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '\b':
                out += QStringLiteral("\\b");
                break;
            case '\f':
                out += QStringLiteral("\\f");
                break;
            default:
                if (c.unicode() < 0x20) {
                    out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                } else {
                    out += c;
                }
        }
    }
    return out + QLatin1Char('"');
}

QString Chapter(const MediaContent& c)
{
    return MediaPaths::ChapterFolder(c.bookDirectory, c.chapterFolder);
}

QString Unzipped(const MediaContent& c)
{
    return MediaPaths::UnzippedChapterFolder(c.bookDirectory, c.chapterFolder);
}

// Picks the root and the chapter folder as a pair, both unzipped or both mirrored, so that a name
// is never resolved against a mix of the two. Callers test the result for empty before they use
// it.
QString InBook(const MediaContent& c, const QString& name, bool unzipped)
{
    return unzipped ? MediaPaths::Inside(MediaPaths::UnzippedBookFolder(c.bookDirectory), Unzipped(c), name)
                    : MediaPaths::Inside(MediaPaths::BookFolder(c.bookDirectory), Chapter(c), name);
}

// Opens a single quote and leaves it open: the caller adds the rest of the path and the closing
// quote. The path is relative to the engine page. From the shared engine's folder
// data/requiredData/contentEngines/markerTextsEngine/app, four steps up lead to data, so chapter
// "ch1" and content "task" give data/content/ch1/task.
QString ContentPrefix(const MediaContent& c)
{
    return QStringLiteral("'../../../../content/") + WebTaskBridge::ScriptString(c.chapterFolder) + QLatin1Char('/') +
           WebTaskBridge::ScriptString(c.contentFilename);
}

}  // namespace

WebTaskBridge::Setup WebTaskBridge::DeviceSetup()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen size is in device-independent pixels, so the ratio turns it into physical ones:
    // 400 at a ratio of 2.625 gives 1050. Without a screen the width is 0.
    const int width = screen != nullptr ? static_cast<int>(screen->size().width() * screen->devicePixelRatio()) : 0;
    return {ScreenValues::EffectiveDPI(), width, WasWebViewMarkerHintShown()};
}

// Escapes what would end or break a single-quoted literal, so O'Neil becomes O\'Neil. The quotes
// themselves are the caller's job. Double quotes pass unchanged, so the result does not fit a
// double-quoted string.
QString WebTaskBridge::ScriptString(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\'':
                out += QStringLiteral("\\'");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            // U+2028 and U+2029 count as line terminators in older JavaScript and would end the
            // literal in the middle of the text.
            case 0x2028:
                out += QStringLiteral("\\u2028");
                break;
            case 0x2029:
                out += QStringLiteral("\\u2029");
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString WebTaskBridge::ScriptNumber(double value)
{
    return QString::number(value, 'g', 7);
}

QString WebTaskBridge::MarkerTextEnginePath(const MediaContent& c)
{
    // An engine page delivered with the chapter wins over the one shared by the whole book. The
    // shared path is returned without a check that the file exists.
    QString own = InBook(c, QStringLiteral("app/index.html"), true);
    if (!own.isEmpty() && QFileInfo(own).isFile()) {
        return own;
    }
    const QString book = MediaPaths::UnzippedBookFolder(c.bookDirectory);
    return book.isEmpty() ? QString()
                          : book + QStringLiteral("/data/requiredData/contentEngines/markerTextsEngine/app/index.html");
}

QString WebTaskBridge::MarkerTextDefaultConfigJsonPath(const MediaContent& c)
{
    // The mirrored file is used only when it exists. Otherwise the unzipped path is returned
    // unchecked, so a result that isn't empty does not prove there is a file.
    QString mirrored = InBook(c, c.contentFilename + QStringLiteral("/config.json"), false);
    if (!mirrored.isEmpty() && QFileInfo(mirrored).isFile()) {
        return mirrored;
    }
    return InBook(c, c.contentFilename + QStringLiteral("/config.json"), true);
}

// Lies in the same folder as whichever default configuration was chosen. Loading and saving both
// go through here, so the work is read back from where it was written as long as that choice stays
// the same.
QString WebTaskBridge::MarkerTextUserDefinedConfigJsonPath(const MediaContent& c)
{
    const QString config = MarkerTextDefaultConfigJsonPath(c);
    return config.isEmpty() ? QString() : QFileInfo(config).path() + QStringLiteral("/userDefinedConfig.json");
}

QString WebTaskBridge::GeoGebraEnginePath(const MediaContent& c)
{
    QString own = InBook(c, QStringLiteral("engine/index.html"), true);
    if (!own.isEmpty() && QFileInfo(own).isFile()) {
        return own;
    }
    const QString book = MediaPaths::UnzippedBookFolder(c.bookDirectory);
    return book.isEmpty() ? QString()
                          : book + QStringLiteral("/data/requiredData/contentEngines/geoGebra/engine/index.html");
}

QString WebTaskBridge::GeoGebraContentPath(const MediaContent& c)
{
    return InBook(c, c.contentFilename, true);
}

// A missing file, an unreadable one and an empty one all give "", so callers that must tell them
// apart have to check the file themselves.
QString WebTaskBridge::ReadText(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString WebTaskBridge::MarkerTextsLanguageJson(const GetText& text)
{
    // JsonString adds the quotes, which is why the placeholders below have none. Without a text
    // source each member is still present, as "".
    auto t = [&](const char* key) { return JsonString(text ? text(QString::fromLatin1(key)) : QString()); };
    // All eight texts go into one arg() call, which replaces the placeholders in a single pass. A
    // text that itself contains "%1" therefore stays as it is; chained calls would fill it in.
    return QStringLiteral(
               "{\"toast\":{\"heading\":%1,\"subtitle\":%2},\"toolbar\":{\"heading\":%3,\"markingLabel\":%4,"
               "\"sentenceNumLabel\":%5,\"finishButton\":%6,\"tooltip\":%7,\"tooltipReduced\":%8}}")
        .arg(t("markerToastHeading"), t("markerToastSubtitle"), t("markerToolbarHeading"),
             t("markerToolbarMarkingButton"), t("markerToolbarSentenceNumLabel"), t("markerToolbarFinishButton"),
             t("markerToolbarTooltip"), t("markerToolbarTooltipReduced"));
}

QStringList WebTaskBridge::MarkerTextCalls(const MediaContent& c, const Setup& setup, const GetText& text,
                                           QString* missingReason)
{
    QString path = MarkerTextUserDefinedConfigJsonPath(c);
    // The pupil's saved work comes first, and the default is taken when that is missing or empty.
    if (ReadText(path).isEmpty()) {
        path = MarkerTextDefaultConfigJsonPath(c);
    }
    const QString config = ReadText(path);
    if (config.isEmpty()) {
        // By now path names the default file, since the pupil's file stays chosen only when it has
        // text. The reason therefore tells an empty default from a missing one.
        if (missingReason != nullptr) {
            *missingReason = QFileInfo(path).isFile() ? QStringLiteral("config.json exists, hat aber keinen Inhalt!")
                                                      : QStringLiteral("keine config.json vorhanden!");
        }
        return {};
    }
    // The configuration is inserted without quotes because its JSON serves as an object literal in
    // the script. The colour is expected without its "#": ff8800 becomes '#ff8800'.
    return {
        QStringLiteral("app.setDPI(%1);").arg(ScriptNumber(setup.dpi)),
        QStringLiteral("app.setDeviceWidth(%1);").arg(setup.screenWidth),
        QStringLiteral("app.setThemeColor('#%1');").arg(ScriptString(c.bookColor)),
        setup.hintShown ? QStringLiteral("app.showTooltip = false;") : QStringLiteral("app.showTooltip = true;"),
        QStringLiteral("app.setI18nValues(%1);").arg(MarkerTextsLanguageJson(text)),
        QStringLiteral("app.init(%1/',%2,'%3');").arg(ContentPrefix(c), config, ScriptString(c.title)),
    };
}

// Unlike a marker-text task, this one starts without any configuration: help, task and config are
// each left out when empty, and app.init is still called with the .ggb file alone.
QStringList WebTaskBridge::GeoGebraCalls(const MediaContent& c, const Setup& setup)
{
    QStringList calls{
        QStringLiteral("app.setDPI(%1);").arg(ScriptNumber(setup.dpi)),
        QStringLiteral("app.setDeviceWidth(%1);").arg(setup.screenWidth),
        QStringLiteral("app.setThemeColor('#%1');").arg(ScriptString(c.bookColor)),
    };
    const QString folder = GeoGebraContentPath(c);
    const QString help = folder.isEmpty() ? QString() : ReadText(folder + QStringLiteral("/help/config.json"));
    const QString task = folder.isEmpty() ? QString() : ReadText(folder + QStringLiteral("/task/config.json"));
    const QString config = folder.isEmpty() ? QString() : ReadText(folder + QStringLiteral("/config.json"));
    if (!help.isEmpty()) {
        calls << QStringLiteral("app.setHelpText(%1/help',%2);").arg(ContentPrefix(c), help);
    }
    if (!task.isEmpty()) {
        calls << QStringLiteral("app.setTaskText(%1/task',%2);").arg(ContentPrefix(c), task);
    }
    // Closes the quote that ContentPrefix opened. Chapter "ch1" and content "task" give
    // '../../../../content/ch1/task/task.ggb'.
    const QString ggb = ContentPrefix(c) + QLatin1Char('/') + ScriptString(c.contentFilename) + QStringLiteral(".ggb'");
    calls << (config.isEmpty() ? QStringLiteral("app.init(%1);").arg(ggb)
                               : QStringLiteral("app.init(%1,%2);").arg(ggb, config));
    return calls;
}

int WebTaskBridge::GeoGebraOrientation(const MediaContent& c, int orientation)
{
    const QString folder = GeoGebraContentPath(c);
    const QString config = folder.isEmpty() ? QString() : ReadText(folder + QStringLiteral("/config.json"));
    Log::Info(QStringLiteral("geoGebraConfig : ") + config);
    if (config.isEmpty()) {
        return orientation;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(config.toUtf8());
    // Broken JSON, a top-level array and a missing or non-text "lockedMode" all end as an empty
    // mode, which falls through to the caller's orientation.
    const QString mode = doc.isObject() ? doc.object().value(QStringLiteral("lockedMode")).toString() : QString();
    if (mode == QStringLiteral("portrait")) {
        return 1;
    }
    if (mode == QStringLiteral("landscape")) {
        return 3;
    }
    return orientation;
}

bool WebTaskBridge::SaveMarkerTextWork(const MediaContent& c, const QString& code, const QString& data)
{
    if (code != QStringLiteral("0")) {
        Log::Error(QStringLiteral("something went wrong in get Markerm JSON Data, could not save"));
        return false;
    }
    if (data.isEmpty()) {
        // Keeping the saved work: an empty file would throw it away for the default configuration.
        Log::Error(QStringLiteral("returend json string is empty !!!"));
        return false;
    }
    const QString path = MarkerTextUserDefinedConfigJsonPath(c);
    if (path.isEmpty()) {
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(). Leaving before that
    // discards the new data.
    QSaveFile file(path);
    const QByteArray bytes = data.toUtf8();
    // The length is compared in UTF-8 bytes, not characters, because "ä" is one character but two
    // bytes. A short write counts as a failure, and commit() is then not reached.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Log::Error(QStringLiteral("could not save the new data (may be to large and disk full?) --> write back the "
                                  "old data // EXC: ") +
                   file.errorString());
        return false;  // the old file is untouched: the new one is only ever renamed over it whole
    }
    return true;
}

void WebTaskBridge::OnLoadingCompleteMarkerText(WebViewController& web, const MediaContent& c, const Setup& setup,
                                                const GetText& text, const std::function<void()>& onMissingConfig)
{
    QString missing;
    const QStringList calls = MarkerTextCalls(c, setup, text, &missing);
    if (calls.isEmpty()) {
        // The screen closes before the callback runs, so onMissingConfig finds the controller
        // already closed and can open something else.
        web.Close();
        Log::Error(missing);
        if (onMissingConfig) {
            onMissingConfig();
        }
        return;
    }
    Log::Info(QStringLiteral("OnLoadingCompleteLocalHTMLMarkerText Screen.width : %1").arg(setup.screenWidth));
    for (const QString& call : calls) {
        web.EvaluateJavaScript(call);
    }
}

void WebTaskBridge::OnLoadingCompleteGeoGebra(WebViewController& web, const MediaContent& c, const Setup& setup)
{
    Log::Info(QStringLiteral("OnLoadingCompleteLocalHTMLGeoGebra Screen.width : %1").arg(setup.screenWidth));
    for (const QString& call : GeoGebraCalls(c, setup)) {
        web.EvaluateJavaScript(call, [](const QString&, const QString&) {});
    }
}

// Must run while the controller still has its page: after Close() there is no view and
// EvaluateJavaScript returns without doing anything. The controller raises CloseAndSaveEvent
// before closing, which leaves room for this.
void WebTaskBridge::OnCloseAndSaveMarkerText(WebViewController& web, const MediaContent& c)
{
    if (!WasWebViewMarkerHintShown()) {
        SetWebViewMarkerHintShown(1);
    }
    web.EvaluateJavaScript(QStringLiteral("app.prepareSave();"), [](const QString&, const QString&) {});
    // The answer may arrive after the screen has closed, so the handler holds its own copy of the
    // content. app.prepareSave() has to be sent before the data is asked for.
    web.EvaluateJavaScript(QStringLiteral("app.getDataRaw();"),
                           [c](const QString& code, const QString& data) { SaveMarkerTextWork(c, code, data); });
}

QString WebTaskBridge::DeleteBrokenMarkerText(const MediaContent& c)
{
    QString name = c.contentFilename;
    // A name without a suffix stands for its archive, so "task" is looked up as "task.zip", while
    // a name that has a suffix is used unchanged.
    if (QFileInfo(name).suffix().isEmpty()) {
        name += QStringLiteral(".zip");
    }
    const QString file = InBook(c, name, false);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return {};
    }
    // A failed removal also returns "", so a path in the result means that the file is really
    // gone.
    return QFile::remove(file) ? file : QString();
}

bool WebTaskBridge::WasWebViewMarkerHintShown()
{
    // Only the value 1 counts as shown. A key that was never stored reads as 0.
    return PreferenceStore::Instance().GetInt(HintKey, 0) == 1;
}

void WebTaskBridge::SetWebViewMarkerHintShown(int value)
{
    PreferenceStore::Instance().SetInt(HintKey, value);
    PreferenceStore::Instance().Save();
}

}  // namespace folivo
