#pragma once

#include "frame/navigation/NavigationViewBase.h"
#include "platform/widgets/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

// A screen of one scrolling text: it opens at the text's top.
class TextScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;
    void OnNavigatedTo(const NavigationParameters& parameters) override;

protected:
    void ViewModelUpdated() override {}

private:
    QPointer<ScrollView> _scrollRect;
};

class AboutScreenView : public folivo::library::TextScreenView {
    Q_OBJECT
    QML_ELEMENT
public:
    using TextScreenView::TextScreenView;
};

// The data-protection text; its opt-in switch to usage tracking is the screen's own component.
class DataProtectionScreenView : public folivo::library::TextScreenView {
    Q_OBJECT
    QML_ELEMENT
public:
    using TextScreenView::TextScreenView;
};

// The help screen's view; its controller does the work.
class HelpScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
    QML_ELEMENT
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};

}  // namespace folivo::library
