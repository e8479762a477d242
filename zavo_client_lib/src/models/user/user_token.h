#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// The server's record of one session of a user. The text form leaves the token out.
struct UserToken
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString token;
    qint64 userId = 0;
    QString applicationCode; // "" when absent
    ZavoDateTime firstConnectionDate;
    ZavoDateTime lastConnectionDate;
    ZavoDateTime expirationDate;
    QString deviceIdentifier;

    bool operator==(const UserToken &) const = default;
};

// The body of a user's session search; the date bounds travel as
// "_create_date_from" and "_create_date_to".
struct UserTokenFilter : SearchPaging
{
    qint64 userId = 0;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;

    bool operator==(const UserTokenFilter &) const = default;
};

QString toString(const UserToken &value);
QString toString(const UserTokenFilter &value);

} // namespace zavo
