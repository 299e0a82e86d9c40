#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "frame/util/TypedEvents.h"

#include <QList>
#include <QPointer>

namespace folivo {

// What an observable collection reports about one change.
struct CollectionChange {
    enum Kind { Add = 0, Remove = 1, Replace = 2, Move = 3, Reset = 4 };
    Kind kind = Reset;
    QList<QObject*> newItems;
    int newStartingIndex = -1;
    QList<QObject*> oldItems;
    int oldStartingIndex = -1;
};

using CollectionChangedEvent = TypedEvent<QObject*, CollectionChange>;

// A list of objects that reports every change, as the list views follow it.
class ObservableList : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ObservableList(QObject* parent = nullptr);

    const QList<QObject*>& Items() const { return _items; }
    int Count() const { return static_cast<int>(_items.size()); }
    QObject* At(int index) const { return _items.value(index); }

    void Add(QObject* item) { Insert(Count(), item); }
    void AddRange(const QList<QObject*>& items);  // one change with every new item
    void Insert(int index, QObject* item);
    void RemoveAt(int index);
    void RemoveRange(int index, int count);
    void Replace(int index, QObject* item);
    void Move(int from, int to);
    void Clear();

    CollectionChangedEvent* CollectionChanged() { return &_collectionChanged; }

private:
    void Raise(const CollectionChange& change) { _collectionChanged.Raise(this, change); }
    QList<QObject*> _items;
    CollectionChangedEvent _collectionChanged;
};

// The view model of a list view: the collection it shows, whose changes it passes on.
class ListViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ObservableList* itemsSource READ ItemsSource WRITE SetItemsSource)
public:
    explicit ListViewModel(QObject* parent = nullptr);

    ObservableList* ItemsSource() const { return _itemsSource; }
    void SetItemsSource(ObservableList* source);
    CollectionChangedEvent* CollectionChanged() { return &_collectionChanged; }

private:
    QPointer<ObservableList> _itemsSource;
    CollectionChangedEvent _collectionChanged;
};

}  // namespace folivo
