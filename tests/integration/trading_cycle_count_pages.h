#pragma once

// The pages the trading-cycle walk drives after the sale: the stock take of a
// warehouse (created, its products chosen, prepared, counted by keyboard in
// the count entry, controlled and finished), the month's excise, goods-trade
// and waste declarations, the fixed reports and the home dashboard. Each
// driver reads back what the page shows.
#include "models/dashboard/dashboard_home.h"
#include "models/drm/drm_entity.h"
#include "models/intrastat/intrastat_entity.h"
#include "models/waste/waste_declaration.h"
#include "sale_editor_walk.h"

#include <QByteArray>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>

namespace zavo {
class DRMDetailPage;
class InventoryDetailPage;
class InventoryDetailsView;
class InventoryMovementsView;
class IntrastatDetailPage;
class ZavoDataListBase;
class ZavoDropdownButtonFormField;
} // namespace zavo

namespace zavo::testing {

class TradingCycleCountPages : public SaleEditorWalkTest
{
protected:
    // One count typed in the count entry: the product, its lot and what was found.
    struct Count
    {
        QString productCode;
        QString lotCode;
        double box = 0;
        double unit = 0;
        double weight = 0;
    };
    // What the goods-trade form asks before the file can be sent.
    struct DeclarationCodes
    {
        QString declarationType;
        int procedure = 0;
        QString nature;
        QString transport;
        QString psi;
        QString envelope;
    };

    static constexpr qint64 kFishmongerFamily = 17;

    // The figures outside the cycle's documents, read before it starts.
    struct Before
    {
        DashboardHome home;
        double fishmongerRanked = 0;
        double fishmongerFamily = 0;
        DRMEntity excise;
        IntrastatEntity arrivals;
        QList<WasteDeclaration> waste;
    };
    // Read from the server, the month's declarations made as drafts when
    // there are none yet.
    static Before figuresBefore();

    // --- the stock take

    // Articles › Inventory › Add: a new stock take of the warehouse `code`.
    InventoryDetailPage *createStockTake(const QString &warehouseCode);
    // The products typed in the selection, added, and the stock take prepared.
    InventoryMovementsView *selectAndPrepare(InventoryDetailPage *page, const QStringList &codes);
    // One count typed: product, Enter, lot, Enter, boxes, pieces, weight, Enter on validate.
    void typeCount(InventoryMovementsView *entry, const Count &count);
    // The control dialog of the count entry, open; close it with closeTopDialog.
    InventoryDetailsView *openControl(InventoryMovementsView *entry);
    // "Finish" asked and left open: the question's text.
    QString askToFinish(InventoryDetailPage *page);
    // "Finish" asked and answered: the finished page and its lines.
    InventoryDetailsView *finish(InventoryDetailPage *page);
    // The box, piece and weight cells ("counted / expected") the lines view
    // paints for the lot `lotCode`; empty when no row shows it.
    static QStringList countedCells(InventoryDetailsView *view, const QString &lotCode);

    // --- the month's declarations

    DRMDetailPage *recalculatedExcise(int year, int month);
    // The month's goods-trade declaration added from the declarations' list:
    // "Ajouter", the form's month (it proposes the one before) and flow, "Ajouter".
    IntrastatDetailPage *addedGoodsTrade(int year, int month, const QString &flow);
    // The texts of the rows the page shows for `country`'s lines, opened on
    // their products: one text per row, its cells joined by "|".
    QStringList shownLinesOf(IntrastatDetailPage *detail, const QString &country);
    // The codes chosen by keyboard, the envelope typed, "Save" pressed.
    void complete(IntrastatDetailPage *detail, const DeclarationCodes &codes);
    // "Export XML", the file saved where the save dialog was told; its bytes.
    QByteArray exportedXml(IntrastatDetailPage *detail, QString *proposedName = nullptr);
    // The country of origin each item of a goods-trade file declares, by CN8 code.
    static std::map<QString, QString> xmlOriginsFrom(const QByteArray &file);
    // The net mass and invoiced amount of a goods-trade file's items from `country`.
    static std::pair<long long, double> xmlItemsFrom(const QByteArray &file, const QString &country);
    // Articles › Waste: the declarations the list shows.
    QList<WasteDeclaration> wasteDeclarationsShown();

    // --- the reports and the home dashboard

    // The customer ranking page, its count raised to `count`; the revenue it
    // shows for the customer `code`, when it ranks it.
    std::optional<double> rankedOnPage(const QString &code, int count);
    // The sales by customer family page: the sum of the family's customers,
    // checked against the total row it shows.
    double familyOnPage(qint64 familyId);
    struct HomeFigures
    {
        qint64 invoices = -1;
        QString invoicedThisMonth;
        double invoicedThisMonthValue = 0;
    };
    // The managers' home page, as signing in shows it.
    HomeFigures homeShown();

    // The side bar's products dashboard, then its tile `tile` (its English title).
    bool openProductTile(const QString &tile);

    // --- keys

    // The entry whose value is `value` chosen as the keyboard does it: Enter
    // opens the menu, the arrows walk to it, Enter takes it.
    static void chooseByKeys(ZavoDropdownButtonFormField *field, const QVariant &value);
    // A quantity as the user types it in this locale.
    static QString typedNumber(double value);
    // Each row's displayed cells, joined by "|".
    static QStringList shownRows(ZavoDataListBase *list);
};

} // namespace zavo::testing
