#include "platform/device/linux/LinuxDevice.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkInterface>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>

namespace folivo {

namespace {
QString ReadLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}
}  // namespace

LinuxDevice::LinuxDevice(QObject* parent) : Device(parent)
{
}

void LinuxDevice::SetWindow(QWindow* window)
{
    if (_window) {
        disconnect(_window, nullptr, this, nullptr);
    }
    _window = window;
    if (window != nullptr) {
        _lastOrientation = CurrentOrientation();
        auto changed = [this] {
            emit screenChanged();
            // The orientation follows the window's shape: it turns when the longer side changes.
            const Orientation now = CurrentOrientation();
            if (now != _lastOrientation) {
                _lastOrientation = now;
                emit orientationChanged();
            }
        };
        connect(window, &QWindow::widthChanged, this, changed);
        connect(window, &QWindow::heightChanged, this, changed);
        connect(window, &QWindow::screenChanged, this, changed);
    }
}

QString LinuxDevice::Model() const
{
    const QString product = ReadLine(QStringLiteral("/sys/class/dmi/id/product_name"));
    return product.isEmpty() ? QStringLiteral("Linux PC") : product;
}

QString LinuxDevice::UniqueId() const
{
    // A random id made once per installation and kept with the preferences, so that nothing of the computer
    // itself identifies the user, and a new installation is a new device.
    PreferenceStore& prefs = PreferenceStore::Instance();
    QString id = prefs.GetString(QStringLiteral("DeviceUniqueId"));
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::Id128);
        prefs.SetString(QStringLiteral("DeviceUniqueId"), id);
        prefs.Save();
    }
    return id;
}

QString LinuxDevice::OperatingSystem() const
{
    return QSysInfo::prettyProductName();
}

QString LinuxDevice::SystemLanguage() const
{
    const QString name = QLocale::system().name();
    return name.section(QLatin1Char('_'), 0, 0).toLower();
}

QString LinuxDevice::AppVersion() const
{
    return QCoreApplication::applicationVersion();
}

double LinuxDevice::Dpi() const
{
    // The window stands for a phone's screen. A desktop reports 96 dpi whatever its size, which would make
    // every window a tablet; instead one logical pixel counts as a phone's baseline density (160 dpi), times
    // the display's pixel ratio. A 412 x 915 window then measures 6.3 inches (a phone), 1280 x 800 9.4 inches
    // (a tablet), and on a high-density screen the interface keeps its size and draws at full resolution.
    if (!_window) {
        return 0;
    }
    return kBaselineDpi * _window->devicePixelRatio();
}

QSize LinuxDevice::ScreenSize() const
{
    if (!_window) {
        return {};
    }
    return _window->size() * _window->devicePixelRatio();
}

QRectF LinuxDevice::SafeArea() const
{
    const QSize size = ScreenSize();
    return {0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())};
}

Orientation LinuxDevice::CurrentOrientation() const
{
    const QSize size = ScreenSize();
    return size.width() > size.height() ? Orientation::LandscapeLeft : Orientation::Portrait;
}

void LinuxDevice::RequestOrientation(Orientation orientation)
{
    // A desktop window turns by swapping its sides.
    if (!_window) {
        return;
    }
    const bool wantLandscape = orientation == Orientation::LandscapeLeft || orientation == Orientation::LandscapeRight;
    const bool isLandscape = _window->width() > _window->height();
    if (wantLandscape != isLandscape) {
        _window->resize(_window->height(), _window->width());
    }
}

Reachability LinuxDevice::InternetReachability() const
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack)) {
            return Reachability::LocalArea;
        }
    }
    return Reachability::None;
}

bool LinuxDevice::OpenUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto") &&
        scheme != QLatin1String("file")) {
        Log::Warning(QStringLiteral("Refused to open an address of scheme '%1'").arg(scheme));
        return false;
    }
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isExecutable() && !QFileInfo(url.toLocalFile()).isDir()) {
        // A downloaded file is handed to a viewer, never run.
        Log::Warning(QStringLiteral("Refused to open a program: %1").arg(QFileInfo(url.toLocalFile()).fileName()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool LinuxDevice::ShareFile(const QString& path, const QString& /*package*/, const QString& /*className*/)
{
    return OpenUrl(QUrl::fromLocalFile(path));
}

void LinuxDevice::MoveToBack()
{
    if (_window) {
        _window->showMinimized();
    }
}

PermissionState LinuxDevice::Permission(const QString& /*name*/) const
{
    return PermissionState::Granted;
}

void LinuxDevice::RequestPermission(const QString& name, std::function<void(PermissionState)> answer)
{
    const PermissionState state = Permission(name);
    QTimer::singleShot(0, this, [answer = std::move(answer), state] {
        if (answer) {
            answer(state);
        }
    });
}

}  // namespace folivo
