// The rules of the deposit pages that need no server: the status labels and
// choices of a return, the texts of a line, the client-side paging of the
// return lists, and the bodies the return editor sends.
#include "pages/deposit/deposit_return_list_page.h"
#include "pages/deposit/views/deposit_return_detail_view.h"
#include "signed_in_user.h"

#include "models/json/json_fwd.h"

#include <QPlainTextEdit>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

TEST(DepositPagesRules, StatusLabelsAndChoicesFollowTheCurrentStatus)
{
    // A status the page does not know, here OTHER, gets the label and the choices of a draft. A
    // confirmed return can no longer go back to DRAFT, and a cancelled one offers nothing, not
    // even its own status.
    const std::tuple<const char *, const char *, QStringList> cases[] = {
        {"DRAFT", "Brouillon", {"DRAFT", "CONFIRMED", "CANCELLED"}},
        {"OTHER", "Brouillon", {"DRAFT", "CONFIRMED", "CANCELLED"}},
        {"CONFIRMED", "Confirmé", {"CONFIRMED", "CANCELLED"}},
        {"CANCELLED", "Annulé", {}},
    };
    for (const auto &[status, label, codes] : cases) {
        SCOPED_TRACE(status);
        EXPECT_EQ(DepositReturnDetailView::statusLabel(status), label);
        QStringList offered;
        // The second half of an item is the status code. QStringList compares in order, so the
        // order of the choices is checked too.
        for (const auto &item : DepositReturnDetailView::statusItems(status))
            offered << item.second;
        EXPECT_EQ(offered, codes);
    }
}

TEST(DepositPagesRules, LineTextsAndDates)
{
    // A whole number keeps one decimal (3 gives "3.0"), further decimals are neither padded nor
    // cut (0.125 stays), and a large value does not turn into an exponent.
    const std::pair<double, const char *> quantities[] = {{3, "3.0"}, {2.5, "2.5"}, {0.125, "0.125"},
                                                          {1234567, "1234567.0"}};
    for (const auto &[value, text] : quantities)
        EXPECT_EQ(depositReturnQuantityText(value), text) << value;
    EXPECT_EQ(depositReturnPriceText(1.5), "1.50");
    EXPECT_EQ(depositReturnPriceText(std::nullopt), "–");
    // Without a name the separator and its trailing space stay after the code.
    EXPECT_EQ(depositReturnProductText({std::nullopt, 1, "CRATE", std::nullopt, 1, 1.5}), "CRATE – ");
    EXPECT_EQ(depositReturnProductText({std::nullopt, 1, "CRATE", QString("Caisse"), 1, 1.5}),
              "CRATE – Caisse");
    EXPECT_EQ(DepositReturnListPage::formatDate(std::nullopt), "–");
    EXPECT_EQ(DepositReturnListPage::formatDate(ZavoDateTime::local(2026, 3, 5)), "05/03/2026");
}

TEST(DepositPagesRules, TheListsPageAWholeAnswer)
{
    ZavoList<DepositSaleReturn> all;
    // Identifiers run from 1 to 12, so an entry's identifier tells its place in the whole answer.
    for (int i = 1; i <= 12; ++i) {
        DepositSaleReturn stored;
        stored.id = i;
        all.dataList << stored;
    }
    all.totalListCount = 12;
    const auto first = DepositReturnListPage::pageOf(all, {{"_Page", 1}, {"_Take", 10}});
    EXPECT_EQ(first.dataList.size(), 10);
    // The total remains that of the whole answer, not the size of the page.
    EXPECT_EQ(first.totalListCount, 12);
    // Page 2 skips (2 - 1) * 10 = 10 entries, so it starts at identifier 11 and holds the two that
    // are left.
    const auto second = DepositReturnListPage::pageOf(all, {{"_Page", 2}, {"_Take", 10}});
    ASSERT_EQ(second.dataList.size(), 2);
    EXPECT_EQ(second.dataList.at(0).id, 11);
    // A take of -1 means no limit, and no page number is needed with it.
    EXPECT_EQ(DepositReturnListPage::pageOf(all, {{"_Take", -1}}).dataList.size(), 12);
}

TEST(DepositPagesRules, ANewReturnIsWrittenOnlyWithTheStockRightToCreate)
{
    // Reading and updating are granted but creating is not, and a return opened without an
    // identifier is a new one.
    const zavo::test::SignedInUser reader("OPERATOR", {Right{.key = "stock", .canRead = true, .canUpdate = true}});
    DepositReturnDetailView editor(DepositReturnType::sale, std::nullopt);
    EXPECT_FALSE(editor.mayWrite());
    EXPECT_FALSE(editor.canModifyLines());
    EXPECT_FALSE(editor.canModifyStatus());
    EXPECT_FALSE(editor.canSave());
}

TEST(DepositPagesRules, TheNewReturnsBodiesCarryTheLinesAsHeld)
{
    const zavo::test::SignedInUser administrator;
    DepositReturnDetailView editor(DepositReturnType::sale, std::nullopt);
    EXPECT_TRUE(editor.canModifyLines());
    EXPECT_TRUE(editor.canSave());
    // With nothing entered the customer is 0 rather than null, while the date and the remark are
    // null.
    EXPECT_EQ(json::encode(editor.createBody<DepositReturnType::sale>()).dump(),
              R"({"customerId":0,"date":null,"remark":null,"lines":[]})");
    // The empty first argument adds a line. The second call has the same item and must not merge
    // with or replace the first.
    editor.putLine(std::nullopt, {std::nullopt, 124, "CRATE", std::nullopt, 2, 1.5});
    editor.putLine(std::nullopt, {std::nullopt, 124, "CRATE", std::nullopt, 3, 1.5});
    editor.remarkField()->setPlainText("  ");
    const auto body = editor.createBody<DepositReturnType::sale>();
    ASSERT_EQ(body.lines.size(), 2) << "an item may stand on two lines";
    EXPECT_EQ(body.remark, "  ") << "a remark of blanks is sent as typed";
    const auto update = editor.updateBody<DepositReturnType::sale>();
    EXPECT_EQ(update.status, "DRAFT");
    EXPECT_EQ(update.lines.at(1).lineId, 0) << "an added line has no identifier yet";
    // Both lines hold item 124, so removing by item would take both; one must remain.
    editor.removeLine(editor.lines().at(0));
    EXPECT_EQ(editor.lines().size(), 1);
}

} // namespace
