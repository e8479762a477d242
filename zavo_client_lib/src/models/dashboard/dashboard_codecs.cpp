/*
 * Gives each dashboard record its field list and then its JSON codec, in two passes over the same
 * types. The first pass, inside namespace zavo, lists the fields; the second, at global scope,
 * names the type with its options, so a codec line repeats a field only where that field needs
 * special treatment. The sales and arrivals records mark their four counts Truncate and leave the
 * two amounts, which are doubles, without it. The order, supplier, customer and product records
 * carry no options and take the codec's defaults. DashboardOrder gets its codec ahead of
 * DashboardOperatorHome, whose lastOrders is a list of it.
 */
#include "models/dashboard/dashboard_arrival.h"
#include "models/dashboard/dashboard_customer.h"
#include "models/dashboard/dashboard_home.h"
#include "models/dashboard/dashboard_operator_home.h"
#include "models/dashboard/dashboard_product.h"
#include "models/dashboard/dashboard_sale.h"
#include "models/dashboard/dashboard_supplier.h"
#include "models/json/codec.h"

namespace zavo {
// Boost.Describe needs each description in the namespace of its struct, which is why this block
// sits in zavo. The empty parentheses are the list of bases; none of these structs derives from
// another. The compiler catches a misspelled name, since each entry becomes a pointer to member,
// but not a forgotten one: a twenty-first field added to DashboardHome and not listed here would
// still build and still count in its defaulted operator==, yet stay unseen by anything that walks
// the description. Add a new field to the struct and to this list together.
BOOST_DESCRIBE_STRUCT(DashboardHome,
                      (),
                      (customerNumber,
                       supplierNumber,
                       saleInvoiceNumber,
                       saleOrderNumber,
                       saleQuoteNumber,
                       arrivalInvoiceNumber,
                       arrivalOrderNumber,
                       lotInProgressNumber,
                       invoicedAmount,
                       invoicedAmountThisMonth,
                       deliveredAmount,
                       deliveredAmountThisMonth,
                       quoteAmount,
                       quoteAmountThisMonth,
                       marginPercentage,
                       marginAmount,
                       customerFamilySellsThisMonth,
                       customerFamilySellsThisYear,
                       dailyIncome,
                       monthlyIncome))
BOOST_DESCRIBE_STRUCT(DashboardOrder,
                      (),
                      (orderId, orderNumber, customerName, orderLinesCount, status))
BOOST_DESCRIBE_STRUCT(DashboardOperatorHome,
                      (),
                      (orderNonConfirmedCount,
                       orderPartialCount,
                       orderConfirmedCount,
                       monthSaleOrderSeizureCount,
                       monthArrivalOrderSeizureCount,
                       monthCustomerCreatedCount,
                       monthProductCreatedCount,
                       monthLotCreatedCount,
                       lastOrders))
BOOST_DESCRIBE_STRUCT(DashboardSupplier,
                      (),
                      (supplierActifNumber,
                       supplierActifNumberThisMonth,
                       supplierOrderingNumber,
                       supplierOrderingNumberInWeek,
                       supplierOrderingNumberInMonth))
BOOST_DESCRIBE_STRUCT(DashboardCustomer,
                      (),
                      (customerActifNumber,
                       customerActifNumberThisMonth,
                       customerOrderingNumber,
                       customerOrderingNumberInWeek,
                       customerOrderingNumberInMonth))
BOOST_DESCRIBE_STRUCT(DashboardProduct,
                      (),
                      (productActifNumber,
                       productActifNumberThisMonth,
                       lotActifNumber,
                       lotActifNumberThisMonth,
                       lastInventoryDate))
BOOST_DESCRIBE_STRUCT(DashboardSale,
                      (),
                      (saleOrderNumber,
                       saleOrderNumberThisMonth,
                       saleNotInvoicedNumber,
                       saleNotInvoicedNumberThisMonth,
                       invoicedAmount,
                       invoicedAmountThisMonth))
BOOST_DESCRIBE_STRUCT(DashboardArrival,
                      (),
                      (arrivalOrderNumber,
                       arrivalOrderNumberThisMonth,
                       arrivalNotInvoicedNumber,
                       arrivalNotInvoicedNumberThisMonth,
                       invoicedAmount,
                       invoicedAmountThisMonth))
} // namespace zavo

// Every key of the home records is required.
ZAVO_JSON_CODEC(zavo::DashboardHome, all(Required))
ZAVO_JSON_CODEC(zavo::DashboardOrder)
ZAVO_JSON_CODEC(zavo::DashboardOperatorHome, all(Required))
ZAVO_JSON_CODEC(zavo::DashboardSupplier)
ZAVO_JSON_CODEC(zavo::DashboardCustomer)
ZAVO_JSON_CODEC(zavo::DashboardProduct)
// The home counters: every key required, counts read from any JSON number.
ZAVO_JSON_CODEC(zavo::DashboardSale,
                all(Required),
                on(Truncate,
                   &DashboardSale::saleOrderNumber,
                   &DashboardSale::saleOrderNumberThisMonth,
                   &DashboardSale::saleNotInvoicedNumber,
                   &DashboardSale::saleNotInvoicedNumberThisMonth))
ZAVO_JSON_CODEC(zavo::DashboardArrival,
                all(Required),
                on(Truncate,
                   &DashboardArrival::arrivalOrderNumber,
                   &DashboardArrival::arrivalOrderNumberThisMonth,
                   &DashboardArrival::arrivalNotInvoicedNumber,
                   &DashboardArrival::arrivalNotInvoicedNumberThisMonth))
