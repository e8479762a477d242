/*
 * Describes the sales and the arrivals side as two constant records, so that a page can read its
 * texts, cards and server calls from one of them instead of testing which side it is on. Each
 * record holds three calls that take the same query: one loads the history, the other two request
 * the PDF and the spreadsheet. The load passes through asGroups, so both answer types arrive as a
 * list of HistoryGroup.
 */
#include "pages/stat/reports/product_history_side.h"

#include "l10n/tx.h"
#include "services/print/print_service.h"
#include "services/stat/stat_service.h"

namespace zavo {

namespace {

// Shared by both records, so a key figure keeps its colour on either page. The leading FF is the
// alpha byte, fully opaque.
constexpr QRgb kProducts = 0xFF5E81A2;
constexpr QRgb kLines = 0xFFFD7F0B;
constexpr QRgb kPartners = 0xFF14B8A6;
constexpr QRgb kAmount = 0xFF00B243;

// The answer with its history in the page's one shape.
template<class History>
QFuture<ZavoResponseDTO<QList<HistoryGroup>>> asGroups(QFuture<ZavoResponseDTO<History>> call)
{
    // Without a context object the continuation may run on the thread that completes the call, so
    // it must stay free of widgets; it works on the answer alone.
    return call.then([](const ZavoResponseDTO<History> &answer) {
        ZavoResponseDTO<QList<HistoryGroup>> out;
        out.informations = answer.informations;
        out.error = answer.error;
        // With no response, `out.response` is left as constructed, which keeps a failure distinct
        // from a history without groups, converted to an empty list.
        if (answer.response)
            out.response = historyGroupsOf(*answer.response);
        return out;
    });
}

} // namespace

// The wording is picked at each call, so a text already set on a widget has to be asked for again
// after a language change.
QString ProductHistorySide::Text::text() const
{
    return tx(english, french);
}

const ProductHistorySide &ProductHistorySide::sales()
{
    // Built on the first call and kept until the program ends, which lets a page hold a plain
    // reference to it. The cards stand in the order products, lines, partners, amount, the order
    // in which the page numbers them.
    static const ProductHistorySide side{
        .title = {"Product sales history", "Historique des sorties"},
        .periodLabel = {"Sales period", "Période de ventes"},
        .partnerSegment = {"By customer", "Par client"},
        .searchPlaceholder = {"Search item, customer, code...", "Rechercher article, client, code..."},
        .partnerWord = {"Customer", "Client"},
        .priceLabel = {"Sa. Un", "PU.Ve"},
        .nounFr = {QStringLiteral(" sortie"), QStringLiteral(" sorties")},
        .nounEn = {QStringLiteral(" outflow"), QStringLiteral(" outflows")},
        .emptyMessage = {"No outflow for the selected period.", "Aucune sortie sur la période sélectionnée."},
        .partnerChartTitle = {"Top customers", "Top clients"},
        .previewTitle = {"Sales history", "Historique des sorties"},
        .cards = {{{{"Items", "Articles"}, kProducts, KitIcon::inventory},
                   {{"Outflows", "Sorties"}, kLines, KitIcon::receipt},
                   {{"Customers", "Clients"}, kPartners, KitIcon::person},
                   {{"Rev. ex. tax", "CA HT"}, kAmount, KitIcon::chartUp}}},
        .load = [](const StatHistory &query) { return asGroups(StatService::getProductSaleHistory(query)); },
        .printPdf = [](const StatHistory &query) { return PrintService::getSalesHistory(query); },
        .printXlsx = [](const StatHistory &query) { return PrintService::getSalesHistoryXlsx(query); },
    };
    return side;
}

const ProductHistorySide &ProductHistorySide::arrivals()
{
    // Designated initialisers must follow the order of the struct's fields, and one that is left
    // out can compile silently with its default value, so a new field needs filling in both
    // records.
    static const ProductHistorySide side{
        .title = {"Product arrivals history", "Historique des achats"},
        .periodLabel = {"Arrivals period", "Période d'achats"},
        .partnerSegment = {"By supplier", "Par fournisseur"},
        .searchPlaceholder = {"Search item, supplier, code...", "Rechercher article, fournisseur, code..."},
        .partnerWord = {"Supplier", "Fournisseur"},
        .priceLabel = {"Ar. Un", "PU.Ac"},
        .nounFr = {QStringLiteral(" entrée"), QStringLiteral(" entrées")},
        .nounEn = {QStringLiteral(" arrival"), QStringLiteral(" arrivals")},
        .emptyMessage = {"No arrival for the selected period.", "Aucune entrée sur la période sélectionnée."},
        .partnerChartTitle = {"Top suppliers", "Top fournisseurs"},
        .previewTitle = {"Arrivals history", "Historique des entrées"},
        .cards = {{{{"Items", "Articles"}, kProducts, KitIcon::inventory},
                   {{"Arrivals", "Entrées"}, kLines, KitIcon::truck},
                   {{"Suppliers", "Fournisseurs"}, kPartners, KitIcon::shop},
                   {{"Purch. ex. tax", "Achats HT"}, kAmount, KitIcon::money}}},
        .load = [](const StatHistory &query) { return asGroups(StatService::getProductArrivalHistory(query)); },
        .printPdf = [](const StatHistory &query) { return PrintService::getArrivalsHistory(query); },
        .printXlsx = [](const StatHistory &query) { return PrintService::getArrivalsHistoryXlsx(query); },
    };
    return side;
}

} // namespace zavo
