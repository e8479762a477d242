#pragma once

#include <QString>

#include <optional>

namespace zavo {

// Checks that the file carries a valid code signature, by a certificate chain
// the system trusts, whose signer is `publisher`. Nothing when it does; the
// user-facing reason otherwise. Where no such check exists (systems other
// than Windows) every installer is refused.
std::optional<QString> verifyInstallerSignature(const QString &path, const QString &publisher);

} // namespace zavo
