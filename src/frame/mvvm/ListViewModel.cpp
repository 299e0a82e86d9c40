/*
 * Holds a list of object pointers that announces its changes, and the view model that relays those
 * changes to a list view. The list edits its storage first and raises the change afterwards, so a
 * listener that reads the list sees the new state. The list does not own the objects: removing or
 * clearing drops pointers and deletes nothing.
 */
#include "frame/mvvm/ListViewModel.h"

#include <stdexcept>

namespace folivo {

namespace {
const char SourceTag = 0;

void CheckIndex(int index, int size)
{
    if (index < 0 || index >= size) {
        throw std::out_of_range("index outside the list");
    }
}
}  // namespace

ObservableList::ObservableList(QObject* parent) : QObject(parent), _collectionChanged(this)
{
}

void ObservableList::AddRange(const QList<QObject*>& items)
{
    // Taken before appending, as it is the index of the first new item. ListView accepts at most
    // one item per Add or Remove change.
    const int start = Count();
    _items.append(items);
    Raise({CollectionChange::Add, items, start, {}, -1});
}

void ObservableList::Insert(int index, QObject* item)
{
    // Unlike CheckIndex(), this allows index == Count(), which appends; Add() relies on it.
    if (index < 0 || index > Count()) {
        throw std::out_of_range("index outside the list");
    }
    _items.insert(index, item);
    Raise({CollectionChange::Add, {item}, index, {}, -1});
}

void ObservableList::RemoveAt(int index)
{
    RemoveRange(index, 1);
}

void ObservableList::RemoveRange(int index, int count)
{
    CheckIndex(index, Count());
    // Checks the last item of the range: in a list of five, index 2 with count 3 ends at 4 and
    // passes, count 4 ends at 5 and throws.
    CheckIndex(index + count - 1, Count());
    const QList<QObject*> old = _items.mid(index, count);
    _items.remove(index, count);
    Raise({CollectionChange::Remove, {}, -1, old, index});
}

void ObservableList::Replace(int index, QObject* item)
{
    CheckIndex(index, Count());
    QObject* old = _items[index];
    _items[index] = item;
    Raise({CollectionChange::Replace, {item}, index, {old}, index});
}

void ObservableList::Move(int from, int to)
{
    CheckIndex(from, Count());
    CheckIndex(to, Count());
    QObject* item = _items[from];
    _items.move(from, to);
    Raise({CollectionChange::Move, {item}, to, {item}, from});
}

void ObservableList::Clear()
{
    _items.clear();
    Raise({CollectionChange::Reset, {}, -1, {}, -1});
}

ListViewModel::ListViewModel(QObject* parent) : ViewModelBase(parent), _collectionChanged(this)
{
}

void ListViewModel::SetItemsSource(ObservableList* source)
{
    // The old source must be released before SetProperty() overwrites the pointer, or its changes
    // would still be relayed. Setting the same source again therefore leaves one listener.
    if (_itemsSource) {
        _itemsSource->CollectionChanged()->RemoveListener(this, &SourceTag);
    }
    // Attached views rebuild from the new source inside this call, before its changes are relayed.
    SetProperty(_itemsSource, source, QStringLiteral("ItemsSource"));
    if (source != nullptr) {
        source->CollectionChanged()->AddListener(
            this, [this](QObject* sender, const CollectionChange& change) { _collectionChanged.Raise(sender, change); },
            &SourceTag);
    }
}

}  // namespace folivo
