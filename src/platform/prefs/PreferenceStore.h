#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

namespace folivo {

// The key-value preference store: integers, floats and texts by key, kept in one JSON file. Every change is
// written soon after (and at once on Save), through a temporary file that replaces the old one, so a crash
// never leaves half a file. A file that cannot be read is set aside and the store starts empty.
class PreferenceStore : public QObject {
    Q_OBJECT
public:
    static PreferenceStore& Instance();
    // Points the store at its file and reads it; the app does this once at start.
    void Open(const QString& filePath);
    bool WasDamaged() const { return _damaged; }
    QString FilePath() const { return _path; }

    int GetInt(const QString& key, int fallback = 0) const;
    double GetFloat(const QString& key, double fallback = 0) const;
    QString GetString(const QString& key, const QString& fallback = {}) const;
    void SetInt(const QString& key, int value);
    void SetFloat(const QString& key, double value);
    void SetString(const QString& key, const QString& value);
    bool HasKey(const QString& key) const;
    void DeleteKey(const QString& key);
    void DeleteAll();
    QStringList Keys() const;
    // Writes now; false (and a log line) when the file could not be written.
    bool Save();

private:
    PreferenceStore();
    void Changed();

    QString _path;
    QJsonObject _values;
    bool _damaged = false;
    QTimer _saveTimer;
};

}  // namespace folivo
