/*
 * Holds the JSON descriptions of the supply follow-up records, the code tables of their two enums,
 * and the small helpers that choose labels and build filters. The tables serve every conversion of
 * those enums: member to code, code to member and member to text. Tables and hand-written codecs
 * stand above the functions that use them, because C++ wants an explicit specialisation declared
 * before its first use.
 */
#include "models/json/codec.h"
#include "models/provisioning/provisioning.h"
#include "models/provisioning/provisioning_team.h"

// Being in a source file, this table is not visible to other sources; they convert through
// supplyStatusCategoryCode and supplyStatusCategoryFromValue, which the header declares.
template<>
struct zavo::json::EnumCodes<zavo::SupplyStatusCategoryEnum>
{
    // Each row holds the member, its exchanged code and the spelling used in text output:
    // toReceive travels as "TO_RECEIVE" and prints as "SupplyStatusCategoryEnum.toReceive".
    static constexpr EnumCode<SupplyStatusCategoryEnum> table[] = {
        {SupplyStatusCategoryEnum::pending, "PENDING", "pending"},
        {SupplyStatusCategoryEnum::inProgress, "IN_PROGRESS", "inProgress"},
        {SupplyStatusCategoryEnum::toReceive, "TO_RECEIVE", "toReceive"},
        {SupplyStatusCategoryEnum::done, "DONE", "done"},
        {SupplyStatusCategoryEnum::cancelled, "CANCELLED", "cancelled"},
    };
};

template<>
struct zavo::json::EnumCodes<zavo::SupplyHistoryEventEnum>
{
    // A new event kind needs a row here as well as its enum member, or its code will not be
    // recognised.
    static constexpr EnumCode<SupplyHistoryEventEnum> table[] = {
        {SupplyHistoryEventEnum::status, "STATUS", "status"},
        {SupplyHistoryEventEnum::team, "TEAM", "team"},
        {SupplyHistoryEventEnum::comment, "COMMENT", "comment"},
        {SupplyHistoryEventEnum::price, "PRICE", "price"},
        {SupplyHistoryEventEnum::supplier, "SUPPLIER", "supplier"},
        {SupplyHistoryEventEnum::quantity, "QUANTITY", "quantity"},
    };
};

namespace zavo {
// Keep each list in step with its struct. ProvisioningLineFilter names SearchPaging as its base,
// which is how the inherited page and take belong to its description.
BOOST_DESCRIBE_STRUCT(
    SupplyStatus,
    (),
    (id, code, name, complements, actif, category, color, position, quickAction, askReceivedQuantity))
BOOST_DESCRIBE_STRUCT(ProvisioningStatusCatalog, (), (statuses, defaultStatusId, orderedStatusId))
BOOST_DESCRIBE_STRUCT(ProvisioningLine,
                      (),
                      (detailId,
                       headerId,
                       header,
                       customerId,
                       customerCompanyName,
                       deliveryDate,
                       deliveryRoundName,
                       deliveryName,
                       deliveryCity,
                       position,
                       productId,
                       productCode,
                       label1,
                       label2,
                       box,
                       unit,
                       weight,
                       unitCode,
                       unitBase,
                       categoryCode,
                       categoryName,
                       brandCode,
                       brandName,
                       unitPerBox,
                       weightPerUnit,
                       weightPerBox,
                       teamId,
                       teamCode,
                       teamName,
                       status,
                       comment,
                       buyPrice,
                       supplierId,
                       supplierCode,
                       supplierName,
                       receivedQuantity))
BOOST_DESCRIBE_STRUCT(ProvisioningLineHistory, (), (date, userName, eventType, oldValue, newValue))
BOOST_DESCRIBE_STRUCT(PurchasingTeam, (), (id, code, name, complements, actif))
BOOST_DESCRIBE_STRUCT(ProvisioningLineFilter,
                      (SearchPaging),
                      (deliveryDateFrom,
                       deliveryDateTo,
                       detailId,
                       headerId,
                       customerId,
                       productId,
                       teamId,
                       onlyUnassignedTeam,
                       statusIds,
                       search))
BOOST_DESCRIBE_STRUCT(ProvisioningTeamUser,
                      (),
                      (userId, username, firstname, lastname, teamId, teamCode, teamName))
BOOST_DESCRIBE_STRUCT(ProvisioningSupplier,
                      (),
                      (id, code, companyName, commercialName, teamId, teamCode, teamName))
BOOST_DESCRIBE_STRUCT(ProvisioningTeamAssign, (), (userId, teamId))
BOOST_DESCRIBE_STRUCT(ProvisioningSupplierTeamAssign, (), (supplierId, teamId))
BOOST_DESCRIBE_STRUCT(ProvisioningSupplierFilter, (), (search, take))
BOOST_DESCRIBE_STRUCT(ProvisioningLineUpdate,
                      (),
                      (detailId,
                       statusId,
                       teamId,
                       clearTeam,
                       comment,
                       buyPrice,
                       supplierId,
                       clearSupplier,
                       receivedQuantity))
} // namespace zavo

