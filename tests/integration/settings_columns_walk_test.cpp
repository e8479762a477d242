// The column settings as the administrator meets them against the local
// server: nothing picked at first, a kind's stored columns as cards, chips
// that add, cards that leave and move, the reset that the app follows before
// any save, and the save the server stores and the app's lists then follow;
// a failed read keeps the stored choice, and a choice never read is not
// offered to save over.
//
// With ZAVO_SCREENSHOT_DIR set, the sub-view is saved in both themes.
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/small/read_failure_panel.h"
#include "components/toast.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/settings/configuration/column_settings_view.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "services/configuration/configuration_service.h"
#include "session_cycle_walk.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

const QString kCustomerKey = QStringLiteral("customer.columns");

class SettingsColumnsWalk : public HostedAppTest
{
protected:
    // The control of that name on the view as shown, not one of a view built
    // before it and not yet deleted.
    static QWidget *shown(QWidget *view, const QString &name)
    {
        for (QWidget *w : view->findChildren<QWidget *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    ColumnSettingsView *openColumns()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        auto *settings = page<GeneralSettingsPage>();
        click(settings->tabs()->tabHeader(4));
        ConfigurationSettingsView *configuration = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            configuration = qobject_cast<ConfigurationSettingsView *>(settings->tabs()->currentView());
            return configuration != nullptr;
        })) << "not so within 5 s";
        click(configuration->tabs()->tabHeader(3));
        ColumnSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<ColumnSettingsView *>(configuration->tabs()->currentView());
            return view && view->loadCount() > 0 && !view->isLoading();
        })) << "not so within 5 s";
        return view;
    }

    // The column settings of a session whose customer columns are stored as
    // the code and the name.
    void openColumnsStoredAsCodeAndName(ColumnSettingsView *&view)
    {
        startSignedInShell();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(awaited(ConfigurationService::updateConfiguration(kCustomerKey, "code,companyName")).response);
        view = openColumns();
        ASSERT_NE(view, nullptr);
    }

    // The customer list as it opens now: its header labels, left to right.
    QStringList customerListHeaders()
    {
        router()->push(QStringLiteral("/customer/list"));
        CustomerListModal *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                QWidget *shown = router()->location() == QLatin1String("/customer/list")
                                     ? router()->currentShellPage()
                                     : nullptr;
                list = qobject_cast<CustomerListModal *>(shown);
                if (!list && shown)
                    list = shown->findChild<CustomerListModal *>();
                return list && list->dataList() && list->dataList()->model()->columnCount() > 0;
            },
            std::chrono::seconds(10)))
            << "not so within 10 s";
        QStringList labels;
        if (!list || !list->dataList())
            return labels;
        const auto *model = list->dataList()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString label = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            if (!label.isEmpty())
                labels << label;
        }
        return labels;
    }
    QStringList customerLabels(const QStringList &names) const
    {
        QStringList labels;
        for (const QString &name : names)
            labels << AppContext::current()->columns().columnLabel(window.get(), ColumnType::customer, name);
        return labels;
    }

    static QStringList storedCustomerColumns()
    {
        const auto rows = awaited(ConfigurationService::getColumnsConfigs());
        for (const Configuration &row : rows.response.value_or(QList<Configuration>()))
            if (row.key == kCustomerKey)
                return row.value.value_or(QString()).split(',', Qt::SkipEmptyParts);
        return {};
    }
};

// Servers of their own: these walks start from the customer list's defaults,
// nothing stored, where the other walks store their choice.
class CustomerColumnsWalk : public SettingsColumnsWalk
{};
class CustomerColumnsResetWalk : public SettingsColumnsWalk
{};

