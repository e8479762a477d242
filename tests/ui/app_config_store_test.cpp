// The enciphered local configuration: the cipher against vectors made with
// the openssl command line, the stored document, and the session state it
// turns into.
#include "common/config_cipher.h"
#include "core/zavo_config.h"
#include "disk_full_at.h"
#include "services/app_config.h"
#include "services/device_cookie_store.h"
#include "services/ini_file_store.h"
#include "services/login/device_cookies.h"
#include "services/preferences_store.h"
#include "services/settings_service.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace zavo {
namespace {

// printf '%s' DOC | openssl enc -aes-256-cbc -K <default key> -iv <default iv> -base64 -A
constexpr const char *kEmptyDocument
    = R"({"folders":[],"lastFolderSelected":"","applicationName":"ZAVO_ERP","printerConfigurations":{}})";
constexpr const char *kEmptyDocumentCipher
    = "d57K42bVBxr00Bw2B45GhYbaVOcpg5l1aJMJdMC2RmST3X7ai+kwjW8Zwtzxr+yOpP4HRvQzeY/fDGlaABMW/"
      "iZPAmMQHXwAW8sj1Jt1u1M2SEeebOIB2"
      "XvrUT5VxsZz";
constexpr const char *kDemoDocument
    = R"({"folders":[{"api":"http://127.0.0.1:8080","isUp":true,"zavoId":"DEMO","name":"Demo"}],)"
      R"("lastFolderSelected":"DEMO","applicationName":"ZAVO_ERP","printerConfigurations":{}})";
constexpr const char *kDemoDocumentCipher
    = "tsO0h738AQo9l0ms7NUMhnjSozEf7nA4KsjHt3oaqRbCWv3QBACikiXfblL9/"
      "osoD8HAUWFOWMLqIatXaTc2YdmKPwEBUUk7XFExgypXZ2Xk7OlHLMjo"
      "Ep72lHVa2mqqeKJNiLWClBNOjid3SPX6Pus+"
      "ls32YrBxUOfbAxtWddkRn7MNTxnNgD4FUlBDvivbtBWUzhkYT5Co8p4qbkpoffv7pZ7gX25NBWUGr4Fa"
      "IXg=";
// Folders null, printer map nested, an unknown key holding the lone byte E9 (not UTF-8).
constexpr const char *kOddDocumentCipher
    = "x7GjPCAOR6EGnGxRABYx2SzqNL5JSmWZdHJ3/Z9h/"
      "OZ1qYwP4e6haoIFGUMeNMcL1F691pgjivcFOP0MY6YkY4tHhgNrpvGFExKYOY0kF+bQRPF3RxHj"
      "w4GntZ/FfixR9q7k/IJgWOUH1U6K7gx6tPXfEtW4MbXrnJ9EN9jBCgRTIDKKycKAyPMOM8a5D5zG";

class ScopedVariable
{
public:
    ScopedVariable(const char *name, const char *value)
        : m_name(name)
    {
        setenv(name, value, 1);
    }
    ~ScopedVariable() { unsetenv(m_name); }

private:
    const char *m_name;
};

// A fresh preferences store in a temporary file, and a new process's state.
class LocalConfigurationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        PreferencesStore::useFile(storePath());
        AppConfig::resetState();
        ZavoConfig::setInstance(ZavoConfig{});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        PreferencesStore::useFile(QString());
        AppConfig::resetState();
        ZavoConfig::setInstance(ZavoConfig{});
    }
    QString storePath() const { return dir.filePath(QStringLiteral("preferences.ini")); }
    // The store as a restarted process opens it.
    void restart()
    {
        PreferencesStore::useFile(storePath());
        AppConfig::resetState();
        ZavoConfig::setInstance(ZavoConfig{});
    }
    static std::optional<QString> stored(const QString &key)
    {
        return PreferencesStore::instance().read(key);
    }

    QTemporaryDir dir;
};

