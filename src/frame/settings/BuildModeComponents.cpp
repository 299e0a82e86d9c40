#include "frame/settings/BuildModeComponents.h"

#include "frame/settings/AppSettings.h"
#include "platform/device/Device.h"
#include "platform/scene/FrameLoop.h"

#include <QSysInfo>

namespace folivo {

namespace {
QString TextOf(const QObject* label)
{
    return label != nullptr ? label->property("text").toString() : QString();
}

void SetTextOf(QObject* label, const QString& text)
{
    if (label != nullptr) {
        label->setProperty("text", text);
    }
}
}  // namespace

void SceneObjectDisablerByBuildMode::OnReady()
{
    const bool selected = _selectedBuildModes.contains(AppSettings::RuntimeBuildMode());
    const bool hide = _disableMode == EnableOnSelectedBuildModes ? !selected : selected;
    if (hide && Object() != nullptr) {
        Object()->setVisible(false);
    }
}

bool EnableForDevelopment::IsDevelopmentBuild()
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void EnableForDevelopment::OnCreate()
{
    if (!IsDevelopmentBuild() && Object() != nullptr) {
        Object()->deleteLater();
    }
}

void PanelDevelopmentAndTestController::OnReady()
{
    if (AppSettings::RuntimeBuildMode() == AppSettings::RELEASE && Object() != nullptr) {
        Object()->setVisible(false);
    }
}

QString AppVersionAppModeSetter::WithMode(const QString& text, int mode)
{
    if (mode == AppSettings::RELEASE) {
        return text;
    }
    return text + QStringLiteral(" (") + AppSettings::BuildModeName(mode) + QLatin1Char(')');
}

void AppVersionAppModeSetter::OnReady()
{
    if (_textfield) {
        SetTextOf(_textfield, WithMode(TextOf(_textfield), AppSettings::RuntimeBuildMode()));
    }
}

QString AppVersionSetter::GetArchitecture()
{
    const QString platform = Device::Current().PlatformName();
    if (platform.contains(QLatin1String("Android"))) {
        return QSysInfo::currentCpuArchitecture();
    }
    if (platform.contains(QLatin1String("IPhone")) || platform.contains(QLatin1String("iOS"))) {
        return QStringLiteral("Unknown");
    }
    return Device::Current().OperatingSystem().contains(QLatin1String("64")) ? QStringLiteral("x64")
                                                                             : QStringLiteral("x86");
}

QString AppVersionSetter::GetBits()
{
    return GetArchitecture().contains(QLatin1String("64")) ? QStringLiteral("64") : QStringLiteral("32");
}

QString AppVersionSetter::Fill(QString text)
{
    const Device& device = Device::Current();
    text.replace(QStringLiteral("#VERSION#"), device.AppVersion());
    text.replace(QStringLiteral("#PLATFORM#"), device.PlatformName());
    text.replace(QStringLiteral("#OS#"), device.OperatingSystem());
    text.replace(QStringLiteral("#ARCHITECTURE#"), GetArchitecture());
    text.replace(QStringLiteral("#BITS#"), GetBits());
    text.replace(QStringLiteral("#RUNTIME#"), QString::fromLatin1(qVersion()));
    return text;
}

void AppVersionSetter::OnReady()
{
    if (Object() != nullptr && Object()->metaObject()->indexOfProperty("text") >= 0) {
        SetTextOf(Object(), Fill(TextOf(Object())));
    }
}

void DevMenuSetFramerate::SetFramerate()
{
    bool ok = false;
    const int fps = TextOf(_textFramerateNew).trimmed().toInt(&ok, 10);
    if (ok && fps >= 1 && fps <= 60) {
        FrameLoop::Instance().SetTargetFrameRate(fps);
        UpdateTextfields();
    } else {
        SetTextOf(_textFramerateNew, QString());
    }
}

void DevMenuSetFramerate::UpdateTextfields()
{
    const QString fps = QString::number(FrameLoop::Instance().TargetFrameRate());
    SetTextOf(_textFramerateNew, fps);
    SetTextOf(_textFramerateIs, fps);
}

}  // namespace folivo
