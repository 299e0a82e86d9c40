/*
 * Keeps the filter themes' captions in the selected language, resets the screen on a visit and
 * leads back to the list. The captions are wired once, at creation, so the themes view must be set
 * by then; without it the language listener is not added either.
 */
#include "library/screens/FiltersScreenView.h"

#include "frame/localization/Language.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/model/filters/FilterViewModels.h"
#include "platform/widgets/ScrollView.h"

namespace folivo::library {

void FiltersScreenView::OnCreate()
{
    NavigationView::OnCreate();
    FilterThemesViewModel* themes = FilterThemes();
    if (themes == nullptr) {
        return;
    }
    themes->SetCaptionTexts([](const QString& key) { return Language::Text(key); });
    Language::LanguageChanged().AddListener(this, [this] {
        FilterThemesViewModel* themes = FilterThemes();
        if (themes == nullptr) {
            return;
        }
        for (FilterThemeButtonViewModel* theme : themes->Filters()) {
            // A theme without a language key, or whose key gives no text, keeps the title it has.
            const QString text = theme->LocalizeId().isEmpty() ? QString() : Language::Text(theme->LocalizeId());
            if (!text.isEmpty()) {
                theme->SetTitle(text);
            }
        }
    });
}

void FiltersScreenView::OnNavigatedTo(const NavigationParameters& parameters)
{
    NavigationView::OnNavigatedTo(parameters);
    // Coming back to this screen leaves the themes as they were, though the list still returns to
    // its top.
    if (FilterThemesViewModel* themes = FilterThemes(); parameters.NavigatesForward() && themes != nullptr) {
        themes->DeselectAll();
    }
    if (_scrollRect) {
        _scrollRect->StopMovement();
        _scrollRect->ScrollToTop();
    }
}

void FiltersScreenView::OnClickShowResults()
{
    NavigationController* controller = GetNavigationController();
    // A controller that cannot go back makes the click do nothing; the helper serves only when
    // there is no controller.
    if (controller != nullptr) {
        if (controller->CanNavigateBack()) {
            controller->NavigateBack(true);
        }
        return;
    }
    NavigationHelper::NavigateBack(true);
}

}  // namespace folivo::library
