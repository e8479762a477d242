#pragma once

// A lot: one batch of one product, created by the server when goods are
// received or produced. Every record that carries a lot (purchase and sales
// lines, count entries, movement lines) embeds this record whole.
#include "models/json/zavo_date_time.h"
#include "models/stock/stock.h"
#include "models/unit/unit.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

namespace zavo {

// The product's classification, shelf-life settings, packaging and default
// units as they were when the lot was created.
struct LotExtension
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 lotId = 0;
    std::optional<qint64> originId;
    std::optional<QString> originCode;
    std::optional<QString> originName;
    std::optional<qint64> brandId;
    std::optional<QString> brandCode;
    std::optional<QString> brandName;
    std::optional<qint64> categoryId;
    std::optional<QString> categoryCode;
    std::optional<QString> categoryName;
    std::optional<qint64> familyId;
    std::optional<QString> familyCode;
    std::optional<QString> familyName;
    std::optional<qint64> subFamilyId;
    std::optional<QString> subFamilyCode;
    std::optional<QString> subFamilyName;
    std::optional<qint64> workshopId;
    std::optional<QString> workshopCode;
    std::optional<QString> workshopName;
    std::optional<qint64> tariffSegmentId;
    std::optional<QString> tariffSegmentCode;
    std::optional<QString> tariffSegmentName;
    std::optional<QString> durationType;
    std::optional<QString> durationManagement;
    std::optional<QString> durationApplication;
    std::optional<int> durationComputation;
    bool splitable = false;
    std::optional<double> tarePerBox;
    std::optional<double> unitPerBox;
    std::optional<double> weightPerUnit;
    std::optional<double> weightPerBox;
    qint64 defaultBuyUnitId = 0;
    std::optional<QString> defaultBuyUnitCode;
    std::optional<QString> defaultBuyUnitName;
    QString defaultBuyUnitBase; // "B", "U", "W" or "V"
    qint64 defaultOrderUnitId = 0;
    std::optional<QString> defaultOrderUnitCode;
    std::optional<QString> defaultOrderUnitName;
    QString defaultOrderUnitBase;
    qint64 defaultSellUnitId = 0;
    std::optional<QString> defaultSellUnitCode;
    std::optional<QString> defaultSellUnitName;
    QString defaultSellUnitBase;

    auto props() const
    {
        return std::tie(lotId,
                        originId,
                        originCode,
                        originName,
                        brandId,
                        brandCode,
                        brandName,
                        categoryId,
                        categoryCode,
                        categoryName,
                        familyId,
                        familyCode,
                        familyName,
                        subFamilyId,
                        subFamilyCode,
                        subFamilyName,
                        workshopId,
                        workshopCode,
                        workshopName,
                        tariffSegmentId,
                        tariffSegmentCode,
                        tariffSegmentName,
                        durationType,
                        durationManagement,
                        durationApplication,
                        durationComputation,
                        splitable,
                        tarePerBox,
                        unitPerBox,
                        weightPerUnit,
                        weightPerBox,
                        defaultBuyUnitId,
                        defaultBuyUnitCode,
                        defaultBuyUnitName,
                        defaultBuyUnitBase,
                        defaultOrderUnitId,
                        defaultOrderUnitCode,
                        defaultOrderUnitName,
                        defaultOrderUnitBase,
                        defaultSellUnitId,
                        defaultSellUnitCode,
                        defaultSellUnitName,
                        defaultSellUnitBase);
    }
    bool operator==(const LotExtension &other) const;
};

// One document line that brought the lot in or took it out.
struct LotHistoryEntry
{
    QString thirdPartyCode;
    QString thirdPartyName;
    QString status; // line status letter: "N" ordered, "C" confirmed, ...
    qint64 headerId = 0;
    QString header; // document number
    std::optional<ZavoDateTime> date;
    double box = 0;
    double unit = 0;
    double weight = 0;
    double volume = 0;
    double quantity = 0;
    Unit quantityUnit;
    QString documentType;                  // "ORDER", "CREDIT_NOTE", ...
    std::optional<QString> creditNoteType; // "PRICE" or a return
    std::optional<QString> creditNoteReasonName;
    bool impactsStock = true;

    bool operator==(const LotHistoryEntry &) const = default;
};

