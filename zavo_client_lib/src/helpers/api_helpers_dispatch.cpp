// Start-up of the request frame and the dispatch of envelopes to the user.
#include "helpers/api_helpers.h"
#include "translations/zavo_package_localizations.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace zavo {

namespace {

// Keeps the process-wide reactions and turns an envelope's error into at most one of them. init
// stores the callbacks together with the client and the configuration; later readResponse hands
// each error to dispatch, which looks at the session and maintenance codes before it considers a
// dialog or a notification. isNotFound shows nothing: it only sorts errors for readOutcome.
ApiHelpers::SessionExpiredCallback g_onSessionExpired;
ApiHelpers::ErrorCallback g_onErrorDialog;
ApiHelpers::ErrorCallback g_onErrorNotification;
ApiHelpers::MaintenanceAction g_maintenanceAction;

// The callbacks need both records. An error that lacks one is shown as a
// refusal whose reason was not given; the record that did arrive is handed
// on as the cause.
std::pair<ZavoError, ZavoError> displayedRecords(const ZavoResponseError &error)
{
    if (error.error && error.errorCause)
        return {*error.error, *error.errorCause};
    // With one record missing, the other supplies the code and debug text; with both missing the
    // code stays empty, the debug text comes from the envelope, and the generic record is its own
    // cause.
    const std::optional<ZavoError> &present = error.error ? error.error : error.errorCause;
    ZavoError generic;
    generic.errorCode = present ? present->errorCode : QString();
    generic.errorMessage = ZavoPackageLocalizations::getTranslation(
        QStringLiteral("error_unexplained"));
    generic.errorDescription = ZavoPackageLocalizations::getTranslation(
        QStringLiteral("error_todo_try_again"));
    generic.errorDebugMessage = present ? present->errorDebugMessage : error.errorDebugMessage;
    return {generic, present.value_or(generic)};
}

} // namespace

QFuture<void> ApiHelpers::init(const ZavoConfig &config,
                               SessionExpiredCallback onSessionExpired,
                               ErrorCallback onErrorDialog,
                               ErrorCallback onErrorNotification,
                               MaintenanceAction onMaintenance)
{
    auto stored = [config,
                   onSessionExpired = std::move(onSessionExpired),
                   onErrorDialog = std::move(onErrorDialog),
                   onErrorNotification = std::move(onErrorNotification),
                   onMaintenance = std::move(onMaintenance)](QNetworkAccessManager *client) {
        setClient(client, true);
        g_onSessionExpired = onSessionExpired;
        g_onErrorDialog = onErrorDialog;
        g_onErrorNotification = onErrorNotification;
        g_maintenanceAction = onMaintenance;
        ZavoConfig::setInstance(config);
    };
    // One client per process, even when tests initialise again.
    if (QNetworkAccessManager *existing = client()) {
        // After an earlier init, client() may itself have just made this client, because that init
        // set the make-on-first-use flag.
        stored(existing);
        return QtFuture::makeReadyFuture();
    }
    // A null client leaves just that flag set, so the network stack starts at the first client()
    // call. The configuration is in place once the returned future finishes.
    return QtFuture::makeReadyFuture<QNetworkAccessManager *>(nullptr)
        .then(QCoreApplication::instance(), stored);
}

void ApiHelpers::sessionExpired(QWidget *context)
{
    if (g_onSessionExpired)
        g_onSessionExpired(context);
}

void ApiHelpers::setMaintenanceAction(MaintenanceAction action)
{
    g_maintenanceAction = std::move(action);
}

bool ApiHelpers::dispatch(const std::optional<ZavoResponseError> &error,
                          QWidget *context,
                          bool showError,
                          bool showNotificationError)
{
    if (!error)
        return false;
    // Only the cause's code is compared below; without a cause it is empty and the error takes the
    // ordinary display path.
    const QString cause = error->errorCause ? error->errorCause->errorCode : QString();
    if (context && cause == u"TOKEN_INVALID") {
        if (g_onSessionExpired)
            g_onSessionExpired(context);
        // False although a reaction may have started: no dialog is added to it, and readResponse
        // passes on the envelope's payload.
        return false;
    }
    if (context && cause == u"SERVICE_MAINTENANCE") {
        if (g_maintenanceAction)
            g_maintenanceAction(context);
        return false;
    }
    if (!showError && !showNotificationError)
        return false;
    const auto [shown, causeRecord] = displayedRecords(*error);
    // The dialog wins when both flags are set.
    const ErrorCallback &callback = showError ? g_onErrorDialog : g_onErrorNotification;
    if (callback)
        callback(context, shown, causeRecord);
    return true;
}

bool ApiHelpers::isNotFound(const ZavoResponseError &error)
{
    // The cause outranks the outer record: "ITEM_NOT_FOUND" outside with "DB_ERROR" as cause is a
    // failed read, not an absent record.
    const std::optional<ZavoError> &cause = error.errorCause ? error.errorCause : error.error;
    if (!cause)
        return false;
    // An address or a folder the server does not hold is no answer about the record.
    const QString &code = cause->errorCode;
    return code.endsWith(QLatin1String("NOT_FOUND")) && code != u"ROUTE_NOT_FOUND"
           && code != u"FOLDER_NOT_FOUND";
}

} // namespace zavo
