/*
 * Holds the checks of the app's settings and the component that collects them. A check answers
 * true or false when called: the manifest check parses an XML file and logs the reason for a
 * failure, while the others compare a live value or the presence of a class with their expected
 * value, without logging. The collector gathers the enabled checks when it is created and leaves
 * running them to its callers.
 */
#include "frame/diagnostics/ProjectSettingsChecker.h"

#include "frame/settings/AppSettings.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/MUFileManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"

#include <QDomDocument>
#include <QFile>
#include <QMetaType>

namespace folivo {

namespace {
bool SceneHolds(const char* className)
{
    for (const QPointer<Component>& c : SceneRuntime::Instance().Components()) {
        // The meta-object's name includes the namespace, as in "folivo::SafeAreaHelper", so only
        // its end is compared; a longer class name with the same ending matches too. Components
        // already removed do not count.
        if (c && !c->IsRemoved() &&
            QString::fromLatin1(c->metaObject()->className()).endsWith(QLatin1String(className))) {
            return true;
        }
    }
    return false;
}

QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// nodePath only serves the message. A missing attribute and a wrong value are logged differently,
// and the value must match exactly, including case.
bool HasAttribute(const QDomElement& node, const QString& nodePath, const QString& name, const QString& expected)
{
    if (!node.hasAttribute(name)) {
        Log::Error(QStringLiteral("Error: Attribute ") + Quoted(name) + QStringLiteral(" not found in node <") +
                   nodePath + QLatin1Char('>'));
        return false;
    }
    if (node.attribute(name) != expected) {
        Log::Error(QStringLiteral("Error: Attribute ") + Quoted(name) + QStringLiteral(" value is not as expected: ") +
                   Quoted(expected));
        return false;
    }
    return true;
}
}  // namespace

// Steps out of the streaming assets folder with "..", so Plugins is looked for beside that folder.
QString ProjectSettingCheckerAndroidManifestReadPhoneState::ManifestPath()
{
    QString path = MUFileManager::GetStreamingAssetsPath();
    for (const char* part : {"..", "Plugins", "Android", "AndroidManifest.xml"}) {
        path = IOConfig::Join(path, QString::fromLatin1(part));
    }
    return path;
}

bool ProjectSettingCheckerAndroidManifestReadPhoneState::Check()
{
    return CheckManifest(ManifestPath());
}

bool ProjectSettingCheckerAndroidManifestReadPhoneState::CheckManifest(const QString& path)
{
    QFile file(path);
    if (!file.exists()) {
        Log::Error(QStringLiteral("Error: AndroidManifest.xml not found with path: ") + path);
        return false;
    }
    QDomDocument doc;
    // A file that cannot be opened and one that is not well-formed XML give the same message.
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file)) {
        Log::Error(QStringLiteral("Error: An error occured while parsing AndroidManifest.xml"));
        return false;
    }
    // The prefixes are read as written: "android" and "tools" as the manifest binds them.
    const QDomElement manifest = doc.documentElement();
    if (manifest.tagName() != QLatin1String("manifest")) {
        Log::Error(QStringLiteral("Error: Node ") + Quoted(QStringLiteral("manifest")) +
                   QStringLiteral(" not found in node xml"));
        return false;
    }
    // The document is parsed without namespace processing, so the xmlns:tools declaration can be
    // read like an ordinary attribute.
    if (!HasAttribute(manifest, QStringLiteral("manifest"), QStringLiteral("xmlns:tools"),
                      QStringLiteral("http://schemas.android.com/tools"))) {
        return false;
    }
    // Used only as text in the messages; the loop below does the actual search.
    const QString permissionPath =
        QStringLiteral("/manifest/uses-permission[@android:name='android.permission.READ_PHONE_STATE']");
    for (QDomElement e = manifest.firstChildElement(QStringLiteral("uses-permission")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("uses-permission"))) {
        if (e.attribute(QStringLiteral("android:name")) == QLatin1String("android.permission.READ_PHONE_STATE")) {
            // The first entry for this permission decides. tools:node="remove" tells Android's
            // manifest merger to drop the permission even when a library asks for it.
            return HasAttribute(e, permissionPath, QStringLiteral("tools:node"), QStringLiteral("remove"));
        }
    }
    // Having no entry at all fails as well, since a library's manifest could then still bring the
    // permission in.
    Log::Error(QStringLiteral("Error: Node ") + Quoted(permissionPath) + QStringLiteral(" not found in node xml"));
    return false;
}

bool ProjectSettingCheckerAudioSessionSetter::Check()
{
    // With an expected value of false, the check passes when no such component is loaded.
    return SceneHolds("AudioSessionSetter") == _expectedValue;
}

bool ProjectSettingCheckerSafeAreaHelper::Check()
{
    return SceneHolds("SafeAreaHelper") == _expectedValue;
}

bool ProjectSettingCheckerFrameRate::Check()
{
    return FrameLoop::Instance().TargetFrameRate() == _expectedValue;
}

bool ProjectSettingCheckerMultiTouchEnabled::Check()
{
    return AppSettings::MultiTouchEnabled() == _expectedValue;
}

bool ProjectSettingCheckerPackage::Check()
{
    // Finds types registered with Qt's meta-type system under exactly this name; a class that is
    // compiled in but not registered counts as not found.
    const bool found = QMetaType::fromName(_class.toLatin1()).isValid();
    return found == _expectedValue;
}

bool ProjectSettingCheckerSleepTimeout::Check()
{
    // Only -2 and -1 can come out, so any other expected value fails.
    const int setting = Device::Current().SleepAllowed() ? -2 : -1;
    return setting == _expectedValue;
}

void ProjectSettingsChecker::OnCreate()
{
    // Starts afresh, so a repeated call does not list a check twice.
    _checkers.clear();
    if (Object() == nullptr) {
        return;
    }
    // Searches the whole tree below the object. Whether a check is enabled is read only now, so
    // switching one on later does not add it; one destroyed later leaves a null pointer in the
    // list.
    for (ProjectSettingChecker* checker : Object()->findChildren<ProjectSettingChecker*>()) {
        if (checker->IsEnabled()) {
            _checkers << checker;
        }
    }
}

void ProjectSettingsChecker::OnEnable()
{
    // The routine of the design environment; in the running app it has nothing to do.
    StopAllRoutines();
}

}  // namespace folivo
