#include "ui/scroll/FixedScrollviewHeader.h"

#include "frame/mvvm/View.h"
#include "ui/scroll/MUScrollRect.h"
#include "ui/widgets/Templates.h"

namespace folivo {

void MUFixedScrollviewHeader::OnReady()
{
    if (auto* view = qobject_cast<MUScrollRect*>(Object())) {
        view->ValueChanged.AddListener(this, [this](QPointF) { ScrollStep(); });
    }
    Rebuild();
}

void MUFixedScrollviewHeader::SetHeaderObjects(const QList<QQuickItem*>& headers)
{
    _headerObjects = headers;
    Rebuild();
}

void MUFixedScrollviewHeader::Rebuild()
{
    for (const auto& copy : _fixedObjects) {
        if (copy) {
            copy->setVisible(false);
            copy->deleteLater();
        }
    }
    _fixedObjects.clear();
    if (Object() != nullptr) {
        Object()->polish();
    }
    // Only the newest rebuild runs: an earlier one still waiting would make a second set of copies.
    if (_pendingRebuild != 0) {
        CancelCall(_pendingRebuild);
    }
    _pendingRebuild = CallLater(0, [this] {
        _pendingRebuild = 0;
        BuildCopies();
    });
}

void MUFixedScrollviewHeader::BuildCopies()
{
    if (!_viewport) {
        return;
    }
    for (QQuickItem* header : _headerObjects) {
        // A missing header keeps an empty place, so that copy i still belongs to header i.
        QQuickItem* copy = header != nullptr ? InstantiateTemplate(_headerTemplate, _viewport, this) : nullptr;
        if (copy == nullptr) {
            _fixedObjects.append(nullptr);
            continue;
        }
        if (_copyViewModels) {
            const QList<View*> source = ComponentsBelow<View>(header);
            const QList<View*> target = ComponentsBelow<View>(copy);
            if (!source.isEmpty() && !target.isEmpty()) {
                target.first()->SetIViewModel(source.first()->GetIViewModel());
            }
        }
        // A header that is a plain label carries its text over.
        const QVariant text = header->property("text");
        if (text.isValid() && copy->metaObject()->indexOfProperty("text") >= 0) {
            copy->setProperty("text", text);
        }
        copy->setSize(QSizeF(header->width(), header->height()));
        copy->setObjectName(QStringLiteral("ScrollingHeader_") + header->objectName());
        _fixedObjects.append(copy);
    }
    ScrollStep();
}

void MUFixedScrollviewHeader::ScrollStep()
{
    if (!_viewport) {
        return;
    }
    for (qsizetype i = 0; i < _fixedObjects.size() && i < _headerObjects.size(); ++i) {
        QQuickItem* copy = _fixedObjects.at(i);
        QQuickItem* header = _headerObjects.at(i);
        if (copy == nullptr || header == nullptr) {
            continue;
        }
        // The header's top edge in the viewport (y down): above the top, the copy stays at the top.
        const double top = header->mapToItem(_viewport, QPointF(0, 0)).y();
        copy->setPosition(QPointF(0, top < 0 ? 0 : top));
        const bool bottomInView = _viewport->contains(QPointF(0, top + copy->height()));
        copy->setVisible(bottomInView || copy->y() == 0);
    }
}

}  // namespace folivo
