/*
 * Turns a tap on a label into an opened address. The pointer position is mapped into the label,
 * the label names the link at that point, and each configured link with that id builds a URL and
 * passes it to the device. Without a link id or a URL nothing is opened, and a refused URL is
 * logged.
 */
#include "ui/widgets/TextLinks.h"

#include "frame/native/PointerInput.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/widgets/RichText.h"

#include <QQuickWindow>
#include <QUrl>

namespace folivo {

QUrl ExternalLink::AddressFor(const QString& link) const
{
    // The text passed in wins over the configured address, which serves when that text is empty.
    const QString address = (link.isEmpty() ? _urlOrEmail : link).trimmed();
    if (address.isEmpty()) {
        return {};
    }
    QUrl url;
    if (_type == LinkType::EMail) {
        // The recipient and the subject are encoded, so that neither can add parameters of its own.
        const QString recipient =
            address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ? address.mid(7) : address;
        // The characters in the second argument stay unencoded because recipients use them; a
        // subject of "Hi all" becomes Hi%20all.
        url = QUrl(QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(recipient, "@+,")) +
                   QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(_eMailSubject)) +
                   QStringLiteral("&body="));
    } else {
        url = QUrl(address);
    }
    // Checked on the parsed URL: a bare host name has an empty scheme and is refused.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))) {
        Log::Warning(QStringLiteral("A link of scheme '%1' is not opened").arg(scheme));
        return {};
    }
    return url;
}

void ExternalLink::OpenLink(const QString& link)
{
    const QUrl url = AddressFor(link);
    if (!url.isEmpty()) {
        Device::Current().OpenUrl(url);
    }
}

void RichTextLinkHandler::OnReady()
{
    if (!_richTextLabel) {
        _richTextLabel = Object();
    }
    PointerInput::Instance();  // follows the pointer from now on, so that a click knows where it was
}

void RichTextLinkHandler::OnClick()
{
    if (!_richTextLabel || _richTextLabel->window() == nullptr) {
        return;
    }
    // The primary pointer, a finger as well as the mouse, where the click ended.
    OnClickAt(_richTextLabel->mapFromScene(PointerInput::Instance().Position()));
}

void RichTextLinkHandler::OnClickAt(QPointF labelPoint)
{
    if (!_richTextLabel) {
        return;
    }
    QString link;
    // Called by name, so the label can be any item with such a linkAt method; without one, link
    // stays empty and nothing opens.
    QMetaObject::invokeMethod(_richTextLabel, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, labelPoint.x()),
                              Q_ARG(qreal, labelPoint.y()));
    if (!link.isEmpty()) {
        OpenLinkId(link);
    }
}

void RichTextLinkHandler::OpenLinkId(const QString& linkId)
{
    if (!_richTextLabel || linkId.isEmpty()) {
        return;
    }
    const QString markup = _richTextLabel->property("markup").toString();
    const QString text = RichText::linkText(markup, linkId);
    for (ExternalLink* link : _externalLinks) {
        if (link != nullptr && link->Id() == linkId) {
            link->OpenLink(text);
        }
    }
}

}  // namespace folivo
