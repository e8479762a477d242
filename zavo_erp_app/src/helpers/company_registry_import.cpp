/*
 * Maps a registry company to identifiers of the application's own value lists. lookUpIds derives
 * the list codes from the company, reads the country list and then the legal-form list through
 * registryIdInList, and joins both results into one FirmIds. A value that is not found stays empty
 * without stopping the lookup.
 */
#include "helpers/company_registry_import.h"

#include "services/value_list/value_list_service.h"

namespace zavo::companyRegistry {

namespace {

struct RegistryLegalCategory
{
    const char *prefix;
    const char *code;
};

// Checked in this order: the first prefix the category begins with wins.
constexpr RegistryLegalCategory kRegistryLegalCategories[] = {
    {"1000", "EI"},
    {"54", "SARL"},
    {"55", "SA"},
    {"56", "SA"},
    {"57", "SAS"},
};

QFuture<std::optional<qint64>> registryIdInList(const QString &list, const QString &code)
{
    return ValueListService::getValueList(list).then(
        [code](const ZavoResponseDTO<QList<ValueItem>> &envelope) -> std::optional<qint64> {
            if (envelope.error || !envelope.response)
                return std::nullopt; // silent: the field keeps its value
            return idOfCode(*envelope.response, code);
        });
}

} // namespace

std::optional<QString> legalFormCodeOf(const QString &natureJuridique)
{
    if (natureJuridique.isEmpty())
        return std::nullopt;
    // "5499" passes over "1000" and stops at "54", giving "SARL"; "1000" has to match all four
    // digits, so "1100" gives none.
    for (const RegistryLegalCategory &category : kRegistryLegalCategories)
        if (natureJuridique.startsWith(QLatin1String(category.prefix)))
            return QString::fromLatin1(category.code);
    return std::nullopt;
}

std::optional<qint64> idOfCode(const QList<ValueItem> &items, const QString &code)
{
    for (const ValueItem &item : items)
        if (item.code == code)
            return item.id;
    return std::nullopt;
}

QFuture<FirmIds> lookUpIds(const GouvFirm &firm)
{
    // A company without a head office counts as not domestic, so the country list is not read for
    // it.
    const bool domestic = firm.siege && firm.siege->codePaysEtranger.value_or(QString()).isEmpty();
    const std::optional<QString> legalCode = legalFormCodeOf(firm.natureJuridique.value_or(QString()));
    auto france = domestic ? registryIdInList(QStringLiteral("COUNTRY"), QStringLiteral("FR"))
                           : QtFuture::makeReadyFuture(std::optional<qint64>());
    // The continuation returns a future itself, so unwrap() flattens the nested one; the
    // legal-form list is asked for only after the country step has finished.
    return france
        .then([legalCode](std::optional<qint64> franceId) {
            auto legal = legalCode ? registryIdInList(QStringLiteral("LEGAL_FORM"), *legalCode)
                                   : QtFuture::makeReadyFuture(std::optional<qint64>());
            return legal.then([franceId](std::optional<qint64> legalId) {
                return FirmIds{franceId, legalId};
            });
        })
        .unwrap();
}

} // namespace zavo::companyRegistry
