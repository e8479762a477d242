// A customer's portal cart corrected by a clerk at the keyboard, the server
// late on every call: the cart opened from the customer's portal tab, then
// line after line Down to it, Enter to open it, its quantity typed over and
// Tab on to "Sauvegarder" and Enter, the next line typed at once behind the
// save. The cart is read back from the server: each line with the quantity
// typed for it, none left as it was.
#include "customer_b2b_tab_walk.h"
#include "typed_ahead_rest.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;

class ClerkB2bCartWalk : public CustomerB2bTabWalk
{
protected:
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
    static std::optional<B2bCart> storedCart(qint64 customerId, qint64 cartId)
    {
        const auto answer = awaited(
            B2bAdminService::searchCarts(B2bCartFilter::draftsOf(customerId)));
        for (const B2bCart &cart : answer.response ? answer.response->dataList : QList<B2bCart>())
            if (cart.id == cartId)
                return cart;
        return std::nullopt;
    }
    // The presses of Tab from a line's quantity to "Sauvegarder", learnt on a
    // form opened once and closed unchanged.
    int tabsFromQuantityToSave(B2bCartContentPage *content, const B2bCartLine &line)
    {
        content->showLineForm(line);
        B2bCartLinePage *form = nullptr;
        if (!waitUntil([&] {
                return (form = dialog<B2bCartLinePage>()) && atRest()
                       && form->quantityField()->lineEdit()->hasFocus();
            }))
            return -1;
        auto *save = form->findChild<ZavoElevatedButton *>("b2bLineSave");
        int tabs = 0;
        while (!save->hasFocus() && tabs < 10) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++tabs;
        }
        DialogHelper::close(form);
        EXPECT_TRUE(waitUntil([&] { return dialog<B2bCartLinePage>() == nullptr && atRest(); }))
            << "not so within 5 s";
        return tabs;
    }
};

TEST_F(ClerkB2bCartWalk, QuantitiesTypedLineAfterLineAreStoredEachOnItsLine)
{
    CustomerDetailPage *sheet = openSheet("C0001");
    CustomerB2bView *view = openB2bTab(sheet);
    ASSERT_NE(view, nullptr);
    const qint64 customerId = view->loadedCustomerId();
    CustomerB2bCartsCard *card = view->cartsCard();
    ASSERT_TRUE(waitUntil([card] { return !card->list()->items().isEmpty(); }));
    const B2bCart draft = card->carts().first();
    const QList<B2bCartLine> lines = B2bCartContentPage::sortedLines(draft);
    ASSERT_GE(lines.size(), 3);
    ZavoDataListView *carts = card->list()->table();
    const QRect row = carts->visualRect(
        card->list()->model()->index(card->list()->model()->displayRowOfItem(0), 1));
    QTest::mouseClick(carts->viewport(), Qt::LeftButton, {}, row.center());
    B2bCartContentPage *content = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (content = dialog<B2bCartContentPage>()) && atRest(); }));
    const int tabs = tabsFromQuantityToSave(content, lines.first());
    ASSERT_GT(tabs, 0);

    // Each line's quantity one more than the line's own, so none is left as it was.
    QList<double> typed;
    for (const B2bCartLine &line : lines)
        typed << line.quantity + 1;
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 600})");
    ClerkTypist clerk(*window);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        clerk.key(Qt::Key_Down).key(Qt::Key_Return).pause();
        clerk.type(B2bCartLinePage::numberText(typed[i])); // over the quantity the line opens on
        clerk.keys(Qt::Key_Tab, tabs).key(Qt::Key_Return); // no pause: the next line follows at once
    }
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    EXPECT_EQ(dialog<B2bCartLinePage>(), nullptr) << story(clerk);
    const std::optional<B2bCart> stored = storedCart(customerId, draft.id);
    ASSERT_TRUE(stored);
    const QList<B2bCartLine> storedLines = B2bCartContentPage::sortedLines(*stored);
    ASSERT_EQ(storedLines.size(), lines.size()) << story(clerk);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].productCode.toStdString());
        EXPECT_EQ(storedLines[i].id, lines[i].id);
        EXPECT_DOUBLE_EQ(storedLines[i].quantity, typed[i]);
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