TEST(ConfigCipher, MatchesOpensslWithTheDefaultKeyAndVector)
{
    struct Case
    {
        const char *plain;
        const char *cipher;
    };
    for (const Case &c :
         {Case{kEmptyDocument, kEmptyDocumentCipher}, Case{kDemoDocument, kDemoDocumentCipher}}) {
        EXPECT_EQ(encryptData(QString::fromUtf8(c.plain)), QString::fromLatin1(c.cipher));
        EXPECT_EQ(decryptData(QString::fromLatin1(c.cipher)), QString::fromUtf8(c.plain));
    }
    // A fixed vector: the same text always gives the same value.
    EXPECT_EQ(encryptData(QStringLiteral("x")), encryptData(QStringLiteral("x")));
}

TEST(ConfigCipher, RefusesWhatDoesNotDecipher)
{
    CipherSettings otherKey = CipherSettings::defaults();
    otherKey.key[0] = char(otherKey.key[0] ^ 0x55);
    CipherSettings shortKey = CipherSettings::defaults();
    shortKey.key.chop(1);
    const QString good = QString::fromLatin1(kDemoDocumentCipher);
    struct Case
    {
        const char *what;
        QString value;
        CipherSettings settings;
    };
    const Case cases[] = {
        {"wrong key", good, otherKey},
        {"key of 31 bytes", good, shortKey},
        {"not Base64", QStringLiteral("%%%not base64%%%"), CipherSettings::defaults()},
        {"empty", QString(), CipherSettings::defaults()},
        {"cut ciphertext", good.left(40), CipherSettings::defaults()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decryptData(c.value, c.settings), std::nullopt) << c.what;
    EXPECT_EQ(encryptData(QStringLiteral("x"), shortKey), std::nullopt);
}

TEST(ConfigCipher, MalformedUtf8BecomesReplacementCharacters)
{
    const std::optional<QString> text = decryptData(QString::fromLatin1(kOddDocumentCipher));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QStringLiteral("\"note\":\"caf\uFFFD\""))) << text->toStdString();
}

TEST(ConfigCipher, SettingsComeFromTheEnvironmentWhenWellFormed)
{
    // 32 bytes "k" and 16 bytes "v", in Base64.
    const QByteArray key(32, 'k'), iv(16, 'v');
    {
        ScopedVariable k(CipherSettings::kKeyVariable, key.toBase64().constData());
        ScopedVariable v(CipherSettings::kIvVariable, iv.toBase64().constData());
        EXPECT_EQ(CipherSettings::current().key, key);
        EXPECT_EQ(CipherSettings::current().iv, iv);
        EXPECT_NE(encryptData(QString::fromUtf8(kEmptyDocument)),
                  QString::fromLatin1(kEmptyDocumentCipher));
    }
    {
        // A key of the wrong length is no key: the default stays.
        ScopedVariable k(CipherSettings::kKeyVariable, QByteArray(16, 'k').toBase64().constData());
        EXPECT_EQ(CipherSettings::current().key, CipherSettings::defaults().key);
    }
    EXPECT_EQ(CipherSettings::current().key, CipherSettings::defaults().key);
}

TEST_F(LocalConfigurationTest, FirstStartWritesTheEmptyDocumentUnderTheEnvironmentKey)
{
    EXPECT_EQ(SettingsService::keyFor("prod"), "zavo_config_prod.zav");
    EXPECT_EQ(SettingsService::keyFor("staging"), "zavo_config_staging.zav");

    EXPECT_EQ(SettingsService::initConfig("prod"), std::nullopt);
    EXPECT_EQ(stored("zavo_config_prod.zav"), QString::fromLatin1(kEmptyDocumentCipher));
    EXPECT_FALSE(stored("zavo_config_staging.zav"));
}

TEST_F(LocalConfigurationTest, InitConfigKeepsAStoredDocumentUnlessForced)
{
    PreferencesStore::instance().write("zavo_config_prod.zav",
                                       QString::fromLatin1(kDemoDocumentCipher));
    SettingsService::initConfig("prod");
    EXPECT_EQ(stored("zavo_config_prod.zav"), QString::fromLatin1(kDemoDocumentCipher));
    SettingsService::initConfig("prod", true);
    EXPECT_EQ(stored("zavo_config_prod.zav"), QString::fromLatin1(kEmptyDocumentCipher));
}

