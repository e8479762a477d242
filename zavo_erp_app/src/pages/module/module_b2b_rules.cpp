#include "pages/module/module_b2b_rules.h"

#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "models/module/module_parameters.h"
#include "models/zavo_dto/ordered_json_parse.h"

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

std::optional<qint64> b2bWholeNumber(const QString &text)
{
    bool read = false;
    const qint64 value = text.trimmed().toLongLong(&read);
    return read ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<QString> b2bTrimmedText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

QString b2bMinimumLeadLabel()
{
    return tx("Min. delivery days", "Délai min. de livraison");
}

QString b2bHorizonLabel()
{
    return tx("Max. delivery days", "Délai max. de livraison");
}

bool b2bHorizonAllowsDelivery(qint64 minimumLeadDays, qint64 horizonDays, bool hasCutOff)
{
    // Compared without adding the cut-off's day, which overflowed past the
    // largest count a field takes.
    return hasCutOff ? horizonDays > minimumLeadDays : horizonDays >= minimumLeadDays;
}

std::optional<QString> writeB2bOrderFields(const B2bOrderFields &fields, B2bParameter &parameters)
{
    const qint64 minimum = b2bWholeNumber(fields.minimumLeadDays).value_or(0);
    const qint64 horizon = b2bWholeNumber(fields.horizonDays).value_or(180);
    if (!b2bHorizonAllowsDelivery(minimum, horizon, fields.cutOff.has_value()))
        return tx(
            "The horizon must be greater than the minimum lead time, otherwise no delivery date "
            "is possible for the customer.",
            "L'horizon doit être supérieur au délai minimum, sinon aucune date de livraison "
            "n'est possible pour le client.");
    parameters.minDeliveryLeadDays = minimum;
    parameters.maxDeliveryLeadDays = horizon;
    parameters.orderPenaltyTime = formatTimeOfDayText(fields.cutOff);
    parameters.historyMonths = b2bWholeNumber(fields.historyMonths).value_or(6);
    parameters.sessionTimeoutMinutes = b2bWholeNumber(fields.sessionTimeoutMinutes);
    parameters.welcomeTitle = b2bTrimmedText(fields.welcomeTitle);
    parameters.welcomeText = b2bTrimmedText(fields.welcomeText);
    parameters.contactEmail = b2bTrimmedText(fields.contactEmail);
    parameters.contactPhone = b2bTrimmedText(fields.contactPhone);
    return std::nullopt;
}

QString indentB2bTokens(const std::optional<QString> &tokens)
{
    if (!tokens || tokens->trimmed().isEmpty())
        return {};
    // Parsed keeping the keys in their order, so the editor shows them as
    // written; within the answers' nesting, as writing the text out again
    // goes down one call per level: tokens the server kept nested 100,000
    // deep, 200 kB, stopped the client when their theme was opened.
    try {
        const QByteArray text = tokens->toUtf8();
        return QString::fromStdString(json::parseOrdered(text).dump(2));
    } catch (const json::DecodeError &) {
        return *tokens;
    }
}

std::optional<QString> validateB2bTokens(const std::optional<QString> &tokens)
{
    const QString text = tokens.value_or(QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto parsed = nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object())
        return std::nullopt;
    return tx("Tokens must be a valid JSON object.",
              "Les tokens doivent former un objet JSON valide.");
}

} // namespace zavo
