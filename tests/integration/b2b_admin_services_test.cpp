// The order portal back office through its client against the local server:
// every endpoint, from the customer's access and accounts to the carts, the
// catalogue and the themes, with the refusals the server answers.
#include "integration_fixture.h"
#include "services/b2b/b2b_admin_service.h"

#include <QCryptographicHash>

namespace zavo::testing {
namespace {

using B2bAdminIntegrationTest = SignedInServerTest;

// Gives the SHA-256 of the UTF-8 password as 64 lower-case hex characters. Both the account
// creation and the password change send this form instead of the typed text.
QString b2bDigest(const QString &password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

TEST_F(B2bAdminIntegrationTest, AccessAndAccountsOfACustomer)
{
    const auto access = awaited(B2bAdminService::getAccessByCustomer(1));
    ASSERT_TRUE(access.response) << access.getErrorMessage().toStdString();
    EXPECT_TRUE(access.response->enabled);
    ASSERT_EQ(access.response->accounts.size(), 2);
    EXPECT_EQ(access.response->accounts.first().displayName(), "Claire Lemoine");

    // A customer without a stored access still gets a response, marked by id 0. Saving from it
    // creates the record, which then comes back with an id other than 0.
    const auto none = awaited(B2bAdminService::getAccessByCustomer(3));
    ASSERT_TRUE(none.response);
    EXPECT_EQ(none.response->id, 0);
    B2bCustomerAccessSet set = B2bCustomerAccessSet::fromAccess(*none.response);
    set.enabled = true;
    set.themeId = 9402;
    set.defaultAddressId = 3;
    const auto stored = awaited(B2bAdminService::setAccess(set));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_NE(stored.response->id, 0);
    EXPECT_EQ(stored.response->themeId, 9402);
    // Only the address differs from the set accepted just before, so the refusal can be due to
    // nothing else.
    set.defaultAddressId = 1;
    EXPECT_EQ(causeCode(awaited(B2bAdminService::setAccess(set))), "INVALID_ADDRESS");

    B2bAccountCreate create;
    create.customerId = 3;
    create.email = "achats@client3.example";
    create.password = b2bDigest("Portail2026!");
    create.firstname = "Paul";
    create.actif = true;
    create.segmentIds = {117, 118};
    // The default is one of the two segments listed above it; the answer gives it back by its
    // code, "DELIVERY" for 118.
    create.defaultSegmentId = 118;
    const auto account = awaited(B2bAdminService::createAccount(create));
    ASSERT_TRUE(account.response) << account.getErrorMessage().toStdString();
    EXPECT_EQ(account.response->defaultSegmentCode, "DELIVERY");
    EXPECT_EQ(account.response->segments.size(), 2);
    // The unchanged request is sent again, so the first account now holds the address. This has to
    // run before that account is deleted.
    EXPECT_EQ(causeCode(awaited(B2bAdminService::createAccount(create))), "EMAIL_IN_USE");

    // The values are filled in by position and must follow the order of the struct's fields. The
    // email stays the same, which also shows that an account does not collide with itself.
    B2bAccountUpdate update{account.response->id, create.email, QString("Paul"), QString("Martin"),
                            std::nullopt, true, 117, std::nullopt, {117}};
    const auto updated = awaited(B2bAdminService::updateAccount(update));
    ASSERT_TRUE(updated.response) << updated.getErrorMessage().toStdString();
    EXPECT_EQ(updated.response->displayName(), "Paul Martin");
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::setAccountPassword(
        {account.response->id, b2bDigest("Nouveau2026!")}))));
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::deleteAccount(account.response->id))));
    // The deleted account was the customer's only one, so the access remains but its list is empty
    // again.
    EXPECT_TRUE(awaited(B2bAdminService::getAccessByCustomer(3)).response->accounts.isEmpty());
}

TEST_F(B2bAdminIntegrationTest, CartsAndTheirLines)
{
    const auto drafts = awaited(B2bAdminService::searchCarts(B2bCartFilter::draftsOf(1)));
    ASSERT_TRUE(drafts.response) << drafts.getErrorMessage().toStdString();
    EXPECT_EQ(drafts.response->totalListCount, 2);
    B2bCartFilter all = B2bCartFilter::draftsOf(1);
    // Clearing the status widens the search from the drafts to all carts of the customer, which is
    // how the failed one is found.
    all.status.reset();
    const auto every = awaited(B2bAdminService::searchCarts(all));
    ASSERT_TRUE(every.response);
    // The iterator points into every.response and is used until the cart is deleted further down,
    // so every must not be reassigned before that.
    const auto failed = std::find_if(every.response->dataList.begin(), every.response->dataList.end(),
                                     [](const B2bCart &cart) { return cart.isFailed(); });
    ASSERT_NE(failed, every.response->dataList.end());

    const B2bCart draft = drafts.response->dataList.first();
    ASSERT_EQ(draft.lines.size(), 3);
    EXPECT_GT(draft.estimatedTotal(), 0);
    const auto added = awaited(B2bAdminService::newCartLine({draft.id, 3, 2, std::nullopt}));
    ASSERT_TRUE(added.response) << added.getErrorMessage().toStdString();
    ASSERT_EQ(added.response->lines.size(), 4);
    // The new line is expected at the end of the cart. It is copied because its id is needed for
    // the update and the deletion, each of which answers with a cart of its own.
    const B2bCartLine line = added.response->lines.last();
    EXPECT_TRUE(line.unitPriceSnapshot);
    const auto changed = awaited(B2bAdminService::updateCartLine({line.id, 4, 10.0}));
    ASSERT_TRUE(changed.response) << changed.getErrorMessage().toStdString();
    // The updated line is read as the last one again, so this also relies on an update not moving
    // it.
    EXPECT_EQ(changed.response->lines.last().unitPriceSnapshot, 10.0);
    EXPECT_EQ(changed.response->lines.last().quantity, 4);
    const auto removed = awaited(B2bAdminService::deleteCartLine(line.id));
    ASSERT_TRUE(removed.response) << removed.getErrorMessage().toStdString();
    EXPECT_EQ(removed.response->lines.size(), 3);
    // The refusal has to be tested while the failed cart exists; the next step deletes it.
    EXPECT_EQ(causeCode(awaited(B2bAdminService::newCartLine({failed->id, 3, 1, std::nullopt}))),
              "CART_NOT_DRAFT");
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::deleteCart(failed->id))));
    // The two drafts were never deleted, so with the failed cart gone the search without a status
    // counts 2, the same as the search for drafts.
    EXPECT_EQ(awaited(B2bAdminService::searchCarts(all)).response->totalListCount, 2);
}

