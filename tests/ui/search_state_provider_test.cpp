/*
 * Saves list positions (page, search text and chips) under a list name and checks when they are
 * replaced, announced and forgotten. The plain tests drive the provider alone, or switch the
 * shared ZavoConfig and watch whether a saved position survives. The SavedPositionTest tests add a
 * search box that shares a filters map with the test: the page is read from the map, the text and
 * chips from the box, and both are then replaced from the saved state. The position must therefore
 * be taken before the box is deleted.
 */
#include "core/zavo_config.h"
#include "notifier/providers/zavo_data_list_state_provider.h"
#include "search_fixture.h"

#include <QSignalSpy>

namespace zavo::test {
namespace {

TEST(ListStateProvider, SavesReplacesAndForgetsPositionsByListAndNotifies)
{
    ZavoDataListStateProvider provider;
    QSignalSpy changed(&provider, &ZavoDataListStateProvider::changed);
    EXPECT_EQ(provider.getState(QStringLiteral("product_list")), std::nullopt);

    const SearchFilter chip{QStringLiteral("status"), QStringLiteral("Statut"), QStringLiteral("Q")};
    provider.saveState(QStringLiteral("product_list"), {3, QString(), {chip}});
    // Same key as the line above, so page 2 with "vis" replaces page 3. A replacing save notifies
    // too, which makes three signals for three saves although two lists are kept.
    provider.saveState(QStringLiteral("product_list"), {2, QStringLiteral("vis"), {chip}});
    provider.saveState(QStringLiteral("customer_list"), {1, QString(), {}});
    EXPECT_EQ(provider.getState(QStringLiteral("product_list")),
              (ListState{2, QStringLiteral("vis"), {chip}}));
    EXPECT_EQ(changed.count(), 3);

    // Forgets one list and leaves customer_list alone; the fourth signal comes from this call, and
    // the getState calls add none.
    provider.clearState(QStringLiteral("product_list"));
    EXPECT_EQ(provider.getState(QStringLiteral("product_list")), std::nullopt);
    EXPECT_TRUE(provider.getState(QStringLiteral("customer_list")).has_value());
    EXPECT_EQ(changed.count(), 4);
}

TEST(ListStateProvider, ClearForgetsEveryPositionForTheNextUserOrFolder)
{
    ZavoDataListStateProvider provider;
    provider.saveState(QStringLiteral("sale_list"), {4, QStringLiteral("dupont"), {}});
    provider.saveState(QStringLiteral("supplier_list"), {2, QString(), {}});
    // The spy starts after both saves, so its count belongs to clear() alone: one signal for two
    // forgotten positions, and none for the second clear() on an empty store.
    QSignalSpy changed(&provider, &ZavoDataListStateProvider::changed);
    provider.clear();
    EXPECT_TRUE(provider.isEmpty());
    EXPECT_EQ(provider.getState(QStringLiteral("sale_list")), std::nullopt);
    EXPECT_EQ(changed.count(), 1);
    provider.clear();
    EXPECT_EQ(changed.count(), 1) << "nothing to forget, nothing to tell";
}

TEST(ListStateProvider, SignOutAndFolderChangeForgetPositionsButSignInDoesNot)
{
    struct Case
    {
        const char *name;
        ZavoConfig before;
        ZavoConfig after;
        // True when going from before to after must empty the store.
        bool forgets;
    };
    const auto config = [](const char *url, const char *folder, const char *token) {
        ZavoConfig value;
        value.apiUrl = QString::fromLatin1(url);
        value.zavoId = QString::fromLatin1(folder);
        value.zavoTokenValue = QString::fromLatin1(token);
        return value;
    };
    // A position is dropped when a set token becomes empty, or when a server or folder already in
    // use changes. F1 to F2 forgets, but an empty folder to F1 does not, and neither does tok to
    // tok2.
    const Case cases[] = {
        {"sign-out", config("https://a", "F1", "tok"), config("https://a", "F1", ""), true},
        {"other folder", config("https://a", "F1", ""), config("https://a", "F2", ""), true},
        {"other server", config("https://a", "F1", ""), config("https://b", "F1", ""), true},
        {"sign-in", config("https://a", "F1", ""), config("https://a", "F1", "tok"), false},
        {"token renewed", config("https://a", "F1", "tok"), config("https://a", "F1", "tok2"), false},
        {"first folder chosen", config("", "", ""), config("https://a", "F1", ""), false},
    };
    // The configuration is shared beyond this test, so the one found here is put back after the
    // loop. The loop uses EXPECT, which goes on after a failure, so the restoring line is still
    // reached.
    const ZavoConfig saved = ZavoConfig::instance();
    for (const Case &c : cases) {
        ZavoConfig::setInstance(c.before);
        // Built after the before configuration is set and gone before the next row sets its own,
        // so the switch to c.after is the change under test.
        ZavoDataListStateProvider provider;
        provider.saveState(QStringLiteral("sale_list"), {4, QStringLiteral("dupont"), {}});
        ZavoConfig::setInstance(c.after);
        EXPECT_EQ(provider.isEmpty(), c.forgets) << c.name;
    }
    ZavoConfig::setInstance(saved);
}

TEST(ListStateProvider, TextFormShowsPageQueryAndChipCount)
{
    const SearchFilter chip{QStringLiteral("status"), QStringLiteral("Statut"), QStringLiteral("Q")};
    // The %3 in the query must come out as typed. A text filled in by chained QString::arg calls
    // would take it for a placeholder and print "502 off", with the chip count inside the query.
    EXPECT_EQ(toString(ListState{3, QStringLiteral("50%3 off"), {chip, chip}}),
              QStringLiteral("ListState(page: 3, query: \"50%3 off\", filters: 2)"));
}

// What a main list's route does around the visit of a record: save the
// position, rebuild the list page, give it back (page in the map, the text as
// the initial search, each chip through its field).
class SavedPositionTest : public SearchBoxTest
{
protected:
    ListState leaveForDetail()
    {
        return {filters->value(QStringLiteral("_Page")).toInt(), box->searchQuery(), box->filters()};
    }

