#pragma once

#include <QString>

#include <optional>

namespace zavo {

// The facts every request needs: which server, folder, session, application,
// version and device. One process-wide value, replaced as a whole.
struct ZavoConfig
{
    QString apiUrl;
    QString applicationCode;
    QString zavoApplicationVersion;
    QString zavoId;
    QString zavoTokenValue;
    QString deviceIdentifier;

    // The current process-wide value (all fields "" until first set).
    static const ZavoConfig &instance();
    static void setInstance(const ZavoConfig &config);

    // A copy where each given, non-null argument replaces its field.
    ZavoConfig copyWith(const std::optional<QString> &apiUrl = std::nullopt,
                        const std::optional<QString> &zavoId = std::nullopt,
                        const std::optional<QString> &token = std::nullopt) const;

    // Language tag of the package locale ("fr-FR"); "fr-FR" while none is set.
    static QString getCultureName();

    bool operator==(const ZavoConfig &) const = default;
};

} // namespace zavo
