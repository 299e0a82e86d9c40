#pragma once

#include "frame/mvvm/ListViewModel.h"
#include "frame/mvvm/View.h"

#include <QPointer>
#include <QQmlComponent>

namespace folivo {

// Keeps one item object, made from its template, per element of its view model's collection. Each element
// must be a view model; the item's view gets it.
class ListView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public ViewBase<ListViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    // ItemTemplate; QML cannot assign a capitalised name.
    Q_PROPERTY(QQmlComponent* itemTemplate MEMBER _itemTemplate)
    Q_PROPERTY(QQuickItem* _listTransform MEMBER _listTransform)
    Q_PROPERTY(QQuickItem* _filterByTemplate MEMBER _filterByTemplate)
    Q_PROPERTY(bool _renameItems MEMBER _renameItems)
    Q_PROPERTY(bool _autoRebuildLayout MEMBER _autoRebuildLayout)
public:
    using ViewBase<ListViewModel>::ViewBase;

    // Replacing the view model of a list is a mistake: set its ItemsSource instead.
    void SetIViewModel(ViewModelBase* viewModel) override;

    ObservableList* ItemsSource() const;
    void SetItemsSource(ObservableList* source);

    int GetItemCount() const { return static_cast<int>(_itemCache.size()); }
    QList<QQuickItem*> GetItems() const;
    QQuickItem* GetItem(int index) const;
    void SetListTransform(QQuickItem* newListTransform);
    QQuickItem* ListTransform() const { return _listTransform; }
    void SetItemTemplate(QQmlComponent* itemTemplate) { _itemTemplate = itemTemplate; }
    void SetRenameItems(bool rename) { _renameItems = rename; }
    void SetFilterByTemplate(QQuickItem* filter) { _filterByTemplate = filter; }

protected:
    void ViewModelUpdated() override;
    void OnCreate() override;
    void OnReady() override;
    void OnRemove() override;

private:
    void RemoveItem(QQuickItem* child);
    QQuickItem* AddItem(QObject* element, int position);
    void OnCollectionChanged(const CollectionChange& change);

    QPointer<QQmlComponent> _itemTemplate;
    QPointer<QQuickItem> _listTransform;
    QPointer<QQuickItem> _filterByTemplate;
    bool _renameItems = false;
    bool _autoRebuildLayout = false;
    QList<QPointer<QQuickItem>> _itemCache;
};

}  // namespace folivo
