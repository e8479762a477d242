/*
 * Turns the text of three sales settings into the notifier's typed fields; the setters only assign
 * and send no notification.
 */
#include "notifier/sale/sale_detail_change_notifier.h"

#include "models/_general/form_change_notifier_codec.h"

ZAVO_FORM_CHANGE_NOTIFIER(zavo::SaleHeader)

namespace zavo {

namespace {

// The comparison is exact: "False", "0" and an empty text all give true, as does a missing
// setting.
bool saleSettingFlag(const std::optional<QString> &text)
{
    return !text || *text != u"false";
}

} // namespace

void SaleDetailChangeNotifier::setUseLastEnteredPrice(const std::optional<QString> &text)
{
    useLastEnteredPrice = saleSettingFlag(text);
}

void SaleDetailChangeNotifier::setCanSetIsFreeInLine(const std::optional<QString> &text)
{
    canSetIsFreeInLine = saleSettingFlag(text);
}

void SaleDetailChangeNotifier::setSaleLotSubstitution(const std::optional<QString> &text)
{
    saleLotSubstitution = text ? *json::enumFromCode<SaleLotSubstitutionEnum>(text->toStdString())
                               : SaleLotSubstitutionEnum::none;
}

} // namespace zavo
