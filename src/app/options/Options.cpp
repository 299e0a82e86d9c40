/*
 * Turns the argument list into an Options value in one pass from left to right, and holds the help
 * text. Parse starts from the struct's defaults and overwrites a member when its option appears,
 * so a repeated option keeps the last value. The first fault ends the pass: the caller gets
 * nullopt and a message in error, and nothing of the half-filled value.
 */
#include "app/options/Options.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace folivo {

std::optional<Options> Options::Parse(const QStringList& arguments, QString& error)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the next argument as the option's value by moving i on, so the loop does not read
        // it again as an option. Whatever follows counts as the value: in "--settings --help" the
        // file is named "--help".
        auto value = [&](const QString& name) -> std::optional<QString> {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1: a value is missing").arg(name);
                return std::nullopt;
            }
            return arguments[++i];
        };
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (arg == QLatin1String("--version")) {
            options.version = true;
        } else if (arg == QLatin1String("--settings")) {
            auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            options.settingsFile = *v;
        } else if (arg == QLatin1String("--camera")) {
            auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            if (!QFileInfo::exists(*v)) {
                error =
                    QStringLiteral("--camera: '%1' does not exist (give a picture, a folder of pictures or a video)")
                        .arg(*v);
                return std::nullopt;
            }
            // Made absolute here, so that a later change of the working folder does not change
            // what it points to.
            options.camera = QFileInfo(*v).absoluteFilePath();
        } else if (arg == QLatin1String("--window")) {
            auto v = value(arg);
            if (!v) {
                return std::nullopt;
            }
            static const QRegularExpression size(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto match = size.match(*v);
            // A text that does not match gives 0 for both sides, which is below the minimum and so
            // shares the error of sizes out of range. At most five digits reach toInt: "99999x400"
            // parses, then fails the upper limit.
            const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
            const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
            if (w < MinimumWindow.width() || h < MinimumWindow.height() || w > 10000 || h > 10000) {
                error = QStringLiteral("--window: '%1' is not a size such as 412x915 (from %2x%3 to 10000x10000)")
                            .arg(*v)
                            .arg(MinimumWindow.width())
                            .arg(MinimumWindow.height());
                return std::nullopt;
            }
            options.window = {w, h};
        } else {
            error = QStringLiteral("%1: unknown option (see --help)").arg(arg);
            return std::nullopt;
        }
    }
    return options;
}

QString Options::Usage()
{
    return QStringLiteral(
        "Usage: folivo [--settings FILE] [--window WxH] [--camera PATH]\n"
        "  --settings FILE  the deployment's settings (JSON); by default $XDG_CONFIG_HOME/folivo/settings.json\n"
        "  --window WxH     the window's size in pixels, such as 412x915 (a phone) or 1280x800 (a tablet)\n"
        "  --camera PATH    a picture, a folder of pictures or a video in place of the camera\n"
        "  --help           this text\n"
        "  --version        the app's version\n");
}

}  // namespace folivo
