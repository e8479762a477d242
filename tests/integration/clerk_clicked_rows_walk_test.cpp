// Sheets opened by a click on their row of a list, typed into at once while
// they read their record, at a clerk's speed on a server slowed down: a
// customer's first address line and a product's label, each saved by the
// keys and read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/data_list/zavo_data_list.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

class ClerkClickedRowsWalk : public AdminClerkWalkTest
{
protected:
    // From the dashboard's list tile: the list opened by Enter, `code`
    // searched by Enter, then, once its one row is shown, a click on it;
    // `clicked` gets the code of the row clicked.
    void searchThenClickTheRow(ClerkTypist &clerk, const QString &code, QString &clicked)
    {
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
        clerk.key(Qt::Key_Return).pause().type(code).key(Qt::Key_Return).pause(1500ms);
        clerk.act(QStringLiteral("the row clicked"), [this, &clicked] {
            QWidget *page = router()->currentShellPage();
            auto *list = page ? page->findChild<ZavoDataListBase *>() : nullptr;
            if (!list || list->table()->model()->rowCount() != 1)
                return;
            clicked = list->table()->model()->index(0, 0).data().toString();
            clickRow(list, 0);
        });
    }
    // The clerk's keys played, the row clicked the one searched.
    void expectPlayed(ClerkTypist &clerk, const QString &code, const QString &clicked)
    {
        const ::testing::AssertionResult typed = played(clerk);
        deleteFaults();
        ASSERT_TRUE(typed) << story(clerk);
        ASSERT_EQ(clicked.toStdString(), code.toStdString()) << "the row shown for the search";
    }
};

TEST_F(ClerkClickedRowsWalk, ACustomersAddressTypedAtOnceAfterAClickOnHisRowIsStoredAsTyped)
{
    const QString code = QStringLiteral("C0004");
    const Customer before
        = awaited(CustomerService::getCustomerByCode(code)).response.value_or(Customer());
    focusTile(QStringLiteral("/customer/dashboard"), QStringLiteral("Customer list"));
    ASSERT_FALSE(HasFatalFailure());
    const QString typed = QStringLiteral("Quai des Brumes 12");
    ClerkTypist clerk(*window);
    QString clicked;
    searchThenClickTheRow(clerk, code, clicked);
    clerk.keys(Qt::Key_Tab, 8).key(Qt::Key_A, Qt::ControlModifier).type(typed).pause();
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
    expectPlayed(clerk, code, clicked);
    ASSERT_FALSE(HasFatalFailure());
    const Customer after
        = awaited(CustomerService::getCustomerByCode(code)).response.value_or(Customer());
    EXPECT_EQ(after.address1.toStdString(), typed.toStdString()) << story(clerk);
    EXPECT_EQ(after.address2, before.address2);
    EXPECT_EQ(after.city, before.city);
}

TEST_F(ClerkClickedRowsWalk, AProductsLabelTypedAtOnceAfterAClickOnItsRowIsStoredAsTyped)
{
    const QString code = QStringLiteral("LEGU01");
    const Product before = awaited(ProductService::getProduct(code)).response.value_or(Product());
    focusTile(QStringLiteral("/product/dashboard"), QStringLiteral("Product list"));
    ASSERT_FALSE(HasFatalFailure());
    const QString typed = QStringLiteral("Poireaux extra");
    ClerkTypist clerk(*window);
    QString clicked;
    searchThenClickTheRow(clerk, code, clicked);
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_A, Qt::ControlModifier).type(typed).pause();
    clerk.keys(Qt::Key_Tab, 6).pause().key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
    expectPlayed(clerk, code, clicked);
    ASSERT_FALSE(HasFatalFailure());
    const Product after = awaited(ProductService::getProduct(code)).response.value_or(Product());
    EXPECT_EQ(after.label1.toStdString(), typed.toStdString()) << story(clerk);
    EXPECT_EQ(after.label2, before.label2);
}

} // namespace
} // namespace zavo::testing
