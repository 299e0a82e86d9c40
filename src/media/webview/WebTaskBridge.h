#pragma once

#include "media/player/MediaContent.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace folivo {

class WebViewController;

// The marker-text and GeoGebra tasks: where their engine pages and files lie, the script calls that set the
// engine up once its page has loaded, and saving the pupil's marker-text work when the task closes.
class WebTaskBridge {
public:
    using GetText = std::function<QString(const QString& key)>;

    // Text placed between single quotes in a script.
    static QString ScriptString(const QString& text);
    // A number for a script: "." as separator, up to 7 significant digits (420, 2.625).
    static QString ScriptNumber(double value);

    static QString MarkerTextEnginePath(const MediaContent& content);
    static QString MarkerTextDefaultConfigJsonPath(const MediaContent& content);
    static QString MarkerTextUserDefinedConfigJsonPath(const MediaContent& content);
    static QString GeoGebraEnginePath(const MediaContent& content);
    static QString GeoGebraContentPath(const MediaContent& content);
    static QString ReadText(const QString& path);  // "" when missing

    // {"toast":{...},"toolbar":{...}} of the language's texts, in that member order.
    static QString MarkerTextsLanguageJson(const GetText& text);

    struct Setup {
        double dpi = 0;
        int screenWidth = 0;
        bool hintShown = false;
    };
    // What this device tells a task: the screen metrics' DPI, the screen's width in pixels, the hint flag.
    static Setup DeviceSetup();
    // The scripts for a marker-text page, in order; empty when the task has no usable configuration.
    static QStringList MarkerTextCalls(const MediaContent& content, const Setup& setup, const GetText& text,
                                       QString* missingReason = nullptr);
    static QStringList GeoGebraCalls(const MediaContent& content, const Setup& setup);
    // The orientation a GeoGebra task asks for with its "lockedMode", or `orientation` when it asks for none
    // (a configuration that is not JSON asks for none).
    static int GeoGebraOrientation(const MediaContent& content, int orientation);

    // Writes the page's answer to "app.getDataRaw();" as the pupil's work, all at once. A failed script or an
    // empty answer leaves the saved work as it was. True when written.
    static bool SaveMarkerTextWork(const MediaContent& content, const QString& code, const QString& data);

    // The page-loaded steps and the save, run on the controller's page.
    static void OnLoadingCompleteMarkerText(WebViewController& web, const MediaContent& content, const Setup& setup,
                                            const GetText& text, const std::function<void()>& onMissingConfig);
    static void OnLoadingCompleteGeoGebra(WebViewController& web, const MediaContent& content, const Setup& setup);
    static void OnCloseAndSaveMarkerText(WebViewController& web, const MediaContent& content);

    // The marker-text task without a configuration: its mirrored archive is deleted, so that the chapter counts
    // as incomplete and its download is offered again. Returns the file deleted, or "".
    static QString DeleteBrokenMarkerText(const MediaContent& content);

    static bool WasWebViewMarkerHintShown();
    static void SetWebViewMarkerHintShown(int value);
};

}  // namespace folivo