// Default is put on non-optional members that the JSON may leave out, while optional ones can
// simply stay empty. In ProvisioningLine, deliveryDate and status are non-optional yet not listed,
// so do not count on the same tolerance for them.
ZAVO_JSON_CODEC(zavo::SupplyStatus,
                all(Truncate),
                on(Default,
                   &SupplyStatus::id,
                   &SupplyStatus::code,
                   &SupplyStatus::actif,
                   &SupplyStatus::category,
                   &SupplyStatus::position,
                   &SupplyStatus::quickAction,
                   &SupplyStatus::askReceivedQuantity))
ZAVO_JSON_CODEC(zavo::ProvisioningStatusCatalog, all(Truncate | Default))
ZAVO_JSON_CODEC(zavo::ProvisioningLine,
                all(Truncate),
                on(Default,
                   &ProvisioningLine::detailId,
                   &ProvisioningLine::headerId,
                   &ProvisioningLine::header,
                   &ProvisioningLine::customerId,
                   &ProvisioningLine::position,
                   &ProvisioningLine::productCode,
                   &ProvisioningLine::box,
                   &ProvisioningLine::unit,
                   &ProvisioningLine::weight))
ZAVO_JSON_CODEC(zavo::ProvisioningLineHistory, on(Default, &ProvisioningLineHistory::eventType))
ZAVO_JSON_CODEC(zavo::ProvisioningLineFilter,
                all(Truncate),
                on(Default, &ProvisioningLineFilter::detailId))
ZAVO_JSON_CODEC(zavo::ProvisioningTeamUser,
                all(Truncate),
                on(Default, &ProvisioningTeamUser::userId, &ProvisioningTeamUser::username))
ZAVO_JSON_CODEC(zavo::ProvisioningSupplier,
                all(Truncate),
                on(Default, &ProvisioningSupplier::id, &ProvisioningSupplier::code))
ZAVO_JSON_CODEC(zavo::ProvisioningTeamAssign, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProvisioningSupplierTeamAssign, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProvisioningSupplierFilter, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProvisioningLineUpdate, all(Truncate))

// A team's text form is its code and name, not its fields.
ZAVO_JSON_POLICY(zavo::PurchasingTeam, all(Truncate))
namespace zavo::json {
// This type has a policy plus three hand-written specialisations instead of the codec macro used
// for the other records; its toString is written separately further down.
template<>
QString TypeName<PurchasingTeam>::name()
{
    return QStringLiteral("PurchasingTeam");
}
template<>
PurchasingTeam decode<PurchasingTeam>(const nlohmann::json &value)
{
    return detail::readModel<PurchasingTeam>(value);
}
// ordered_json keeps keys in the order they are inserted, whereas the plain json type used for
// decoding sorts them.
template<>
nlohmann::ordered_json encode<PurchasingTeam>(const PurchasingTeam &value)
{
    return detail::writeModel(value);
}
} // namespace zavo::json

