#pragma once

#include "frame/navigation/ParameterBags.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

Q_MOC_INCLUDE("library/screens/cards/PublicationCardView.h")

namespace folivo::library {

class PublicationCardView;
class PublicationViewModel;

// The taps of a cover card: open the book, or from its menu delete its downloads or remove it from the library.
class PublicationCardController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::PublicationCardView* _view MEMBER _view)
public:
    using Component::Component;

    Q_INVOKABLE void OnItemClicked() { OnContentMenuIconClicked(); }
    Q_INVOKABLE void OnContentMenuIconClicked();
    Q_INVOKABLE void DeleteAllDownloads();
    Q_INVOKABLE void RemoveFromLibrary();
    void OnConfirmDeleteAllDownloads(const CustomParameters& parameters);
    void OnConfirmRemoveFromLibrary(const CustomParameters& parameters);

    void SetView(PublicationCardView* view) { _view = view; }

private:
    QPointer<PublicationCardView> _view;
    // The book the open confirmation acts on, taken when it opened.
    QPointer<PublicationViewModel> _confirmBook;
};

}  // namespace folivo::library