TEST_F(LocalConfigurationTest, ReadsTheDocumentAndItsEmptyDefaults)
{
    PreferencesStore::instance().write("zavo_config_prod.zav",
                                       QString::fromLatin1(kDemoDocumentCipher));
    PreferencesStore::instance().write("zavo_config_staging.zav",
                                       QString::fromLatin1(kOddDocumentCipher));

    const ConfigRead prod = SettingsService::getAppConfig("prod");
    ASSERT_TRUE(prod.file);
    ASSERT_EQ(prod.file->folders.size(), 1);
    EXPECT_EQ(prod.file->folders[0], (Folder{"http://127.0.0.1:8080", true, "DEMO", "Demo"}));
    EXPECT_EQ(prod.file->lastFolderSelected, "DEMO");

    const ConfigRead staging = SettingsService::getAppConfig("staging");
    ASSERT_TRUE(staging.file) << staging.error.toStdString();
    EXPECT_TRUE(staging.file->folders.isEmpty());
    EXPECT_EQ(staging.file->printerConfigurations.value("7").toObject().value("F1").toObject().value(
                  "folderId"),
              "F1");
}

TEST_F(LocalConfigurationTest, EveryUnreadableValueIsOneRetrievalFailure)
{
    const QString array = *encryptData(QStringLiteral("[1,2]"));
    const QString wrongType = *encryptData(QStringLiteral(R"({"folders":"none"})"));
    const QString notJson = *encryptData(QStringLiteral("folders"));
    const QString printerList = *encryptData(QStringLiteral(R"({"printerConfigurations":[]})"));
    for (const QString &value :
         {QStringLiteral("garbage"), array, wrongType, notJson, printerList}) {
        PreferencesStore::instance().write("zavo_config_prod.zav", value);
        const ConfigRead read = SettingsService::getAppConfig("prod");
        EXPECT_FALSE(read.file) << value.toStdString();
        EXPECT_EQ(read.error, "Unable to retrieve configuration.");
    }
    PreferencesStore::instance().remove("zavo_config_prod.zav");
    EXPECT_EQ(SettingsService::getAppConfig("prod").error, "Unable to retrieve configuration.");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(SettingsService::getAppConfig("prod").error,
              "Impossible de récupérer la configuration.");
}

TEST_F(LocalConfigurationTest, SavedStateSurvivesARestartAndEnvironmentsAreApart)
{
    AppConfig::folders().append(Folder{"http://a", true, "A", "Alpha"});
    AppConfig::folders().append(Folder{"http://b", false, "B", "Beta"});
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, QStringLiteral("B")));
    EXPECT_EQ(SettingsService::saveAppConfig(), std::nullopt);

    // Switching saves prod and starts staging empty; staging keeps its own list.
    AppConfig::setEnvironment("staging");
    EXPECT_TRUE(AppConfig::isStaging());
    EXPECT_TRUE(AppConfig::folders().isEmpty());
    AppConfig::folders().append(Folder{"http://s", false, "S", "Staging"});
    SettingsService::saveAppConfig();

    restart();
    EXPECT_EQ(AppConfig::environment(), "prod");
    const ConfigRead prod = SettingsService::getAppConfig("prod");
    ASSERT_TRUE(prod.file);
    AppConfig::fromFile(*prod.file);
    EXPECT_EQ(AppConfig::folders().size(), 2);
    ASSERT_TRUE(AppConfig::getFolder());
    EXPECT_EQ(AppConfig::getFolder()->name, "Beta");
    const ConfigRead staging = SettingsService::getAppConfig("staging");
    ASSERT_TRUE(staging.file);
    ASSERT_EQ(staging.file->folders.size(), 1);
    EXPECT_EQ(staging.file->folders[0].zavoId, "S");
}

