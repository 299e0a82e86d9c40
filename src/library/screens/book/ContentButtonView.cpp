#include "library/screens/book/ContentButtonView.h"

#include "library/model/ContentDefinitions.h"
#include "library/model/SpritesContainer.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/core/Log.h"

#include <QHash>
#include <QJSEngine>

namespace folivo::library {

QString ContentButtonView::IconNameFor(const ContentViewModel& vm)
{
    if (vm.content && !vm.content->typeIconImageOverride.isEmpty()) {
        return vm.content->typeIconImageOverride;
    }
    switch (vm.GetContentType()) {
        case ContentType::Picture:
            if (vm.content && vm.content->pictures.size() > 1) {
                return QStringLiteral("PictureGalery");
            }
            break;
        case ContentType::HTML_Local_Avallain:
            return QStringLiteral("Interactive");
        case ContentType::HTML_Local_GeoGebra:
            return QStringLiteral("GeoGebra");
        default:
            break;
    }
    return ContentDefinitions::Name(vm.GetContentType());
}

QString ContentButtonView::GlyphFor(const QString& iconName)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("Audio"), QStringLiteral("headphones")},
        {QStringLiteral("Video"), QStringLiteral("play_circle")},
        {QStringLiteral("Interactive"), QStringLiteral("extension")},
        {QStringLiteral("ExternalLink"), QStringLiteral("open_in_new")},
        {QStringLiteral("Weblink"), QStringLiteral("language")},
        {QStringLiteral("PDF"), QStringLiteral("picture_as_pdf")},
        {QStringLiteral("Picture"), QStringLiteral("image")},
        {QStringLiteral("PictureGalery"), QStringLiteral("photo_library")},
        {QStringLiteral("EMail"), QStringLiteral("mail")},
        {QStringLiteral("Newspaper1"), QStringLiteral("article")},
        {QStringLiteral("Newspaper2"), QStringLiteral("feed")},
        {QStringLiteral("TextAndImage"), QStringLiteral("description")},
        {QStringLiteral("GeoGebra"), QStringLiteral("functions")},
        {QStringLiteral("HTML_Local"), QStringLiteral("extension")},
        {QStringLiteral("HTML_Local_Marker"), QStringLiteral("edit_note")},
        {QStringLiteral("HTML_Local_ExternalView"), QStringLiteral("extension")},
        {QStringLiteral("HTML_Local_With_Close_Call"), QStringLiteral("extension")},
        {QStringLiteral("Weblink_ExternalView"), QStringLiteral("open_in_new")},
        {QStringLiteral("Weblink_With_Close_Call"), QStringLiteral("language")},
        {QStringLiteral("Weblink_SteamingAssets"), QStringLiteral("language")},
        {QStringLiteral("PDF_PLUGIN_LOCAL"), QStringLiteral("picture_as_pdf")},
        {QStringLiteral("NativeShare"), QStringLiteral("ios_share")},
    };
    return glyphs.value(iconName, QStringLiteral("language"));
}

void ContentButtonView::ViewModelUpdated()
{
    ContentViewModel* vm = ViewModel();
    if (vm == nullptr) {
        return;
    }
    _typeIconName = IconNameFor(*vm);
    const bool overridden = vm->content && !vm->content->typeIconImageOverride.isEmpty();
    _typeIconSprite = overridden ? SpritesContainer::GetContentIconByContentIconOverride(_typeIconName)
                                 : SpritesContainer::GetContentIconByContentType(_typeIconName);
    _typeGlyph = GlyphFor(_typeIconName);
    _usedVisible = vm->ContentUsed();
    _iconColor = vm->contentTypeIconColor;
    _titleText = vm->Title();
    _interactable = vm->Interactable();
    emit buttonChanged();
}

void ContentButtonView::OnButtonTapped()
{
    if (ContentViewModel* vm = ViewModel(); vm != nullptr && vm->Interactable()) {
        ContentButtonDispatch::Open(vm);
    }
}

ContentButtonDispatch* ContentButtonDispatch::Instance()
{
    static auto* instance = [] {
        auto* dispatch = new ContentButtonDispatch();
        QJSEngine::setObjectOwnership(dispatch, QJSEngine::CppOwnership);
        return dispatch;
    }();
    return instance;
}

ContentButtonDispatch* ContentButtonDispatch::create(QQmlEngine* /*engine*/, QJSEngine* /*js*/)
{
    return Instance();
}

void ContentButtonDispatch::SetHandler(Handler handler)
{
    Instance()->_handler = std::move(handler);
}

bool ContentButtonDispatch::HasHandler()
{
    return static_cast<bool>(Instance()->_handler) || Instance()->IsHeard();
}

void ContentButtonDispatch::Open(ContentViewModel* content)
{
    ContentButtonDispatch* self = Instance();
    if (self->_handler) {
        self->_handler(content);
    } else if (self->IsHeard()) {
        emit self->openRequested(content);
    } else {
        Log::Warning(QStringLiteral("No player is there to open the media item \"%1\".")
                         .arg(content != nullptr ? content->contentId : QString()));
    }
}

}  // namespace folivo::library
