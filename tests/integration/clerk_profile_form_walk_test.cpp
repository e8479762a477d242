// A new profile typed by a clerk, keys only, with the rights catalogue
// answering late: Enter on the profiles' "Ajouter", the code, the name and
// the complements each left by Tab, Space on the administrative switch, Tab
// into the rights table, then Down to a right and Enter to tick it, Right
// along its permissions and Space on one, Down to another right and Enter,
// Tab on to "Ajouter" (as many as the clerk learnt) and Enter. The profile is
// read back from the server with the rights and the permission ticked.
#include "clerk_pages_walk.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "pages/settings/users/profile_management_view.h"
#include "pages/settings/users/profile_settings_sub_view.h"
#include "pages/settings/users/settings_list_card.h"
#include "pages/settings/users/user_settings_view.h"
#include "services/user/user_profile_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ClerkProfileFormWalk : public AdminClerkWalkTest
{
protected:
    // The profiles' list shown, its "Ajouter" holding the keys; null when it never did.
    QWidget *focusAddProfile()
    {
        return focusInSettings(1, [this](GeneralSettingsPage &settings) -> QWidget * {
            auto *users = settings.findChild<UserSettingsView *>();
            if (!users || !users->isVisible())
                return nullptr;
            if (users->tabs()->currentIndex() != 1)
                click(users->tabs()->tabHeader(1));
            auto *profiles = settings.findChild<ProfileSettingsSubView *>();
            return profiles && profiles->isVisible() && profiles->loadCount() > 0
                       ? profiles->card()->addButton()
                       : nullptr;
        });
    }

    // What the clerk learns from a form opened once and closed by Escape:
    // the rights in the table's order, and the presses of Tab from the right
    // at `lastRow` ticked to the form's button.
    struct Learnt
    {
        QList<RightForList> rows;
        int tabsToSave = -1;
    };
    Learnt learn(QWidget *add, const std::function<int(const QList<RightForList> &)> &lastRow)
    {
        Learnt learnt;
        QTest::keyClick(add, Qt::Key_Return);
        ProfileManagementView *form = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                return (form = window->findChild<ProfileManagementView *>()) && form->isLoaded()
                       && atRest();
            },
            10s))
            << "not so within 10 s";
        if (!form)
            return learnt;
        learnt.rows = form->rows();
        QWidget *table = form->rightsTable()->table();
        table->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const int row = lastRow(learnt.rows);
        for (int down = 0; down <= row; ++down)
            QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Return);
        QApplication::processEvents();
        learnt.tabsToSave = zavo::test::tabStopsTo(form->saveButton());
        // The first Escape leaves the highlighted right, the next closes the form.
        for (int escapes = 0; escapes < 3 && window->findChild<ProfileManagementView *>(); ++escapes) {
            QTest::keyClick(focused(), Qt::Key_Escape);
            zavo::test::processEventsFor(100ms);
        }
        EXPECT_TRUE(waitUntil([&] {
            return !window->findChild<ProfileManagementView *>() && add->hasFocus() && atRest();
        })) << "not so within 5 s";
        if (!add->hasFocus())
            learnt.tabsToSave = -1;
        return learnt;
    }

    // The clerk's keys played out (the server's delays lifted after them) and
    // the profile's form closed by them.
    void expectFormClosedBy(ClerkTypist &clerk)
    {
        const ::testing::AssertionResult playedOut = played(clerk);
        deleteFaults();
        ASSERT_TRUE(playedOut) << story(clerk);
        EXPECT_EQ(window->findChild<ProfileManagementView *>(), nullptr)
            << "the form is still open\n"
            << story(clerk);
    }

    // A click on the rights cell of the profiles list's item `item`, which opens its form.
    static void clickRights(ZavoDataListBase *list, int item)
    {
        ZavoDataListModel *model = list->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
                && model->column(c).pageColumn == 3) {
                const QRect cell = list->table()->visualRect(
                    model->index(model->displayRowOfItem(item), c));
                QTest::mouseClick(list->table()->viewport(),
                                  Qt::LeftButton,
                                  Qt::NoModifier,
                                  cell.center());
                return;
            }
        ADD_FAILURE() << "no rights column";
    }
    static QList<bool> flagsOf(const Right &right)
    {
        return {right.canCreate, right.canRead, right.canUpdate, right.canDelete, right.canExecute};
    }
    static int rowOf(const QList<RightForList> &rows, const QString &key)
    {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].key == key)
                return i;
        return -1;
    }
};