TEST_F(CustomerColumnsWalk, CustomerColumnsArePickedReorderedResetAndSaved)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    ColumnSettingsView *view = openColumns();
    ASSERT_NE(view, nullptr);
    ColumnsProvider &columns = AppContext::current()->columns();
    EXPECT_FALSE(view->selectedType());
    ASSERT_NE(view->findChild<QLabel *>("columnSettingsNoType"), nullptr);
    EXPECT_EQ(view->previewText(), tx("No column to preview", "Aucune colonne à prévisualiser"));

    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    const QStringList defaults = columns.getColumnNames(kCustomerKey);
    ASSERT_EQ(view->selection().selected, defaults) << "nothing stored yet";
    EXPECT_TRUE(view->selection().available.contains("address1"));
    EXPECT_EQ(view->previewLabels().size(), defaults.size());
    EXPECT_NE(view->findChild<QWidget *>("columnCard_city"), nullptr);

    click(view->findChild<ZavoElevatedButton *>("columnChip_address1"));
    EXPECT_EQ(view->selection().selected.last(), QStringLiteral("address1"));
    auto *cityCard = view->findChild<QWidget *>("columnCard_city");
    ASSERT_NE(cityCard, nullptr);
    click(cityCard->findChild<QToolButton *>("columnCardRemove"));
    EXPECT_EQ(view->selection().available.last(), QStringLiteral("city"));
    view->dropCard(0, 1);
    EXPECT_EQ(view->selection().selected.mid(0, 2), (QStringList{"companyName", "code"}));
    screenshots(QStringLiteral("settings_columns"));

    // Only the two columns, saved: the server stores them and the app follows.
    for (const QString &name : QStringList(view->selection().selected))
        if (name != "code" && name != "companyName")
            view->removeColumn(name);
    view->dropCard(1, 0);
    ASSERT_EQ(view->selection().selected, (QStringList{"code", "companyName"}));
    EXPECT_EQ(view->previewLabels().size(), 2);
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_EQ(storedCustomerColumns(), (QStringList{"code", "companyName"}));
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));
    bool savedToast = false;
    if (ToastHost *host = ToastHost::existing(window.get()))
        for (ZavoToast *toast : host->toasts())
            savedToast = savedToast || toast->kind() == ToastKind::success;
    EXPECT_TRUE(savedToast);

    // Reset: the app's lists take the defaults at once, the server keeps its row
    // until a save, and a reload brings the stored choice back.
    click(view->findChild<ZavoElevatedButton *>("columnSettingsReset"));
    EXPECT_EQ(view->selection().selected, defaults);
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), defaults);
    EXPECT_EQ(storedCustomerColumns(), (QStringList{"code", "companyName"}));
    click(view->findChild<QToolButton *>("columnSettingsRefresh"));
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 3 && !view->isLoading(); }));
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));
    EXPECT_EQ(view->selection().selected, defaults) << "the cards wait for the kind to be picked";

    // Every column removed: no card, no preview; the empty value gives the defaults.
    for (const QString &name : QStringList(view->selection().selected))
        view->removeColumn(name);
    ASSERT_NE(view->findChild<QLabel *>("columnSettingsNoneSelected"), nullptr);
    EXPECT_EQ(view->previewText(), tx("No column to preview", "Aucune colonne à prévisualiser"));
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 4 && !view->isLoading(); }));
    EXPECT_TRUE(storedCustomerColumns().isEmpty());
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), defaults);
}

TEST_F(CustomerColumnsResetWalk, TheCustomerListShowsTheSavedColumnsAndTheDefaultsAfterAReset)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    ColumnSettingsView *view = openColumns();
    ASSERT_NE(view, nullptr);
    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    const QStringList defaults = view->selection().selected;
    ASSERT_GT(defaults.size(), 2);
    for (const QString &name : defaults)
        if (name != "code" && name != "companyName")
            view->removeColumn(name);
    ASSERT_EQ(view->selection().selected, (QStringList{"code", "companyName"}));
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    EXPECT_EQ(customerListHeaders(), customerLabels({"code", "companyName"}));

    // Reset, not saved: the list opened next shows the defaults, the server keeps its choice.
    router()->go(QStringLiteral("/dashboard/home"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == QLatin1String("/dashboard/home"); }));
    view = openColumns();
    ASSERT_NE(view, nullptr);
    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    click(view->findChild<ZavoElevatedButton *>("columnSettingsReset"));
    EXPECT_EQ(customerListHeaders(), customerLabels(defaults));
    EXPECT_EQ(storedCustomerColumns(), (QStringList{"code", "companyName"}));
}

// A read of the columns that fails is told and changes nothing: the lists
// keep the stored choice, the kind's cards show it, and a save adds to it
// instead of writing the defaults over it. A save whose read-back fails
// leaves the lists with what it stored.
TEST_F(SettingsColumnsWalk, AFailedReadKeepsTheStoredColumnsForTheListsAndTheNextSave)
{
    ColumnSettingsView *view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openColumnsStoredAsCodeAndName(view));
    ColumnsProvider &columns = AppContext::current()->columns();
    ASSERT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));

    const auto errorsShown = [this] {
        int count = 0;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                count += toast->kind() == ToastKind::error ? 1 : 0;
        return count;
    };
    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    auto *refresh = view->findChild<QToolButton *>("columnSettingsRefresh");
    ASSERT_NE(refresh, nullptr);
    const int loads = view->loadCount();
    admin("/_Test/Fault", R"({"path": "/Configuration/Get/Columns", "status": 500, "count": 1})");
    click(refresh);
    ASSERT_TRUE(waitUntil([&] { return view->loadCount() == loads + 1 && !view->isLoading(); }));
    EXPECT_EQ(errorsShown(), 1) << "the failed read is told";
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}))
        << "the lists keep the stored choice";

    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    ASSERT_EQ(view->selection().selected, (QStringList{"code", "companyName"}));
    auto *address = view->findChild<ZavoElevatedButton *>("columnChip_address1");
    ASSERT_NE(address, nullptr);
    click(address);
    admin("/_Test/Fault", R"({"path": "/Configuration/Get/Columns", "status": 500, "count": 1})");
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    ASSERT_TRUE(waitUntil([&] { return view->loadCount() == loads + 2 && !view->isLoading(); }));
    EXPECT_EQ(errorsShown(), 2) << "the failed read-back is told";
    const QStringList saved{"code", "companyName", "address1"};
    EXPECT_EQ(storedCustomerColumns(), saved);
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), saved) << "the lists take what the save stored";
}

