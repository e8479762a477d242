#pragma once

// The session-wide state of the running client: the environment, its folders,
// the signed-in user with his login, token copy and preferences, the folder's
// translation languages and the window title. Every page reads it directly.
#include "models/app_config_file.h"
#include "models/configuration/language.h"
#include "models/core/folder.h"
#include "models/user/user.h"

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace zavo {

// A text value whose listeners hear every change (the window title).
class TextNotifier : public QObject
{
    Q_OBJECT
public:
    explicit TextNotifier(QString value, QObject *parent = nullptr)
        : QObject(parent)
        , m_value(std::move(value))
    {}
    const QString &value() const { return m_value; }
    void setValue(const QString &value);

signals:
    void changed(const QString &value);

private:
    QString m_value;
};

class AppConfig
{
public:
    AppConfig() = delete;

    static constexpr const char *kProduction = "prod";
    static constexpr const char *kStaging = "staging";
    static QString baseWindowTitle() { return QStringLiteral("Zavo ERP"); }

    static const QString &environment();
    static bool isStaging();
    // Saves the old environment's state, then starts the new one with no
    // folders and nobody signed in. Same environment: nothing. Gives the
    // save's failure, if any: the switch is made either way.
    static std::optional<QString> setEnvironment(const QString &environment);

    // The folders of the environment, in order (names and identifiers in
    // their byte form: one character per UTF-8 byte).
    static QList<Folder> &folders();
    // The folder whose zavoId is the request configuration's; null for none.
    static Folder *getFolder();

    static const std::optional<User> &user();
    static const QString &login();
    static void setLogin(const QString &login);
    static const QString &token();
    static void setToken(const QString &token);
    static const UserPreferences &userPreferences();
    static void setUserPreferences(const UserPreferences &preferences);
    static QList<Language> &availableLanguages();
    // The sign-in could not read them: their empty list is not the folder's.
    static bool &availableLanguagesUnread();
    static TextNotifier &windowTitleNotifier();

    // The profile code is exactly "ADMIN".
    static bool userIsAdmin();

    // Stores the user and his preferences together (a new session): a preferences text that
    // does not decode gives the default preferences, so a sign-in never
    // stops with the user stored and the preferences of the one before.
    static void setUser(const User &user);

    // Replaces the preferences text of the session's user record only; the
    // session preferences stay as they are until the next setUser.
    static void setSessionUserPreferencesText(const QString &text);

    // Language tag of the interface locale, "fr-FR".
    static QString getCultureName();

    // The printer choices per user and folder, as the local configuration keeps
    // them: a view of FolderPrintConfigurationStore, which setting replaces.
    static QJsonObject printerConfigurations();
    static void setPrinterConfigurations(const QJsonObject &map);
    // The stored configuration of one user in one folder, as a JSON object; none
    // when nothing is stored for them.
    static std::optional<QJsonObject> printerConfigurationFor(const QString &userId,
                                                              const QString &folderId);

    static AppConfigFile toFile();
    static void fromFile(const AppConfigFile &file);

    // Sign-out: tells the server, then clears login, token and user whatever
    // the answer and resets the title. Folders and selection stay. A user
    // signed in again before the answer came keeps his new session.
    static QFuture<void> reset();

    // "Zavo ERP - <folder name>" for a selected folder with a name, else "Zavo ERP".
    static void updateWindowTitle();

    // A folder's name or identifier as the user reads it (decoded from the byte form).
    static QString displayText(const QString &byteForm);
    // The byte form of text the user typed.
    static QString byteForm(const QString &text);

    // Back to the state of a new process (tests).
    static void resetState();
};

} // namespace zavo
