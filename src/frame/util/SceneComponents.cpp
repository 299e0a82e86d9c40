/*
 * Applies scene settings to the objects that carry these components: opacity, inverse scale,
 * height, survival across loads and the number of audio listeners. Most of the work happens in
 * OnCreate or OnReady. The scale and height components then follow Qt change signals to stay up to
 * date.
 */
#include "frame/util/SceneComponents.h"

#include "platform/scene/OpacityGroup.h"
#include "platform/scene/SceneManager.h"

#include <cmath>
#include <limits>

namespace folivo {

QObject* CanvasGroupHelper::Group()
{
    // Looked up on first need and remembered. Should the group be destroyed, the QPointer turns
    // null and the next call searches again.
    if (!_group) {
        _group = FindOn<OpacityGroup>(Object());
    }
    return _group;
}

void CanvasGroupHelper::Apply()
{
    QObject* group = Group();
    if (group == nullptr) {
        return;
    }
    group->setProperty("alpha", _alpha);
    group->setProperty("blocksRaycasts", _blocksRaycasts);
    group->setProperty("interactable", _interactable);
}

void CanvasGroupHelper::SetHideInEditor(bool hide)
{
    _hideInEditor = hide;
    // The fields go first so that the lines below can override them: with `_alpha` at 0.5, showing
    // still ends at 1. `interactable` keeps its field value.
    Apply();
    if (QObject* group = Group()) {
        group->setProperty("alpha", hide ? 0.0 : 1.0);
        group->setProperty("blocksRaycasts", !hide);
    }
}

void ScaleNormalizer::OnCreate()
{
    if (_useInEditModeOnly) {
        deleteLater();  // the object stays
    }
}

void ScaleNormalizer::OnReady()
{
    UpdateScale();
    SetContinuousUpdate(_continuousUpdate);
}

void ScaleNormalizer::SetContinuousUpdate(bool on)
{
    _continuousUpdate = on;
    // OnReady calls this again with the stored value, so old connections are dropped first;
    // otherwise each call would add another set.
    for (const auto& c : _watch) {
        QObject::disconnect(c);
    }
    _watch.clear();
    // Qt tells when a scale changes; following that costs nothing while nothing moves.
    if (on && Object() != nullptr) {
        // In world space each ancestor is followed; otherwise the loop ends after the direct
        // parent.
        for (QQuickItem* p = Object()->parentItem(); p != nullptr; p = _useWorldSpace ? p->parentItem() : nullptr) {
            _watch << connect(p, &QQuickItem::scaleChanged, this, &ScaleNormalizer::UpdateScale);
        }
    }
}

void ScaleNormalizer::UpdateScale()
{
    QQuickItem* item = Object();
    QQuickItem* parent = item != nullptr ? item->parentItem() : nullptr;
    if (parent == nullptr) {
        return;
    }
    double scale = parent->scale();
    if (_useWorldSpace) {
        for (QQuickItem* p = parent->parentItem(); p != nullptr; p = p->parentItem()) {
            scale *= p->scale();
        }
    }
    if (scale == _lastParentScale) {
        return;
    }
    // Remembered even when it is zero, so that a parent going from 2 to 0 and back to 2 is seen as
    // changed and the inverse is set again.
    _lastParentScale = scale;
    if (std::fabs(scale) <= std::numeric_limits<double>::min()) {
        return;  // a parent scaled to nothing has no inverse
    }
    // A parent at 2 inside a grandparent at 4 multiplies to 8 in world space, so the item gets
    // 0.125. Without world space it gets 0.5.
    item->setScale(1.0 / scale);
}

void RectTransformMaxSizer::OnReady()
{
    UpdateSize(false);
    for (QQuickItem* giver : _sizeGivers) {
        if (giver != nullptr) {
            // Passing `this` as context ends the connection when the sizer is destroyed.
            connect(giver, &QQuickItem::heightChanged, this, [this] { UpdateSize(false); });
        }
    }
    if (_maxSizeSetter) {
        connect(_maxSizeSetter, &QQuickItem::heightChanged, this, [this] { UpdateSize(false); });
    }
}

void RectTransformMaxSizer::UpdateSize(bool rebuildSizeGiverLayout)
{
    double h = _sizeGetterAdditionalSize;
    for (QQuickItem* giver : _sizeGivers) {
        if (giver == nullptr) {
            continue;
        }
        if (rebuildSizeGiverLayout) {
            // Runs a pending polish step now, so that the height read next is up to date.
            giver->ensurePolished();
        }
        h += giver->height();
    }
    // Givers of 40 and 60 with a margin of 10 ask for 110; a limit of 100 cuts that to 100.
    // Without a limit item the sum stands.
    if (_maxSizeSetter && h > _maxSizeSetter->height()) {
        h = _maxSizeSetter->height();
    }
    if (_sizeGetter && std::fabs(h - _sizeGetter->height()) > std::numeric_limits<float>::min()) {
        _sizeGetter->setHeight(h);
    }
}

void SceneObjectSettings::OnCreate()
{
    if (_keepAcrossSceneLoads && Object() != nullptr && SceneManager::Instance() != nullptr) {
        SceneManager::Instance()->KeepAcrossLoads(Object());
    }
}

int AudioListener::CountInScenes()
{
    int n = 0;
    for (const QPointer<Component>& c : SceneRuntime::Instance().Components()) {
        // The registry's entries can be null once a component is destroyed, and components marked
        // as removed no longer count.
        if (c && !c->IsRemoved() && qobject_cast<AudioListener*>(c.data()) != nullptr) {
            ++n;
        }
    }
    return n;
}

void AudioListenerRemover::OnCreate()
{
    if (AudioListener::CountInScenes() <= 1) {
        return;
    }
    if (_removeWholeSceneObject && Object() != nullptr) {
        // deleteLater waits for the event loop, so the object is first taken out of the visual
        // tree at once.
        Object()->setParentItem(nullptr);
        Object()->deleteLater();
    } else if (auto* listener = FindOn<AudioListener>(Object())) {
        // Deleted at once rather than later, so the next remover's count no longer includes it.
        delete listener;
    }
}

}  // namespace folivo
