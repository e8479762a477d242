#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_header.h"
#include "models/json/zavo_date_time.h"
#include "models/sale/sale_enums.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <optional>

class QWidget;

namespace zavo {

// Actions on purchase documents that several pages start.
class ArrivalFunctionHelper
{
public:
    ArrivalFunctionHelper() = delete;

    // The new purchase document dialog: "New quote" for a quote, "New arrival"
    // for a confirmed document, "New order" otherwise. Completes with the
    // created document, or none when the dialog was closed without creating one.
    static QFuture<std::optional<ArrivalHeader>> newOrder(QWidget *context, OrderStatusEnum status);
    static QString newOrderTitle(OrderStatusEnum status);

    // Appends the arrivals list's filter fields: status, origin, supplier,
    // product, amounts, invoice number and dates, order reference.
    static QFuture<void> initArrivalFilters(std::shared_ptr<QList<SearchFilterField>> fields);

    // The document being edited is a quote (its status letter is "Q").
    static bool isQuote(const QString &documentStatus) { return documentStatus == u"Q"; }
    // A warning toast when both dates are known and the delivery is not after
    // the last inventory that counted the stock; completes at once.
    static QFuture<void> warnCheckLastInventoryDate(QWidget *context,
                                                    const std::optional<ZavoDateTime> &lastInventoryDate,
                                                    const std::optional<ZavoDateTime> &deliveryDate);
    // Asks whether the entry in progress is to be dropped: true only on yes.
    static QFuture<bool> warnReset(QWidget *context);
    // The warning's subtitle, both dates as "HH:mm dd/MM/yyyy".
    static QString lastInventoryWarningDetail(const ZavoDateTime &lastInventoryDate,
                                              const ZavoDateTime &deliveryDate);

    // The new supplier credit note dialog ("New credit note"); the created
    // document is opened in the arrival editor like a new order.
    static QFuture<std::optional<ArrivalHeader>> newCreditNote(QWidget *context);
    // Opens a created document at "/arrival/detail" while `context` is still
    // shown; completes with the header once the editor is left (at once when
    // nothing is opened).
    static QFuture<std::optional<ArrivalHeader>> openCreated(QWidget *context,
                                                             std::optional<ArrivalHeader> header);
    // The last inventory that counted the stock of the line's warehouse: of
    // its lot (its product when managed by batch), ordered ("N") or received
    // ("C"); none for a quote line. Another `status` lets the line's own decide.
    static std::optional<ZavoDateTime> getLastInventoryDate(const ArrivalDetail &line,
                                                            const QString &status);
};

} // namespace zavo
