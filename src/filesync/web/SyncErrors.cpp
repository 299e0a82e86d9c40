/*
 * Takes an HTTP status from the start of a web error's text.
 */
#include "filesync/web/SyncErrors.h"

namespace folivo::filesync {

WwwAsyncException::WwwAsyncException(const QString& message) : std::runtime_error(message.toStdString()), _code(0)
{
    // isDigit also accepts digits of other scripts, hence the ASCII test. "404 Not Found" gives
    // 404, "Timeout" keeps 0.
    if (message.size() >= 3 && message[0].isDigit() && message[1].isDigit() && message[2].isDigit() &&
        message[0].unicode() < 128 && message[1].unicode() < 128 && message[2].unicode() < 128) {
        _code = message.left(3).toInt();
    }
}

}  // namespace folivo::filesync
