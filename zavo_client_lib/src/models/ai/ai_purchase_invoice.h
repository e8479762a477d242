#pragma once

// Supplier invoices dropped as PDF files for the server's automatic reading,
// and what travels when one is turned into a purchase order. These records
// compare by identity: there is no value equality.
#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

// One dropped invoice file and the state of its processing.
struct AiPurchaseInvoice
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    // "PENDING", "PROCESSING", "CREATED", "MANUAL_ACTION_REQUIRED", "FAILED"
    // or another value, carried as it is.
    QString status;
    std::optional<QString> comment;
    std::optional<ZavoDateTime> processingDate;
    std::optional<qint64> fileId;
    std::optional<QString> filename;
    std::optional<qint64> fileSize;
    std::optional<qint64> headerId;
    std::optional<QString> headerCode;
    std::optional<qint64> supplierId;
    std::optional<QString> supplierName;
};

// POST "/Ai/PurchaseInvoice/Search".
struct AiPurchaseInvoiceFilter : SearchPaging
{
    std::optional<QString> search;
    std::optional<QList<QString>> status;
    std::optional<ZavoDateTime> createDateFrom;
    std::optional<ZavoDateTime> createDateTo;
};

// The answer to the upload of one file.
struct AiPurchaseInvoiceUploadResult
{
    QList<AiPurchaseInvoice> created;
    QList<QString> rejectedFilenames;
    QList<QString> failedFilenames;
};

struct AiPurchaseInvoiceLineOverride
{
    qint64 productId = 0;
    bool saveSupplierReference = false;
    bool saveBarcode = false;
};

struct AiPurchaseInvoiceDepositOverride
{
    qint64 depositProductId = 0;
    bool saveSupplierReference = false;
};

// The user's mapping; the maps are keyed by the line's "index" (written in
// decimal on the wire), never by the line's position in the lists.
struct AiPurchaseInvoiceMappingOverrides
{
    std::optional<qint64> supplierId;
    QMap<qint64, AiPurchaseInvoiceLineOverride> lines;
    QMap<qint64, AiPurchaseInvoiceDepositOverride> deposits;
};

// POST "/Ai/PurchaseInvoice/Generate".
struct AiPurchaseInvoiceGenerateRequest
{
    qint64 id = 0;
    std::optional<AiPurchaseInvoiceMappingOverrides> overrides;
    bool confirmed = false;
};

struct AiPurchaseInvoiceExtractedSupplier
{
    std::optional<QString> name;
    std::optional<QString> vatIntracom;
    std::optional<QString> siret;
};

// One invoice line as read, with the server's matching.
struct AiPurchaseInvoiceLineMapping
{
    qint64 index = 0;
    std::optional<QString> reference;
    std::optional<QString> designation1;
    std::optional<QString> designation2;
    std::optional<double> boxQuantity;
    std::optional<double> unitQuantity;
    std::optional<double> weightQuantity;
    std::optional<double> volumeQuantity;
    std::optional<double> unitPrice;
    std::optional<double> amount;
    std::optional<QString> lotNumber;
    std::optional<QString> ean;
    std::optional<qint64> productId;
    std::optional<QString> proposedProductCode;
    std::optional<QString> proposedProductLabel;
    std::optional<qint64> suggestedProductId;
};

// One returnable-packaging line as read.
struct AiPurchaseInvoiceDepositMapping
{
    qint64 index = 0;
    std::optional<QString> reference;
    std::optional<QString> designation;
    std::optional<double> quantity;
    std::optional<double> unitPrice;
    std::optional<double> amount;
    std::optional<qint64> depositProductId;
    std::optional<QString> proposedDepositProductCode;
    std::optional<QString> proposedDepositProductName;
    std::optional<qint64> suggestedDepositProductId;
};

// The answer to a generation.
struct AiPurchaseInvoiceGenerationResult
{
    bool created = false;
    std::optional<qint64> headerId;
    std::optional<QString> headerCode;
    AiPurchaseInvoiceExtractedSupplier extractedSupplier;
    std::optional<qint64> matchedSupplierId;
    std::optional<QString> matchedSupplierName;
    QList<AiPurchaseInvoiceLineMapping> lines;
    QList<AiPurchaseInvoiceDepositMapping> deposits;
    bool saveMissingBarcodesDefault = false;
    bool saveMissingSupplierReferencesDefault = false;
};

QString toString(const AiPurchaseInvoice &value);
QString toString(const AiPurchaseInvoiceFilter &value);
QString toString(const AiPurchaseInvoiceUploadResult &value);
QString toString(const AiPurchaseInvoiceLineOverride &value);
QString toString(const AiPurchaseInvoiceDepositOverride &value);
QString toString(const AiPurchaseInvoiceMappingOverrides &value);
QString toString(const AiPurchaseInvoiceGenerateRequest &value);
QString toString(const AiPurchaseInvoiceExtractedSupplier &value);
QString toString(const AiPurchaseInvoiceLineMapping &value);
QString toString(const AiPurchaseInvoiceDepositMapping &value);
QString toString(const AiPurchaseInvoiceGenerationResult &value);

} // namespace zavo
