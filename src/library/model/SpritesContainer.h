#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>
#include <QUrl>

namespace folivo::library {

// The app's fixed icons and the icons of the content types, configured on the scene object, plus the custom
// type icons that the catalogue update brings into the mirror's "customTypeIcons" folder. A sprite is the
// address of its picture; an empty address is no sprite.
class SpritesContainer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl _confirmSprite MEMBER _confirmSprite)
    Q_PROPERTY(QUrl _downloadIcon MEMBER _downloadIcon)
    Q_PROPERTY(QUrl _trashCanIcon MEMBER _trashCanIcon)
    Q_PROPERTY(QUrl _starIcon MEMBER _starIcon)
    Q_PROPERTY(QUrl _typeAudioSprite MEMBER _typeAudioSprite)
    Q_PROPERTY(QUrl _typeVideoSprite MEMBER _typeVideoSprite)
    Q_PROPERTY(QUrl _typeInteractiveSprite MEMBER _typeInteractiveSprite)
    Q_PROPERTY(QUrl _typeExternalLinkSprite MEMBER _typeExternalLinkSprite)
    Q_PROPERTY(QUrl _typeWebSprite MEMBER _typeWebSprite)
    Q_PROPERTY(QUrl _typePictureSprite MEMBER _typePictureSprite)
    Q_PROPERTY(QUrl _typePictureGalerySprite MEMBER _typePictureGalerySprite)
    Q_PROPERTY(QUrl _typePDFSprite MEMBER _typePDFSprite)
    Q_PROPERTY(QUrl _typeEMailSprite MEMBER _typeEMailSprite)
    Q_PROPERTY(QUrl _typeTextAndImageSprite MEMBER _typeTextAndImageSprite)
    Q_PROPERTY(QUrl _typeNewspaper1Sprite MEMBER _typeNewspaper1Sprite)
    Q_PROPERTY(QUrl _typeNewspaper2Sprite MEMBER _typeNewspaper2Sprite)
    Q_PROPERTY(QUrl _typeTypeGeoGebra MEMBER _typeTypeGeoGebra)
public:
    explicit SpritesContainer(QObject* parent = nullptr);
    ~SpritesContainer() override;

    // The container created last.
    static SpritesContainer* Instance();

    QUrl ConfirmSprite() const { return _confirmSprite; }
    QUrl DownloadIcon() const { return _downloadIcon; }
    QUrl TrashCanIcon() const { return _trashCanIcon; }
    QUrl StarIcon() const { return _starIcon; }
    QUrl TypeAudioSprite() const { return _typeAudioSprite; }
    QUrl TypeVideoSprite() const { return _typeVideoSprite; }
    QUrl TypeInteractiveSprite() const { return _typeInteractiveSprite; }
    QUrl TypeExternalLinkSprite() const { return _typeExternalLinkSprite; }
    QUrl TypeWebSprite() const { return _typeWebSprite; }
    QUrl TypePictureSprite() const { return _typePictureSprite; }
    QUrl TypePictureGalerySprite() const { return _typePictureGalerySprite; }
    QUrl TypePDFSprite() const { return _typePDFSprite; }
    QUrl TypeEMailSprite() const { return _typeEMailSprite; }
    QUrl TypeTextAndImageSprite() const { return _typeTextAndImageSprite; }
    QUrl TypeNewspaper1Sprite() const { return _typeNewspaper1Sprite; }
    QUrl TypeNewspaper2Sprite() const { return _typeNewspaper2Sprite; }
    QUrl TypeGeoGebra() const { return _typeTypeGeoGebra; }

    struct CustomIcon {
        QString name;  // the file name without its extension
        QUrl sprite;
    };
    // Reads the custom icons again: the ".png" files (any letter case) directly in the folder, by file name.
    static void LoadCustomTypeIconSprites();
    static const QList<CustomIcon>& CustomTypeIconSprites();
    static QUrl GetCustomTypeIcon(const QString& typeIconName);
    // The icon of a content type's name; the web icon for any name without one of its own.
    Q_INVOKABLE static QUrl GetContentIconByContentType(const QString& typeIconName);
    // The icon that a content's override names: a fixed one, else a custom one, else the web icon.
    Q_INVOKABLE static QUrl GetContentIconByContentIconOverride(const QString& typeIconName);

private:
    QUrl _confirmSprite;
    QUrl _downloadIcon;
    QUrl _trashCanIcon;
    QUrl _starIcon;
    QUrl _typeAudioSprite;
    QUrl _typeVideoSprite;
    QUrl _typeInteractiveSprite;
    QUrl _typeExternalLinkSprite;
    QUrl _typeWebSprite;
    QUrl _typePictureSprite;
    QUrl _typePictureGalerySprite;
    QUrl _typePDFSprite;
    QUrl _typeEMailSprite;
    QUrl _typeTextAndImageSprite;
    QUrl _typeNewspaper1Sprite;
    QUrl _typeNewspaper2Sprite;
    QUrl _typeTypeGeoGebra;
};

}  // namespace folivo::library
