#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace folivo::fuzz {

// Sets up, once, what the readers expect of a running app: an application object, a scratch folder, and no log
// output (a reader logs each refusal, and writing them would take most of a run's time).
void Start();

// The input as bytes without a copy, so that a read past its end is caught.
inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A path inside the scratch folder of this run.
QString Scratch(const QString& name);
void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace folivo::fuzz
