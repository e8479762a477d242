#pragma once

#include "models/common/search_paging.h"
#include "models/json/enum_codes.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// One right: a key of the rights catalogue with its five permission flags.
// The catalogue and the rights of a profile share identifiers.
struct Right
{
    qint64 id = 0;
    QString key;
    bool canCreate = false;
    bool canRead = false;
    bool canUpdate = false;
    bool canDelete = false;
    bool canExecute = false;
    std::optional<QString> comment;

    bool operator==(const Right &) const = default;
};

// A user's role: every user names one profile. The profile coded "ADMIN" is
// built in: it cannot be edited or deleted, and its users see the settings.
struct UserProfile
{
    static constexpr const char *kAdminCode = "ADMIN";

    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString code;
    QString name;
    bool administrativMode = false; // manager home when true, operator home otherwise
    QString complements;            // "" when absent
    QList<Right> rights;            // empty when absent

    // Exactly the code "ADMIN" ("admin" is an ordinary profile).
    bool isAdmin() const { return code == QLatin1String(kAdminCode); }

    bool operator==(const UserProfile &) const = default;
};

// One editable row of the rights editor: a catalogue right, whether the
// profile holds it, and its flags. Encoded only (the editor's own state).
struct RightForList
{
    bool selected = false;
    qint64 id = 0;
    QString key;
    std::optional<QString> comment;
    bool canCreate = false;
    bool canRead = false;
    bool canUpdate = false;
    bool canDelete = false;
    bool canExecute = false;

    RightForList() = default;
    RightForList(std::optional<QString> comment, qint64 id, QString key)
        : id(id)
        , key(std::move(key))
        , comment(std::move(comment))
    {}

    // One row per catalogue right; a right the profile holds under the same
    // key is selected and brings its flags.
    static QList<RightForList> rowsFor(const QList<Right> &catalogue, const QList<Right> &held);

    bool operator==(const RightForList &) const = default;
};

struct UserProfileFilter : SearchPaging
{
    std::optional<QString> code;
    std::optional<QString> name;

    bool operator==(const UserProfileFilter &) const = default;
};

// One right granted to a new profile.
struct UserProfileRightCreate
{
    qint64 rightId = 0;
    bool canCreate = false;
    bool canRead = false;
    bool canUpdate = false;
    bool canDelete = false;
    bool canExecute = false;

    // One entry per selected row.
    static QList<UserProfileRightCreate> fromRows(const QList<RightForList> &rows);

    bool operator==(const UserProfileRightCreate &) const = default;
};

struct UserProfileCreate
{
    QString code;
    QString name;
    QString complements;
    bool administrativMode = false;
    bool actif = true;
    QList<UserProfileRightCreate> rights;

    bool operator==(const UserProfileCreate &) const = default;
};

enum class RightAction { Create, Update, Delete };

// One change of a profile's rights: grant (flags as given), set the flags of
// a held right, or withdraw one (flags false).
struct UserProfileRightUpdate
{
    RightAction action = RightAction::Update;
    qint64 rightId = 0;
    bool canCreate = false;
    bool canRead = false;
    bool canUpdate = false;
    bool canDelete = false;
    bool canExecute = false;

    // The changes that turn the rights `held` into the ticked rows of the
    // editor: first each held right, in the profile's order, withdrawn or
    // re-flagged, then the newly ticked rows as grants; rows whose selection
    // and flags did not change give nothing. Rows match rights by id.
    static QList<UserProfileRightUpdate> changes(const QList<Right> &held,
                                                 const QList<RightForList> &rows);

    bool operator==(const UserProfileRightUpdate &) const = default;
};

// A profile's code never changes, so the update carries none.
struct UserProfileUpdate
{
    QString name;
    QString complements;
    bool actif = true;
    bool administrativMode = false;
    qint64 profileId = 0;
    QList<UserProfileRightUpdate> rights;

    bool operator==(const UserProfileUpdate &) const = default;
};

QString toString(const Right &value);
QString toString(const UserProfile &value);
QString toString(const RightForList &value);
QString toString(const UserProfileFilter &value);
QString toString(const UserProfileRightCreate &value);
QString toString(const UserProfileCreate &value);
QString toString(const UserProfileRightUpdate &value);
QString toString(const UserProfileUpdate &value);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::RightAction>
{
    static constexpr EnumCode<RightAction> table[] = {{RightAction::Create, "CREATE"},
                                                      {RightAction::Update, "UPDATE"},
                                                      {RightAction::Delete, "DELETE"}};
};
