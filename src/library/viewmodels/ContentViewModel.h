#pragma once

#include "frame/mvvm/ViewModelBase.h"
#include "library/model/BooksMeta.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>

Q_MOC_INCLUDE("library/viewmodels/ChapterViewModel.h")

namespace folivo::library {

class ChapterViewModel;

// One media item of a chapter as its content button shows it. Each button owns one and refills it when reused.
class ContentViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int ContentType READ ContentTypeValue NOTIFY changed)
    Q_PROPERTY(int ScreenOrientation READ ScreenOrientationValue NOTIFY changed)
    Q_PROPERTY(QString Title READ Title NOTIFY changed)
    Q_PROPERTY(bool Interactable READ Interactable NOTIFY changed)
    Q_PROPERTY(bool ContentUsed READ ContentUsed NOTIFY changed)
    Q_PROPERTY(QString ContentId READ ContentId NOTIFY changed)
    Q_PROPERTY(QColor ContentTypeIconColor READ ContentTypeIconColor NOTIFY changed)
    Q_PROPERTY(QString TypeIconImageOverride READ TypeIconImageOverride NOTIFY changed)
    Q_PROPERTY(folivo::library::ChapterViewModel* ChapterViewModel READ GetChapterViewModel NOTIFY changed)
public:
    explicit ContentViewModel(QObject* parent = nullptr);
    explicit ContentViewModel(ContentPtr content, QObject* parent = nullptr);

    // Plain fields, set when the button is filled; no notification.
    QString contentId = QStringLiteral("");
    QString contentFilename = QStringLiteral("");
    QString subtitlesFilename = QStringLiteral("");
    QColor contentTypeIconColor = QColor(0, 0, 0, 255);
    ContentPtr content;

    library::ContentType GetContentType() const { return _contentType; }
    int ContentTypeValue() const { return static_cast<int>(_contentType); }
    void SetContentType(library::ContentType type);
    library::ScreenOrientation GetScreenOrientation() const { return _screenOrientation; }
    int ScreenOrientationValue() const { return static_cast<int>(_screenOrientation); }
    void SetScreenOrientation(library::ScreenOrientation orientation);
    QString Title() const { return _title; }
    void SetTitle(const QString& title);
    bool Interactable() const { return _interactable; }
    Q_INVOKABLE void SetInteractable(bool interactable);
    bool ContentUsed() const { return _contentUsed; }
    void SetContentUsed(bool used);
    folivo::library::ChapterViewModel* GetChapterViewModel() const { return _chapterViewModel; }
    void SetChapterViewModel(folivo::library::ChapterViewModel* chapter);

    QString ContentId() const { return contentId; }
    QColor ContentTypeIconColor() const { return contentTypeIconColor; }
    QString TypeIconImageOverride() const { return content ? content->typeIconImageOverride : QString(); }

    // Fills the model from one media item of a chapter, as a chapter row does for each of its items: the
    // button can be tapped exactly when the chapter is downloaded now.
    void FillFrom(const ContentPtr& item, folivo::library::ChapterViewModel* chapter);

    // Marks the item used or not; `save` writes the preference store at once.
    Q_INVOKABLE void SaveContentUsedState(bool used, bool updateViewModel, bool save);

signals:
    void changed();

private:
    library::ContentType _contentType = library::ContentType::Unknown;
    library::ScreenOrientation _screenOrientation = library::ScreenOrientation::Unknown;
    QString _title = QStringLiteral("");
    bool _interactable = false;
    bool _contentUsed = false;
    QPointer<folivo::library::ChapterViewModel> _chapterViewModel;
};

}  // namespace folivo::library
