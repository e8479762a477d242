#pragma once

// What the lot walks share: a lot's sheet opened from the lot list as a user
// opens it (its code typed in the search, its row, Enter).
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_view.h"
#include "hosted_app_fixture.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_list_modal.h"
#include "services/arrival/arrival_service.h"
#include "services/stock/stock_service.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

namespace zavo::testing {

class LotWalkTest : public SignedInShellTest
{
protected:
    // A demo lot, read in full, that still has attributes to edit: received
    // on a purchase document that is not validated, and `also` holds for it.
    Lot editableReceivedLot(const std::function<bool(const Lot &)> &also)
    {
        LotFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.distinctWarehouse = false;
        const auto lots = awaited(StockService::getLots(filter));
        EXPECT_TRUE(lots.response);
        if (!lots.response)
            return {};
        for (const Lot &lot : lots.response->dataList) {
            if (lot.lotOrigin != u"ARRIVAL"
                || lot.lotAttributes.value_or(QList<LotAttribute>()).isEmpty())
                continue;
            const auto origin = awaited(ArrivalService::getArrivalByLotId(lot.id));
            if (!origin.response || origin.response->status == u"V")
                continue;
            const auto full = awaited(StockService::getLotById(lot.id, true));
            if (full.response && also(*full.response))
                return *full.response;
        }
        ADD_FAILURE() << "no demo lot received and still editable";
        return {};
    }

    // The sheet of the lot `lotCode`, the row of `lotId` when the search
    // lists the code more than once; null when the list or the sheet never
    // shows it.
    LotDetailPage *openLotFromTheList(const QString &lotCode,
                                      std::optional<qint64> lotId = std::nullopt)
    {
        using zavo::test::waitUntil;
        router()->go("/lot/list");
        LotListModal *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            list = current<LotListModal>();
            return list && !list->dataList()->getPageItems().isEmpty();
        }));
        if (!list)
            return nullptr;
        auto *search = list->dataList()->findChild<QLineEdit *>();
        EXPECT_NE(search, nullptr);
        if (!search)
            return nullptr;
        typeAndEnter(search, lotCode);
        int row = -1;
        // The rows of the search typed, not those shown before it.
        EXPECT_TRUE(waitUntil([&] {
            if (list->dataList()->shownSearch() != lotCode)
                return false;
            const auto items = list->dataList()->getPageItems();
            for (int i = 0; i < items.size() && row < 0; ++i)
                if (lotId ? items[i].id == *lotId : items[i].lotCode == lotCode)
                    row = i;
            return row >= 0;
        })) << lotCode.toStdString();
        if (row < 0)
            return nullptr;
        list->listController().selectIndex(row);
        QTest::keyClick(list->dataList()->table(), Qt::Key_Return);
        LotDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = current<LotDetailPage>();
                return page && page->isLoaded() && page->lot() && page->lot()->lotCode == lotCode;
            },
            std::chrono::seconds(10)));
        EXPECT_EQ(router()->location(), "/lot/detail");
        return page;
    }
};

} // namespace zavo::testing
