#pragma once

#include "frame/mvvm/View.h"
#include "frame/util/SceneObjectPooler.h"
#include "ui/widgets/Pools.h"

#include <QList>

namespace folivo::library {

// A view on a pooled or reused row (a card, a filter value). Such a row is shown before it is bound, so it waits
// for its view model then.
template <typename T>
class PooledView : public ViewBase<T> {
public:
    using ViewBase<T>::ViewBase;

protected:
    void OnReady() override
    {
        if (this->GetIViewModel() != nullptr) {
            View::OnReady();
        }
    }
};

// Shows one pooled row for each view model, bound to it in order, and hides the rows beyond them; `bound`
// runs for each row that shows. Rows are made as needed and never removed.
template <typename V, typename M, typename F>
void ShowPooledRows(SimpleSceneObjectPool* pool, const QList<M*>& models, F bound)
{
    if (pool == nullptr) {
        return;
    }
    const int count = static_cast<int>(models.size());
    pool->SetPoolCount(count, true);
    for (int i = 0; i < pool->PoolCount(); ++i) {
        QQuickItem* row = pool->GetInstanceAtIndex(i);
        V* view = Component::FindOn<V>(row);
        if (i >= count || view == nullptr) {
            SceneObjects::SetActive(row, false);
            continue;
        }
        view->SetViewModel(models.at(i));
        bound(view, models.at(i));
        SceneObjects::SetActive(row, true);
    }
}

template <typename V, typename M>
void ShowPooledRows(SimpleSceneObjectPool* pool, const QList<M*>& models)
{
    ShowPooledRows<V>(pool, models, [](V*, M*) {});
}

}  // namespace folivo::library
