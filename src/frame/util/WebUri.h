#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace folivo {

// Web addresses joined from parts: "a" and "b" give "a/b".
class WebUri : public QUrl {
public:
    explicit WebUri(const QString& text) : QUrl(text) {}
    // No parts: the empty text. Parts that join to nothing: none.
    static std::optional<QString> Combine(const QStringList& parts);
};

}  // namespace folivo
