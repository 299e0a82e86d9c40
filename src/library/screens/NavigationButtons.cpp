/*
 * Click handlers that open the app's screens, the support page or a mail to support. The second
 * argument of NavigateTo decides whether the screen becomes the new root or is pushed over the
 * current one. Both support buttons prefer their own url and fall back to the deployment settings,
 * and a failure to open ends in a log warning.
 */
#include "library/screens/NavigationButtons.h"

#include "frame/navigation/NavigationHelper.h"
#include "frame/settings/DeploymentSettings.h"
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

QUrl ButtonSupport::Page() const
{
    return url.isEmpty() ? QUrl(DeploymentSettings::Current().pages.supportPage) : url;
}

void ButtonSupport::OnClick()
{
    const QUrl page = Page();
    // An empty page skips OpenUrl altogether and shares the warning with a failed open.
    if (page.isEmpty() || !Device::Current().OpenUrl(page)) {
        Log::Warning(QStringLiteral("The support page could not be opened"));
    }
}

QUrl ButtonSupportLink::MailLink(const QString& address)
{
    // Percent-encoding turns "@" into "%40" and also escapes "?" and "&", so nothing in the
    // address can run into the subject and body fields. fromEncoded takes the string as already
    // escaped.
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(address) +
                             QByteArrayLiteral("?subject=Folivo&body="));
}

QString ButtonSupportLink::Address() const
{
    return url.isEmpty() ? DeploymentSettings::Current().pages.supportMail : url;
}

void ButtonSupportLink::OnClick()
{
    const QString address = Address();
    if (address.isEmpty() || !Device::Current().OpenUrl(MailLink(address))) {
        Log::Warning(QStringLiteral("The mail app could not be opened"));
    }
}

}  // namespace folivo::library
