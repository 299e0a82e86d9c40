#include "library/screens/NavigationButtons.h"

#include "frame/navigation/NavigationHelper.h"
#include "library/screens/BookSelectionScreenView.h"
#include "library/screens/InfoScreenViews.h"
#include "library/screens/LibraryScreenView.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace folivo::library {

void OpenLibraryButton::OnClick()
{
    NavigationHelper::NavigateTo<LibraryScreenView>(NavigationParameters::None(), true, true);
}

void NavigateToBookSelectionScreenButton::OnClick()
{
    NavigationHelper::NavigateTo<BookSelectionScreenView>(NavigationParameters::None(), _setAsRootScreen, true);
}

void PublicOverlayScreensController::OpenScreenAbout()
{
    NavigationHelper::NavigateTo<AboutScreenView>(NavigationParameters::None(), false, true);
}

void PublicOverlayScreensController::OpenScreenDataProtection()
{
    NavigationHelper::NavigateTo<DataProtectionScreenView>(NavigationParameters::None(), false, true);
}

void PublicOverlayScreensController::OpenScreenHelp()
{
    NavigationHelper::NavigateTo<HelpScreenView>(NavigationParameters::None(), false, true);
}

void ButtonSupport::OnClick()
{
    if (url.isEmpty() || !Device::Current().OpenUrl(url)) {
        Log::Warning(QStringLiteral("The support page could not be opened"));
    }
}

QUrl ButtonSupportLink::MailLink(const QString& address)
{
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address) +
                             QByteArrayLiteral("?subject=Folivo&body="));
}

void ButtonSupportLink::OnClick()
{
    if (!Device::Current().OpenUrl(MailLink(url))) {
        Log::Warning(QStringLiteral("The mail app could not be opened"));
    }
}

}  // namespace folivo::library
