/*
 * Holds all preferences in one JSON object in memory and writes that whole object to disk. Open
 * loads it; the setters and deletions change it and go through Changed, which starts a zero-length
 * timer, so many changes in one turn of the event loop cost one Save. Until Open has given a path,
 * values live in memory only.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>

namespace folivo {

PreferenceStore& PreferenceStore::Instance()
{
    // Never deleted, so it stays usable while other static objects are torn down.
    static PreferenceStore* store = new PreferenceStore();
    return *store;
}

PreferenceStore::PreferenceStore()
{
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(0);
    connect(&_saveTimer, &QTimer::timeout, this, [this] { Save(); });
}

// Replaces whatever is in memory. A missing file is a normal first start and not damage.
void PreferenceStore::Open(const QString& filePath)
{
    _path = filePath;
    _values = {};
    _damaged = false;
    QFile file(filePath);
    if (!file.exists()) {
        return;
    }
    QJsonParseError error{};
    QJsonDocument doc;
    if (file.open(QIODevice::ReadOnly)) {
        doc = QJsonDocument::fromJson(file.readAll(), &error);
        file.close();
    } else {
        // A file that cannot be opened takes the same path as a broken one; any code other than
        // NoError would do.
        error.error = QJsonParseError::UnterminatedObject;
    }
    // Valid JSON that is no object, such as [1], counts as damaged too.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        _damaged = true;
        // A name of its own, also for a second damaged file within the same second: none replaces another.
        const QString stamp = filePath + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        QString aside = stamp;
        // The first file gets the bare stamp, the next in that second "-2", then "-3".
        for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n) {
            aside = stamp + QLatin1Char('-') + QString::number(n);
        }
        if (!QFile::rename(filePath, aside)) {
            Log::Warning(QStringLiteral("The preference file could not be read, nor set aside: %1")
                             .arg(QFileInfo(filePath).fileName()));
            return;
        }
        Log::Warning(QStringLiteral("The preference file could not be read and was set aside as %1")
                         .arg(QFileInfo(aside).fileName()));
        return;
    }
    _values = doc.object();
}

int PreferenceStore::GetInt(const QString& key, int fallback) const
{
    const QJsonValue v = _values.value(key);
    // A number with a fraction gives the fallback and is not rounded: 3.0 reads as 3, 2.5 as the
    // fallback.
    return v.isDouble() ? v.toInt(fallback) : fallback;
}

double PreferenceStore::GetFloat(const QString& key, double fallback) const
{
    const QJsonValue v = _values.value(key);
    return v.isDouble() ? v.toDouble() : fallback;
}

QString PreferenceStore::GetString(const QString& key, const QString& fallback) const
{
    const QJsonValue v = _values.value(key);
    return v.isString() ? v.toString() : fallback;
}

void PreferenceStore::SetInt(const QString& key, int value)
{
    _values.insert(key, value);
    Changed();
}

void PreferenceStore::SetFloat(const QString& key, double value)
{
    // JSON has no NaN or infinity, so these are stored as 0.
    _values.insert(key, std::isfinite(value) ? value : 0.0);
    Changed();
}

void PreferenceStore::SetString(const QString& key, const QString& value)
{
    _values.insert(key, value);
    Changed();
}

bool PreferenceStore::HasKey(const QString& key) const
{
    return _values.contains(key);
}

void PreferenceStore::DeleteKey(const QString& key)
{
    if (_values.contains(key)) {
        _values.remove(key);
        Changed();
    }
}

void PreferenceStore::DeleteAll()
{
    _values = {};
    Changed();
}

QStringList PreferenceStore::Keys() const
{
    return _values.keys();
}

void PreferenceStore::Changed()
{
    if (!_path.isEmpty()) {
        _saveTimer.start();
    }
}

bool PreferenceStore::Save()
{
    // This write covers all pending changes, so a scheduled one is no longer needed.
    _saveTimer.stop();
    if (_path.isEmpty()) {
        return true;
    }
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(_path).absolutePath());
    QSaveFile file(_path);
    // Only commit() replaces the old file. If an earlier step fails, the temporary file is
    // discarded and the old one stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(_values).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit()) {
        Log::Error(QStringLiteral("The preferences could not be saved: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace folivo
