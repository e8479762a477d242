/*
 * Declares the static entry points for user accounts and their tokens. Each takes a login, an id,
 * a filter or a body and returns a QFuture, so the ZavoResponseDTO is read from the future and not
 * from the call itself.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/user/user.h"
#include "models/user/user_token.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// REST client of the server resource "/User": the accounts and their sessions.
class UserService
{
public:
    // No instance can be made; the methods are called on the class.
    UserService() = delete;

    static QFuture<ZavoResponseDTO<User>> getUser(const QString &login);
    static QFuture<ZavoResponseDTO<ZavoList<User>>> getUsers(const UserFilter &filter);
    static QFuture<ZavoResponseDTO<User>> createUser(const UserCreate &body);
    static QFuture<ZavoResponseDTO<User>> updateUser(const UserUpdate &body);
    static QFuture<ZavoResponseDTO<User>> superUpdateUser(const UserSuperUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteUser(qint64 id);
    static QFuture<ZavoResponseDTO<UserValidate>> validateUser(qint64 id);

    static QFuture<ZavoResponseDTO<ZavoList<UserToken>>> getTokens(const UserTokenFilter &filter);
    static QFuture<ZavoResponseDTO<bool>> deleteToken(qint64 id);
};

} // namespace zavo