// Stored columns that neither the sign-in nor the view could read (the server
// errs, the connection closes, the answer is not JSON, the right is refused)
// are not offered as the defaults the lists fall back on: a kind picked says
// they could not be read and offers nothing to save over them, and
// "Réessayer" once the server answers shows the stored choice to edit.
TEST_F(SettingsColumnsWalk, StoredColumnsThatCannotBeReadOfferNothingToSaveOverThem)
{
    ColumnSettingsView *view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openColumnsStoredAsCodeAndName(view));
    ColumnsProvider &columns = AppContext::current()->columns();
    columns.resetToDefault(window.get(), kCustomerKey);
    const QStringList defaults = columns.getColumnNames(kCustomerKey);
    SessionCycleWalk session(window.get(), static_cast<RootView *>(root));
    ASSERT_TRUE(session.signOut());
    failReads("/Configuration/Get/Columns", ReadFailure::serverError);
    ASSERT_TRUE(session.signIn("admin", "admin"));
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), defaults)
        << "the lists fall back on the defaults";
    view = openColumns();
    ASSERT_NE(view, nullptr);
    click(shown(view, "columnType_" + kCustomerKey));
    const auto unreadPanel = [view] {
        return qobject_cast<ReadFailurePanel *>(shown(view, "columnSettingsUnread"));
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        deleteFaults();
        failReads("/Configuration/Get/Columns", failure);
        ASSERT_NE(unreadPanel(), nullptr) << "the defaults are offered as the stored columns";
        const int loads = view->loadCount();
        click(unreadPanel()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return view->loadCount() == loads + 1 && !view->isLoading(); }));
        ASSERT_NE(unreadPanel(), nullptr);
        EXPECT_EQ(unreadPanel()->message(),
                  tx("The stored columns could not be read.",
                     "Les colonnes enregistrées n'ont pas pu être lues."));
        EXPECT_EQ(shown(view, "columnSettingsSave"), nullptr) << "nothing to save over them";
        EXPECT_EQ(shown(view, "columnSettingsReset"), nullptr);
        EXPECT_EQ(shown(view, "columnChip_address1"), nullptr);
    }
    deleteFaults();
    const int loads = view->loadCount();
    click(unreadPanel()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return view->loadCount() == loads + 1 && !view->isLoading(); }));
    EXPECT_EQ(unreadPanel(), nullptr);
    EXPECT_EQ(view->selection().selected, (QStringList{"code", "companyName"}));
    EXPECT_NE(shown(view, "columnCard_companyName"), nullptr);
    EXPECT_NE(shown(view, "columnSettingsSave"), nullptr);
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));
    EXPECT_EQ(storedCustomerColumns(), (QStringList{"code", "companyName"}));
}

// A save answered without the setting it stored is told as a change the
// server did not make; the lists keep the stored columns, and so does the server.
TEST_F(SettingsColumnsWalk, ASaveAnsweredWithoutItsSettingIsToldAndTheListsKeepTheirColumns)
{
    ColumnSettingsView *view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openColumnsStoredAsCodeAndName(view));
    ColumnsProvider &columns = AppContext::current()->columns();
    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    auto *address = view->findChild<ZavoElevatedButton *>("columnChip_address1");
    ASSERT_NE(address, nullptr);
    click(address);
    answerUnmadeOnce("/Configuration/Update", "null");
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    EXPECT_EQ(storedCustomerColumns(), (QStringList{"code", "companyName"}));
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));
}

