#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace folivo::scan {

namespace ScanModeDefinitions {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScanModeDefinitions)
// The value of the navigation parameter "scanMode".
enum class ScanMode : qint32 { Undefined = 0, Covers = 1, Pages = 2, CoversAndPages = 3 };
Q_ENUM_NS(ScanMode)
}  // namespace ScanModeDefinitions

using ScanMode = ScanModeDefinitions::ScanMode;

}  // namespace folivo::scan
