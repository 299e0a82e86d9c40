/*
 * Turns an event id and a few texts into a filled payload and passes it to the tracker controller.
 * OnCreate registers the shared instance and reads the templates, and OnReady hooks the
 * last-screen report to the app's pause and quit. Calls then go from the static TrackEvent to Send
 * on that instance, which looks up the template, copies it and fills it from the navigation stack
 * and the selected book. Templates must therefore be loaded before the first event, or Send finds
 * none.
 */
#include "library/analytics/FolivoTracker.h"

#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationScreen.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"
#include "tracking/TrackerController.h"

#include <QQuickItem>

namespace folivo::library {

using tracking::valdris::ValdrisTrackerPayload;

namespace {

// A screen is named after the object that holds it: the parent's objectName, or its own when it
// has no parent.
QString NameOf(const NavigationScreen* screen)
{
    if (screen == nullptr) {
        return {};
    }
    const QObject* object = screen->parent() != nullptr ? screen->parent() : screen;
    return object->objectName();
}

}  // namespace

FolivoTracker::FolivoTracker(QObject* parent) : Component(parent)
{
}

FolivoTracker::~FolivoTracker()
{
    // Only the registered tracker clears the pointer, so destroying an older one leaves a newer
    // one in place.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void FolivoTracker::OnCreate()
{
    _instance = this;
    // Text of nothing but whitespace counts as empty here and also selects the built-in templates.
    const QString text = _jsonText.trimmed().isEmpty() ? DefaultTemplates() : _jsonText;
    try {
        _trackingEventTemplates = tracking::valdris::payloadjson::FromStored(text.toStdString());
    } catch (const std::exception& e) {
        Log::Error(QStringLiteral("The tracking event templates could not be read: ") + QString::fromUtf8(e.what()));
        // With the list empty, Send logs each event as not found and sends nothing; the app itself
        // goes on.
        _trackingEventTemplates.clear();
    }
}

void FolivoTracker::OnReady()
{
    tracking::TrackerController* controller = Controller();
    tracking::TrackerPlugIn* linked = controller != nullptr ? controller->LinkedTracker() : nullptr;
    if (linked == nullptr) {
        return;
    }
    // Taking off the listeners of an earlier run first keeps a repeated OnReady from reporting the
    // last screen twice.
    linked->ApplicationWillPause().RemoveListener(_pauseListener);
    linked->ApplicationWillQuit().RemoveListener(_quitListener);
    _pauseListener = linked->ApplicationWillPause().AddListener(this, [this] { TrackLastScreenViewed(); });
    _quitListener = linked->ApplicationWillQuit().AddListener(this, [this] { TrackLastScreenViewed(); });
}

void FolivoTracker::SetTrackerController(tracking::TrackerController* controller)
{
    _trackerController = controller;
    if (controller != nullptr) {
        // The unique connection keeps a second call with the same controller from forwarding its
        // signal twice.
        connect(controller, &tracking::TrackerController::trackingEnabledChanged, this,
                &FolivoTracker::trackingEnabledChanged, Qt::UniqueConnection);
    }
}

tracking::TrackerController* FolivoTracker::Controller() const
{
    // A linked controller that was destroyed reads as null through the QPointer, so the lookup
    // then falls back to the shared one.
    return _trackerController ? _trackerController.data() : tracking::TrackerController::Instance();
}

bool FolivoTracker::TrackingEnabled() const
{
    tracking::TrackerController* controller = Controller();
    return controller != nullptr && controller->TrackingEnabled();
}

void FolivoTracker::SetTrackingEnabled(bool enabled)
{
    if (tracking::TrackerController* controller = Controller()) {
        controller->SetTrackingEnabled(enabled);
        // A controller found through Instance() was not connected by SetTrackerController, so the
        // change is announced here as well.
        emit trackingEnabledChanged();
    }
}

void FolivoTracker::TrackEvent(const QString& eventId, const QStringList& values)
{
    if (_instance) {
        _instance->Send(eventId, values);
    }
}

void FolivoTracker::trackEvent(const QString& eventId, const QStringList& values)
{
    TrackEvent(eventId, values);
}

QString FolivoTracker::ScreenPath() const
{
    if (!_navigationController) {
        return {};
    }
    QStringList names;
    // Screens named "Library" and "Book", in that order on the stack, give "Library/Book".
    for (const NavigationScreen* screen : _navigationController->CurrentStack()) {
        names.append(NameOf(screen));
    }
    return names.join(QLatin1Char('/'));
}

QString FolivoTracker::CurrentScreenName() const
{
    const NavigationScreen* current = _navigationController ? _navigationController->CurrentScreen() : nullptr;
    return current != nullptr ? NameOf(current) : QStringLiteral("none");
}

void FolivoTracker::TrackLastScreenViewed()
{
    const NavigationScreen* current = _navigationController ? _navigationController->CurrentScreen() : nullptr;
    if (current == nullptr) {
        return;
    }
    // The view tracker is looked up on the same object that NameOf takes the name from; a screen
    // without one reports nothing.
    const QObject* object = current->parent() != nullptr ? current->parent() : current;
    if (auto* tracker = Component::FindOn<FolivoScreenTracker>(object)) {
        tracker->Track(true);
    }
}

void FolivoTracker::Send(const QString& eventId, const QStringList& values)
{
    std::shared_ptr<ValdrisTrackerPayload> found;
    for (const auto& candidate : _trackingEventTemplates) {
        // Templates without an event id are passed over, and the first match wins when an id
        // occurs twice.
        if (candidate && candidate->Event.EventId && *candidate->Event.EventId == eventId) {
            found = candidate;
            break;
        }
    }
    if (!found) {
        Log::Error(QStringLiteral("Error: Template with eventId: ") + eventId + QStringLiteral(" not found."));
        return;
    }
    // The values go into a clone, so they do not stay in the template for the next event.
    auto payload = std::make_shared<ValdrisTrackerPayload>(found->Clone());
    payload->Head.Location = ScreenPath();
    const PublicationViewModel* selected = AppState::CurrentSelectedPublicationViewModel();
    payload->Head.SalesProductId =
        selected != nullptr && selected->PublicationData() ? selected->PublicationData()->GetIsbnAsNumber() : QString();
    // A position past the end gives an empty text: for BookDownload the values {"Maths"} set the
    // title to "Maths" and the asset id to an empty text.
    auto value = [&values](int index) { return index < values.size() ? values[index] : QString(); };
    auto& fields = payload->Event.EventPayload;
    // The order of the values depends on the event id. An id from custom templates that matches no
    // branch is sent with the event fields its template holds.
    if (eventId == UserSettingsUpdateLanguage) {
        fields.ProfileLanguageSetting = value(0);
    } else if (eventId == BookDownload || eventId == BookDownloadCompleted || eventId == BookRemoved) {
        fields.AssetTitle = value(0);
        fields.AssetId = value(1);
    } else if (eventId == ChapterDownload || eventId == ChapterDownloadCompleted || eventId == ChapterRemoved) {
        fields.AssetTitle = value(0);
    } else if (eventId == AssetRequest) {
        fields.AssetFilename = value(0);
    } else if (eventId == ScreenViewed || eventId == LastScreenViewed) {
        fields.ScreenTitle = CurrentScreenName();
    }
    if (tracking::TrackerController* controller = Controller()) {
        controller->Track(payload);
    }
}

void FolivoScreenTracker::Track(bool wasLastScreenViewed)
{
    ScreenTracker::Track(wasLastScreenViewed);
    // For both view events Send takes the title from CurrentScreenName(), not from the id passed
    // here.
    FolivoTracker::TrackEvent(wasLastScreenViewed ? FolivoTracker::LastScreenViewed : FolivoTracker::ScreenViewed,
                              {Id()});
}

QString FolivoTracker::DefaultTemplates()
{
    // The service's vocabulary: who did what to which thing. Heads stay empty for the tracker to complete.
    struct Row {
        // A reference is enough, as it binds to the static id constants, which outlive this local
        // table.
        const QString& id;
        const char* subject;
        const char* verb;
        const char* object;
    };
    const Row rows[] = {
        {UserSettingsUpdateLanguage, "user", "updated", "languageSetting"},
        {BookDownload, "user", "started", "bookDownload"},
        {BookDownloadCompleted, "user", "completed", "bookDownload"},
        {BookRemoved, "user", "removed", "book"},
        {ChapterDownload, "user", "started", "chapterDownload"},
        {ChapterDownloadCompleted, "user", "completed", "chapterDownload"},
        {ChapterRemoved, "user", "removed", "chapter"},
        {AssetRequest, "user", "requested", "asset"},
        {ScreenViewed, "user", "viewed", "screen"},
        {LastScreenViewed, "user", "viewedLast", "screen"},
    };
    QStringList entries;
    for (const Row& row : rows) {
        // The four texts are put in without JSON escaping, so the table must hold no quotes or
        // backslashes.
        entries.append(QStringLiteral("{\"Head\":{},\"Event\":{\"EventId\":\"%1\",\"EventSubject\":\"%2\","
                                      "\"EventVerb\":\"%3\",\"EventObject\":\"%4\",\"EventPayload\":{}}}")
                           .arg(row.id, QString::fromLatin1(row.subject), QString::fromLatin1(row.verb),
                                QString::fromLatin1(row.object)));
    }
    // The result is one JSON array, so the built-in templates go through the same reader as a text
    // set by the scene.
    return QStringLiteral("[") + entries.join(QLatin1Char(',')) + QStringLiteral("]");
}

}  // namespace folivo::library
