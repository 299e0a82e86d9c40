#include "frame/settings/DeploymentSettings.h"

#include "frame/settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace folivo {

namespace {

// A fault in the file: the dotted name of the field and what is wrong with it.
struct Fault {
    QString field;
    QString what;
};

QString TypeName(const QJsonValue& v)
{
    switch (v.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QStringLiteral("a boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("a text");
        case QJsonValue::Array:
            return QStringLiteral("a list");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

QString Join(const QString& prefix, const QString& name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char('.') + name;
}

// The optional object member `name`; a member of another type is a fault.
QJsonObject Section(const QJsonObject& parent, const QString& prefix, const QString& name, bool& present)
{
    const QJsonValue v = parent.value(name);
    present = !v.isUndefined() && !v.isNull();
    if (!present) {
        return {};
    }
    if (!v.isObject()) {
        throw Fault{Join(prefix, name), QStringLiteral("expected an object, found %1").arg(TypeName(v))};
    }
    return v.toObject();
}

QString Text(const QJsonObject& o, const QString& prefix, const QString& name, bool required)
{
    const QJsonValue v = o.value(name);
    if (v.isUndefined() || v.isNull()) {
        if (required) {
            throw Fault{Join(prefix, name), QStringLiteral("missing")};
        }
        return {};
    }
    if (!v.isString()) {
        throw Fault{Join(prefix, name), QStringLiteral("expected a text, found %1").arg(TypeName(v))};
    }
    const QString s = v.toString().trimmed();
    if (required && s.isEmpty()) {
        throw Fault{Join(prefix, name), QStringLiteral("is empty")};
    }
    return s;
}

QString Endpoint(const QJsonObject& o, const QString& prefix)
{
    const QString field = Join(prefix, QStringLiteral("endpoint"));
    const QString text = Text(o, prefix, QStringLiteral("endpoint"), true);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url.host().isEmpty()) {
        throw Fault{field, QStringLiteral("'%1' is not an http or https address").arg(text)};
    }
    if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        throw Fault{field, QStringLiteral("an endpoint carries no query, fragment or user name")};
    }
    return text;
}

SyncEnvironment Environment(const QJsonObject& environments, const QString& prefix, const QString& name)
{
    bool present = false;
    const QJsonObject o = Section(environments, prefix, name, present);
    if (!present) {
        return {};
    }
    const QString path = Join(prefix, name);
    SyncEnvironment env;
    env.endpoint = Endpoint(o, path);
    env.apiKey = Text(o, path, QStringLiteral("apiKey"), true);
    static const QRegularExpression hex40(QStringLiteral("^[0-9a-fA-F]{40}$"));
    if (!hex40.match(env.apiKey).hasMatch()) {
        // The key itself is a secret: the message says what is wrong, never what it is.
        throw Fault{Join(path, QStringLiteral("apiKey")),
                    QStringLiteral("expected 40 hexadecimal digits, found %1 characters").arg(env.apiKey.size())};
    }
    return env;
}

ServiceAccess Service(const QJsonObject& root, const QString& name, const QString& secretName)
{
    bool present = false;
    const QJsonObject o = Section(root, {}, name, present);
    if (!present) {
        return {};
    }
    ServiceAccess access;
    access.endpoint = Endpoint(o, name);
    access.secret = Text(o, name, secretName, true);
    return access;
}

// An address that the system opens: any absolute address for a store page ("market:" included), an http or
// https one for a web page.
QString PageAddress(const QJsonObject& o, const QString& prefix, const QString& name, bool webOnly,
                    const QString& fallback)
{
    if (!o.contains(name)) {
        return fallback;
    }
    const QString text = Text(o, prefix, name, true);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (!url.isValid() || scheme.isEmpty() || (webOnly && (!web || url.host().isEmpty()))) {
        throw Fault{Join(prefix, name), webOnly ? QStringLiteral("'%1' is not an http or https address").arg(text)
                                                : QStringLiteral("'%1' is not an address").arg(text)};
    }
    return text;
}

AppPages Pages(const QJsonObject& root)
{
    AppPages pages;
    bool present = false;
    const QJsonObject store = Section(root, {}, QStringLiteral("store"), present);
    const QString storeName = QStringLiteral("store");
    pages.androidStore = PageAddress(store, storeName, QStringLiteral("android"), false, pages.androidStore);
    pages.iosStore = PageAddress(store, storeName, QStringLiteral("ios"), false, pages.iosStore);
    const QJsonObject support = Section(root, {}, QStringLiteral("support"), present);
    const QString supportName = QStringLiteral("support");
    pages.supportPage = PageAddress(support, supportName, QStringLiteral("page"), true, pages.supportPage);
    if (support.contains(QStringLiteral("mail"))) {
        pages.supportMail = Text(support, supportName, QStringLiteral("mail"), true);
        static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+$"));
        if (!mail.match(pages.supportMail).hasMatch()) {
            throw Fault{QStringLiteral("support.mail"),
                        QStringLiteral("'%1' is not a mail address").arg(pages.supportMail)};
        }
    }
    return pages;
}

DeploymentSettings ParseObject(const QJsonObject& root)
{
    DeploymentSettings s;
    const QJsonValue mode = root.value(QStringLiteral("buildMode"));
    if (!mode.isUndefined() && !mode.isNull()) {
        const int value = mode.isString() ? AppSettings::BuildModeFromName(mode.toString()) : -1;
        if (value < 0) {
            throw Fault{
                QStringLiteral("buildMode"),
                QStringLiteral("expected one of RELEASE, DEVELOPMENT, TEST, PREVIEW, DEBUG, IAP, found %1")
                    .arg(mode.isString() ? QLatin1Char('\'') + mode.toString() + QLatin1Char('\'') : TypeName(mode))};
        }
        s.buildMode = value;
    }
    bool present = false;
    const QJsonObject environments = Section(root, {}, QStringLiteral("environments"), present);
    const QString prefix = QStringLiteral("environments");
    s.live = Environment(environments, prefix, QStringLiteral("live"));
    s.test = Environment(environments, prefix, QStringLiteral("test"));
    s.development = Environment(environments, prefix, QStringLiteral("development"));
    s.deviceValues = Service(root, QStringLiteral("deviceValues"), QStringLiteral("token"));
    s.tracking = Service(root, QStringLiteral("tracking"), QStringLiteral("apiKey"));

    const QJsonObject piwik = Section(root, {}, QStringLiteral("piwik"), present);
    if (present) {
        s.piwik.endpoint = Endpoint(piwik, QStringLiteral("piwik"));
        const QJsonValue site = piwik.value(QStringLiteral("siteId"));
        const double id = site.toDouble(-1);
        if (!site.isDouble() || id < 1 || id > 1e9 || id != static_cast<double>(static_cast<int>(id))) {
            throw Fault{QStringLiteral("piwik.siteId"), QStringLiteral("expected a whole number of at least 1")};
        }
        s.piwik.siteId = static_cast<int>(id);
        s.piwik.token = Text(piwik, QStringLiteral("piwik"), QStringLiteral("token"), false);
    }
    s.pages = Pages(root);
    if (root.contains(QStringLiteral("webPreviewUrl"))) {
        s.webPreviewUrl = Text(root, {}, QStringLiteral("webPreviewUrl"), true);
        const QUrl url(s.webPreviewUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
            url.host().isEmpty()) {
            throw Fault{QStringLiteral("webPreviewUrl"),
                        QStringLiteral("'%1' is not an http or https address").arg(s.webPreviewUrl)};
        }
    }
    if (root.contains(QStringLiteral("webMessageScheme"))) {
        // A scheme of its own: one that loads something would turn the pages' ordinary links into messages.
        const QString scheme = Text(root, {}, QStringLiteral("webMessageScheme"), true).toLower();
        static const QRegularExpression form(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
        static const QStringList loading{QStringLiteral("http"),       QStringLiteral("https"), QStringLiteral("file"),
                                         QStringLiteral("data"),       QStringLiteral("blob"),  QStringLiteral("about"),
                                         QStringLiteral("javascript"), QStringLiteral("qrc"),   QStringLiteral("ftp"),
                                         QStringLiteral("ws"),         QStringLiteral("wss")};
        if (!form.match(scheme).hasMatch() || loading.contains(scheme)) {
            throw Fault{QStringLiteral("webMessageScheme"),
                        QStringLiteral("'%1' is not a scheme of its own").arg(scheme)};
        }
        s.webMessageScheme = scheme;
    }
    return s;
}

DeploymentSettings& CurrentSettings()
{
    static DeploymentSettings settings;
    return settings;
}

}  // namespace

QString DeploymentSettings::DefaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("folivo/settings.json"));
}

