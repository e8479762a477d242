/*
 * Builds the body of a delegation request with its reason normalised, and registers the JSON
 * codecs that carry a delegation and that body.
 */
#include "extensions/zavo_string_extension.h"
#include "models/json/codec.h"
#include "models/representative_delegation/representative_delegation.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    RepresentativeDelegation,
    (),
    (id, createDate, createUser, userId, startDate, endDate, motif, status, titulaireUserIds))
BOOST_DESCRIBE_STRUCT(RepresentativeDelegationPayload,
                      (),
                      (id, userId, titulaireUserIds, startDate, endDate, motif))

RepresentativeDelegationPayload RepresentativeDelegationPayload::make(
    qint64 id,
    qint64 userId,
    QList<qint64> titulaireUserIds,
    ZavoDateTime startDate,
    ZavoDateTime endDate,
    const std::optional<QString> &motif)
{
    // Stays null when no motif is given and when trimming leaves nothing: "  " gives null, " leave
    // " gives "leave".
    std::optional<QString> reason;
    if (motif) {
        const QString trimmed = ZavoStringExtension::trimmed(*motif);
        if (!trimmed.isEmpty())
            reason = trimmed;
    }
    // The braces fill the struct by position, so this order has to match the member declarations;
    // swapping the two ids or the two dates would still compile.
    return {id, userId, std::move(titulaireUserIds), startDate, endDate, reason};
}
} // namespace zavo

// A missing status reads as "", which isHistorical() finds unequal to "historical".
ZAVO_JSON_CODEC(zavo::RepresentativeDelegation,
                on(Truncate,
                   &RepresentativeDelegation::id,
                   &RepresentativeDelegation::createUser,
                   &RepresentativeDelegation::userId,
                   &RepresentativeDelegation::titulaireUserIds),
                on(Default,
                   &RepresentativeDelegation::status,
                   &RepresentativeDelegation::titulaireUserIds))
ZAVO_JSON_CODEC(zavo::RepresentativeDelegationPayload,
                on(Truncate,
                   &RepresentativeDelegationPayload::id,
                   &RepresentativeDelegationPayload::userId,
                   &RepresentativeDelegationPayload::titulaireUserIds))
