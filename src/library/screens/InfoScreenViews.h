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

// The data-protection text with the pupil's opt-in to usage tracking, which is off until switched on here.
class DataProtectionScreenView : public folivo::library::TextScreenView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool trackingEnabled READ TrackingEnabled WRITE SetTrackingEnabled NOTIFY trackingEnabledChanged)
public:
    using TextScreenView::TextScreenView;
    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool enabled);
    void OnNavigatedTo(const NavigationParameters& parameters) override;

signals:
    void trackingEnabledChanged();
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