std::optional<DeploymentSettings> DeploymentSettings::Parse(const QByteArray& json, QString& error)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Qt gives an offset; a line and column are what an editor shows.
        const qsizetype offset = std::clamp<qsizetype>(parseError.offset, 0, json.size());
        const QByteArray before = json.left(offset);
        const qsizetype line = before.count('\n') + 1;
        const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
        error = QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(parseError.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("the top level must be an object");
        return std::nullopt;
    }
    try {
        return ParseObject(doc.object());
    } catch (const Fault& fault) {
        error = QStringLiteral("%1: %2").arg(fault.field, fault.what);
        return std::nullopt;
    }
}

std::optional<DeploymentSettings> DeploymentSettings::Read(const QString& path, QString& error)
{
    const bool named = !path.isEmpty();
    const QString file = named ? path : DefaultPath();
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo::exists(file)) {
        if (!named) {
            return DeploymentSettings{};
        }
        error = QStringLiteral("settings %1: no such file").arg(shown);
        return std::nullopt;
    }
    QFile f(file);
    if (QFileInfo(file).isDir() || !f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("settings %1: cannot be read").arg(shown);
        return std::nullopt;
    }
    QString fault;
    auto settings = Parse(f.readAll(), fault);
    if (!settings) {
        error = QStringLiteral("settings %1: %2").arg(shown, fault);
        return std::nullopt;
    }
    settings->sourceFile = file;
    return settings;
}

const DeploymentSettings& DeploymentSettings::Current()
{
    return CurrentSettings();
}

void DeploymentSettings::SetCurrent(const DeploymentSettings& settings)
{
    CurrentSettings() = settings;
}

}  // namespace folivo
