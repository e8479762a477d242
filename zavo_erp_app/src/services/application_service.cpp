#include "services/application_service.h"

#include "helpers/api_helpers.h"
#include "services/app_config.h"
#include "services/core/folder_health_service.h"
#include "services/settings_service.h"

#include <QPromise>
#include <QUrl>

namespace zavo {

namespace {

// A folder kept by an older version with a user name or password in its
// server address: the sign-in never needed them, so the folder keeps its
// server without them and the list is written again at once, the secret gone
// from the disk. True when one was taken out.
bool dropAddressCredentials(AppConfigFile &file)
{
    bool dropped = false;
    for (Folder &folder : file.folders) {
        QUrl url(folder.api);
        if (url.userInfo().isEmpty())
            continue;
        url.setUserInfo(QString());
        folder.api = url.toString();
        dropped = true;
    }
    return dropped;
}

} // namespace

ApplicationService::ApplicationService(QWidget *context,
                                       std::unique_ptr<StartUpPrompts> prompts,
                                       std::function<void()> onRefresh,
                                       QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_prompts(std::move(prompts))
    , m_onRefresh(std::move(onRefresh))
    , m_envSnapshot(AppConfig::environment())
{}

ApplicationService::~ApplicationService()
{
    // A run cut short by its owner still finishes its future, and the
    // add-folder dialog it opened goes with it.
    m_ending = true;
    if (m_prompts)
        m_prompts->closeFolderDialog();
    finish();
}

bool ApplicationService::isCurrentEnv() const
{
    return AppConfig::environment() == m_envSnapshot;
}

void ApplicationService::refresh()
{
    if (m_onRefresh)
        m_onRefresh();
}

void ApplicationService::finish(std::optional<QString> error)
{
    if (!m_promise)
        return;
    auto promise = std::move(m_promise);
    promise->addResult(error ? std::move(error) : m_credentialsNotDropped);
    promise->finish();
}

QFuture<std::optional<QString>> ApplicationService::initApplication()
{
    finish();
    m_credentialsNotDropped.reset();
    m_promise = std::make_shared<QPromise<std::optional<QString>>>();
    m_promise->start();
    QFuture<std::optional<QString>> future = m_promise->future();
    if (!initConfig())
        return future;
    if (!isCurrentEnv()) {
        finish();
        return future;
    }
    checkFolder();
    return future;
}

bool ApplicationService::initConfig()
{
    if (std::optional<QString> error = SettingsService::initConfig(m_envSnapshot)) {
        finish(error);
        return false;
    }
    const ConfigRead read = SettingsService::getAppConfig(m_envSnapshot);
    if (!isCurrentEnv())
        return true;
    if (read.file) {
        AppConfigFile file = *read.file;
        const bool dropped = dropAddressCredentials(file);
        AppConfig::fromFile(file);
        // The last step writes the list again; a run that ends before it
        // finishes with this save's failure, the credentials still on the disk.
        if (dropped)
            m_credentialsNotDropped = SettingsService::saveAppConfig(std::nullopt, m_envSnapshot);
        refresh();
        return true;
    }
    // Unreadable: keep the value aside before the current state replaces it,
    // and tell the user his folder list was reset.
    const std::optional<QString> backup = SettingsService::backupStoredValue(m_envSnapshot);
    SettingsService::initConfig(m_envSnapshot, true);
    if (m_context && m_prompts && backup)
        m_prompts->folderListReset(read.error, *backup);
    refresh();
    return true;
}

void ApplicationService::checkFolder()
{
    if (!AppConfig::folders().isEmpty() || !m_context || !m_prompts) {
        refresh();
        reloadFolders(0);
        return;
    }
    // The folder added is also the selected one, so the probe that follows
    // decides between the sign-in form and the retry.
    m_prompts->askFirstFolder().then(this, [this](const std::optional<Folder> &) {
        if (m_ending)
            return;
        refresh();
        reloadFolders(0);
    });
}

void ApplicationService::reloadFolders(int index)
{
    if (!isCurrentEnv()) {
        finish();
        return;
    }
    if (index >= AppConfig::folders().size()) {
        std::optional<QString> error = SettingsService::saveAppConfig(std::nullopt, m_envSnapshot);
        m_credentialsNotDropped.reset();
        refresh();
        finish(std::move(error));
        return;
    }
    const QString api = AppConfig::folders().at(index).api;
    checkApiIsUp(api).then(this, [this, index](std::optional<bool> payload) {
        // The list may have changed while the probe ran (environment switch,
        // a folder removed): only a folder still at its place takes the mark.
        if (isCurrentEnv() && index < AppConfig::folders().size())
            AppConfig::folders()[index].isUp = payload.has_value();
        reloadFolders(index + 1);
    });
}

QFuture<std::optional<bool>> ApplicationService::checkApiIsUp(const QString &api)
{
    return FolderHealthService::checkApiExist(api)
        .then(this, [this](const ZavoResponseDTO<bool> &answer) {
            return ApiHelpers::readResponse(answer, m_context.data(), false, false).result();
        });
}

} // namespace zavo

#include "moc_application_service.cpp"
