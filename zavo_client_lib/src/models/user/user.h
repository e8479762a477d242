#pragma once

#include "models/common/search_filter.h"
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"
#include "models/user/user_profile.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One user account of a folder.
struct User
{
    // The built-in account the administration screens never edit or delete.
    static constexpr const char *kBuiltInUsername = "trevadmin";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString username;
    QString password; // as the server sends it; never shown in the text form
    std::optional<qint64> profileId;
    QString firstname;
    QString lastname;
    std::optional<QString> preferences; // JSON text of UserPreferences
    QString email;
    bool isRepresentative = false;
    bool isDeliverer = false;
    std::optional<UserProfile> profile;

    bool isBuiltIn() const { return username == QLatin1String(kBuiltInUsername); }
    // The administrator: the embedded profile is coded exactly "ADMIN".
    bool isAdmin() const { return profile && profile->isAdmin(); }

    // The account's own fields; the row fields and the embedded profile do not count.
    bool operator==(const User &other) const
    {
        return username == other.username && password == other.password
               && profileId == other.profileId && firstname == other.firstname
               && lastname == other.lastname && preferences == other.preferences
               && email == other.email && isRepresentative == other.isRepresentative
               && isDeliverer == other.isDeliverer;
    }
};

// The personal settings a user keeps, as JSON text, in his record.
struct UserPreferences
{
    QList<SearchFilter> baseProductFilters;
    QList<SearchFilter> baseSaleProductFilters;
    QList<SearchFilter> baseArrivalProductFilters;
    QList<SearchFilter> baseCustomerFilters;
    QList<SearchFilter> baseSaleCustomerFilters;
    QList<SearchFilter> baseSupplierFilters;
    QList<SearchFilter> baseArrivalSupplierFilters;
    QList<SearchFilter> baseSaleFilters;
    QList<SearchFilter> baseArrivalFilters;
    QString applicationLanguage;                 // language tag such as "fr-FR"
    QString themeMode = QStringLiteral("light"); // "light" or "dark"
    bool quickProductSelectionRememberLastSelected = true;
    std::optional<QString> defaultWarehouseCode;
    std::optional<QString> defaultWarehouseName;

    // The preferences of a user who has none: the current culture's language,
    // every other field at its default.
    static UserPreferences create();

    // Reads the preferences text of a user record. Null or empty text gives
    // create(); a text that does not decode also gives create() and writes one
    // log line, so a sign-in never stops half-way on a bad preferences text.
    static UserPreferences fromText(const std::optional<QString> &text);
    // The compact JSON text stored in User::preferences.
    QString toText() const;

    bool operator==(const UserPreferences &) const = default;
};

// The preferences of a user record, as fromText reads them.
inline UserPreferences preferencesOf(const User &user)
{
    return UserPreferences::fromText(user.preferences);
}

struct UserFilter : SearchPaging
{
    std::optional<QString> username;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> name;
    qint64 profileId = -1;                // -1: any profile
    std::optional<bool> isRepresentative; // true: salespersons only

    bool operator==(const UserFilter &) const = default;
};

// A new user. `password` is the digest (see passwordDigest), never the text.
struct UserCreate
{
    QString username;
    qint64 profileId = 0;
    QString firstname;
    QString lastname;
    QString password;
    QString email;
    bool isRepresentative = false;
    bool isDeliverer = false;

    bool operator==(const UserCreate &) const = default;
};

// A user's change of his own record; passwords as digests, "" when left blank.
struct UserUpdate
{
    qint64 id = 0; // "userId"
    qint64 profileId = 0;
    std::optional<QString> firstname;
    std::optional<QString> lastname;
    std::optional<QString> actualPassword;
    std::optional<QString> newPassword;
    std::optional<QString> preferences;
    std::optional<QString> email;
    std::optional<bool> isRepresentative;
    bool isDeliverer = false;

    // The record's own fields with both passwords null; the user must have a profile.
    static UserUpdate fromUser(const User &user);

    bool operator==(const UserUpdate &other) const
    {
        return id == other.id && profileId == other.profileId && firstname == other.firstname
               && lastname == other.lastname && preferences == other.preferences;
    }
};

// An administrator's change of another user; no current password.
struct UserSuperUpdate
{
    qint64 userId = 0;
    qint64 profileId = 0;
    QString firstname;
    QString lastname;
    QString newPassword; // digest, "" when none was typed
    std::optional<QString> preferences;
    QString email;
    bool isRepresentative = false;
    bool isDeliverer = false;

    bool operator==(const UserSuperUpdate &other) const
    {
        return userId == other.userId && profileId == other.profileId
               && firstname == other.firstname && lastname == other.lastname;
    }
};

// The pre-check before an administrator removes or changes a user.
struct UserValidate
{
    qint64 customerRepresentativeCount = 0; // customers this user represents

    bool operator==(const UserValidate &) const = default;
};

QString toString(const User &value);
QString toString(const UserPreferences &value);
QString toString(const UserFilter &value);
QString toString(const UserCreate &value);
QString toString(const UserUpdate &value);
QString toString(const UserSuperUpdate &value);
QString toString(const UserValidate &value);

} // namespace zavo