TEST_F(LocalConfigurationTest, DocumentSelectsTheFolderItNames)
{
    const QList<Folder> two = {Folder{"http://a", true, "A", "Alpha"},
                               Folder{"http://b", true, "B", "Beta"}};
    struct Case
    {
        const char *what;
        QList<Folder> folders;
        const char *last;
        const char *selected;
        const char *title;
    };
    const Case cases[] = {
        {"last selected", two, "B", "B", "Zavo ERP - Beta"},
        {"none selected: the first", two, "", "A", "Zavo ERP - Alpha"},
        {"no folders", {}, "", "", "Zavo ERP"},
        {"unknown folder", two, "Z", "Z", "Zavo ERP"},
    };
    for (const Case &c : cases) {
        AppConfigFile file;
        file.folders = c.folders;
        file.lastFolderSelected = c.last;
        AppConfig::fromFile(file);
        AppConfig::updateWindowTitle();
        EXPECT_EQ(ZavoConfig::instance().zavoId, c.selected) << c.what;
        EXPECT_EQ(AppConfig::windowTitleNotifier().value(), c.title) << c.what;
        EXPECT_EQ(AppConfig::toFile().lastFolderSelected, AppConfig::getFolder() ? c.selected : "")
            << c.what;
    }
}

TEST_F(LocalConfigurationTest, WindowTitleDecodesTheFolderNameBytes)
{
    AppConfigFile file;
    file.folders = {
        Folder{"http://a", true, "A", AppConfig::byteForm(QStringLiteral("Société Générale"))}};
    AppConfig::fromFile(file);
    // The byte form travels through the enciphered document unchanged.
    SettingsService::saveAppConfig();
    restart();
    AppConfig::fromFile(*SettingsService::getAppConfig("prod").file);
    AppConfig::updateWindowTitle();
    EXPECT_EQ(AppConfig::windowTitleNotifier().value(),
              QStringLiteral("Zavo ERP - Société Générale"));
}

TEST_F(LocalConfigurationTest, PrinterChoicesComeBackUnchanged)
{
    const QJsonObject map{
        {"7",
         QJsonObject{{"F1", QJsonObject{{"folderId", "F1"}, {"documentConfigs", QJsonArray{}}}}}}};
    AppConfig::setPrinterConfigurations(map);
    SettingsService::saveAppConfig();
    restart();
    AppConfig::fromFile(*SettingsService::getAppConfig("prod").file);
    EXPECT_EQ(AppConfig::printerConfigurations(), map);
    // An empty map in a document leaves the choices in memory alone.
    AppConfig::fromFile(AppConfigFile{});
    EXPECT_EQ(AppConfig::printerConfigurations(), map);
}

TEST_F(LocalConfigurationTest, SetUserStoresUserAndPreferencesTogether)
{
    User user;
    user.username = "claire";
    user.preferences = R"({"themeMode":"dark","applicationLanguage":"fr-FR"})";
    AppConfig::setUser(user);
    EXPECT_EQ(AppConfig::user()->username, "claire");
    EXPECT_EQ(AppConfig::userPreferences().themeMode, "dark");

    // The next sign-in with unreadable preferences gets defaults, never the
    // previous user's.
    User next;
    next.username = "marc";
    next.preferences = "[not an object";
    AppConfig::setUser(next);
    EXPECT_EQ(AppConfig::user()->username, "marc");
    EXPECT_EQ(AppConfig::userPreferences().themeMode, "light");
}

TEST_F(LocalConfigurationTest, OnlyTheExactAdminCodeIsAdministrator)
{
    struct Case
    {
        std::optional<QString> code;
        bool admin;
    };
    for (const Case &c : {Case{std::nullopt, false},
                          Case{"admin", false},
                          Case{"ADMIN", true},
                          Case{"OPERATOR", false}}) {
        User user;
        if (c.code) {
            UserProfile profile;
            profile.code = *c.code;
            user.profile = profile;
        }
        AppConfig::setUser(user);
        EXPECT_EQ(AppConfig::userIsAdmin(), c.admin) << c.code.value_or("no profile").toStdString();
    }
}

