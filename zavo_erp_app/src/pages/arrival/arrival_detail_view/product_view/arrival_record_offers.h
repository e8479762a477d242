#pragma once
// After a line is saved, the price and supplier reference typed on it may
// differ from the product's records: when the folder's purchase settings ask
// for it, the user is offered to write them back, the base tariff first, then
// the reference at the document's supplier. Each is written only on "Oui".
#include "models/arrival/arrival_enums.h"
#include "models/product/product_bodies.h"
#include "models/tariff/tariff_base.h"

#include <QFuture>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

class ArrivalDetailChangeNotifier;
struct ArrivalDetail;

struct ArrivalBaseTariffOffer
{
    QString question; // French only, as the folder's users read it
    TariffBaseSet body;
    QString done;     // the notice once written

    bool operator==(const ArrivalBaseTariffOffer &) const = default;
};

struct ArrivalSupplierReferenceOffer
{
    QString question; // one item a line
    ProductSupplierReferenceSet body;
    QString done;

    bool operator==(const ArrivalSupplierReferenceOffer &) const = default;
};

namespace ArrivalRecordOffers {

// None unless the setting is on and the compared price (the entered one, or
// for an alcohol the price with or without its taxes as the alcohol module
// says) differs from the base tariff, or the product has none.
std::optional<ArrivalBaseTariffOffer> baseTariffOffer(const ArrivalDetail &line,
                                                      bool changeBaseTariff,
                                                      bool alcoholTaxIncluded);

// None when the mode is `none`, the line has no product, the mode is
// `update` and the supplier has no reference yet, or neither the reference
// text (blanks around it do not count) nor the price changed.
std::optional<ArrivalSupplierReferenceOffer> supplierReferenceOffer(
    const ArrivalDetail &line, ArrivalSupplierReferenceUpdateEnum mode, std::optional<qint64> supplierId);

// Both offers in turn for the line just saved (nothing for a comment line);
// true when either record was written, so the lines are read again.
QFuture<bool> offerProductRecordUpdates(QWidget *context,
                                        const ArrivalDetailChangeNotifier &editState,
                                        const ArrivalDetail &line,
                                        bool alcoholTaxIncluded);

} // namespace ArrivalRecordOffers

} // namespace zavo
