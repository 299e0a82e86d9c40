#pragma once

#include "library/model/BooksMeta.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

namespace folivo::library {

// A developer aid: for the selected book, lists chapter by chapter each file that its content description names
// but that is missing on the device. Its texts are German and fixed. The result is rich text in the content's
// tags (<b>, <u>) with line breaks.
class BookContentChecker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString checkButtonText READ CheckButtonText NOTIFY changed)
    Q_PROPERTY(bool checkButtonEnabled READ CheckButtonEnabled NOTIFY changed)
    Q_PROPERTY(bool listVisible READ ListVisible NOTIFY changed)
    Q_PROPERTY(bool headlineVisible READ HeadlineVisible NOTIFY changed)
    Q_PROPERTY(QString checkedContentList READ CheckedContentList NOTIFY changed)
public:
    explicit BookContentChecker(QObject* parent = nullptr);

    QString CheckButtonText() const { return _checkButtonText; }
    bool CheckButtonEnabled() const { return _checkButtonEnabled; }
    bool ListVisible() const { return _listVisible; }
    bool HeadlineVisible() const { return _headlineVisible; }
    QString CheckedContentList() const { return _checkedContentList; }

    Q_INVOKABLE void CheckContent();

    bool CheckContentForChapter(const Publication& publication, const Chapter& chapter);
    bool IsPicturesContentFileMissing(const Publication& publication, const Chapter& chapter, const Content& content);
    bool IsContentFileOrFolderMissing(const Publication& publication, const Chapter& chapter, const QString& filename);
    bool IsContentFileMissing(const Publication& publication, const Chapter& chapter, const QString& filename,
                              const QString& jsonProp);
    static QString GetContentPath(const Publication& publication, const Chapter& chapter, const QString& contentName,
                                  bool checkUnzipPath);
    void AddChapterHeaderline(const Chapter& chapter);
    void AddMissingFile(const QString& file, const QString& jsonProp);

signals:
    void changed();

protected:
    void OnEnable() override;

private:
    // A name that is absolute or leaves the chapter's folder is never looked up: it counts as missing.
    static bool IsLookupSafe(const Publication& publication, const Chapter& chapter, const QString& name);

    QString _checkButtonText;
    bool _checkButtonEnabled = false;
    bool _listVisible = false;
    bool _headlineVisible = false;
    QString _checkedContentList;
};

}  // namespace folivo::library
