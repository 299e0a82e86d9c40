#pragma once

#include "filesync/queue/FileSyncQueue.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/util/TypedEvents.h"
#include "library/model/BooksMeta.h"
#include "library/viewmodels/ContentViewModel.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QPointer>

Q_MOC_INCLUDE("library/viewmodels/PublicationViewModel.h")

namespace folivo::library {

class PublicationViewModel;

// One chapter of a book with its download state and progress. The book's flows drive the state; the chapter
// rows and the scan screen's media list show it. QML reads the properties and hears `changed`.
class ChapterViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float Progress READ Progress NOTIFY changed)
    Q_PROPERTY(bool ShowContent READ ShowContent NOTIFY changed)
    Q_PROPERTY(int CurrentState READ CurrentStateValue NOTIFY changed)
    Q_PROPERTY(QString ChapterName READ ChapterName NOTIFY changed)
    Q_PROPERTY(QString FolderName READ FolderName NOTIFY changed)
    Q_PROPERTY(float DownloadSize READ DownloadSize NOTIFY changed)
    Q_PROPERTY(QColor Color READ Color NOTIFY changed)
    Q_PROPERTY(QString LoadingRequiredDataLanguageId READ LoadingRequiredDataLanguageId NOTIFY changed)
    Q_PROPERTY(folivo::library::PublicationViewModel* PublicationViewModel READ GetPublicationViewModel NOTIFY changed)
    Q_PROPERTY(folivo::SceneEvent* _contentStateChanged READ ContentStateChanged CONSTANT)
public:
    enum class State {
        Downloadable = 0,
        Downloading = 1,
        Downloaded = 2,
        Inactive = 3,
        Deleting = 4,
        WaitingForDownload = 5,
        LoadingRequiredData = 6,
    };
    Q_ENUM(State)

    explicit ChapterViewModel(QObject* parent = nullptr);
    explicit ChapterViewModel(ChapterPtr chapter, QObject* parent = nullptr);

    // Raised whenever CurrentState takes a different value.
    VoidEvent* ContentStateChanged() { return &_contentStateChanged; }

    float Progress() const { return _progress; }
    void SetProgress(float progress);
    bool ShowContent() const { return _showContent; }
    Q_INVOKABLE void SetShowContent(bool show);
    State CurrentState() const { return _currentState; }
    int CurrentStateValue() const { return static_cast<int>(_currentState); }
    void SetCurrentState(State state);
    // Never null: a new chapter view model holds an empty record.
    const ChapterPtr& Chapter() const { return _chapter; }
    void SetChapter(ChapterPtr chapter);
    folivo::library::PublicationViewModel* GetPublicationViewModel() const { return _publicationViewModel; }
    void SetPublicationViewModel(folivo::library::PublicationViewModel* book);
    QColor Color() const { return _color; }
    void SetColor(const QColor& color);
    QString LoadingRequiredDataLanguageId() const { return _loadingRequiredDataLanguageId; }
    void SetLoadingRequiredDataLanguageId(const QString& id);

    QString ChapterName() const { return _chapter->chaptername; }
    QString FolderName() const { return _chapter->foldername; }
    float DownloadSize() const { return _chapter->downloadSize; }

    // The sync queue's callbacks for the chapter's request.
    void OnDownloadContentBegin(filesync::Queue::ProgressInfo& info);
    void OnDownloadContentProgressChanged(filesync::Queue::ProgressInfo& info);
    // A web engine's preparation before the chapter; no flow queues one, so these are the only way into
    // LoadingRequiredData.
    void OnDownloadAvallainEngineBegin(filesync::Queue::ProgressInfo& info);
    void OnDownloadMarkerTextsEngineBegin(filesync::Queue::ProgressInfo& info);
    void OnDownloadRequiredDataProgressChanged(filesync::Queue::ProgressInfo& info);

signals:
    void changed();

private:
    VoidEvent _contentStateChanged;
    float _progress = 0;
    bool _showContent = false;
    State _currentState = State::Downloadable;
    ChapterPtr _chapter;
    QPointer<folivo::library::PublicationViewModel> _publicationViewModel;
    QColor _color = QColor(0, 0, 0, 255);
    QString _loadingRequiredDataLanguageId = QStringLiteral("");
};

}  // namespace folivo::library
