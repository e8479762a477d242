#pragma once

// The kinds of sales documents the bulk printing screen prints, and the
// printed-state filter: which statuses each kind lists, which already-printed
// key of the search it filters on, and how one document of it is printed.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/file/file_response.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_header.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace zavo {

enum class SaleMassDocumentKind { quote, order, pickingNote, deliveryNote, invoice };
enum class SaleEditionPrintState { all, toPrint, printed };

struct SaleMassDocumentKinds
{
    SaleMassDocumentKinds() = delete;

    static QList<SaleMassDocumentKind> all();
    static QString label(SaleMassDocumentKind kind);
    static bool isInvoice(SaleMassDocumentKind kind) { return kind == SaleMassDocumentKind::invoice; }
    // The kind's statuses followed by "F"; ["F"] alone for invoices.
    static QStringList statusFilter(SaleMassDocumentKind kind);
    static std::optional<QStringList> statusOriginFilter(SaleMassDocumentKind kind);
    static ZavoTableColumnConfig<SaleHeader> printedColumn(SaleMassDocumentKind kind, QWidget *context);
    // The five already-printed keys cleared, then the kind's own set.
    static void applyPrintState(SaleMassDocumentKind kind, SaleFilter &filter, SaleEditionPrintState state);
    static QFuture<ZavoResponseDTO<FileResponse>> print(SaleMassDocumentKind kind, const SaleHeader &document);
    // What a batch prints: for invoices the first document of each invoice,
    // documents without one left out; every document for the other kinds.
    static QList<SaleHeader> printable(SaleMassDocumentKind kind, const QList<SaleHeader> &selection);
};

struct SaleEditionPrintStates
{
    SaleEditionPrintStates() = delete;

    static QList<SaleEditionPrintState> all();
    static QString label(SaleEditionPrintState state);
    static std::optional<bool> alreadyPrinted(SaleEditionPrintState state);
};

} // namespace zavo
