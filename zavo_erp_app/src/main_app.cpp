/*
 * Brings the application up in the window the host supplies, and holds the reactions given to the
 * request layer for expired sessions and errors. The exported C function forwards to
 * startApplication, which installs the native services, prepares the window, fills the
 * configuration and hands it with the callbacks to ApiHelpers::init before it builds the root
 * view. One file-wide flag guards session expiry from the first report until the login page has
 * been requested.
 */
#include "main_app.h"

#include "app.h"
#include "app_handles.h"
#include "components/maintenance_handler_view.h"
#include "core/zavo_config.h"
#include "core/zavo_platform_helper.h"
#include "core/zavo_version.h"
#include "helpers/api_helpers.h"
#include "helpers/decode_heaps.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "platform/native_services.h"
#include "services/app_config.h"
#include "services/device_cookie_store.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace zavo::app {

namespace {

// A plain bool without locking, so it belongs to the GUI thread; the continuation that clears it
// is given qApp as context and runs there.
bool g_expiryInProgress = false;

} // namespace

QString removeDiacritics(const QString &text)
{
    // Form KD splits "é" into "e" and a combining accent, which the loop drops as Mark_NonSpacing.
    // It also unfolds compatibility characters, so the single ligature "ﬁ" comes out as "fi".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    // Letters with no decomposition keep their own form; recompose the rest.
    return out.normalized(QString::NormalizationForm_C);
}

bool platformDrawsTitleBars(const QString &platformName)
{
    // A name missing from this list, such as "xcb" or "windows", answers true; the comparison is
    // case-sensitive.
    static const QStringList bare = {QStringLiteral("offscreen"),
                                     QStringLiteral("minimal"),
                                     QStringLiteral("eglfs"),
                                     QStringLiteral("linuxfb"),
                                     QStringLiteral("vnc")};
    return !bare.contains(platformName);
}

bool sessionExpiryInProgress()
{
    return g_expiryInProgress;
}

QFuture<void> onSessionExpired(QWidget *context)
{
    // Later callers get a finished future at once and do not wait for the open dialog.
    if (g_expiryInProgress)
        return QtFuture::makeReadyFuture();
    g_expiryInProgress = true;
    // The widget may be destroyed while the dialog is open; the guard then yields null instead of
    // a dangling pointer.
    QPointer<QWidget> guard(context);
    return DialogHelper::error(context,
                               tx("Token expired, returning to the login page.",
                                  "Token expiré, retour à la page de connexion."),
                               tx("Error", "Erreur"))
        .then(qApp, [guard] {
            // The flag is cleared last, so an expiry reported during the reset or the navigation
            // is still ignored.
            AppConfig::reset();
            if (RootView *root = RootView::instance())
                root->app()->leaveForLogin(guard.data());
            g_expiryInProgress = false;
        });
}

void onErrorDialog(QWidget *context, const ZavoError &error, const ZavoError &)
{
    DialogHelper::error(context, error.getErrorMessage(), tx("Error", "Erreur"));
}

void onErrorNotification(QWidget *context, const ZavoError &error, const ZavoError &)
{
    DialogHelper::showNotification(context,
                                   error.errorMessage,
                                   ToastKind::error,
                                   error.errorDescription);
}

QWidget *startApplication(const EngineProject &project,
                          NativePluginRegistry *plugins,
                          QWidget *window)
{
    if (!qApp || !window)
        return nullptr;
    keepDecodeHeapsSmall();
    // Must come before the NativeServices::windowManager() calls below.
    NativeServices::install(project, plugins, window);
    // The window is shown maximised: what is built before that already takes
    // the scale of the size it will have.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // availableGeometry() leaves out taskbars and docks. Without a screen the property stays
    // unset.
    if (screen)
        window->setProperty("zavoPlannedSize", screen->availableGeometry().size());
    Scale::setMainWindow(window);
    // The application draws its own caption bar: a window manager's title
    // bar above it would show a second one.
    if (platformDrawsTitleBars(QGuiApplication::platformName()))
        window->setWindowFlag(Qt::FramelessWindowHint, true);

    // The frameless flag is settled before anything shows the window, because changing window
    // flags hides a visible one.
    WindowManagerPlugin &windowManager = NativeServices::windowManager();
    // With the window as context object, the connection ends when the window is destroyed.
    QObject::connect(&AppConfig::windowTitleNotifier(),
                     &TextNotifier::changed,
                     window,
                     [](const QString &title) { NativeServices::windowManager().setTitle(title); });
    windowManager.ensureInitialized();
    windowManager.waitUntilReadyToShow([] {
        WindowManagerPlugin &manager = NativeServices::windowManager();
        manager.show();
        manager.focus();
        manager.maximize();
    });

    packageInfo().version = packageVersion();
    ZavoConfig config;
    config.applicationCode = QStringLiteral("ZAVO_ERP");
    config.zavoApplicationVersion = packageInfo().version;
    // result() blocks until the identifier is there and rethrows an exception stored in the
    // future, so a failed lookup ends start-up here, before ApiHelpers::init.
    try {
        config.deviceIdentifier = removeDiacritics(
            ZavoPlatformHelper::getDeviceIdentifier().result());
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("[APP] start-up stopped: %1")
                                    .arg(QString::fromUtf8(e.what()));
        return nullptr;
    }
    keepDeviceCookiesInPreferences();
    ApiHelpers::init(config,
                     &onSessionExpired,
                     &onErrorDialog,
                     &onErrorNotification,
                     &startMaintenanceWait);
    return new RootView(window);
}

} // namespace zavo::app

// The entry function the host resolves by name.
extern "C" Q_DECL_EXPORT QWidget *zavo_app_create_view(const zavo::EngineProject *project,
                                                       zavo::NativePluginRegistry *plugins,
                                                       QWidget *window)
{
    // A null project becomes a default-constructed one, since startApplication takes it by
    // reference.
    return zavo::app::startApplication(project ? *project : zavo::EngineProject{}, plugins, window);
}
