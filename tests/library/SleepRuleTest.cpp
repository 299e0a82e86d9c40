#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/navigation/PanelKinds.h"
#include "library/model/SleepTimeoutController.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;
using folivo::test::Clock;

namespace {

class PlainModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;
};

class PlainView
#ifdef Q_MOC_RUN
    : public NavigationView
#else
    : public NavigationViewBase<PlainModel>
#endif
{
    Q_OBJECT
public:
    using NavigationViewBase<PlainModel>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};

class LibraryView : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};
class WebPlayerView : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};
class PhotoView : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};

template <typename V>
NavigationScreen* AddScreen(QQuickItem& root, const QString& name)
{
    auto* item = new QQuickItem(&root);
    item->setParent(&root);
    item->setObjectName(name);
    auto* screen = new NavigationScreen(item);
    new PanelFadeAlpha(item);
    new OpacityGroup(item);
    auto* view = new V(item);
    view->SetIViewModel(new PlainModel(view));
    return screen;
}

}  // namespace

// Leaving a player with nothing syncing lets the screen sleep again; a player on top keeps it awake, the photo
// viewer does not.
TEST(SleepRule, MediaPlayerScreensKeepTheDeviceAwake)
{
    Container::Reset();
    FakeDevice device;
    Device::SetCurrent(&device);
    bool busy = false;
    SleepTimeoutController::SetBusyQuery([&busy] { return std::optional<bool>(busy); });
    SleepTimeoutController::RegisterContentScreenType(&WebPlayerView::staticMetaObject);
    {
        QQuickItem root;
        auto* controller = new NavigationController(&root);
        controller->SetAutoRegisterNavigationScreens(true);
        NavigationScreen* library = AddScreen<LibraryView>(root, "library");
        NavigationScreen* player = AddScreen<WebPlayerView>(root, "player");
        NavigationScreen* photos = AddScreen<PhotoView>(root, "photos");
        controller->SetStartScreen(library);
        Container::RegisterInstance(controller);
        SceneRuntime::Instance().Adopt(&root);
        Clock().Advance(0.1);

        auto sleepAllowedNow = [&] {
            SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
            return device.SleepAllowed();
        };
        EXPECT_TRUE(sleepAllowedNow());
        controller->NavigateTo(player, NavigationParameters::None(), false, false);
        EXPECT_TRUE(SleepTimeoutController::CurrentScreenIsContentScreen());
        EXPECT_FALSE(sleepAllowedNow());
        controller->NavigateTo(photos, NavigationParameters::None(), false, false);
        EXPECT_TRUE(sleepAllowedNow());
        controller->NavigateBack(false);
        controller->NavigateBack(false);
        EXPECT_TRUE(sleepAllowedNow());
        busy = true;  // a chapter download still running
        EXPECT_FALSE(sleepAllowedNow());
    }
    SleepTimeoutController::SetBusyQuery({});
    Device::SetCurrent(nullptr);
    Container::Reset();
}

#include "SleepRuleTest.moc"
