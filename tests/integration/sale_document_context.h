#pragma once

// What the sale editor page loads before its views work: a new document of
// the customer, the customer, its tariff and the conditional prices that
// concern it, put into the document's edit state.
#include "components/line_editing/line_loading_overlay.h"
#include "integration_fixture.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "services/customer/customer_service.h"
#include "services/sale/sale_service.h"
#include "services/tariff/tariff_service.h"

namespace zavo::testing {

// "C0003", restaurants group, tariff 88 with its own salmon price.
constexpr qint64 kBistro = 3;

// The line editor's loading overlay, counted instead of drawn.
struct SilentOverlay : LineLoadingOverlay
{
    void show() override { ++shown; }
    void hide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

template<class T>
T answerOf(const ZavoResponseDTO<T> &answer)
{
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T{});
}

inline void openSaleDocumentOf(SaleDetailChangeNotifier &notifier,
                               qint64 customerId,
                               const ZavoDateTime &delivery = ZavoDateTime::local(2026, 12, 16))
{
    SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    body.customerId = customerId;
    body.desiredDeliveryDate = delivery;
    notifier.updateBaseObject(answerOf(awaited(SaleService::createSale(body))));
    const Customer customer = answerOf(awaited(CustomerService::getCustomerById(customerId)));
    notifier.customer = customer;
    notifier.tariff = answerOf(awaited(TariffService::getTariff(customer.tariffId.value_or(0))));
    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.customerId = customer.id;
    filter.customerGroupId = customer.groupId;
    filter.customerFamilyId = customer.familyId;
    filter.customerSubFamilyId = customer.subFamilyId;
    filter.customerTariffSegmentId = customer.tariffSegmentId;
    notifier.conditionalPrices = answerOf(awaited(TariffService::getConditionalPrices(filter))).dataList;
    // Customers of the demo folder bought these products before; the tariff decides here.
    notifier.setUseLastEnteredPrice(QStringLiteral("false"));
}

} // namespace zavo::testing
