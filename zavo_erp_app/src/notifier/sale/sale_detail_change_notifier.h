#pragma once

// The shared state of one open sales document: besides what every document's
// notifier holds, the customer context prices and taxes depend on, and the
// sales settings that govern line entry. The editor page fills it while
// loading; line forms, the fast grid, the line editor and the sub-pages read
// it.
#include "models/customer/customer.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"
#include "models/sale/sale_margin_cost_base.h"
#include "models/tariff/tariff.h"
#include "models/tariff/tariff_conditional_price.h"
#include "models/tax/tax_profile.h"
#include "notifier/document/document_detail_change_notifier.h"

#include <QList>

namespace zavo {

class SaleDetailChangeNotifier : public DocumentDetailChangeNotifier<SaleHeader>
{
public:
    using DocumentDetailChangeNotifier::DocumentDetailChangeNotifier;

    std::optional<Customer> customer;
    std::optional<Tariff> tariff;
    std::optional<TaxCustomerProfile> taxProfile;
    std::optional<QList<TariffConditionalPrice>> conditionalPrices;
    SaleMarginCostBase marginCostBase = SaleMarginCostBase::pmps;
    SaleLotSubstitutionEnum saleLotSubstitution = SaleLotSubstitutionEnum::none;
    bool canSetIsFreeInLine = true;
    bool useLastEnteredPrice = true;

    // Only the text "false" turns the flag off; any other text, or none, turns it on.
    void setUseLastEnteredPrice(const std::optional<QString> &text);
    void setCanSetIsFreeInLine(const std::optional<QString> &text);
    // The value whose code is the text ("none", "cuttable", "per_product"), none otherwise.
    void setSaleLotSubstitution(const std::optional<QString> &text);

    // The conditional prices, empty while none were read.
    QList<TariffConditionalPrice> conditionalPricesOrEmpty() const
    {
        return conditionalPrices.value_or(QList<TariffConditionalPrice>());
    }
    // The tax profile says the customer's prices include the taxes other than VAT.
    bool customerIncluded() const { return taxProfile && taxProfile->included; }
};

} // namespace zavo

ZAVO_FORM_CHANGE_NOTIFIER_EXTERN(zavo::SaleHeader)
