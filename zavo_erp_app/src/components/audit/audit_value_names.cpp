/*
 * Finds which fields of history entries hold record ids and replaces those ids with readable
 * names. A table of fields gives the source of each id; load() gathers the references of the
 * entries, asks the reader once per key and stores the answers in a shared map, from which
 * nameOf() later answers without any request. Two kinds of answer must stay distinct throughout:
 * no value means the names could not be read and the id stays, while a set of names lacking the id
 * means the record is gone. Call load() first, since nameOf() knows only what has been stored.
 */
#include "components/audit/audit_value_names.h"

#include "components/audit/audit_field_rows.h"
#include "components/audit/audit_json.h"
#include "l10n/cost_code_labels.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "services/accounting/cost_service.h"
#include "services/arrival/arrival_service.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tax/tax_service.h"
#include "services/user/user_service.h"
#include "services/value_list/value_list_service.h"

#include <QPromise>
#include <QSet>

#include <zavo_shared/audit_vocabulary.h>

#include <string_view>

namespace zavo {

// Named after this file: the sources of the application are compiled several to a unit.
namespace audit_value_names {

using Source = AuditReference::Source;
namespace table = zavo::shared::audit::table;

// A field that holds a record's id, in one table or, with no table, in any.
struct FieldReference
{
    // Empty for a field that means the same in any table; fieldRow() uses such a row only when no
    // row names the table itself.
    std::string_view table;
    const char *field;
    Source source;
    // Read only when the source is a value list, so rows with another source can leave the
    // default.
    ETypeList list = ETypeList::country; // for a value list
};

constexpr Source kList = Source::valueList;

// The fields the server files ids in. A table's own row comes before the
// generic one of the same field, which it overrides.
const FieldReference kReferences[] = {
    // A tax's regimes and its dated rates.
    {table::taxThirdPartyAppliance, "taxId", Source::tax},
    {table::taxProductAppliance, "taxId", Source::tax},
    {table::taxEntry, "thirdPartyApplianceId", Source::thirdPartyRegime},
    {table::taxEntry, "productApplianceId", Source::productRegime},
    {table::taxEntry, "unitId", Source::taxUnit},
    {table::taxEntry, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    // Costs, whatever table of the referential they are filed in.
    {table::cost, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    {table::cost, "unitId", Source::costUnit},
    // Products.
    {table::product, "familyId", kList, ETypeList::productFamily},
    {table::product, "subFamilyId", kList, ETypeList::productSubFamily},
    {table::product, "categoryId", kList, ETypeList::productCategory},
    {table::product, "originId", kList, ETypeList::productOrigin},
    {table::product, "brandId", kList, ETypeList::productBrand},
    {table::product, "accountingChargeId", kList, ETypeList::productAccountingCharge},
    {table::product, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    {table::product, "tariffSegmentId", kList, ETypeList::productTariffSegment},
    {table::product, "workshopId", kList, ETypeList::productWorkshop},
    {table::product, "taxProfileId", kList, ETypeList::taxProductProfile},
    // Customers.
    {table::customer, "familyId", kList, ETypeList::customerFamily},
    {table::customer, "subFamilyId", kList, ETypeList::customerSubFamily},
    {table::customer, "groupId", kList, ETypeList::customerGroup},
    {table::customer, "tariffSegmentId", kList, ETypeList::customerTariffSegment},
    {table::customer, "vatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {table::customer, "accountingChargeId", kList, ETypeList::accountingCharge},
    {table::customer, "taxProfileId", kList, ETypeList::taxCustomerProfile},
    // Suppliers.
    {table::supplier, "familyId", kList, ETypeList::supplierFamily},
    {table::supplier, "subFamilyId", kList, ETypeList::supplierSubFamily},
    {table::supplier, "groupId", kList, ETypeList::supplierGroup},
    {table::supplier, "vatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {table::supplier, "accountingChargeId", kList, ETypeList::accountingCharge},
    {table::supplier, "taxProfileId", kList, ETypeList::taxSupplierProfile},
    {table::supplier, "pickUpRoundId", kList, ETypeList::supplierPickUpRound},
    // Lines name their document, a credit note the document it credits.
    {table::saleDetail, "headerId", Source::sale},
    {table::saleHeader, "parentId", Source::sale},
    {table::arrivalDetail, "headerId", Source::arrival},
    {table::arrivalHeader, "parentId", Source::arrival},
    {table::movementDetail, "headerId", Source::movement},
    // An invoiced document names its invoice, known by its number.
    {table::saleHeader, "invoiceId", Source::saleInvoice},
    {table::arrivalHeader, "invoiceId", Source::arrivalInvoice},
    // Lines and lots carry their product's family.
    {table::saleDetail, "familyId", kList, ETypeList::productFamily},
    {table::saleDetail, "subFamilyId", kList, ETypeList::productSubFamily},
    {table::arrivalDetail, "familyId", kList, ETypeList::productFamily},
    {table::arrivalDetail, "subFamilyId", kList, ETypeList::productSubFamily},
    {table::lot, "familyId", kList, ETypeList::productFamily},
    {table::lot, "subFamilyId", kList, ETypeList::productSubFamily},
    // Document lines and tariffs, whose unit is one of the folder's units.
    {table::saleDetail, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    {table::arrivalDetail, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    {table::saleDetail, "unitId", kList, ETypeList::unit},
    {table::arrivalDetail, "unitId", kList, ETypeList::unit},
    {table::tariff, "unitId", kList, ETypeList::unit},
    // The company, the deposits and the breakdowns.
    {table::companyInfo, "vatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {table::depositPrice, "vatApplianceId", kList, ETypeList::vatProductAppliance},
    {table::depositPrice, "unitId", kList, ETypeList::unit},
    {table::vatLineBreakdown, "thirdPartyApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {table::vatLineBreakdown, "productApplianceId", kList, ETypeList::vatProductAppliance},
    // Any table: fields that name one list wherever they are.
    {{}, "countryId", kList, ETypeList::country},
    {{}, "legalFormId", kList, ETypeList::legalForm},
    {{}, "titleId", kList, ETypeList::title},
    {{}, "languageId", kList, ETypeList::language},
    {{}, "paymentConditionId", kList, ETypeList::paymentConditions},
    {{}, "billingPeriodId", kList, ETypeList::billingPeriods},
    {{}, "statementPeriodId", kList, ETypeList::statementPeriods},
    {{}, "representativeId", kList, ETypeList::customerRepresentative},
    {{}, "tariffId", kList, ETypeList::tariff},
    {{}, "warehouseId", kList, ETypeList::warehouse},
    {{}, "defaultWarehouseId", kList, ETypeList::warehouse},
    {{}, "warehouseSrcId", kList, ETypeList::warehouse},
    {{}, "warehouseDstId", kList, ETypeList::warehouse},
    {{}, "defaultSellUnitId", kList, ETypeList::unit},
    {{}, "defaultOrderUnitId", kList, ETypeList::unit},
    {{}, "defaultBuyUnitId", kList, ETypeList::unit},
    {{}, "accountingNumberId", kList, ETypeList::accountingNumber},
    {{}, "arrivalsAccountingId", kList, ETypeList::accountingNumber},
    {{}, "salesAccountingId", kList, ETypeList::accountingNumber},
    {{}, "arrivalsDiscountAccountingId", kList, ETypeList::accountingNumber},
    {{}, "salesDiscountAccountingId", kList, ETypeList::accountingNumber},
    {{}, "productVatApplianceId", kList, ETypeList::vatProductAppliance},
    {{}, "thirdPartyVatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {{}, "customerVatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {{}, "supplierVatApplianceId", kList, ETypeList::vatThirdPartyAppliance},
    {{}, "customerTaxProfileId", kList, ETypeList::taxCustomerProfile},
    {{}, "productTaxProfileId", kList, ETypeList::taxProductProfile},
    {{}, "customerTariffId", kList, ETypeList::tariff},
    {{}, "customerFamilyId", kList, ETypeList::customerFamily},
    {{}, "creditNoteReasonId", kList, ETypeList::creditNoteReason},
    {{}, "packagingId", kList, ETypeList::salePackaging},
    {{}, "remainderTypeId", kList, ETypeList::remainderType},
    {{}, "deliveryRoundId", kList, ETypeList::customerDeliveryRound},
    {{}, "productAccountingChargeId", kList, ETypeList::productAccountingCharge},
    {{}, "thirdPartyAccountingChargeId", kList, ETypeList::accountingCharge},
    {{}, "depositProductId", kList, ETypeList::depositProduct},
    {{}, "reasonId", kList, ETypeList::creditNoteReason},
    {{}, "segmentId", kList, ETypeList::saleSegment},
    {{}, "defaultSegmentId", kList, ETypeList::saleSegment},
    {{}, "vehicleId", kList, ETypeList::vehicle},
    {{}, "delivererId", kList, ETypeList::deliverer},
    {{}, "profileId", kList, ETypeList::userProfile},
    {{}, "remoteVolumeId", kList, ETypeList::remoteVolume},
    {{}, "resourceId", kList, ETypeList::manufacturingResource},
    {{}, "manufacturingBomId", kList, ETypeList::manufacturingBom},
    // What only products have.
    {{}, "brandId", kList, ETypeList::productBrand},
    {{}, "categoryId", kList, ETypeList::productCategory},
    {{}, "originId", kList, ETypeList::productOrigin},
    // The folder's own records.
    {{}, "productId", Source::product},
    {{}, "lotId", Source::lot},
    {{}, "customerId", Source::customer},
    {{}, "supplierId", Source::supplier},
    {{}, "defaultSupplierId", Source::supplier},
    {{}, "saleHeaderId", Source::sale},
    {{}, "userId", Source::user},
    {{}, "createdById", Source::user},
    {{}, "titulaireUserIds", Source::user},
};

// The list code is copied for value lists alone, so the default country of the other rows never
// reaches a key. The record id is left for collectReferences() or nameOf() to fill in.
AuditReference referenceOf(const FieldReference &row)
{
    AuditReference reference;
    reference.source = row.source;
    if (row.source == Source::valueList)
        reference.listCode = code(row.list);
    return reference;
}

// Keeps the path up to its first dot ("a.b.c" gives "a"), or all of it when there is no dot. Every
// cost table is then reduced to the one name that the cost rows of kReferences use, so those rows
// match whichever cost table the change was filed in.
QString tableOf(const QString &path)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? path : path.left(dot);
    for (std::string_view costTable : table::costTables)
        if (name == QLatin1String(costTable.data(), qsizetype(costTable.size())))
            return QString::fromLatin1(table::cost.data(), qsizetype(table::cost.size()));
    return name;
}

// A record's name, else its code.
QString recordName(const QString &name, const QString &code)
{
    // Trimming serves the test only: a name that is not blank is returned with its spaces.
    return name.trimmed().isEmpty() ? code : name;
}

// The names of every regime of one kind: the regimes are listed tax by tax.
template<class ReadRegimes>
QFuture<std::optional<AuditValueNames::Names>> readRegimes(ReadRegimes readOfTax)
{
    // The first answer starts one more read per tax, so the continuation itself returns a future;
    // unwrap() at the end flattens the two levels into one.
    return TaxService::getTaxes()
        .then([readOfTax](const ZavoResponseDTO<ZavoList<TaxTax>> &taxes) {
            // QPromise can only be moved, while the callback that finishes it is copied into the
            // continuation of each tax, hence the shared pointer. It also keeps the promise alive
            // until the last answer.
            auto promise = std::make_shared<QPromise<std::optional<AuditValueNames::Names>>>();
            QFuture<std::optional<AuditValueNames::Names>> future = promise->future();
            promise->start();
            // Without the list of taxes no regime can be looked up, so the result is "not read",
            // not an empty set.
            if (!taxes.response) {
                promise->addResult(std::nullopt);
                promise->finish();
                return future;
            }
            struct Gathered
            {
                AuditValueNames::Names names;
                qsizetype pending = 0;
                bool failed = false;
            };
            auto gathered = std::make_shared<Gathered>();
            // The full count is set before the first read starts. Counting up inside the loop
            // would let a read that answers at once bring the count to zero and finish the promise
            // early.
            gathered->pending = taxes.response->dataList.size();
            // Must run exactly once per tax, after its names are gathered: with three taxes the
            // count goes 2, 1, 0 and only the third call delivers the result. The count is a plain
            // integer, so these calls must not overlap.
            const auto finishWhenDone = [promise, gathered] {
                if (--gathered->pending > 0)
                    return;
                // One failed tax discards the names of the others as well. A partial set would
                // make nameOf() report the regimes of the failed tax as deleted.
                promise->addResult(gathered->failed ? std::nullopt : std::optional(gathered->names));
                promise->finish();
            };
            // With no tax the loop below starts nothing and finishWhenDone never runs, so the
            // promise has to be finished here. The empty set is a real answer: no regime exists.
            if (gathered->pending == 0) {
                promise->addResult(AuditValueNames::Names());
                promise->finish();
            }
            for (const TaxTax &tax : taxes.response->dataList)
                readOfTax(tax.id).then([gathered, finishWhenDone](
                                           const ZavoResponseDTO<ZavoList<TaxAppliance>> &regimes) {
                    // A failure is only noted here; the countdown still has to go on, or the
                    // future would never finish.
                    if (!regimes.response)
                        gathered->failed = true;
                    else
                        for (const TaxAppliance &regime : regimes.response->dataList)
                            gathered->names.insert(regime.id, recordName(regime.name, regime.code));
                    finishWhenDone();
                });
            return future;
        })
        .unwrap();
}

// The list code is captured by value because the answer is handled after this function has
// returned; itemName() needs it to recognise the accounting numbers.
QFuture<std::optional<AuditValueNames::Names>> readValueList(const QString &listCode)
{
    return ValueListService::getValueList(listCode).then(
        [listCode](const ZavoResponseDTO<QList<ValueItem>> &envelope)
            -> std::optional<AuditValueNames::Names> {
            if (!envelope.response)
                return std::nullopt;
            AuditValueNames::Names names;
            for (const ValueItem &item : *envelope.response)
                names.insert(item.id, AuditValueNames::itemName(item, listCode));
            return names;
        });
}

// Every record of the answer named by `nameOf`; nothing when it failed.
template<class Record, class NameOf>
std::optional<AuditValueNames::Names> namesBy(const ZavoResponseDTO<ZavoList<Record>> &envelope,
                                              NameOf nameOf)
{
    // A failed answer must not become an empty set, which nameOf() would read as every record
    // being deleted.
    if (!envelope.response)
        return std::nullopt;
    AuditValueNames::Names names;
    for (const Record &record : envelope.response->dataList)
        names.insert(record.id, nameOf(record));
    return names;
}

template<class Record>
std::optional<AuditValueNames::Names> namesOfRecords(
    const ZavoResponseDTO<ZavoList<Record>> &envelope)
{
    // For records that have both a name and a code, such as taxes and tax units.
    return namesBy(envelope,
                   [](const Record &record) { return recordName(record.name, record.code); });
}

// A product, customer or supplier is known by its code and its name.
QString codeAndName(const QString &code, const QString &name)
{
    // Code "P1" with name "Pear" gives "P1 — Pear"; a blank name gives "P1" alone, with no
    // trailing dash.
    return name.trimmed().isEmpty() ? code : code + QStringLiteral(" — ") + name;
}

// Every record the search finds with no criterion, named by `nameOf`.
template<class Record, class Filter>
QFuture<std::optional<AuditValueNames::Names>> readAll(
    QFuture<ZavoResponseDTO<ZavoList<Record>>> (*search)(const Filter &),
    QString (*nameOf)(const Record &))
{
    // A default-built filter carries no criterion. The record and filter types are deduced from
    // the two function pointers, so the name function has to take the very record type the search
    // returns.
    return search(Filter()).then([nameOf](const ZavoResponseDTO<ZavoList<Record>> &envelope) {
        return namesBy(envelope, nameOf);
    });
}

QString productName(const Product &product)
{
    return codeAndName(product.code, product.label1);
}

QString lotName(const Lot &lot)
{
    return lot.lotCode;
}

QString customerName(const Customer &customer)
{
    return codeAndName(customer.code, customer.companyName);
}

QString supplierName(const Supplier &supplier)
{
    return codeAndName(supplier.code, supplier.companyName);
}

// A user is known by the name the history's entries give its author, else by its login.
QString userName(const User &user)
{
    // Each part is trimmed, then the whole, so a missing first or last name leaves no stray space;
    // when both are blank the result is empty and the login is used.
    const QString name
        = (user.firstname.trimmed() + QLatin1Char(' ') + user.lastname.trimmed()).trimmed();
    return name.isEmpty() ? user.username : name;
}

// An invoice is known by the number it is printed under ("FA000261").
QString invoiceNumber(const ArrivalInvoice &invoice)
{
    // A blank reference falls back to the invoice's number written as text.
    return recordName(invoice.invoiceReference, QString::number(invoice.invoice));
}

// This overload and the two below let readDocument() serve sales, arrivals and movements alike:
// the header type selects which field is the number.
QString documentNumber(const SaleHeader &header)
{
    return header.header;
}
QString documentNumber(const ArrivalHeader &header)
{
    return header.header;
}
QString documentNumber(const MovementHeader &movement)
{
    return movement.code;
}

// One record read by its id, known by `nameOf`; a record the server no
// longer holds reads as gone, one that could not be read keeps its id.
template<class Record, class NameOf>
QFuture<std::optional<AuditValueNames::Names>> readOne(QFuture<ZavoResponseDTO<Record>> read,
                                                        qint64 id,
                                                        NameOf nameOf)
{
    // The id is captured because it becomes the key of the single name returned, the key under
    // which nameOf() searches.
    return read.then(
        [id, nameOf](const ZavoResponseDTO<Record> &envelope) -> std::optional<AuditValueNames::Names> {
            if (envelope.response)
                return AuditValueNames::Names{{id, nameOf(*envelope.response)}};
            // Each level of the error is tested before the next is read, as any of them may be
            // absent. Only the code NOT_FOUND proves the record gone; any other failure leaves
            // that open.
            const bool gone = envelope.error && envelope.error->errorCause
                              && envelope.error->errorCause->errorCode
                                     == QLatin1String("NOT_FOUND");
            // An empty set makes nameOf() answer with the "Deleted entry" text.
            if (gone)
                return AuditValueNames::Names();
            return std::nullopt;
        });
}

// One document, known by its number.
template<class Header>
QFuture<std::optional<AuditValueNames::Names>> readDocument(
    QFuture<ZavoResponseDTO<Header>> (*get)(qint64), qint64 id)
{
    // A document whose number is blank shows its id instead, so the name is never empty.
    return readOne(get(id), id, [id](const Header &header) {
        return recordName(documentNumber(header), QString::number(id));
    });
}

// A sales invoice, read through the documents it invoices, by its number
// ("FA000261"); without any document left it reads as gone.
QFuture<std::optional<AuditValueNames::Names>> readSaleInvoice(qint64 id)
{
    return SaleService::getSalesByInvoiceId(id).then(
        [id](const ZavoResponseDTO<QList<SaleHeader>> &envelope)
            -> std::optional<AuditValueNames::Names> {
            if (!envelope.response)
                return std::nullopt;
            // The first document that carries this very invoice is enough. Documents without an
            // invoice, or with another one, are passed over.
            for (const SaleHeader &header : *envelope.response)
                if (header.invoice && header.invoice->id == id)
                    return AuditValueNames::Names{
                        {id,
                         recordName(header.invoice->invoiceReference,
                                    QString::number(header.invoice->invoice))}};
            // The read succeeded but no document carries the invoice, so the set is empty, unlike
            // the failure above.
            return AuditValueNames::Names();
        });
}

// A cost unit reads as the cost form shows it, by its code.
QFuture<std::optional<AuditValueNames::Names>> readCostUnits()
{
    return CostService::getUnits().then([](const ZavoResponseDTO<ZavoList<CostUnit>> &envelope) {
        return namesBy(envelope,
                       [](const CostUnit &unit) { return CostCodeLabels::unitLabel(unit.code); });
    });
}

// The ids a field's before and after values hold, alone or in a list.
QList<qint64> idsOf(const AuditFieldChange &field)
{
    QList<qint64> ids;
    const auto take = [&ids](const audit::Json &value) {
        // Ids start at 1, so zero and negative numbers are left out, as are texts, reals and
        // nulls.
        if (value.is_number_integer() && value.get<qint64>() > 0)
            ids.append(value.get<qint64>());
    };
    // Both sides are needed, since a changed field shows its old and its new value. Before 4 and
    // after [4, 7, 0] gives 4, 4, 7; the repeat does no harm, as collectReferences() files
    // references by key.
    for (const auto &value : {field.before, field.after}) {
        const auto json = audit::toJson(value);
        if (!json)
            continue;
        if (json->is_array())
            for (const auto &element : *json)
                take(element);
        else
            take(*json);
    }
    return ids;
}

// The references of every scalar field of the entries, nested ones included;
// one for each document a field names.
void collectReferences(const QString &path,
                       const QList<AuditFieldChange> &fields,
                       QHash<QString, AuditReference> &found)
{
    // `found` collects across calls, so a record or list named by many entries ends up as a single
    // reference.
    for (const AuditFieldChange &field : fields) {
        if (auto reference = auditReferenceOf(path, field.label)) {
            // A source read as a whole needs one reference whatever ids the field holds, so the
            // values are not even looked at.
            if (!reference->isReadById()) {
                found.insert(reference->key(), *reference);
            } else {
                // The same object serves for each id: the record id must be set before key() is
                // called, because the key contains it, and insert() stores a copy. A field with no
                // usable id adds nothing.
                for (const qint64 id : idsOf(field)) {
                    reference->recordId = id;
                    found.insert(reference->key(), *reference);
                }
            }
        }
        // Nested fields are looked up with the path of their parent, and thus in the same table.
        if (field.children)
            collectReferences(path, *field.children, found);
    }
}

} // namespace audit_value_names

// Identifies one read, so two references with equal keys share one answer. A list gives its source
// number, a colon and the list code; a record read by id, such as 42, also ends in ":42". Leaving
// the id out there would give all records of that source the name of the first.
QString AuditReference::key() const
{
    return QString::number(int(source)) + QLatin1Char(':') + listCode
           + (isReadById() ? QLatin1Char(':') + QString::number(recordId) : QString());
}

QString auditTableOf(const QString &path)
{
    return audit_value_names::tableOf(path);
}

// The table decides what a field means: "unitId" is a tax unit in a tax entry, a cost unit in a
// cost and an item of the unit list in a sale line, while a table without such a row gets no
// reference at all. The result carries no record id yet.
std::optional<AuditReference> auditReferenceOf(const QString &path, const QString &field)
{
    using namespace audit_value_names;
    if (const FieldReference *row = audit::fieldRow(kReferences, path, field))
        return referenceOf(*row);
    return std::nullopt;
}

// An empty reader is accepted: load() then asks for nothing and nameOf() finds no name.
AuditValueNames::AuditValueNames(Reader reader)
    : m_reader(std::move(reader))
{}

AuditValueNames::Reader AuditValueNames::standardReader()
{
    using namespace audit_value_names;
    // Captures nothing, so the reader can outlive whatever asked for it.
    return [](const AuditReference &reference) -> QFuture<std::optional<Names>> {
        // A case that uses the record id needs a source for which isReadById() is true, because
        // collectReferences() fills the id in only then. The other cases must return every record
        // of their source, since nameOf() takes a missing id for a deleted record.
        switch (reference.source) {
        case Source::valueList:
            return readValueList(reference.listCode);
        case Source::tax:
            return TaxService::getTaxes().then(&namesOfRecords<TaxTax>);
        case Source::taxUnit:
            return TaxService::getUnits().then(&namesOfRecords<TaxUnit>);
        case Source::thirdPartyRegime:
            // Both kinds of regime are read tax by tax; only the service function handed over
            // differs.
            return readRegimes(&TaxService::getThirdPartyAppliances);
        case Source::productRegime:
            return readRegimes(&TaxService::getProductAppliances);
        case Source::costUnit:
            return readCostUnits();
        case Source::product:
            return readOne(ProductService::getProductById(reference.recordId),
                           reference.recordId,
                           &productName);
        case Source::lot:
            return readOne(StockService::getLotById(reference.recordId),
                           reference.recordId,
                           &lotName);
        case Source::customer:
            return readOne(CustomerService::getCustomerById(reference.recordId),
                           reference.recordId,
                           &customerName);
        case Source::supplier:
            return readOne(SupplierService::getSupplierById(reference.recordId),
                           reference.recordId,
                           &supplierName);
        case Source::user:
            return readAll(&UserService::getUsers, &userName);
        case Source::sale:
            return readDocument(&SaleService::getSale, reference.recordId);
        case Source::arrival:
            return readDocument(&ArrivalService::getArrival, reference.recordId);
        case Source::movement:
            return readDocument(&StockService::getMovementById, reference.recordId);
        case Source::saleInvoice:
            return readSaleInvoice(reference.recordId);
        case Source::arrivalInvoice:
            return readAll(&ArrivalService::searchArrivalInvoices, &invoiceNumber);
        }
        // Reached when no case matched: the answer is "not read", so the ids stay as they are.
        return QtFuture::makeReadyFuture(std::optional<Names>());
    };
}

QString AuditValueNames::itemName(const ValueItem &item, const QString &listCode)
{
    using namespace audit_value_names;
    // The folder's languages are its own records; the interface's is known by its name.
    const QString language = tx("English", "Français");
    // The item's own name, or its code, is what remains when no translation fits the language of
    // the interface.
    QString name = recordName(item.name, item.code);
    // A translation counts when its language has the interface's own name for it, whatever the
    // case, and its text is not blank. The loop runs to the end, so the last match wins.
    for (const ValueItemTrad &trad : item.valueItemTrads.value_or(QList<ValueItemTrad>()))
        if (trad.langName && trad.langName->compare(language, Qt::CaseInsensitive) == 0
            && !trad.name.trimmed().isEmpty())
            name = trad.name;
    // Accounting numbers keep their code in front: code 707 named "Sales" gives "707 — Sales". The
    // second test avoids "707 — 707" when the name is only the code.
    if (listCode == code(ETypeList::accountingNumber) && name != item.code)
        return item.code + QStringLiteral(" — ") + name;
    return name;
}

// load() does not hold its future back for such a source; its names are announced through the
// `arrived` callback instead.
bool AuditValueNames::isReadLater(const AuditReference &reference)
{
    return reference.source == AuditReference::Source::arrivalInvoice;
}

// The future finishes once the awaited names are stored, whether or not each read succeeded. Names
// read later come after that, each successful read calling `arrived`, so a view drawn from the
// first result can be drawn again.
QFuture<void> AuditValueNames::load(const QList<AuditEntry> &entries, std::function<void()> arrived)
{
    using namespace audit_value_names;
    // Filed by key, so ten entries naming one customer lead to one request.
    QHash<QString, AuditReference> wanted;
    for (const AuditEntry &entry : entries)
        for (const AuditTableChange &change : entry.tables)
            collectReferences(change.tableName, change.fields, wanted);
    QList<AuditReference> awaited;
    QList<AuditReference> later;
    // A key is present from the moment it is asked for, so reads under way and failed ones are
    // skipped as well. The returned future does not wait for a read that an earlier call started.
    for (const AuditReference &reference : std::as_const(wanted))
        if (!m_read->bySource.contains(reference.key()))
            (isReadLater(reference) ? later : awaited).append(reference);
    // Leaves before any key is marked as asked.
    if (!m_reader)
        return QtFuture::makeReadyFuture();

    // The continuations hold this shared store rather than the object itself, so an answer that
    // comes after the object is destroyed still has somewhere to go.
    const std::shared_ptr<Read> read = m_read;
    for (const AuditReference &reference : later) {
        // The mark has to precede the call: a reader that answers at once would otherwise have its
        // names overwritten by the empty mark.
        read->bySource.insert(reference.key(), std::nullopt); // asked once, even while read
        m_reader(reference).then(
            [read, arrived, key = reference.key()](const std::optional<Names> &names) {
                read->bySource.insert(key, names);
                // A failed read changes nothing on screen and is not announced; the callback
                // itself may be empty.
                if (names && arrived)
                    arrived();
            });
    }
    // With nothing to count down, the promise below would never be finished. Later reads already
    // started carry on by themselves.
    if (awaited.isEmpty())
        return QtFuture::makeReadyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Set to the full number before the first reader call, so that an answer given at once cannot
    // finish the promise while other reads have yet to start.
    auto pending = std::make_shared<qsizetype>(awaited.size());
    for (const AuditReference &reference : awaited) {
        read->bySource.insert(reference.key(), std::nullopt);
        m_reader(reference).then(
            [read, promise, pending, key = reference.key()](const std::optional<Names> &names) {
                // The names are stored before the count drops, so whoever waits on the future
                // finds them all in place. A failed read counts down too, or it would hold the
                // future open.
                read->bySource.insert(key, names);
                if (--*pending == 0)
                    promise->finish();
            });
    }
    return promise->future();
}

std::optional<QString> AuditValueNames::nameOf(const QString &path,
                                               const QString &field,
                                               qint64 id) const
{
    // A copy that can be changed, since the record id may have to be filled in below.
    auto reference = auditReferenceOf(path, field);
    // Ids start at 1: a 0 names no record, gone or not.
    if (!reference || id <= 0)
        return std::nullopt;
    // The key must be built as collectReferences() built it: with the id for a record read alone,
    // without it for a source read as a whole.
    if (reference->isReadById())
        reference->recordId = id;
    // A key never asked for, a read under way and a failed one all give no value here, and the
    // caller gets no name rather than a wrong "deleted".
    const auto read = m_read->bySource.value(reference->key());
    if (!read)
        return std::nullopt;
    const auto found = read->constFind(id);
    if (found != read->constEnd())
        return *found;
    // The source was read and does not hold the id, so the record is gone: 42 reads "Deleted entry
    // (no. 42)".
    return tx("Deleted entry (no. %1)", "Élément supprimé (n° %1)").arg(id);
}

} // namespace zavo