TEST_F(B2bAdminIntegrationTest, CatalogueSectionsAndSubLevels)
{
    const auto sections = awaited(B2bAdminService::listCategories());
    ASSERT_TRUE(sections.response) << sections.getErrorMessage().toStdString();
    ASSERT_GE(sections.response->size(), 2);
    EXPECT_EQ(sections.response->first().code, "MAREE");

    B2bCategorySet set;
    set.code = "CREMERIE";
    set.name = QString("Crèmerie");
    set.position = 3;
    set.productCategoryIds = {65};
    // Category 65 already belongs to another section. The same set is sent again without it and
    // accepted, which ties the refusal to that category.
    EXPECT_EQ(causeCode(awaited(B2bAdminService::setCategory(set))), "CATEGORY_IN_OTHER_SECTION");
    set.productCategoryIds = {};
    set.valueItemTrads = {{2, "Dairy", "", ValueItemTradUpdate::kCreate}};
    const auto created = awaited(B2bAdminService::setCategory(set));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    EXPECT_EQ(created.response->valueItemTrads.size(), 1);

    const auto available = awaited(B2bAdminService::listAvailableProductFamilies(9451));
    ASSERT_TRUE(available.response) << available.getErrorMessage().toStdString();
    // Naming 9461 as well must add exactly one family to the list, so that an editor can still
    // offer what its own sub-level holds.
    const auto withOwn = awaited(B2bAdminService::listAvailableProductFamilies(9451, 9461));
    ASSERT_TRUE(withOwn.response);
    EXPECT_EQ(withOwn.response->size(), available.response->size() + 1);

    B2bFamilySet subLevel;
    subLevel.b2bCategoryId = 9451;
    subLevel.code = "AUTRES";
    subLevel.position = 3;
    // A family from the available list is used because one held by another sub-level would not be
    // free to take.
    subLevel.productFamilyIds = {available.response->first().id};
    const auto saved = awaited(B2bAdminService::setFamily(subLevel));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    // Saving a sub-level answers with its whole section, hence 9451 and not a new id. The
    // sub-level's own id has to be looked up by its code among the families.
    EXPECT_EQ(saved.response->id, 9451);
    const auto savedLevel = std::find_if(saved.response->families.begin(), saved.response->families.end(),
                                         [](const B2bFamilyAdmin &f) { return f.code == "AUTRES"; });
    ASSERT_NE(savedLevel, saved.response->families.end());
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::deleteFamily(savedLevel->id))));
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::deleteCategory(created.response->id))));
    // Compared with the list read before anything was created, so the test must delete its own
    // section first for the sizes to agree.
    EXPECT_EQ(awaited(B2bAdminService::listCategories()).response->size(), sections.response->size());
}

TEST_F(B2bAdminIntegrationTest, ThemesPresetsAndThoseInUse)
{
    const auto themes = awaited(B2bAdminService::listThemes());
    ASSERT_TRUE(themes.response) << themes.getErrorMessage().toStdString();
    int presets = 0;
    for (const B2bTheme &theme : *themes.response)
        presets += theme.isPreset ? 1 : 0;
    EXPECT_EQ(presets, 3);
    // The first of three refusals, each with its own cause: a preset cannot be changed, a theme in
    // use cannot be deleted, and a token value that is not a plain style value is not stored.
    EXPECT_EQ(causeCode(awaited(B2bAdminService::updateTheme({9401, QString("x"), std::nullopt, true}))),
              "PRESET_THEME");
    EXPECT_EQ(causeCode(awaited(B2bAdminService::deleteTheme(9404))), "IN_USE");
    EXPECT_EQ(causeCode(awaited(B2bAdminService::updateTheme(
                  {9405, QString("Soldes"), QString(R"({"--bg": "red;}</style>"})"), true}))),
              "INVALID_TOKENS");
    // The same theme and name as in the refused call, now with a simple colour, so only the token
    // value decides between refusal and success.
    const auto updated = awaited(B2bAdminService::updateTheme(
        {9405, QString("Soldes"), QString(R"({"--primary-color": "#c00"})"), true}));
    ASSERT_TRUE(updated.response) << updated.getErrorMessage().toStdString();
    EXPECT_TRUE(updated.response->actif);
    EXPECT_TRUE(B2bAdminService::succeeded(awaited(B2bAdminService::deleteTheme(9405))));
    // The themes variable still holds the list from the start of the test, so deleting 9405 must
    // leave exactly one fewer.
    EXPECT_EQ(awaited(B2bAdminService::listThemes()).response->size(), themes.response->size() - 1);
}

} // namespace
} // namespace zavo::testing