// The device cookies of the sign-ins are kept in the preferences as the
// configuration is, enciphered, under keys that name neither the server nor
// the login, and a restarted process finds them.
TEST_F(LocalConfigurationTest, DeviceCookiesAreKeptEncipheredUnderKeysThatNameNobody)
{
    keepDeviceCookiesInPreferences();
    const QString server = QStringLiteral("http://127.0.0.1:8080");
    const QString cookie = QStringLiteral("5f3a9c0e51d2b7a8c4e6f1029384756a5f3a9c0e51d2b7a8c4e6f1029384756a");
    DeviceCookies::keep(server, "DEMO", "admin", cookie);
    DeviceCookies::keep(server, "DEMO", "claire", "another-cookie");
    PreferencesStore::instance().sync();

    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char *secretOrName : {"5f3a9c0e51d2", "another-cookie", "admin", "claire", "8080"})
        EXPECT_FALSE(text.contains(secretOrName)) << secretOrName << " in\n" << text.toStdString();
    const QString key = DeviceCookies::keyOf(server, "DEMO", "admin");
    ASSERT_TRUE(stored(key).has_value());
    EXPECT_EQ(decryptData(*stored(key)), cookie);

    restart();
    keepDeviceCookiesInPreferences();
    EXPECT_EQ(DeviceCookies::of(server, "DEMO", "admin"), cookie);
    EXPECT_EQ(DeviceCookies::of(server, "DEMO", "claire"), QStringLiteral("another-cookie"));
    EXPECT_EQ(DeviceCookies::of(server, "OTHER", "admin"), std::nullopt);
    DeviceCookies::keepIn({}, {});
}

// The cookies give a sign-in its device's standing, and the cipher's default
// key is in the program: no other user of the computer may read the store,
// nor the one an earlier version left readable by all.
TEST_F(LocalConfigurationTest, ThePreferencesFileIsReadableByItsUserAlone)
{
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const bool leftReadableByAll : {false, true}) {
        SCOPED_TRACE(leftReadableByAll ? "store left readable by all" : "new store");
        QFile::remove(storePath());
        if (leftReadableByAll) {
            QFile earlier(storePath());
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly,
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                         | QFile::ReadOther));
            earlier.write("[General]\nzavo_config_prod.zav=kept\n");
        }
        restart();
        keepDeviceCookiesInPreferences();
        DeviceCookies::keep(QStringLiteral("http://127.0.0.1:8080"),
                            "DEMO",
                            "admin",
                            "5f3a9c0e51d2");
        ASSERT_TRUE(PreferencesStore::instance().sync());
        EXPECT_EQ(QFile::permissions(storePath()) & others, QFile::Permissions())
            << std::hex << int(QFile::permissions(storePath()));
        if (leftReadableByAll)
            EXPECT_EQ(stored("zavo_config_prod.zav"), QStringLiteral("kept"));
        DeviceCookies::keepIn({}, {});
    }
}

// What the next start would read of the environment's folder list, from the
// file as it is on the disk.
std::optional<AppConfigFile> folderListOnDisk(const QString &path, const QString &environment)
{
    const QSettings file(path, QSettings::IniFormat);
    const QVariant stored = file.value(SettingsService::keyFor(environment));
    if (!stored.isValid())
        return std::nullopt;
    const std::optional<QString> text = decryptData(stored.toString());
    return text ? AppConfigFile::fromJsonText(*text) : std::nullopt;
}

// A disk that fills up while the folder list is saved: the save is told as
// failed and the file keeps the list saved before, whole; with room again the
// same save goes through.
TEST_F(LocalConfigurationTest, ASaveTheDiskCannotTakeWholeIsToldAndTheListBeforeStaysWhole)
{
    AppConfig::folders().append(Folder{"http://a", true, "A", "Alpha"});
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    const qint64 before = QFileInfo(storePath()).size();
    for (int i = 0; i < 40; ++i)
        AppConfig::folders().append(Folder{QStringLiteral("http://server-%1.example:8080").arg(i),
                                           true,
                                           QStringLiteral("F%1").arg(i),
                                           QStringLiteral("Folder %1").arg(i)});
    std::optional<QString> failure;
    {
        const DiskFullAt full(rlim_t(before + 64));
        failure = SettingsService::saveAppConfig();
    }
    EXPECT_EQ(failure, std::optional<QString>("Unable to save configuration."));
    EXPECT_EQ(QFileInfo(storePath()).size(), before);
    std::optional<AppConfigFile> onDisk = folderListOnDisk(storePath(), "prod");
    ASSERT_TRUE(onDisk) << "the file the failed save left is unreadable";
    ASSERT_EQ(onDisk->folders.size(), 1);
    EXPECT_EQ(onDisk->folders[0].zavoId, "A");

    EXPECT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    onDisk = folderListOnDisk(storePath(), "prod");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->folders.size(), 41);
}

