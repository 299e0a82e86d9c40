/*
 * Declares the component behind the sources screen, which exposes a book's title, colour and
 * sources text to QML as read-only properties. They share one change signal, so a binding to one
 * is evaluated again when another changes. Navigation starts the loading, and the hiding of the
 * panel ends the text's life.
 */
#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "frame/navigation/Panel.h"
#include "platform/scene/Component.h"
#include "platform/widgets/ScrollView.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::library {

class PublicationViewModel;

// Fills the sources screen with a book's list of sources and credits: the newer of the catalogue's copy and
// the book's own, its "#themeColor" turned into the book's colour. The text is dropped once the screen hid.
class BookSourcesController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(QString headerSubtitleText READ HeaderSubtitleText NOTIFY textChanged)
    Q_PROPERTY(QString sourcesText READ SourcesText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ Color NOTIFY textChanged)
    Q_PROPERTY(bool hasBook READ HasBook NOTIFY textChanged)
public:
    using Component::Component;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters&) override {}
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

    // Entry point for showing a book without going through navigation parameters; null empties the
    // screen.
    void OnShowBegin(PublicationViewModel* book);
    void SetupContent(PublicationViewModel* book);
    void LoadText(PublicationViewModel* book);
    // An absent value and an empty string both leave an empty text, and the signal is emitted
    // either way.
    void SetSourcesText(const std::optional<QString>& text, PublicationViewModel* book);
    void UnloadText();

    bool PanelIsOpen() const { return _panel != nullptr && _panel->IsOpen(); }
    Q_INVOKABLE void HidePanel();

    QString HeaderSubtitleText() const { return _headerSubtitleText; }
    QString SourcesText() const { return _sourcesText; }
    QColor Color() const { return _color; }
    bool HasBook() const { return _hasBook; }
    void SetPanel(Panel* panel) { _panel = panel; }

signals:
    // The setup methods change title, colour and book flag silently; new code that sets them must
    // end in this signal too.
    void textChanged();

protected:
    void OnCreate() override;

private:
    // QPointers turn null when their object is destroyed, which is why they are tested before use.
    QPointer<Panel> _panel;
    QPointer<ScrollView> _scrollRect;
    QString _headerSubtitleText;
    QString _sourcesText;
    QColor _color;
    // Tells a missing book from a book without sources, as the text is empty in both cases.
    bool _hasBook = false;
};

}  // namespace folivo::library
