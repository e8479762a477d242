#pragma once

#include <QString>

#include <optional>

namespace zavo {

class AppLocalizations;

// The order portal's password rule, checked before the digest of a new
// password is sent.
class B2bPasswordHelper
{
public:
    B2bPasswordHelper() = delete;

    // At least 10 UTF-16 units, with an ASCII lower-case letter, an ASCII
    // upper-case letter and a digit; accented letters count for neither case.
    static bool isStrongEnough(const std::optional<QString> &password);
    // The text under a password field, or none when the rule passes.
    static std::optional<QString> validator(const std::optional<QString> &value,
                                            const AppLocalizations &texts);
};

} // namespace zavo
