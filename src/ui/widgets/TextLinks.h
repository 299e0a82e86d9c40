#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QQmlListProperty>

namespace folivo {

// A link target of a label: a web address or an e-mail address, found by the link's id.
class ExternalLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _id MEMBER _id)
    Q_PROPERTY(QString _urlOrEmail MEMBER _urlOrEmail)
    Q_PROPERTY(LinkType _type MEMBER _type)
    Q_PROPERTY(QString _eMailSubject MEMBER _eMailSubject)
public:
    enum class LinkType { Web = 0, EMail = 1 };
    Q_ENUM(LinkType)

    using QObject::QObject;
    QString Id() const { return _id; }
    void Configure(const QString& id, const QString& urlOrEmail, LinkType type, const QString& subject = {})
    {
        _id = id;
        _urlOrEmail = urlOrEmail;
        _type = type;
        _eMailSubject = subject;
    }
    // The address this link opens for a link text (empty: the configured one); empty when it may not open.
    QUrl AddressFor(const QString& link) const;
    Q_INVOKABLE void OpenLink(const QString& link);

private:
    QString _id;
    QString _urlOrEmail;
    LinkType _type = LinkType::Web;
    QString _eMailSubject;
};

// On a rich-text label: a tap on one of its links opens every external link with that link's id.
class RichTextLinkHandler : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _richTextLabel MEMBER _richTextLabel)
    Q_PROPERTY(QQmlListProperty<folivo::ExternalLink> _externalLinks READ LinksList)
public:
    using Component::Component;
    QQmlListProperty<ExternalLink> LinksList() { return {this, &_externalLinks}; }
    QList<ExternalLink*>& ExternalLinks() { return _externalLinks; }

    // The link under the pointer, as the label reports it.
    Q_INVOKABLE void OnClick();
    // A tap at a point of the label.
    Q_INVOKABLE void OnClickAt(QPointF labelPoint);
    Q_INVOKABLE void OpenLinkId(const QString& linkId);

protected:
    void OnReady() override;

private:
    QPointer<QQuickItem> _richTextLabel;
    QList<ExternalLink*> _externalLinks;
};

}  // namespace folivo
