/*
 * Compares a saved line with its product's records and, when the user agrees, writes the price or
 * the supplier reference back. Two builders decide without any dialog or request whether an offer
 * is due, and return the question, the request body and the success notice together. The
 * asynchronous part then asks about the base tariff first and the supplier reference second, each
 * through the same confirm-then-send step. A refusal or a failed write of the first does not stop
 * the second. The final answer is true when at least one record was written, which tells the
 * caller to read its lines again.
 */
#include "pages/arrival/arrival_detail_view/product_view/arrival_record_offers.h"

#include "helpers/arrival_function_helper.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_detail.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "services/product/product_service.h"
#include "services/tariff/tariff_service.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace zavo::ArrivalRecordOffers {

namespace {

// Decimals for the prices shown in the questions: the line's own setting, or 2 when it has none.
int offerDecimals(const ArrivalDetail &line)
{
    return int(line.priceDecimal.value_or(2));
}

// Pads to a fixed number of decimals, so 12.5 with 2 decimals reads "12.50".
QString offerPrice(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// 12.5 as "12.5": the value as sent, without padding.
QString plainDecimal(double value)
{
    // Six decimals are always written, so there is always a point where the removal of zeros
    // stops: 100 becomes "100.000000", then "100.", then "100". The zeros before the point are
    // never touched.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The code on the line's extension wins over the one on the product. With neither there is no
// kind, and the line is priced like an ordinary product.
std::optional<QString> productKind(const ArrivalDetail &line)
{
    if (line.detailExtension && line.detailExtension->productDefinitionCode)
        return line.detailExtension->productDefinitionCode;
    if (line.product)
        return line.product->productDefinitionCode;
    return std::nullopt;
}

// Asks the question and calls `send` only on a yes. A no, a closed dialog or a context widget
// destroyed meanwhile all give false, meaning nothing was written. `send` receives the guarded
// pointer because the widget can also disappear during the request.
QFuture<bool> askAndSend(QWidget *context,
                         const QString &title,
                         const QString &question,
                         std::function<QFuture<bool>(QPointer<QWidget>)> send)
{
    QPointer<QWidget> guard(context);
    return DialogHelper::confirm(context, question, title)
        .then([guard, send](std::optional<bool> yes) -> QFuture<bool> {
            if (!guard || !yes.value_or(false))
                return QtFuture::makeReadyFuture(false);
            return send(guard);
        })
        .unwrap();
}

} // namespace

std::optional<ArrivalBaseTariffOffer> baseTariffOffer(const ArrivalDetail &line,
                                                      bool changeBaseTariff,
                                                      bool alcoholTaxIncluded)
{
    if (!changeBaseTariff || !line.productId)
        return std::nullopt;
    // Stays empty when the product was not loaded or has no base tariff; the question is then
    // about defining the tariff instead of updating it.
    const std::optional<double> base = line.product && line.product->tariffBase
                                           ? std::optional<double>(line.product->tariffBase->tariff)
                                           : std::nullopt;
    std::optional<double> price;
    QString kind;
    // An alcohol is compared by a computed price, with or without its taxes as the setting says;
    // anything else by the price as entered. `kind` names the chosen price in the question.
    if (productKind(line) == QLatin1String("ALCOHOL")) {
        if (alcoholTaxIncluded) {
            price = ArrivalFunctionHelper::getArrivalDetailPriceExcludingVatIncludingTax(line);
            kind = QStringLiteral("prix toutes taxes comprises");
        } else {
            price = ArrivalFunctionHelper::getArrivalDetailPriceExcludingVatAndTax(line);
            kind = QStringLiteral("prix hors toutes les taxes");
        }
    } else {
        price = line.priceEntry;
        kind = QStringLiteral("prix saisi");
    }
    // The values are compared as they are, before any rounding for display. An entered 12.5
    // against a base of 12.5 gives no offer, 12.6 does, and a product without a base gets one for
    // any price. A line without a price gets none.
    if (!price || (base && *price == *base))
        return std::nullopt;
    const int decimals = offerDecimals(line);
    const QString shown = offerPrice(*price, decimals);
    ArrivalBaseTariffOffer offer;
    // With an entered price of 12.6, a base of 12.5 and 2 decimals, the first form begins "Le prix
    // saisi (12.60) diffère du tarif de base (12.50)".
    offer.question = base ? QStringLiteral("Le ") + kind + QStringLiteral(" (") + shown
                                + QStringLiteral(") diffère du tarif de base (")
                                + offerPrice(*base, decimals)
                                + QStringLiteral("). Souhaitez-vous actualiser le tarif de base de "
                                                 "l'article ?")
                          : QStringLiteral("L'article n'a pas de tarif de base. Souhaitez-vous "
                                           "définir le tarif de base avec le ")
                                + kind + QStringLiteral(" (") + shown + QStringLiteral(") ?");
    offer.body.productId = *line.productId;
    // The body takes the unrounded price, not the text shown in the question, and the forecast
    // tariff is set to the same value.
    offer.body.tariff = *price;
    offer.body.tariffForecast = *price;
    // The notice shows the price without padding: 12.6 here, where the question had 12.60.
    offer.done = QStringLiteral("Tarif de base ") + line.productCode + QStringLiteral(" actualisé à ")
                 + plainDecimal(*price) + QStringLiteral(" avec succes");
    return offer;
}

std::optional<ArrivalSupplierReferenceOffer> supplierReferenceOffer(
    const ArrivalDetail &line, ArrivalSupplierReferenceUpdateEnum mode, std::optional<qint64> supplierId)
{
    if (mode == ArrivalSupplierReferenceUpdateEnum::none || !line.productId || !supplierId)
        return std::nullopt;
    // Points into the line's own list, so it is only good during this call; what the offer needs
    // is copied out of it. The first reference with the document's supplier is used.
    const ProductSupplierReference *existing = nullptr;
    if (line.product && line.product->productSupplierReferences)
        for (const ProductSupplierReference &reference : *line.product->productSupplierReferences)
            if (reference.supplierId == *supplierId) {
                existing = &reference;
                break;
            }
    // In `update` mode a missing reference is not created. Past this test, no existing reference
    // means that one will be.
    if (!existing && mode == ArrivalSupplierReferenceUpdateEnum::update)
        return std::nullopt;
    // A line without a reference counts as an empty text, so clearing a stored reference is a
    // change and is offered too.
    const QString newText = line.supplierProductReference.value_or(QString()).trimmed();
    const QString oldText = existing ? existing->supplierReference.trimmed() : QString();
    // A line without a price counts as 0, and that is also the price sent.
    const double newPrice = line.priceEntry.value_or(0.0);
    const bool textChanged = newText != oldText;
    // A missing reference always counts as a price change, so a creation is offered even when the
    // line has no reference text.
    const bool priceChanged = !existing || newPrice != existing->buyTariff;
    if (!textChanged && !priceChanged)
        return std::nullopt;

    const int decimals = offerDecimals(line);
    const QString none = tx("(none)", "(aucune)");
    const auto orNone = [&none](const QString &text) { return text.isEmpty() ? none : text; };
    QStringList items;
    // Only what changes is listed. For a price going from 10 to 12.5 with the same text, the
    // question holds the price item "10.00 → 12.50" and the closing question, nothing about the
    // reference.
    if (!existing)
        items << tx("This product has no reference for this supplier, it will be created.",
                    "L'article n'a pas de référence chez ce fournisseur, elle va être créée.");
    if (textChanged)
        items << tx("Reference: ", "Référence : ") + orNone(oldText) + QStringLiteral(" → ")
                     + orNone(newText);
    if (priceChanged)
        items << tx("Purchase price: ", "Prix d'achat : ")
                     + (existing ? offerPrice(existing->buyTariff, decimals) : none)
                     + QStringLiteral(" → ") + offerPrice(newPrice, decimals);
    items << tx("Do you want to update the product supplier reference?",
                "Souhaitez-vous actualiser la référence fournisseur de l'article ?");

    ArrivalSupplierReferenceOffer offer;
    offer.question = items.join(QLatin1Char('\n'));
    offer.body.productId = *line.productId;
    offer.body.supplierId = *supplierId;
    // Text and price are both sent even if only one of them changed, so the unchanged one goes
    // along with the line's current value.
    offer.body.supplierReference = newText;
    offer.body.buyTariff = newPrice;
    offer.done = tx("Supplier reference ", "Référence fournisseur ") + line.productCode
                 + tx(" successfully updated to purchase price ", " actualisée au prix d'achat ")
                 + offerPrice(newPrice, decimals) + tx(QString(), QStringLiteral(" avec succès"));
    return offer;
}

QFuture<bool> offerProductRecordUpdates(QWidget *context,
                                        const ArrivalDetailChangeNotifier &editState,
                                        const ArrivalDetail &line,
                                        bool alcoholTaxIncluded)
{
    // A product code beginning with "*" marks a comment line, which has no product records to
    // update.
    if (line.productCode.startsWith(QLatin1Char('*')))
        return QtFuture::makeReadyFuture(false);
    // Both offers are built before the first question appears, and the callbacks below hold copies
    // of them. The line and the edit state are thus not read again once this function has
    // returned.
    const std::optional<ArrivalBaseTariffOffer> tariff
        = baseTariffOffer(line, editState.changeBaseTariff, alcoholTaxIncluded);
    // Without a loaded document there is no supplier, and the reference offer is then left out.
    const std::optional<qint64> supplierId = editState.object()
                                                 ? std::optional<qint64>(editState.object()->supplierId)
                                                 : std::nullopt;
    const std::optional<ArrivalSupplierReferenceOffer> reference
        = supplierReferenceOffer(line, editState.supplierReferenceUpdate, supplierId);

    // Starts as an answered "not written", so the chain below is the same with or without a tariff
    // offer.
    QFuture<bool> first = QtFuture::makeReadyFuture(false);
    if (tariff)
        first = askAndSend(context,
                           tx("Update base tariff", "Actualiser le tarif de base"),
                           tariff->question,
                           [tariff](QPointer<QWidget> guard) {
                               return TariffService::setBaseTariff(tariff->body)
                                   .then([guard, done = tariff->done](const ZavoResponseDTO<TariffBase> &reply) {
                                       // False also when the widget is gone by the time of the
                                       // reply: there is then nothing to show a message on, and
                                       // the caller is told of no change.
                                       if (!guard || !changeMade(reply, guard.data()))
                                           return false;
                                       DialogHelper::showNotification(guard.data(), done, ToastKind::success);
                                       return true;
                                   });
                           });
    QPointer<QWidget> guard(context);
    // The reference is offered whatever became of the tariff.
    return first
        .then([guard, reference](bool tariffWritten) -> QFuture<bool> {
            // The tariff's result is passed on, so a written tariff still makes the lines reload
            // when no reference offer follows.
            if (!guard || !reference)
                return QtFuture::makeReadyFuture(tariffWritten);
            return askAndSend(guard.data(),
                              tx("Update supplier reference", "Actualiser la référence fournisseur"),
                              reference->question,
                              [reference](QPointer<QWidget> inner) {
                                  return ProductService::setSupplierReference(reference->body)
                                      .then([inner, done = reference->done](
                                                const ZavoResponseDTO<ProductSupplierReference> &reply) {
                                          if (!inner || !changeMade(reply, inner.data()))
                                              return false;
                                          DialogHelper::showNotification(inner.data(),
                                                                         done,
                                                                         ToastKind::success);
                                          // This result is joined with the tariff's by "or":
                                          // tariff written and reference refused still gives true.
                                          return true;
                                      });
                              })
                .then([tariffWritten](bool referenceWritten) { return tariffWritten || referenceWritten; });
        })
        .unwrap();
}

} // namespace zavo::ArrivalRecordOffers
