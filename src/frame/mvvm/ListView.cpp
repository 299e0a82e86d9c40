/*
 * Shows the elements of a collection as scene items and follows the collection along two paths. A
 * notification from the view model arrives at ViewModelUpdated(), which removes the old children
 * and builds the items anew, while a single collection change arrives at OnCollectionChanged(),
 * which touches just the items concerned. _itemCache holds the items in element order and is what
 * change indexes refer to; the child order of _listTransform decides how they are stacked. The two
 * orders have to be changed together, as AddItem() and the Move case do. Collection changes are
 * followed from OnReady() on, after the first build.
 */
#include "frame/mvvm/ListView.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <stdexcept>

namespace folivo {

namespace {
// The address serves as the tag that names this listener when it is added and removed; the value
// is not read.
const char ChangeTag = 0;

View* ViewOn(const QQuickItem* item)
{
    return item != nullptr ? Component::FindOn<View>(item) : nullptr;
}
}  // namespace

void ListView::SetIViewModel(ViewModelBase* viewModel)
{
    ViewBase<ListViewModel>::SetIViewModel(viewModel);
    // Before creation the base class merely stores the view model, so the first assignment from
    // the scene is not reported.
    if (IsCreated()) {
        Log::Error(QStringLiteral("Don't replace the ViewModel on a ListView. Set the ItemsSource property instead."));
    }
}

ObservableList* ListView::ItemsSource() const
{
    return ViewModel() != nullptr ? ViewModel()->ItemsSource() : nullptr;
}

void ListView::SetItemsSource(ObservableList* source)
{
    // The view model notifies its attached views during this call, so an attached list has rebuilt
    // its items by the time the layout is requested below.
    if (ViewModel() != nullptr) {
        ViewModel()->SetItemsSource(source);
    }
    if (_autoRebuildLayout && _listTransform) {
        _listTransform->polish();
    }
}

QList<QQuickItem*> ListView::GetItems() const
{
    QList<QQuickItem*> items;
    // The cache holds guarded pointers, so an item destroyed elsewhere appears here as null and
    // the others keep their positions.
    for (const auto& item : _itemCache) {
        items << item.data();
    }
    return items;
}

QQuickItem* ListView::GetItem(int index) const
{
    return index >= 0 && index < _itemCache.size() ? _itemCache[index].data() : nullptr;
}

void ListView::SetListTransform(QQuickItem* newListTransform)
{
    if (newListTransform == nullptr || newListTransform == _listTransform) {
        return;
    }
    if (_listTransform) {
        // childItems() returns a copy of the list, so moving children to another parent does not
        // disturb the loop.
        for (QQuickItem* child : _listTransform->childItems()) {
            child->setParentItem(newListTransform);
        }
    }
    _listTransform = newListTransform;
}

void ListView::OnCreate()
{
    ViewBase<ListViewModel>::OnCreate();
    if (!_listTransform) {
        _listTransform = Object();
    }
}

void ListView::OnReady()
{
    // The base class throws without a view model and otherwise attaches and does the first full
    // build. Listening starts after that.
    ViewBase<ListViewModel>::OnReady();
    if (ListViewModel* model = ViewModel()) {
        // Removing the tagged listener first keeps a repeated OnReady() from handling each change
        // twice.
        model->CollectionChanged()->RemoveListener(this, &ChangeTag);
        model->CollectionChanged()->AddListener(
            this, [this](QObject*, const CollectionChange& change) { OnCollectionChanged(change); }, &ChangeTag);
    }
}

void ListView::OnRemove()
{
    // The base class detaches this view first, so the notification sent by clearing the source
    // below does not make it rebuild. The source is cleared on the view model itself, so other
    // views attached to it see an empty list too.
    ViewBase<ListViewModel>::OnRemove();
    if (ListViewModel* model = ViewModel()) {
        model->SetItemsSource(nullptr);
    }
}

void ListView::ViewModelUpdated()
{
    if (!_listTransform) {
        _listTransform = Object();
    }
    if (_listTransform) {
        // The children are taken from the transform and not from the cache, so without a filter,
        // children that AddItem() did not make are removed as well.
        const QList<QQuickItem*> children = _listTransform->childItems();
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            RemoveItem(children[i]);
        }
    }
    if (ObservableList* source = ItemsSource()) {
        for (QObject* element : source->Items()) {
            if (element != nullptr) {
                AddItem(element, -1);
            }
        }
    }
}

void ListView::RemoveItem(QQuickItem* child)
{
    if (child == nullptr) {
        return;
    }
    // With a filter, a child goes only if its view has exactly the same class as the filter's
    // view; a subclass does not match. Children without a view stay, and so does everything when
    // the filter item itself has no view.
    if (_filterByTemplate) {
        const View* filter = ViewOn(_filterByTemplate);
        const View* view = ViewOn(child);
        if (view == nullptr || filter == nullptr || view->metaObject() != filter->metaObject()) {
            return;
        }
    }
    _itemCache.removeAll(child);
    // deleteLater() keeps the object alive until the event loop gets to it. Hiding and unparenting
    // it now takes it off the screen and out of childItems(), which AddItem() uses to work out
    // positions.
    child->setVisible(false);
    child->setObjectName(child->objectName() + QStringLiteral(" (will be destroyed)"));
    child->setParentItem(nullptr);
    child->deleteLater();
}

