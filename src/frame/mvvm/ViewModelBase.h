#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <vector>

namespace folivo {

class ViewModelBase;
class View;

class IView {
public:
    virtual ~IView() = default;
    virtual ViewModelBase* GetIViewModel() const = 0;
    virtual void SetIViewModel(ViewModelBase* viewModel) = 0;
    // Called with the name of the property that was set; views rebuild as a whole (ViewModelUpdated()).
    virtual void OnViewModelUpdated(const QString& propertyName) = 0;
};

// The state behind a view. Every property write notifies the attached views with the property's name,
// changed or not; views rebuild as a whole. QML may listen to `propertySet` as well.
class ViewModelBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;

    void AttachView(IView* view);
    void DetachView(IView* view);
    void NotifyViews(const QString& propertyName);
    bool IsAttached(const IView* view) const;
    int AttachedViewCount() const { return static_cast<int>(_attachedViews.size()); }
    // The attached view at `index` as a View component, or null.
    View* GetAttachedView(int index) const;

signals:
    void propertySet(const QString& propertyName);

protected:
    template <typename T, typename U>
    void SetProperty(T& storage, U&& value, const QString& propertyName)
    {
        storage = std::forward<U>(value);
        NotifyViews(propertyName);
    }

private:
    std::vector<IView*> _attachedViews;
};

}  // namespace folivo
