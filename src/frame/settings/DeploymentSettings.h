#pragma once

#include <QString>

#include <optional>

namespace folivo {

// One content-sync environment: the endpoint that requests go to and the key that signs them.
struct SyncEnvironment {
    QString endpoint;
    QString apiKey;  // 40 hexadecimal digits
    bool IsSet() const { return !endpoint.isEmpty(); }
};

// An address with the secret that goes with it (the device-values token, the tracking service's key).
struct ServiceAccess {
    QString endpoint;
    QString secret;
    bool IsSet() const { return !endpoint.isEmpty(); }
};

struct PiwikAccess {
    QString endpoint;
    int siteId = 0;
    QString token;
    bool IsSet() const { return !endpoint.isEmpty(); }
};

// The app's public pages: its page in each store (the update hint and the rating question open it), by default
// the stores' public pages of the app, and the publisher's support page and mail address (the about screen),
// which only the settings name.
struct AppPages {
    QString androidStore = QStringLiteral("https://play.google.com/store/apps/details?id=app.folivo");
    QString iosStore = QStringLiteral("https://apps.apple.com/app/folivo/id0000000000");
    QString supportPage;
    QString supportMail;
    // The store page of the platform the app runs on.
    QString StorePage(bool android) const { return android ? androidStore : iosStore; }
};

// The deployment's settings file: the build mode and every address and key of the services the app talks to.
// Nothing of it is built into the app; without a file the app runs as if offline. Secrets are kept here only,
// and nothing here ever writes them to the log.
struct DeploymentSettings {
    std::optional<int> buildMode;  // AppSettings::BuildMode, when the file names one
    SyncEnvironment live;
    SyncEnvironment test;
    SyncEnvironment development;
    ServiceAccess deviceValues;  // secret: the bearer token
    ServiceAccess tracking;      // secret: the "x-api-key"
    PiwikAccess piwik;
    QString webPreviewUrl;  // the developer menu's task preview server, to which a code is appended
    // The scheme of the addresses by which a web task's pages talk to the app ("folivo://close"): the
    // publisher's pages are written for it.
    QString webMessageScheme = QStringLiteral("folivo");
    AppPages pages;      // "store" and "support"
    QString sourceFile;  // the file these came from; empty for the defaults

    // $XDG_CONFIG_HOME/folivo/settings.json
    static QString DefaultPath();

    // Reads a settings file. `path` empty means the default place, where a missing file gives the defaults;
    // a named file must exist. On a fault, `error` holds one line that names the file and the field.
    static std::optional<DeploymentSettings> Read(const QString& path, QString& error);
    // Parses the text of a settings file; `error` names the field.
    static std::optional<DeploymentSettings> Parse(const QByteArray& json, QString& error);

    // The settings of this run: the defaults until the program set what it read.
    static const DeploymentSettings& Current();
    static void SetCurrent(const DeploymentSettings& settings);
};

}  // namespace folivo