QQuickItem* ListView::AddItem(QObject* element, int position)
{
    if (element == nullptr) {
        return nullptr;
    }
    auto* model = qobject_cast<ViewModelBase*>(element);
    if (model == nullptr) {
        // OnCollectionChanged() recognises this error by the opening words "An item of type", so
        // the two texts must change together.
        throw std::logic_error(QStringLiteral("An item of type %1 could not be cast to ViewModelBase!")
                                   .arg(QString::fromUtf8(element->metaObject()->className()))
                                   .toStdString());
    }
    if (!_itemTemplate || !_listTransform) {
        throw std::logic_error("The ListView has no ItemTemplate to copy.");
    }
    // A list created outside QML has no context of its own and falls back to the root context of
    // the template's engine.
    QQmlContext* context = qmlContext(this) != nullptr ? qmlContext(this) : _itemTemplate->engine()->rootContext();
    QObject* made = _itemTemplate->beginCreate(context);
    auto* copy = qobject_cast<QQuickItem*>(made);
    if (copy == nullptr) {
        delete made;
        throw std::logic_error("The ListView's ItemTemplate makes no scene object.");
    }
    // Both parents are set between beginCreate() and completeCreate(), so the copy's bindings are
    // first evaluated with the parent in place. The parent item places the copy in the scene, the
    // object parent owns it.
    copy->setParentItem(_listTransform);
    copy->setParent(_listTransform);
    _itemTemplate->completeCreate();
    copy->setObjectName(copy->objectName() + QStringLiteral("(Clone)"));
    const QList<QQuickItem*> siblings = _listTransform->childItems();
    // The copy is already the last sibling here, hence the minus one. With three older children
    // there are four siblings: position 1 stacks the copy before the second, while position 3
    // leaves it at the end, as does -1.
    if (position >= 0 && position < siblings.size() - 1) {
        copy->stackBefore(siblings[position]);
    }
    // The number is the one-based place at the time of adding: a template named "Row" placed at
    // index 1 gives "Row2". Later inserts do not renumber the older items.
    if (_renameItems) {
        const int index = static_cast<int>(_listTransform->childItems().indexOf(copy));
        copy->setObjectName(copy->objectName().replace(QStringLiteral("(Clone)"), QString::number(index + 1)));
    }
    View* view = ViewOn(copy);
    if (view == nullptr) {
        const QString name = copy->objectName();
        delete copy;
        throw std::logic_error(
            (name + QStringLiteral(" has no component IView. Cannot assign a view model!")).toStdString());
    }
    // A view that starts without a view model throws in OnReady(), so it gets its model before the
    // copy is handed to the scene runtime.
    view->SetIViewModel(model);
    SceneRuntime::Instance().Adopt(copy);
    if (position >= 0 && position < _itemCache.size()) {
        _itemCache.insert(position, copy);
    } else {
        _itemCache.append(copy);
    }
    return copy;
}

void ListView::OnCollectionChanged(const CollectionChange& change)
{
    switch (change.kind) {
        case CollectionChange::Add:
            if (change.newItems.size() > 1) {
                throw std::logic_error("More than one added item at a time is not yet supported.");
            }
            try {
                // value(0) gives null for an empty change, and AddItem() ignores a null element.
                AddItem(change.newItems.value(0), change.newStartingIndex);
            } catch (const std::logic_error& e) {
                // An element that is not a view model is skipped with a warning; other errors,
                // such as a missing template, go on to the caller.
                if (QString::fromUtf8(e.what()).startsWith(QStringLiteral("An item of type"))) {
                    Log::Warning(QString::fromUtf8(e.what()));
                } else {
                    throw;
                }
            }
            break;
        case CollectionChange::Remove:
            if (change.oldItems.size() > 1) {
                throw std::logic_error("More than one removed item at a time is not yet supported.");
            }
            RemoveItem(GetItem(change.oldStartingIndex));
            break;
        case CollectionChange::Replace:
            // The item object is kept and only its view model is exchanged. A new element that is
            // not a view model becomes null here.
            if (View* view = ViewOn(GetItem(change.oldStartingIndex))) {
                view->SetIViewModel(qobject_cast<ViewModelBase*>(change.newItems.value(0)));
            }
            break;
        case CollectionChange::Move: {
            if (change.newItems.size() > 1) {
                throw std::logic_error("More than one moved item at a time is not yet supported.");
            }
            QPointer<QQuickItem> item = GetItem(change.oldStartingIndex);
            if (item && _listTransform) {
                const QList<QQuickItem*> siblings = _listTransform->childItems();
                QQuickItem* at = siblings.value(change.newStartingIndex);
                if (at != nullptr && at != item) {
                    // The side depends on the direction, since the item's own removal shifts its
                    // neighbours. In A B C, moving 0 to 2 puts A after C and gives B C A; moving 2
                    // to 0 puts C before A and gives C A B.
                    if (siblings.indexOf(item) < change.newStartingIndex) {
                        item->stackAfter(at);
                    } else {
                        item->stackBefore(at);
                    }
                }
                _itemCache.removeAt(change.oldStartingIndex);
                // The index counts positions after the removal, as in ObservableList::Move(). It
                // is capped at the size, where insert() appends.
                _itemCache.insert(std::min<qsizetype>(change.newStartingIndex, _itemCache.size()), item);
            }
            break;
        }
        case CollectionChange::Reset:
            // Only cached items go, and the template filter is not consulted. Entries whose object
            // is already gone are skipped.
            for (const auto& item : _itemCache) {
                if (item) {
                    item->setParentItem(nullptr);
                    item->deleteLater();
                }
            }
            _itemCache.clear();
            break;
        default:
            throw std::logic_error(QStringLiteral("Unhandled value of %1.").arg(int(change.kind)).toStdString());
    }
}

}  // namespace folivo
