#pragma once

// The trading pages the cycle walk drives as an office user does, keyboard
// first: a new document started from its list (the function key of the list,
// the partner's code typed in the dialog's list, Enter), the purchase's lines
// typed into the arrival editor and received into lots, the customer's crates
// returned on the deposit pages, the return credit note made from the sale's
// "Actions" menu and confirmed on its own page, and a lot's sheet read back.
#include "trading_cycle_count_pages.h"

#include <QList>
#include <QString>

#include <functional>

namespace zavo {
class ArrivalDetailPage;
class ArrivalLineForm;
class ArrivalProductView;
class DepositReturnDetailView;
class DepositReturnListPage;
class ZavoDataListBase;
} // namespace zavo

namespace zavo::testing::trading_cycle {

// One purchase line as the user types it: the product code, its boxes, the
// price per buy unit and the warehouse code picked in the warehouse list;
// the weight the line then shows for those boxes.
struct TypedPurchaseLine
{
    QString productCode;
    QString boxes;
    double weight = 0;
    QString price;
    QString warehouseCode;
};

// A received line as the lines tab shows it once saved.
struct ReceivedLine
{
    QString productCode;
    qint64 lotId = 0;
    QString lotCode; // the lot field of the selected row
    QString rowLot;  // the lot column of the row in the list
    double box = 0;
    double weight = 0;
};

// A lot as its sheet shows it: the total chip and, for each warehouse, the
// quantity line.
struct LotSheetFigures
{
    QString total;
    QStringList warehouses; // "name quantity"
};

class TradePagesWalk : public TradingCycleCountPages
{
protected:
    // Opens `listRoute`, presses `functionKey` in its search box, types
    // `partnerCode` in the new-document dialog's list and picks the one row
    // left with the keyboard; the editor of the new document then opens.
    void startDocumentFromList(const QString &listRoute,
                               Qt::Key functionKey,
                               const QString &partnerCode);
    ArrivalDetailPage *shownArrivalEditor(qint64 supplierId);
    SaleDetailPage *shownSaleEditor(qint64 customerId);
    // The editor `Page` once it has loaded the document `isTheDocument` knows.
    template<class Page>
    Page *shownEditor(const std::function<bool(Page *)> &isTheDocument, const char *what)
    {
        using namespace std::chrono_literals;
        Page *page = nullptr;
        const bool shown = zavo::test::waitUntil(
            [&] {
                page = current<Page>();
                return page && page->isVisible() && !page->isLoading() && isTheDocument(page);
            },
            10s);
        EXPECT_TRUE(shown) << what;
        return shown ? page : nullptr;
    }

    // Types each line on the lines tab (F6, the code, Enter through the
    // fields, F10), answering the catch's traceability form of fish; the
    // lines as the tab shows them once received.
    QList<ReceivedLine> typePurchaseLines(ArrivalDetailPage *page,
                                          const QList<TypedPurchaseLine> &lines);
    // One line typed from its code to its price; false when a step failed.
    bool typePurchaseLine(ArrivalLineForm *form, const TypedPurchaseLine &line);
    // F10, the catch's form answered when it opens; true once the tab lists
    // `linesAfter` lines.
    bool saveReceivedLine(ArrivalProductView *lines, qsizetype linesAfter);
    // The saved row `row` selected: what its fields and its row show.
    ReceivedLine receivedRow(ArrivalProductView *lines, int row);
    // Leaves the editor with Escape, as the user does once everything is saved.
    void leaveArrivalEditor(ArrivalDetailPage *page);

    // The customer's returnable packaging handed back: the deposit returns
    // page, "Ajouter" on the customers' card, the customer by code, one line
    // of `quantity` of `depositCode`, created; then opened again from its row,
    // set to confirmed and saved. The return's code, empty when it failed.
    QString returnCrates(const QString &customerCode,
                         const QString &depositCode,
                         const QString &quantity);
    bool createCustomerReturn(DepositReturnListPage *page,
                              const QString &customerCode,
                              const QString &depositCode,
                              const QString &quantity);
    bool confirmCustomerReturn(const QString &code);
    // The return `code` opened from its row of the customers' card.
    DepositReturnDetailView *openedCustomerReturn(const QString &code);

    // "Faire un avoir" on the sale's page: on return, the reason by code, the
    // date of today typed, "Valider"; the credit note's number the
    // notification gives.
    QString creditNoteFromSale(SaleDetailPage *sale, const QString &reasonCode);
    // The same on price, for a sale with nothing left to credit: the
    // server's message the red notification that refuses it shows.
    QString refusedPriceCreditNote(SaleDetailPage *sale, const QString &reasonCode);
    // "Faire un avoir" filled in and "Valider" pressed: on return or on price.
    void askCreditNote(SaleDetailPage *sale, const QString &reasonCode, bool onReturn);
    // The sales list searched for `number`, its one row opened with Enter.
    SaleDetailPage *openFromSalesList(const QString &number);

    // The lot list searched for `lotCode`, its row opened, the sheet read.
    LotSheetFigures lotSheet(const QString &lotCode);

    // The list of the dialog on top searched for `code`, the row showing it
    // picked with Down and Enter; true once the dialog closed.
    bool pickInDialogList(const QString &code);
    // The list's rows down to `row` highlighted with the Down key.
    void highlightWithDown(ZavoDataListBase *list, int row);
    // The shell at `route`, once its list has loaded.
    ZavoDataListBase *shownList(const QString &route);
    // The list at `route` searched for `search`, its first row opened with Enter.
    void openFirstFound(const QString &route, const QString &search);
};

} // namespace zavo::testing::trading_cycle