    // The page goes into a fresh map before makeBox() runs, then the text, then the chips. A chip
    // is matched to a field by fieldName and only its query is passed on, so the box has to work
    // out the shown date again; a chip whose field is not offered is dropped.
    void rebuildFrom(const ListState &state)
    {
        delete box;
        filters = std::make_shared<QVariantMap>(QVariantMap{{QStringLiteral("_Take"), 20}});
        filters->insert(QStringLiteral("_Page"), state.page);
        makeBox();
        box->applyInitialSearch(state.query);
        for (const SearchFilter &chip : state.filters)
            for (const SearchFilterField &field : box->searchFields())
                if (field.fieldName == chip.fieldName)
                    box->addFilter(field, chip.query);
        settle();
    }

    ZavoDataListStateProvider provider;
};

TEST_F(SavedPositionTest, AListLeftOnPageThreeWithChipsComesBackOnPageThreeWithThem)
{
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    box->addFilter(dateField(),
                   QStringLiteral("2026-03-05T00:00:00.000"),
                   QStringLiteral("05/03/2026"));
    box->addFilter(supplierField(), QStringLiteral("ACME"));
    filters->insert(QStringLiteral("_Page"), 3); // the list moved to page 3
    // A copy of the values, since rebuildFrom() points filters at a new map.
    const QVariantMap sentBefore = *filters;

    provider.saveState(QStringLiteral("product_list"), leaveForDetail());
    rebuildFrom(*provider.getState(QStringLiteral("product_list")));

    EXPECT_EQ(filters->value(QStringLiteral("_Page")).toInt(), 3);
    EXPECT_EQ(*filters, sentBefore) << "the same request, date chip included";
    EXPECT_EQ(chipLabels(),
              (QStringList{QStringLiteral("Statut: Q"),
                           QStringLiteral("Date de facture: 05/03/2026"),
                           QStringLiteral("Fournisseur: ACME")}));
}

TEST_F(SavedPositionTest, ASavedSearchTextComesBackOnPageOne)
{
    makeBox();
    type(QStringLiteral("vis"));
    box->addFilter(statusField(), QStringLiteral("C"));
    // The saved state says page 3, so the 1 expected below comes from applying a non-empty search
    // text on return; with the empty text of the test above the page stays 3.
    filters->insert(QStringLiteral("_Page"), 3);

    provider.saveState(QStringLiteral("customer_list"), leaveForDetail());
    rebuildFrom(*provider.getState(QStringLiteral("customer_list")));

    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("vis"));
    EXPECT_EQ(filters->value(QStringLiteral("search")).toString(), QStringLiteral("vis"));
    EXPECT_EQ(filters->value(QStringLiteral("_Page")).toInt(), 1);
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Statut: C")});
}

} // namespace
} // namespace zavo::test