// The file is written as it is at the time of the save: what another client
// of the same user wrote into it meanwhile stays beside what this one saves.
TEST_F(LocalConfigurationTest, WhatAnotherClientWroteMeanwhileStaysBesideTheSave)
{
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    {
        QSettings other(storePath(), QSettings::IniFormat);
        other.setValue(SettingsService::keyFor("staging"), QStringLiteral("other client"));
    }
    AppConfig::folders().append(Folder{"http://a", true, "A", "Alpha"});
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    const QSettings file(storePath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(SettingsService::keyFor("staging")).toString(), "other client");
    const std::optional<AppConfigFile> onDisk = folderListOnDisk(storePath(), "prod");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->folders.size(), 1);
}

// Another client saving at the same moment holds the file's lock, as
// QSettings does, from its reading to its writing: a save meanwhile waits
// for it and then writes beside what it wrote, neither losing the other's.
TEST_F(LocalConfigurationTest, ASaveWhileAnotherClientWritesTheFileKeepsBoth)
{
    PreferencesStore &store = PreferencesStore::instance();
    QLockFile otherClient(storePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(otherClient.tryLock());
    // The other client has read the file and writes it with its own key.
    const QTemporaryDir scratch;
    const QString theirs = scratch.filePath(QStringLiteral("theirs.ini"));
    ASSERT_TRUE(QFile::copy(storePath(), theirs));
    QSettings(theirs, QSettings::IniFormat)
        .setValue(QStringLiteral("theirs"), QStringLiteral("other client"));

    store.write(QStringLiteral("mine"), QStringLiteral("this client"));
    EXPECT_FALSE(store.sync()) << "nothing is written while the other client writes";
    QFile file(theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QFile mine(storePath());
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly | QIODevice::Truncate));
    mine.write(file.readAll());
    mine.close();
    otherClient.unlock();

    EXPECT_TRUE(store.sync()) << "the save goes once the other client is done";
    const QSettings onDisk(storePath(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(QStringLiteral("theirs")).toString(), "other client");
    EXPECT_EQ(onDisk.value(QStringLiteral("mine")).toString(), "this client");
}

// The other client of the same user, started on the same file, saving its
// own copy of the document after its edits.
void otherClientSaves(const QString &path, const std::function<void(AppConfigFile &)> &edit)
{
    IniFileStore other(path);
    const QString key = SettingsService::keyFor("prod");
    std::optional<AppConfigFile> theirs = AppConfigFile::fromJsonText(
        *decryptData(*other.read(key)));
    ASSERT_TRUE(theirs);
    edit(*theirs);
    other.write(key, *encryptData(theirs->toJsonText()));
    ASSERT_TRUE(other.sync());
}

// One user's printer choice in one folder, as the local configuration keeps it.
QJsonObject printerChoice(const QString &folderId, const QString &printer)
{
    const QJsonObject config{{"documentType", "INVOICE"},
                             {"printerName", printer},
                             {"directPrintEnabled", true}};
    return {
        {folderId, QJsonObject{{"folderId", folderId}, {"documentConfigs", QJsonArray{config}}}}};
}

std::string folderNames(const AppConfigFile &file)
{
    QStringList names;
    for (const Folder &folder : file.folders)
        names.append(folder.name);
    return names.join(QStringLiteral(", ")).toStdString();
}

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Two clients open at once on one file: each save brings only its own edits
// into what the other saved meanwhile, so a folder either added, renamed or
// removed stays so, and so does either's printer choice.
TEST_F(LocalConfigurationTest, TwoClientsOpenAtOnceKeepEachOthersEdits)
{
    AppConfig::folders() = {Folder{"http://a", true, "A", "Alpha"},
                            Folder{"http://b", true, "B", "Beta"}};
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    restart();
    AppConfig::fromFile(*SettingsService::getAppConfig("prod").file);

    otherClientSaves(storePath(), [](AppConfigFile &theirs) {
        theirs.folders[1].name = "Beta renamed";
        theirs.folders.append(Folder{"http://c", true, "C", "Gamma"});
        theirs.printerConfigurations = QJsonObject{{"2", printerChoice("B", "their printer")}};
    });
    AppConfig::folders().removeFirst();
    AppConfig::folders().append(Folder{"http://d", true, "D", "Delta"});
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    std::optional<AppConfigFile> onDisk = folderListOnDisk(storePath(), "prod");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(folderNames(*onDisk), "Beta renamed, Delta, Gamma");

    // A later save of this client, its list in memory still without Gamma,
    // drops nothing the other saved either.
    AppConfig::setPrinterConfigurations(QJsonObject{{"1", printerChoice("D", "my printer")}});
    ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
    onDisk = folderListOnDisk(storePath(), "prod");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(folderNames(*onDisk), "Beta renamed, Delta, Gamma");
    const QJsonObject bothChoices{{"1", printerChoice("D", "my printer")},
                                  {"2", printerChoice("B", "their printer")}};
    EXPECT_EQ(compact(onDisk->printerConfigurations), compact(bothChoices));
}

// A save the file could not take (the disk full, or the file kept locked by
// another program past the wait) stays pending: the write that takes it at
// last, the next save or any later write of the store, still brings only this
// client's edits into what another client saved meanwhile.
TEST_F(LocalConfigurationTest, ASaveWrittenAfterAFailureKeepsWhatAnotherClientSavedMeanwhile)
{
    struct Case
    {
        const char *name;
        bool diskFull;
        std::function<bool()> nextWrite;
    };
    const std::function<bool()> nextSave = [] { return !SettingsService::saveAppConfig(); };
    const std::function<bool()> laterWrite = [] { return PreferencesStore::instance().sync(); };
    const QList<Case> cases = {{"disk full, next save", true, nextSave},
                               {"disk full, later write", true, laterWrite},
                               {"file locked, next save", false, nextSave},
                               {"file locked, later write", false, laterWrite}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".ini"));
        PreferencesStore::useFile(path);
        AppConfig::resetState();
        AppConfig::folders() = {Folder{"http://a", true, "A", "Alpha"}};
        ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);

        AppConfig::folders().append(Folder{"http://d", true, "D", "Delta"});
        std::optional<QString> failure;
        if (c.diskFull) {
            const DiskFullAt full(rlim_t(QFileInfo(path).size()));
            failure = SettingsService::saveAppConfig();
        } else {
            QLockFile otherProgram(path + QStringLiteral(".lock"));
            ASSERT_TRUE(otherProgram.tryLock());
            failure = SettingsService::saveAppConfig();
        }
        EXPECT_EQ(failure, std::optional<QString>("Unable to save configuration."));

        otherClientSaves(path, [](AppConfigFile &theirs) {
            theirs.folders.append(Folder{"http://g", true, "G", "Gamma"});
        });
        EXPECT_TRUE(c.nextWrite());
        std::optional<AppConfigFile> onDisk = folderListOnDisk(path, "prod");
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(folderNames(*onDisk), "Alpha, Delta, Gamma");

        // Once written, the pending save is what this client last saved: a
        // folder the other client removes after it stays removed.
        otherClientSaves(path, [](AppConfigFile &theirs) { theirs.folders.removeAt(1); });
        ASSERT_EQ(SettingsService::saveAppConfig(), std::nullopt);
        onDisk = folderListOnDisk(path, "prod");
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(folderNames(*onDisk), "Alpha, Gamma");
    }
}

} // namespace
} // namespace zavo
