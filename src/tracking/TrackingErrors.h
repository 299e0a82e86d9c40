#pragma once

#include <QString>

#include <stdexcept>

namespace folivo::tracking {

// A caller handed a value that the operation refuses; names the offending parameter.
class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const QString& message, QString paramName = {})
        : std::invalid_argument(message.toStdString()), _paramName(std::move(paramName))
    {
    }
    const QString& ParamName() const { return _paramName; }

private:
    QString _paramName;
};

// A required value was missing altogether.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const QString& paramName)
        : ArgumentError(QStringLiteral("Value cannot be null. (Parameter '%1')").arg(paramName), paramName)
    {
    }
};

// The object is not in a state in which the operation makes sense.
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const QString& message) : std::logic_error(message.toStdString()) {}
};

}  // namespace folivo::tracking