// The documents of a lot: supply side and sales side. Both lists are always
// present (empty when the server sent none).
struct LotHistory
{
    QList<LotHistoryEntry> arrivalsEntries;
    QList<LotHistoryEntry> salesEntries;

    bool operator==(const LotHistory &) const = default;
};

// One attribute value of a lot, copied from the product's attribute models.
// The value fields are edited in place by the lot screens.
struct LotAttribute
{
    qint64 id = 0; // 0 before it is stored
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    qint64 lotId = 0; // 0 before it is stored
    QString modelCode;
    std::optional<QString> modelName;
    bool internal = false;
    bool isProductDefinition = false;
    QString code;
    QString title;
    QString type; // "text", "number", "checkbox", "date" or "value_list"
    bool required = false;
    bool copyOnProduction = false;
    std::optional<QString> parameters; // JSON text of the type's parameters
    bool openText = false;
    std::optional<QString> valueText;
    std::optional<double> valueDecimal;
    std::optional<ZavoDateTime> valueDate;
    std::optional<bool> valueBool;
    std::optional<qint64> valueInt;

    LotAttribute clone() const;

    auto props() const
    {
        return std::tie(lotId,
                        modelCode,
                        modelName,
                        internal,
                        isProductDefinition,
                        code,
                        title,
                        type,
                        required,
                        copyOnProduction,
                        parameters,
                        openText,
                        valueText,
                        valueDecimal,
                        valueDate,
                        valueBool,
                        valueInt);
    }
    bool operator==(const LotAttribute &other) const;
};

struct Lot
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    QString lotOrigin; // "ARRIVAL" or "PRODUCTION"
    qint64 lotChrono = 0;
    QString lotCode;
    qint64 productId = 0;
    QString productCode;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierCode;
    std::optional<QString> supplierCompanyName;
    std::optional<QString> supplierLot;
    QString label1;
    std::optional<QString> label2;
    QString state; // "1" active, "0" settled
    std::optional<ZavoDateTime> durationDate;
    std::optional<ZavoDateTime> deliveryDate;
    double priceExcludingVat = 0;
    double priceExcludingVatAndTax = 0;
    double priceExcludingVatIncludingTax = 0;
    qint64 vatApplianceId = 0;
    std::optional<qint64> taxProfileId;
    std::optional<QString> productDefinitionCode;
    std::optional<LotHistory> lotHistory;
    std::optional<QList<LotAttribute>> lotAttributes; // absent stays absent
    std::optional<QList<Stock>> stocks;               // absent stays absent
    std::optional<LotExtension> lotExtension;

    // The placeholder a screen holds until the real lot is loaded.
    static Lot create() { return Lot{}; }
    // A deep copy read back from this lot's own encoding.
    Lot clone() const;

    // The quantity in the lot's buy unit: the stock rows' totals of the measure
    // the extension's buy-unit letter names; nothing without extension, stock
    // rows or a known letter.
    std::optional<double> buyUnitQuantity() const;

    // History, attributes, stock rows and the row fields do not count.
    auto props() const
    {
        return std::tie(lotOrigin,
                        lotChrono,
                        lotCode,
                        productId,
                        productCode,
                        supplierId,
                        supplierCode,
                        supplierCompanyName,
                        supplierLot,
                        label1,
                        label2,
                        state,
                        durationDate,
                        deliveryDate,
                        vatApplianceId,
                        taxProfileId,
                        priceExcludingVat,
                        priceExcludingVatAndTax,
                        priceExcludingVatIncludingTax,
                        lotExtension);
    }
    bool operator==(const Lot &other) const;
};

// The body that saves a lot's editable fields (encoded only).
struct LotUpdate
{
    qint64 lotId = 0;
    QString label1;
    std::optional<QString> label2;
    std::optional<qint64> originId;
    std::optional<qint64> brandId;
    std::optional<qint64> categoryId;
    std::optional<qint64> familyId;
    std::optional<qint64> subFamilyId;

    static LotUpdate fromLot(const Lot &lot);

    bool operator==(const LotUpdate &) const = default;
};

QString toString(const LotExtension &value);
QString toString(const LotHistoryEntry &value);
QString toString(const LotHistory &value);
QString toString(const LotAttribute &value);
QString toString(const Lot &value);
QString toString(const LotUpdate &value);

} // namespace zavo
