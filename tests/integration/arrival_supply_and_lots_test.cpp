// The demo purchases, the supply follow-up and the lots as the real services
// read them from the local server: every record the screens load decodes,
// and the follow-up and settling round trips reach the server.
#include "integration_fixture.h"
#include "services/arrival/arrival_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/stock/stock_service.h"

#include <set>

namespace zavo::testing {
namespace {

// Three tests read the purchases, the supply follow-up and the lots through the client services
// and compare the decoded answers with the demo data. Each call is completed by awaited() and,
// with must(), reduced to its value, so a later step works on what an earlier one returned. The
// first test only reads. The second changes a sales line and finds the change in its history, and
// the third settles a lot and reactivates it, reading its state again after each step.
class SupplyAndLotsTest : public SignedInServerTest
{
protected:
    // A missing response is recorded with the server's message, but the test goes on with a
    // default T{}. That is why callers assert sizes and optionals before they use the value: after
    // a failed read, a list is simply empty.
    template<class T>
    static T must(const ZavoResponseDTO<T> &answer)
    {
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }
};

TEST_F(SupplyAndLotsTest, EveryDemoPurchaseAndLineDecodes)
{
    ArrivalFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.withAiAnalysis = true;
    const ZavoList<ArrivalHeader> documents = must(awaited(ArrivalService::getArrivals(filter)));
    ASSERT_GE(documents.dataList.size(), 8);
    std::set<QString> statuses;
    int lots = 0;
    for (const ArrivalHeader &header : documents.dataList) {
        // An invoiced document counts as "F" whatever its own status says, so one with status "C"
        // and an invoiceId adds "F" and not "C". The other codes must therefore come from
        // documents not yet invoiced.
        statuses.insert(header.invoiceId ? QStringLiteral("F") : header.status);
        EXPECT_EQ(header.clone(), header);
        ArrivalDetailFilter lines;
        lines.page = 1;
        lines.take = -1;
        const ZavoList<ArrivalDetail> page = must(
            awaited(ArrivalService::getArrivalDetails(header.id, lines)));
        EXPECT_FALSE(page.dataList.isEmpty()) << header.header.toStdString();
        // Only lines with status "C" in a document of type "ORDER" have to carry a lot. Other
        // lines are passed over, not checked for having none.
        for (const ArrivalDetail &line : page.dataList)
            if (line.status == "C" && header.type == "ORDER") {
                // The assertion has to come before the dereference of line.lot below; a failure
                // here ends the whole test, not just this document.
                ASSERT_TRUE(line.lot) << line.productCode.toStdString();
                EXPECT_FALSE(line.lot->stocks.value_or(QList<Stock>{}).isEmpty());
                ++lots;
            }
        const ArrivalSynthesis synthesis = must(
            awaited(ArrivalService::getArrivalSynthesis(header.id)));
        // The synthesis has its own line count, so this comparison holds only if the page above
        // brought every line of the document.
        EXPECT_EQ(synthesis.lineNumber, static_cast<qint64>(page.dataList.size()));
    }
    // The sets must be equal, so a status missing from the demo data fails as much as an
    // unexpected seventh one.
    EXPECT_EQ(statuses, (std::set<QString>{"Q", "O", "P", "C", "V", "F"}));
    // Guards against a loop that passes because no line met the condition; at least 11 lots must
    // have been checked.
    EXPECT_GT(lots, 10);

    // The first filter is reused with its page, take and AI settings, and only the status is
    // added. "F" must select by invoice here too, as in the count above.
    filter.status = QList<QString>{"F"};
    const ZavoList<ArrivalHeader> invoiced = must(awaited(ArrivalService::getArrivals(filter)));
    ASSERT_FALSE(invoiced.dataList.isEmpty());
    for (const ArrivalHeader &header : invoiced.dataList)
        EXPECT_TRUE(header.invoice);
}

// The supply-input mode: one sales line's follow-up loaded, changed and its
// history read back.
TEST_F(SupplyAndLotsTest, ASalesLinesFollowUpIsLoadedChangedAndItsHistoryRead)
{
    const ProvisioningStatusCatalog catalog = must(awaited(ProvisioningService::getStatusCatalog()));
    ASSERT_EQ(catalog.statuses.size(), 5);
    // An id of 0 would make the later status comparisons meaningless, since a default-built line
    // could match it.
    EXPECT_NE(catalog.defaultStatusId, 0);
    EXPECT_NE(catalog.orderedStatusId, 0);

    ProvisioningLineFilter all;
    all.page = 1;
    all.take = -1;
    const ZavoList<ProvisioningLine> lines = must(awaited(ProvisioningService::searchLines(all)));
    ASSERT_FALSE(lines.dataList.isEmpty());
    // A line without a team is needed twice: it must still be in the default status, and giving it
    // a team below must produce a TEAM event. The iterator points into lines, which stays
    // unchanged to the end of the test.
    const auto untracked = std::find_if(lines.dataList.begin(),
                                        lines.dataList.end(),
                                        [](const ProvisioningLine &line) { return !line.teamId; });
    ASSERT_NE(untracked, lines.dataList.end());
    EXPECT_EQ(untracked->status.id, catalog.defaultStatusId)
        << "a new line starts in the default status";

    const ZavoList<ProvisioningLine> one = must(awaited(ProvisioningService::searchLines(
        ProvisioningLineFilter::forSalesLine(untracked->detailId))));
    ASSERT_EQ(one.dataList.size(), 1);

    const QList<ProvisioningTeamUser> users = must(awaited(ProvisioningService::getTeamUsers()));
    // The first user who belongs to a team supplies the teamId for the update; users without one
    // are skipped.
    const auto buyer = std::find_if(users.begin(), users.end(), [](const ProvisioningTeamUser &u) {
        return u.teamId;
    });
    ASSERT_NE(buyer, users.end());

    // Four values are changed at once, status, team, comment and purchase price, and each must
    // leave its own kind of event in the history.
    ProvisioningLineUpdate update;
    update.detailId = untracked->detailId;
    update.statusId = catalog.orderedStatusId;
    update.teamId = buyer->teamId;
    update.comment = QStringLiteral("Commandé par téléphone");
    update.buyPrice = 4.2;
    const ProvisioningLine changed = must(awaited(ProvisioningService::updateLine(update)));
    EXPECT_EQ(changed.status.id, catalog.orderedStatusId);
    EXPECT_EQ(changed.teamId, buyer->teamId);
    EXPECT_EQ(changed.comment, QStringLiteral("Commandé par téléphone"));

    const QList<ProvisioningLineHistory> history = must(
        awaited(ProvisioningService::getLineHistory(untracked->detailId)));
    // A set drops repeats and order, so the check is on which kinds of event exist, not on how
    // many. The price is verified only here, through "PRICE", as the answer's own price is not
    // compared.
    std::set<QString> kinds;
    for (const ProvisioningLineHistory &event : history)
        kinds.insert(event.eventType);
    EXPECT_EQ(kinds, (std::set<QString>{"STATUS", "TEAM", "COMMENT", "PRICE"}));

    ProvisioningSupplierFilter suppliers;
    suppliers.search = QStringLiteral("F0001");
    const QList<ProvisioningSupplier> found = must(
        awaited(ProvisioningService::searchSuppliers(suppliers)));
    ASSERT_EQ(found.size(), 1);
    EXPECT_TRUE(found.front().teamId);
}

TEST_F(SupplyAndLotsTest, ALotIsReadWithItsHistorySettledAndReactivated)
{
    // The second argument asks for the history, which is asserted below; the later reads of this
    // lot need only its state and leave it out.
    const Lot salmon = must(
        awaited(StockService::getLotByCode(QStringLiteral("L2601-SAUM01"), true)));
    EXPECT_EQ(salmon.productCode, "SAUM01");
    ASSERT_TRUE(salmon.lotHistory);
    ASSERT_TRUE(salmon.stocks && !salmon.stocks->isEmpty());
    const qint64 warehouseId = salmon.stocks->front().warehouseId.value_or(0);
    LotSettleTarget target;
    target.lotId = salmon.id;
    target.warehouseId = warehouseId;

    // Settling must come first for the reactivation to prove anything: the state read back goes to
    // "0" and then to "1". Each state comes from a fresh read, not from the answer to the settle
    // request.
    EXPECT_TRUE(must(awaited(StockService::settleLots(LotSettleRequest::settle({target})))));
    EXPECT_EQ(must(awaited(StockService::getLotById(salmon.id))).state, "0");
    EXPECT_TRUE(must(awaited(StockService::settleLots(LotSettleRequest::reactivate({target})))));
    EXPECT_EQ(must(awaited(StockService::getLotById(salmon.id))).state, "1");

    // A lot that a receipt created names its purchase document and has its history.
    LotFilter received;
    received.page = 1;
    received.take = 5;
    // The same supplier links both ends of the check: a lot found through supplier 9 must lead
    // back to a purchase document of supplier 9.
    received.supplierId = 9;
    received.distinctWarehouse = true;
    const ZavoList<Lot> lots = must(awaited(StockService::getLots(received)));
    ASSERT_FALSE(lots.dataList.isEmpty());
    const Lot apples = must(awaited(StockService::getLotById(lots.dataList.front().id, true)));
    ASSERT_TRUE(apples.lotHistory);
    ASSERT_FALSE(apples.lotHistory->arrivalsEntries.isEmpty());
    EXPECT_EQ(must(awaited(ArrivalService::getArrivalByLotId(apples.id))).supplierId, 9);

    WarehouseFilter warehouses;
    warehouses.page = 1;
    warehouses.take = -1;
    EXPECT_EQ(must(awaited(StockService::getWarehouses(warehouses))).dataList.size(), 4)
        << "the demo warehouses: standard, cold, fiscal and customs";
    EXPECT_EQ(must(awaited(StockService::getWarehouseById(warehouseId))).id, warehouseId);
    EXPECT_TRUE(must(awaited(StockService::recalculProductStockAndPrices(salmon.productId))));
}

} // namespace
} // namespace zavo::testing
