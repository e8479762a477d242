/*
 * Looks up companies by registry number or by name with one GET request each, after a local check
 * of the number that can answer before any request is made.
 */
#include "services/government/gouvernment_service.h"

#include "helpers/service_call.h"

#include <algorithm>

namespace zavo {

namespace {
constexpr const char *kGouvernmentService = "GouvernmentService";

// True for an empty text too, so the caller must test the length as well. Only ASCII 0 to 9 count,
// where QChar::isDigit would also accept digits of other scripts.
bool registryAllDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}
} // namespace

std::optional<QString> GouvernmentService::registryNumber(const QString &text)
{
    // "123 456 789" becomes "123456789", nine digits, and passes; "123-456-789" keeps its hyphens
    // and gives nullopt.
    QString number = text.trimmed();
    number.remove(QLatin1Char(' '));
    if ((number.size() != 9 && number.size() != 14) || !registryAllDigits(number))
        return std::nullopt;
    return number;
}

QFuture<ZavoResponseDTO<QList<GouvFirm>>> GouvernmentService::getCompanyFromSiret(
    const QString &siret)
{
    const std::optional<QString> number = registryNumber(siret);
    // The refusal is an already finished future, so callers handle it the same way as a server
    // answer.
    if (!number)
        return QtFuture::makeReadyFuture(ZavoResponseDTO<QList<GouvFirm>>::fromMessage(
            QStringLiteral("GOUV_SIRET_INVALID"),
            QStringLiteral("The number is neither a SIRET nor a SIREN.")));
    return serviceCall<QList<GouvFirm>>(kGouvernmentService,
                                        "getCompanyFromSiret",
                                        ServiceRequest::get("/Government/SearchFromSiret",
                                                            {{"siret", *number}}));
}

// The text goes out as given, neither trimmed nor checked.
QFuture<ZavoResponseDTO<QList<GouvFirm>>> GouvernmentService::getCompanyFromName(const QString &name)
{
    return serviceCall<QList<GouvFirm>>(kGouvernmentService,
                                        "getCompanyFromName",
                                        ServiceRequest::get("/Government/SearchFromName",
                                                            {{"name", name}}));
}

} // namespace zavo
