/*
 * Keeps the app's icon addresses and answers which icon belongs to a content type or an override
 * name. The fixed sprites belong to the container instance, while the custom icons sit in a static
 * list that is filled from a folder and outlives any container. The static lookups reach the fixed
 * sprites through Instance() and give an empty address when there is no container.
 */
#include "library/model/SpritesContainer.h"

#include "frame/settings/IOConfig.h"
#include "library/model/ContentDefinitions.h"
#include "library/model/MirrorFiles.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

namespace folivo::library {

namespace {

// QPointer clears itself when the container is destroyed, so Instance() then returns null and not
// a dangling pointer.
QPointer<SpritesContainer>& Current()
{
    static QPointer<SpritesContainer> instance;
    return instance;
}

QList<SpritesContainer::CustomIcon>& CustomIcons()
{
    static QList<SpritesContainer::CustomIcon> icons;
    return icons;
}

}  // namespace

SpritesContainer::SpritesContainer(QObject* parent) : Component(parent)
{
    // A later container takes this place; when it goes, the pointer becomes null and does not fall
    // back to an earlier one.
    Current() = this;
    LoadCustomTypeIconSprites();
}

SpritesContainer::~SpritesContainer() = default;

SpritesContainer* SpritesContainer::Instance()
{
    return Current().data();
}

void SpritesContainer::LoadCustomTypeIconSprites()
{
    // Built aside and swapped in at the end, so each reload replaces the whole list; a missing
    // folder therefore leaves no custom icons.
    QList<CustomIcon> icons;
    const QDir folder(IOConfig::CUSTOM_TYPE_ICONS_PATH());
    if (folder.exists()) {
        const QFileInfoList files = folder.entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            if (file.suffix().toLower() != QLatin1String("png")) {
                continue;
            }
            // A picture that cannot be decoded would show as an empty button: leave it out.
            QImageReader reader(file.filePath());
            if (!reader.canRead()) {
                Log::Warning(QStringLiteral("The type icon %1 is no picture and is left out").arg(file.fileName()));
                continue;
            }
            // Only the last extension is cut off: "my.icon.png" is found under the name "my.icon".
            icons.append(CustomIcon{file.completeBaseName(), QUrl::fromLocalFile(file.filePath())});
        }
    }
    CustomIcons() = std::move(icons);
}

const QList<SpritesContainer::CustomIcon>& SpritesContainer::CustomTypeIconSprites()
{
    return CustomIcons();
}

QUrl SpritesContainer::GetCustomTypeIcon(const QString& typeIconName)
{
    // Names must match exactly, including letter case; of two equal names the first in folder
    // order wins.
    for (const CustomIcon& icon : CustomIcons()) {
        if (icon.name == typeIconName) {
            return icon.sprite;
        }
    }
    return {};
}

QUrl SpritesContainer::GetContentIconByContentType(const QString& typeIconName)
{
    const SpritesContainer* s = Instance();
    if (s == nullptr) {
        return {};
    }
    // Filled on each call, so a sprite changed through its property shows in the next lookup.
    const struct {
        const char* name;
        QUrl sprite;
    } table[] = {
        {"Audio", s->_typeAudioSprite},
        {"Video", s->_typeVideoSprite},
        {"PDF", s->_typePDFSprite},
        {"Picture", s->_typePictureSprite},
        {"PictureGalery", s->_typePictureGalerySprite},
        {"Interactive", s->_typeInteractiveSprite},
        {"GeoGebra", s->_typeTypeGeoGebra},
    };
    for (const auto& row : table) {
        if (typeIconName == QLatin1String(row.name)) {
            return row.sprite;
        }
    }
    return s->_typeWebSprite;
}

QUrl SpritesContainer::GetContentIconByContentIconOverride(const QString& typeIconName)
{
    const SpritesContainer* s = Instance();
    if (s == nullptr) {
        return {};
    }
    // A name that is no fixed icon becomes Undefined here, and so takes the same way to the custom
    // icons below.
    const std::optional<TypeIconImage> icon = ContentDefinitions::IconByExactName(typeIconName);
    switch (icon.value_or(TypeIconImage::Undefined)) {
        case TypeIconImage::Audio:
            return s->_typeAudioSprite;
        case TypeIconImage::Video:
            return s->_typeVideoSprite;
        case TypeIconImage::Interactive:
            return s->_typeInteractiveSprite;
        case TypeIconImage::ExternalLink:
            return s->_typeExternalLinkSprite;
        case TypeIconImage::Weblink:
            return s->_typeWebSprite;
        case TypeIconImage::PDF:
            return s->_typePDFSprite;
        case TypeIconImage::Picture:
            return s->_typePictureSprite;
        case TypeIconImage::PictureGalery:
            return s->_typePictureGalerySprite;
        case TypeIconImage::EMail:
            return s->_typeEMailSprite;
        case TypeIconImage::Newspaper1:
            return s->_typeNewspaper1Sprite;
        case TypeIconImage::Newspaper2:
            return s->_typeNewspaper2Sprite;
        case TypeIconImage::TextAndImage:
            return s->_typeTextAndImageSprite;
        case TypeIconImage::GeoGebra:
            return s->_typeTypeGeoGebra;
        case TypeIconImage::Undefined:
            break;
    }
    // "Undefined" is no icon of its own: it is looked up among the custom icons like any other name.
    const QUrl custom = GetCustomTypeIcon(typeIconName);
    // A fixed name returns inside the switch, so a custom icon of the same name cannot replace it.
    return custom.isEmpty() ? s->_typeWebSprite : custom;
}

}  // namespace folivo::library