namespace zavo {

namespace {
template<class E>
QString constantText(const char *enumName, E value)
{
    // A linear search is enough for these few rows. The label is copied with its explicit length,
    // so it need not end in a null byte.
    for (const auto &entry : json::EnumCodes<E>::table)
        if (entry.value == value)
            return QLatin1String(enumName) + QLatin1Char('.')
                   + QString::fromUtf8(entry.labelKey.data(), qsizetype(entry.labelKey.size()));
    // Reached only by a value without a row, which then prints as the bare enum name.
    return QLatin1String(enumName);
}

// An absent code and an unknown one both end as nullopt. Case counts: "DONE" gives done, but
// "done" gives nothing.
template<class E>
std::optional<E> exactFromCode(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    // Keeps the UTF-8 bytes alive while the string view built on them is being matched.
    const QByteArray text = code->toUtf8();
    return json::enumFromCode<E>(std::string_view(text.constData(), size_t(text.size())));
}
} // namespace

QString supplyStatusCategoryCode(SupplyStatusCategoryEnum value)
{
    return json::enumText(value);
}

std::optional<SupplyStatusCategoryEnum> supplyStatusCategoryFromValue(
    const std::optional<QString> &code)
{
    return exactFromCode<SupplyStatusCategoryEnum>(code);
}

QString supplyHistoryEventCode(SupplyHistoryEventEnum value)
{
    return json::enumText(value);
}

std::optional<SupplyHistoryEventEnum> supplyHistoryEventFromValue(const std::optional<QString> &code)
{
    return exactFromCode<SupplyHistoryEventEnum>(code);
}

QString toString(SupplyStatusCategoryEnum value)
{
    return constantText("SupplyStatusCategoryEnum", value);
}
QString toString(SupplyHistoryEventEnum value)
{
    return constantText("SupplyHistoryEventEnum", value);
}

QString SupplyStatus::label() const
{
    // A name made only of spaces is still shown, unlike in displayName() and
    // ProvisioningSupplier::label() below, which skip blank texts.
    return name && !name->isEmpty() ? *name : code;
}

SupplyStatusCategoryEnum SupplyStatus::categoryEnum() const
{
    // The fallback also catches a code in the wrong case: "Done" counts as pending, not as done.
    return supplyStatusCategoryFromValue(category).value_or(SupplyStatusCategoryEnum::pending);
}

ProvisioningLineFilter ProvisioningLineFilter::forSalesLine(qint64 detailId)
{
    ProvisioningLineFilter filter;
    // Page 0 with a take of 1 asks for a single row, enough because detailId designates one line.
    filter.page = 0;
    filter.take = 1;
    filter.detailId = detailId;
    // Sets an explicit false, which differs from leaving the optional empty; the remaining
    // optional criteria declared by this filter stay empty.
    filter.onlyUnassignedTeam = false;
    return filter;
}

QString toString(const PurchasingTeam &value)
{
    return value.code + QStringLiteral(" - ") + value.name;
}

QString ProvisioningTeamUser::displayName() const
{
    QStringList parts;
    // The braced list copies both optionals and compiles only while they share one type. Blank
    // parts are skipped, so a first name of spaces and a last name " X " give "X" with no stray
    // space.
    for (const auto &part : {firstname, lastname})
        if (part && !part->trimmed().isEmpty())
            parts << part->trimmed();
    // The username is the last resort and is returned as stored, not trimmed.
    return parts.isEmpty() ? username : parts.join(QLatin1Char(' '));
}

QString ProvisioningSupplier::label() const
{
    // The order sets the priority: the commercial name is used only when the company name is
    // absent or blank, and the code only when both are.
    for (const auto &candidate : {companyName, commercialName})
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate->trimmed();
    return code;
}

} // namespace zavo
