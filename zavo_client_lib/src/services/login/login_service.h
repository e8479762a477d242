#pragma once

#include "models/user/login_token.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QString>

namespace zavo {

// Opens and closes a user's session on the server of the current folder.
// Neither request carries a token it would need; the sign-out carries the
// session's own token so that the server ends exactly that session.
class LoginService
{
public:
    LoginService() = delete;

    // POST /Login with the login, the password digest and the application code.
    static QFuture<ZavoResponseDTO<LoginToken>> signIn(const QString &login,
                                                       const QString &encryptedPassword);
    // DELETE /LogOut, carrying the current session token.
    static QFuture<ZavoResponseDTO<bool>> logOut();

    // The whole sign-in against the folder at `apiUrl`: the configuration
    // takes that address and an empty token, the typed password is digested,
    // and only a successful answer's token is kept in ZavoConfig.
    static QFuture<ZavoResponseDTO<LoginToken>> openSession(const QString &apiUrl,
                                                            const QString &login,
                                                            const QString &password);
    // Signs out, then clears the token in ZavoConfig whatever the answer,
    // unless another session's token took its place meanwhile.
    static QFuture<ZavoResponseDTO<bool>> closeSession();
};

} // namespace zavo
