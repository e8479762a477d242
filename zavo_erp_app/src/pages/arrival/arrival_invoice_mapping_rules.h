#pragma once

// The choices a person makes on a read supplier invoice (supplier, product
// of each line, deposit product of each deposit line, what to remember on
// them) and the rules that decide what the mapping view offers and sends.
#include "models/ai/ai_purchase_invoice.h"

#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct AiMappingLineChoice
{
    std::optional<qint64> productId;
    std::optional<bool> saveReference; // unset until the user flips it
    std::optional<bool> saveBarcode;

    bool operator==(const AiMappingLineChoice &) const = default;
};

struct AiMappingDepositChoice
{
    std::optional<qint64> depositProductId;
    std::optional<bool> saveReference;

    bool operator==(const AiMappingDepositChoice &) const = default;
};

struct AiMappingChoices
{
    std::optional<qint64> supplierId; // the supplier chosen in the field
    QMap<qint64, AiMappingLineChoice> lines;       // by the line's index
    QMap<qint64, AiMappingDepositChoice> deposits; // by the deposit line's index

    bool operator==(const AiMappingChoices &) const = default;
};

namespace ai_mapping {

// The server's match, else the AI's suggestion; lines with neither keep
// their choice. Switches are left alone.
void initSelections(AiMappingChoices &choices, const AiPurchaseInvoiceGenerationResult &result);

bool canSaveReference(const AiPurchaseInvoiceLineMapping &line);
bool canSaveBarcode(const AiPurchaseInvoiceLineMapping &line);
bool canSaveDepositReference(const AiPurchaseInvoiceDepositMapping &deposit);
bool isSuggestion(const AiPurchaseInvoiceLineMapping &line, const AiMappingChoices &choices);
bool isDepositSuggestion(const AiPurchaseInvoiceDepositMapping &deposit,
                         const AiMappingChoices &choices);

// The switch as shown: the user's setting once flipped, else the server's default.
bool saveReferenceValue(const AiPurchaseInvoiceLineMapping &line,
                        const AiMappingChoices &choices,
                        const AiPurchaseInvoiceGenerationResult &result);
bool saveBarcodeValue(const AiPurchaseInvoiceLineMapping &line,
                      const AiMappingChoices &choices,
                      const AiPurchaseInvoiceGenerationResult &result);
bool saveDepositReferenceValue(const AiPurchaseInvoiceDepositMapping &deposit,
                               const AiMappingChoices &choices,
                               const AiPurchaseInvoiceGenerationResult &result);

bool supplierResolved(const AiMappingChoices &choices, const AiPurchaseInvoiceGenerationResult &result);
bool canGenerate(bool generating,
                 const AiMappingChoices &choices,
                 const AiPurchaseInvoiceGenerationResult &result);

// What goes back with the confirmed generation.
AiPurchaseInvoiceMappingOverrides buildOverrides(const AiMappingChoices &choices,
                                                 const AiPurchaseInvoiceGenerationResult &result);

// 12.0 gives "12", 12.5 "12.5".
QString num(double value);
QString formatQuantities(const AiPurchaseInvoiceLineMapping &line);
QString formatDepositAmounts(const AiPurchaseInvoiceDepositMapping &deposit);

} // namespace ai_mapping

} // namespace zavo
