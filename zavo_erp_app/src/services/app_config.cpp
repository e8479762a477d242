#include "services/app_config.h"

#include "core/zavo_config.h"
#include "extensions/folder_print_configuration_store.h"
#include "models/json/json_fwd.h"
#include "services/login/login_service.h"
#include "services/settings_service.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocale>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

struct State
{
    QString environment = QString::fromLatin1(AppConfig::kProduction);
    QList<Folder> folders;
    std::optional<User> user;
    QString login;
    QString token;
    std::optional<UserPreferences> preferences; // made at first read
    QList<Language> languages;
    bool languagesUnread = false;
};

State &state()
{
    static State s;
    return s;
}

// Grows with every sign-in (and every fresh state): a sign-out whose answer
// comes after the next sign-in leaves that newer session alone.
quint64 &sessionGeneration()
{
    static quint64 generation = 0;
    return generation;
}

} // namespace

void TextNotifier::setValue(const QString &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit changed(m_value);
}

const QString &AppConfig::environment()
{
    return state().environment;
}

bool AppConfig::isStaging()
{
    return state().environment == QLatin1String(kStaging);
}

std::optional<QString> AppConfig::setEnvironment(const QString &environment)
{
    State &s = state();
    if (environment == s.environment)
        return std::nullopt;
    std::optional<QString> saveFailure = SettingsService::saveAppConfig(toFile(), s.environment);
    s.environment = environment;
    s.folders = {};
    s.token.clear();
    s.login.clear();
    s.user.reset();
    return saveFailure;
}

QList<Folder> &AppConfig::folders()
{
    return state().folders;
}

Folder *AppConfig::getFolder()
{
    const QString &selected = ZavoConfig::instance().zavoId;
    for (Folder &folder : state().folders)
        if (folder.zavoId == selected)
            return &folder;
    return nullptr;
}

const std::optional<User> &AppConfig::user()
{
    return state().user;
}
const QString &AppConfig::login()
{
    return state().login;
}
void AppConfig::setLogin(const QString &login)
{
    state().login = login;
}
const QString &AppConfig::token()
{
    return state().token;
}
void AppConfig::setToken(const QString &token)
{
    state().token = token;
}

const UserPreferences &AppConfig::userPreferences()
{
    auto &preferences = state().preferences;
    if (!preferences)
        preferences = UserPreferences::create();
    return *preferences;
}

void AppConfig::setUserPreferences(const UserPreferences &preferences)
{
    state().preferences = preferences;
}

QList<Language> &AppConfig::availableLanguages()
{
    return state().languages;
}

bool &AppConfig::availableLanguagesUnread()
{
    return state().languagesUnread;
}

TextNotifier &AppConfig::windowTitleNotifier()
{
    static TextNotifier *notifier = new TextNotifier(baseWindowTitle(),
                                                     QCoreApplication::instance());
    return *notifier;
}

bool AppConfig::userIsAdmin()
{
    const auto &user = state().user;
    return user && user->isAdmin();
}

void AppConfig::setUser(const User &user)
{
    // Both values are ready before either is stored.
    UserPreferences preferences = preferencesOf(user);
    State &s = state();
    s.user = user;
    s.preferences = std::move(preferences);
    ++sessionGeneration();
}

void AppConfig::setSessionUserPreferencesText(const QString &text)
{
    if (auto &user = state().user)
        user->preferences = text;
}

QString AppConfig::getCultureName()
{
    return QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QJsonObject AppConfig::printerConfigurations()
{
    const std::string text = FolderPrintConfigurationStore::getAllAsMap().dump();
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

void AppConfig::setPrinterConfigurations(const QJsonObject &map)
{
    const QByteArray text = QJsonDocument(map).toJson(QJsonDocument::Compact);
    FolderPrintConfigurationStore::loadFromMap(
        nlohmann::json::parse(text.toStdString(), nullptr, false));
}

std::optional<QJsonObject> AppConfig::printerConfigurationFor(const QString &userId,
                                                              const QString &folderId)
{
    const auto configuration = FolderPrintConfigurationStore::configurationFor(userId, folderId);
    if (!configuration)
        return std::nullopt;
    const std::string text = json::encode(*configuration).dump();
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

AppConfigFile AppConfig::toFile()
{
    AppConfigFile file;
    file.folders = state().folders;
    const Folder *selected = getFolder();
    file.lastFolderSelected = selected ? selected->zavoId : QString();
    file.applicationName = QString::fromLatin1(AppConfigFile::kApplicationName);
    file.printerConfigurations = printerConfigurations();
    return file;
}

void AppConfig::fromFile(const AppConfigFile &file)
{
    State &s = state();
    s.folders = file.folders;
    QString selected = file.lastFolderSelected;
    if (selected.isEmpty() && !s.folders.isEmpty())
        selected = s.folders.first().zavoId;
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, selected));
    if (!file.printerConfigurations.isEmpty())
        setPrinterConfigurations(file.printerConfigurations);
}

QFuture<void> AppConfig::reset()
{
    const quint64 ending = sessionGeneration();
    return LoginService::closeSession()
        .then(QCoreApplication::instance(), [ending](const ZavoResponseDTO<bool> &) {
            if (sessionGeneration() != ending)
                return;
            State &s = state();
            s.token.clear();
            s.login.clear();
            s.user.reset();
            ZavoConfig::setInstance(
                ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString()));
            windowTitleNotifier().setValue(baseWindowTitle());
        });
}

void AppConfig::updateWindowTitle()
{
    const Folder *folder = getFolder();
    if (folder && !folder->name.isEmpty())
        windowTitleNotifier().setValue(baseWindowTitle() + QStringLiteral(" - ")
                                       + displayText(folder->name));
    else
        windowTitleNotifier().setValue(baseWindowTitle());
}

QString AppConfig::displayText(const QString &byteForm)
{
    return QString::fromUtf8(byteForm.toLatin1());
}

QString AppConfig::byteForm(const QString &text)
{
    return QString::fromLatin1(text.toUtf8());
}

void AppConfig::resetState()
{
    state() = State{};
    FolderPrintConfigurationStore::clear();
    ++sessionGeneration();
    windowTitleNotifier().setValue(baseWindowTitle());
}

} // namespace zavo

#include "moc_app_config.cpp"
