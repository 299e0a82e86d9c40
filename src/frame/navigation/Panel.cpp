/*
 * Runs the show and hide protocol into which the panel kinds plug their animation. A request
 * refreshes the duration, sets the interactability, stops running tweens, raises the started
 * event, calls DoShow or DoHide with the duration or 0, and updates IsOpen last. The default
 * duration is shared by the panels through file-level variables, filled from a built-in XML
 * resource on first use. Alpha and fades go to the opacity group when OnCreate found one,
 * otherwise to the object itself.
 */
#include "frame/navigation/Panel.h"

#include "frame/util/BuiltInResources.h"
#include "platform/scene/OpacityGroup.h"
#include "platform/scene/Tween.h"

#include <QXmlStreamReader>

#include <cmath>

namespace folivo {

namespace {
double defaultTweenTime = 0.4;
bool settingsLookedUp = false;
bool settingsCached = false;
const QString SettingsResource = QStringLiteral("PanelsDefaultSettings");
}  // namespace

IPanel* IPanel::On(const QObject* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    // Looks at direct children only and takes the first match. IPanel is no QObject, so the cast
    // has to be a dynamic_cast.
    for (QObject* child : object->children()) {
        if (auto* panel = dynamic_cast<IPanel*>(child)) {
            return panel;
        }
    }
    return nullptr;
}

Panel::Panel(QObject* parent)
    : Component(parent), _showStarted(this), _showCompleted(this), _hideStarted(this), _hideCompleted(this)
{
}

bool Panel::DefaultSettings()
{
    if (settingsCached) {
        return true;
    }
    // Set before loading, so TweenTimeDefault does not repeat a failed lookup; a direct call of
    // DefaultSettings still tries again until settingsCached is set.
    settingsLookedUp = true;
    const std::optional<QByteArray> settings = BuiltInResources::LoadBytes(SettingsResource);
    if (!settings) {
        return false;
    }
    QXmlStreamReader xml(*settings);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("PanelsDefaultSettings")) {
            bool ok = false;
            const double value = xml.attributes().value(QLatin1String("tweenTimeDefault")).toDouble(&ok);
            if (ok && std::isfinite(value) && value >= 0) {
                defaultTweenTime = value;
            }
            settingsCached = true;
            return true;
        }
        xml.skipCurrentElement();
    }
    return false;
}

double Panel::TweenTimeDefault()
{
    if (!settingsLookedUp) {
        DefaultSettings();
    }
    return defaultTweenTime;
}

void Panel::OnCreate()
{
    _opacityGroup = GetComponent<OpacityGroup>();
    UpdateTweenTimeInUse();
}

void Panel::OnEnable()
{
    // A Show or Hide made before the first enable has already set the flag, so the start state
    // does not overwrite that request.
    if (!_isInitialized) {
        if (_isOpenOnStart) {
            Show(false, NavigationDirection::Forward);
        } else {
            Hide(false, NavigationDirection::Forward);
        }
        _isInitialized = true;
    }
}

void Panel::UpdateTweenTimeInUse()
{
    _tweenTimeInUse = _overrideTweenTime ? _tweenTimeOverride : TweenTimeDefault();
}

void Panel::SetOverrideTweenTime(bool value)
{
    _overrideTweenTime = value;
    UpdateTweenTimeInUse();
}

void Panel::SetTweenTimeOverride(double seconds)
{
    // -1, NaN and infinity become 0, an unanimated change. The value takes effect only while the
    // override flag is set.
    _tweenTimeOverride = std::isfinite(seconds) && seconds >= 0 ? seconds : 0.0;
    UpdateTweenTimeInUse();
}

void Panel::SetInteractable(bool interactable)
{
    if (_opacityGroup) {
        _opacityGroup->SetInteractable(interactable);
    }
}

bool Panel::IsInteractable() const
{
    return _opacityGroup ? _opacityGroup->Interactable() : true;
}

void Panel::SetOpen(bool open)
{
    if (_isOpen != open) {
        _isOpen = open;
        emit isOpenChanged();
    }
}

void Panel::Show(bool animate, NavigationDirection direction)
{
    _isInitialized = true;
    UpdateTweenTimeInUse();
    SetInteractable(true);
    // Must come before DoShow: the completing kinds finish an interrupted hide here, which may
    // switch the object off, and DoShow then switches it on again.
    KillTweens();
    _showStarted.Raise();
    DoShow(animate ? _tweenTimeInUse : 0.0, direction);
    // Until this line IsOpen holds the old value, also for handlers of ShowStarted.
    SetOpen(true);
}

void Panel::Hide(bool animate, NavigationDirection direction)
{
    _isInitialized = true;
    UpdateTweenTimeInUse();
    SetInteractable(false);
    KillTweens();
    _hideStarted.Raise();
    DoHide(animate ? _tweenTimeInUse : 0.0, direction);
    SetOpen(false);
}

void Panel::Toggle(bool animate)
{
    if (_isOpen) {
        Hide(animate, NavigationDirection::Forward);
    } else {
        Show(animate, NavigationDirection::Forward);
    }
}

void Panel::Activate(bool active)
{
    if (QQuickItem* item = Object()) {
        item->setVisible(active);
    }
}

double Panel::Alpha() const
{
    if (_opacityGroup) {
        return _opacityGroup->Alpha();
    }
    return Object() ? Object()->opacity() : 1.0;
}

void Panel::SetAlpha(double alpha)
{
    if (_opacityGroup) {
        _opacityGroup->SetAlpha(alpha);
    } else if (QQuickItem* item = Object()) {
        item->setOpacity(alpha);
    }
}

void Panel::Fade(double to, double speed, std::function<void()> end)
{
    // The target is the handle by which StopGroupTweens finds this tween, so both must choose it
    // in the same way.
    const QObject* target = _opacityGroup ? static_cast<const QObject*>(_opacityGroup.data()) : Object();
    auto tween = Tweens::Number(target, [this] { return Alpha(); }, [this](double a) { SetAlpha(a); }, to, speed);
    tween->SetUnscaled().OnComplete(std::move(end));
}

void Panel::StopGroupTweens()
{
    Tween::KillTweensOf(_opacityGroup ? static_cast<const QObject*>(_opacityGroup.data()) : Object());
}

}  // namespace folivo