// A save answered with another list's setting, its read-back failing, is
// told and taken for nothing: neither list takes the row answered, and the
// choice typed stays to be saved.
TEST_F(SettingsColumnsWalk, ASaveAnsweredWithAnotherListsSettingIsToldAndTakenForNothing)
{
    ColumnSettingsView *view = nullptr;
    ASSERT_NO_FATAL_FAILURE(openColumnsStoredAsCodeAndName(view));
    ColumnsProvider &columns = AppContext::current()->columns();
    const QString supplierKey = QStringLiteral("supplier.columns");
    const QStringList supplierColumns = columns.getColumnNames(supplierKey);
    click(view->findChild<ZavoElevatedButton *>("columnType_" + kCustomerKey));
    auto *address = view->findChild<ZavoElevatedButton *>("columnChip_address1");
    ASSERT_NE(address, nullptr);
    click(address);
    answerOnceWith("/Configuration/Update",
                   {{"id", 900}, {"key", supplierKey.toStdString()}, {"value", "code,address1"}});
    admin("/_Test/Fault", R"({"path": "/Configuration/Get/Columns", "status": 500, "count": 1})");
    click(view->findChild<ZavoElevatedButton *>("columnSettingsSave"));
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    deleteFaults();
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());
    EXPECT_EQ(columns.getColumnNames(kCustomerKey), (QStringList{"code", "companyName"}));
    EXPECT_EQ(columns.getColumnNames(supplierKey), supplierColumns);
    EXPECT_EQ(view->selection().selected, (QStringList{"code", "companyName", "address1"}))
        << "still to be saved";
}

// The single-setting update carries key and value in the query: characters
// that mean something in a query reach the server as the value's own.
TEST_F(SettingsColumnsWalk, AQueryValueWithReservedCharactersIsStoredUnchanged)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const QString value = QStringLiteral("A&B=1#C+D E é/%");
    const auto saved = awaited(
        ConfigurationService::updateConfiguration(QStringLiteral("sale_invoice.prefix"), value));
    ASSERT_TRUE(saved.response);
    EXPECT_EQ(saved.response->value, value);
    const auto rows = awaited(ConfigurationService::getInputsConfigs());
    ASSERT_TRUE(rows.response);
    const auto stored = Configuration::get(*rows.response, QStringLiteral("sale_invoice.prefix"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, value);
}

// On a server of its own: nothing stored yet for the customer list.
class SettingsColumnsKeysWalk : public SettingsColumnsWalk
{};

// Without the mouse: Space on the customer kind (the view built again keeps
// the keys on it), Tab to the "companyName" card, Ctrl+Left puts it first,
// Tab to "Sauvegarder" and Space store that order.
TEST_F(SettingsColumnsKeysWalk, TheColumnsAreChosenReorderedAndSavedByTheKeys)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    ColumnSettingsView *view = openColumns();
    ASSERT_NE(view, nullptr);
    const QStringList defaults = AppContext::current()->columns().getColumnNames(kCustomerKey);
    ASSERT_EQ(defaults.mid(0, 2), (QStringList{"code", "companyName"}));
    const QString kind = "columnType_" + kCustomerKey;
    shown(view, kind)->setFocus(Qt::TabFocusReason);
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // The view still answering its first read holds the keys until it has.
    ASSERT_TRUE(waitUntil([view] { return view->selectedType() == ColumnType::customer; }))
        << clerk.journal().join('\n').toStdString();
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the keys are not lost with the view built again";
    EXPECT_EQ(QApplication::focusWidget()->objectName(), kind);

    // The cards come after the many columns to add: back to them from the
    // panel's last stop, its reload button.
    const int toRefresh = zavo::test::backtabStopsTo(shown(view, "columnSettingsRefresh"));
    ASSERT_GT(toRefresh, 0);
    for (int i = 0; i < toRefresh; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    const int toCard = zavo::test::backtabStopsTo(shown(view, "columnCard_companyName"));
    ASSERT_GT(toCard, 0) << "a selected column's card is a stop of Tab";
    for (int i = 0; i < toCard; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Left, Qt::ControlModifier).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([view] {
        return view->selection().selected.mid(0, 2) == QStringList{"companyName", "code"};
    })) << clerk.journal().join('\n').toStdString();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "columnCard_companyName")
        << "the keys stay on the card moved";

    const int toSave = zavo::test::backtabStopsTo(shown(view, "columnSettingsSave"));
    ASSERT_GT(toSave, 0);
    for (int i = 0; i < toSave; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([view] { return view->loadCount() == 2 && !view->isLoading(); }));
    QStringList expected = defaults;
    expected.swapItemsAt(0, 1);
    EXPECT_EQ(storedCustomerColumns(), expected) << clerk.journal().join('\n').toStdString();
}

} // namespace
} // namespace zavo::testing