TEST_F(ClerkProfileFormWalk, ANewProfileWithRightsTickedByTheKeysIsStoredAsTyped)
{
    QWidget *add = focusAddProfile();
    ASSERT_NE(add, nullptr);
    const auto lastRow = [](const QList<RightForList> &rows) { return rowOf(rows, QStringLiteral("stock")); };
    const Learnt learnt = learn(add, lastRow);
    const int sale = rowOf(learnt.rows, QStringLiteral("sale"));
    const int stock = lastRow(learnt.rows);
    ASSERT_GE(sale, 0);
    ASSERT_GT(stock, sale) << "the walk goes down the table";
    ASSERT_GT(learnt.tabsToSave, 0);

    admin("/_Test/Fault", R"({"path": "/Rights/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("QUAI")).key(Qt::Key_Tab).type(QStringLiteral("Chef de quai")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("Équipe du matin")).key(Qt::Key_Tab).pause().key(Qt::Key_Space).pause();
    clerk.key(Qt::Key_Tab).keys(Qt::Key_Down, sale + 1).key(Qt::Key_Return).pause();
    // Along the sales right to its first permission.
    clerk.key(Qt::Key_Right).key(Qt::Key_Space).pause();
    clerk.keys(Qt::Key_Down, stock - sale).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, learnt.tabsToSave).key(Qt::Key_Return).pause();
    ASSERT_NO_FATAL_FAILURE(expectFormClosedBy(clerk));

    const auto found = awaited(UserProfileService::getProfiles(UserProfileFilter{}));
    ASSERT_TRUE(found.response) << found.getErrorMessage().toStdString();
    std::optional<UserProfile> made;
    for (const UserProfile &each : found.response->dataList)
        if (each.code == QStringLiteral("QUAI"))
            made = each;
    ASSERT_TRUE(made) << "no profile stored\n" << story(clerk);
    const auto stored = awaited(UserProfileService::getProfile(made->id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->name, QStringLiteral("Chef de quai"));
    EXPECT_EQ(stored.response->complements, QStringLiteral("Équipe du matin"));
    EXPECT_TRUE(stored.response->administrativMode);
    QStringList keys;
    for (const Right &right : stored.response->rights)
        keys << right.key;
    keys.sort();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("sale"), QStringLiteral("stock")})) << story(clerk);
    const auto catalogue = awaited(RightsService::getAll());
    ASSERT_TRUE(catalogue.response);
    QList<bool> salesFlags(5, false);
    for (const Right &right : catalogue.response->dataList)
        if (right.key == QStringLiteral("sale"))
            salesFlags[flagsOf(right).indexOf(true)] = true;
    for (const Right &right : stored.response->rights) {
        SCOPED_TRACE(right.key.toStdString());
        EXPECT_EQ(flagsOf(right), right.key == QStringLiteral("sale") ? salesFlags : QList<bool>(5, false));
    }
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// A profile's name typed by a clerk as its form opens on the stored one: the
// name typed replaces it, and the profile is read back with it.
TEST_F(ClerkProfileFormWalk, ANameTypedAsAProfilesFormOpensReplacesTheStoredOne)
{
    ASSERT_NE(focusAddProfile(), nullptr);
    auto *profiles = window->findChild<ProfileSettingsSubView *>();
    const auto stored = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(stored.response);
    ASSERT_EQ(stored.response->name, QStringLiteral("Magasinier"));
    UserProfile row = *stored.response;
    admin("/_Test/Fault", R"({"path": "/Rights/*", "delayMs": 700})");
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("opens OPERATOR's row"), [&] { profiles->openProfileForm(row); });
    clerk.type(QStringLiteral("Chef magasinier")).pause(1500ms);
    clerk.act(QStringLiteral("clicks \"Modifier\""), [&] {
        if (auto *form = window->findChild<ProfileManagementView *>())
            click(form->saveButton());
    });
    clerk.pause();
    ASSERT_NO_FATAL_FAILURE(expectFormClosedBy(clerk));
    const auto after = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(after.response);
    EXPECT_EQ(after.response->name.toStdString(), "Chef magasinier") << story(clerk);
}

// A stored profile's form opened by a click on its rights, the profile and
// the rights catalogue read late: Tab into the rights table as the clerk learnt it, Down to a right
// the profile lacks and Enter to tick it, Tab on to "Modifier" and Enter.
// The profile is read back with its rights and the one ticked.
TEST_F(ClerkProfileFormWalk, ARightTickedWhileAStoredProfilesRightsAreReadIsStored)
{
    ASSERT_NE(focusAddProfile(), nullptr);
    auto *profiles = window->findChild<ProfileSettingsSubView *>();
    const auto stored = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(stored.response);
    const UserProfile row = *stored.response;
    QStringList keysBefore;
    for (const Right &right : row.rights)
        keysBefore << right.key;

    // The way to the table and on to the button, learnt on the form once.
    int toTable = -1;
    int toSave = -1;
    int wanted = -1;
    QString added;
    {
        profiles->openProfileForm(row);
        ProfileManagementView *form = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                return (form = window->findChild<ProfileManagementView *>()) && form->isLoaded()
                       && atRest();
            },
            10s));
        for (int i = 0; i < form->rows().size() && wanted < 0; ++i)
            if (!keysBefore.contains(form->rows()[i].key)) {
                wanted = i;
                added = form->rows()[i].key;
            }
        ASSERT_GE(wanted, 0) << "the profile holds every right";
        QWidget *table = form->rightsTable()->table();
        toTable = zavo::test::tabStopsTo(table);
        table->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        toSave = zavo::test::tabStopsTo(form->saveButton());
        ASSERT_GT(toTable, 0);
        ASSERT_GT(toSave, 0);
        QTest::keyClick(focused(), Qt::Key_Escape);
        ASSERT_TRUE(
            waitUntil([&] { return !window->findChild<ProfileManagementView *>() && atRest(); }));
    }

    int item = -1;
    for (int i = 0; i < profiles->list()->items().size(); ++i)
        if (profiles->list()->items().at(i).item.id == row.id)
            item = i;
    ASSERT_GE(item, 0);
    admin("/_Test/Fault", R"({"path": "/Rights/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 600})");
    ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("clicks the profile's rights"),
              [&] { clickRights(profiles->list(), item); });
    clerk.keys(Qt::Key_Tab, toTable).keys(Qt::Key_Down, wanted + 1).key(Qt::Key_Return).pause();
    clerk.keys(Qt::Key_Tab, toSave).key(Qt::Key_Return).pause();
    ASSERT_NO_FATAL_FAILURE(expectFormClosedBy(clerk));
    const auto after = awaited(UserProfileService::getProfile(2));
    ASSERT_TRUE(after.response);
    QStringList keys;
    for (const Right &right : after.response->rights)
        keys << right.key;
    QStringList expected = keysBefore << added;
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected) << story(clerk);
}

} // namespace
} // namespace zavo::testing
