// The configuration typed by a clerk at 40 ms a key. The accounting one: the sales
// journal's code written over with Ctrl+A, then straight back by Shift+Tab to
// "Sauvegarder", which the code typed is what enables, and Enter, never
// waiting for the screen. The code is read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/configuration_rules.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "pages/settings/configuration/delivery_configuration_settings_view.h"
#include "pages/settings/configuration/sale_configuration_settings_view.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

const QString kSalesJournal = QStringLiteral("accounting.sales.journal.code");

class ClerkSettingsConfigurationWalk : public AdminClerkWalkTest
{
protected:
    // The configuration's sub-view of type View on its tab `tab`, read, and
    // the control `find` gives in it holding the keys; null when it never did.
    template<class View>
    QWidget *focusInConfiguration(int tab, View *&view, const std::function<QWidget *(View &)> &find)
    {
        return focusInSettings(4, [&](GeneralSettingsPage &settings) -> QWidget * {
            auto *configuration = settings.findChild<ConfigurationSettingsView *>();
            if (!configuration)
                return nullptr;
            view = configuration->findChild<View *>();
            if (!view) {
                click(configuration->tabs()->tabHeader(tab));
                return nullptr;
            }
            return view->isLoading() ? nullptr : find(*view);
        });
    }
    // The presses of Shift+Tab back to "Sauvegarder" as it shows once there
    // is something to save.
    static int backtabsToSave(ConfigurationSubView &view)
    {
        ZavoElevatedButton *save = view.saveButton();
        save->setEnabled(true);
        const int presses = zavo::test::backtabStopsTo(save);
        save->setEnabled(false);
        return presses;
    }
};

TEST_F(ClerkSettingsConfigurationWalk, AJournalCodeTypedThenSavedByTheKeysAtOnceIsStored)
{
    AccountingConfigurationSettingsView *view = nullptr;
    QWidget *journal = focusInConfiguration<AccountingConfigurationSettingsView>(
        1, view, [](AccountingConfigurationSettingsView &shown) -> QWidget * {
            auto *field = shown.findChild<ZavoTextForm *>(kSalesJournal);
            return field ? field->lineEdit() : nullptr;
        });
    ASSERT_NE(journal, nullptr);
    const int backToSave = backtabsToSave(*view);
    ASSERT_GT(backToSave, 0);

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("VT2")).pause();
    clerk.keys(Qt::Key_Backtab, backToSave).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    const auto stored = awaited(ConfigurationService::getAccountingConfigs());
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(configurationValue(*stored.response, kSalesJournal).value_or(QString()),
              QStringLiteral("VT2"))
        << story(clerk);
}

// The sale configuration typed field after field: the margin's base and the
// lot rule each picked in their drop-down (Space, Down, Enter) and left by
// Tab, both switches turned by Space, the history's days written over, then
// back by Shift+Tab to "Sauvegarder" and Enter. Each setting is read back
// from the server as chosen.
TEST_F(ClerkSettingsConfigurationWalk, SaleSettingsChosenFieldAfterFieldAreStoredAsChosen)
{
    SaleConfigurationSettingsView *view = nullptr;
    ZavoDropdownButton *margin = nullptr;
    ASSERT_NE(focusInConfiguration<SaleConfigurationSettingsView>(
                  4,
                  view,
                  [&](SaleConfigurationSettingsView &shown) -> QWidget * {
                      return margin = shown.findChild<ZavoDropdownButton *>(
                                 QStringLiteral("sale.margin_cost_base"));
                  }),
              nullptr);
    auto *lot = view->findChild<ZavoDropdownButton *>(QStringLiteral("sale.lot_substitution"));
    ASSERT_NE(lot, nullptr);
    // Down picks the entry after the one chosen, Up the one before the last.
    const auto step = [](const ZavoDropdownButton &dropdown) {
        return dropdown.selectedIndex() < dropdown.entries().size() - 1 ? 1 : -1;
    };
    const int marginStep = step(*margin);
    const int lotStep = step(*lot);
    const QVariant marginChosen = margin->entries()[margin->selectedIndex() + marginStep].value;
    const QVariant lotChosen = lot->entries()[lot->selectedIndex() + lotStep].value;
    const auto before = awaited(ConfigurationService::getSaleConfigs());
    ASSERT_TRUE(before.response);
    const auto switchedFrom = [&](const char *key) {
        return configurationValue(*before.response, QLatin1String(key)) == QStringLiteral("false");
    };
    const bool freeAfter = switchedFrom("sale.can_set_is_free_in_line");
    const bool lastPriceAfter = switchedFrom("sale.use_last_entered_price");
    const int backToSave = backtabsToSave(*view);
    ASSERT_GT(backToSave, 0);

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    for (const int picked : {marginStep, lotStep})
        clerk.key(Qt::Key_Space)
            .key(picked > 0 ? Qt::Key_Down : Qt::Key_Up)
            .key(Qt::Key_Return)
            .key(Qt::Key_Tab)
            .pause();
    clerk.key(Qt::Key_Space).key(Qt::Key_Tab).key(Qt::Key_Space).key(Qt::Key_Tab).pause();
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("45")).pause();
    // From the history's days, past both switches and both drop-downs.
    clerk.keys(Qt::Key_Backtab, backToSave + 4).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    const auto stored = awaited(ConfigurationService::getSaleConfigs());
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    const auto value = [&](const char *key) {
        return configurationValue(*stored.response, QLatin1String(key))
            .value_or(QString())
            .toStdString();
    };
    EXPECT_EQ(value("sale.margin_cost_base"), marginChosen.toString().toStdString())
        << story(clerk);
    EXPECT_EQ(value("sale.lot_substitution"), lotChosen.toString().toStdString()) << story(clerk);
    EXPECT_EQ(value("sale.can_set_is_free_in_line"), freeAfter ? "true" : "false") << story(clerk);
    EXPECT_EQ(value("sale.use_last_entered_price"), lastPriceAfter ? "true" : "false")
        << story(clerk);
    EXPECT_EQ(value("sale.history_delay_days"), "45") << story(clerk);
}

// The delivery configuration's default round written over by its code, Tab
// on to the next button, then back by Shift+Tab past the switch to
// "Sauvegarder" and Enter, the server late: the round typed is stored.
TEST_F(ClerkSettingsConfigurationWalk, ADefaultRoundTypedByItsCodeIsStored)
{
    DeliveryConfigurationSettingsView *view = nullptr;
    QWidget *round = focusInConfiguration<DeliveryConfigurationSettingsView>(
        6, view, [](DeliveryConfigurationSettingsView &shown) -> QWidget * {
            auto *field = shown.findChild<ZavoTextFormSelector *>(
                QStringLiteral("delivery.default_round_id"));
            return field ? field->codeField()->lineEdit() : nullptr;
        });
    ASSERT_NE(round, nullptr);
    constexpr qint64 kAfternoon = 25; // "R2"
    const auto before = awaited(ConfigurationService::getDeliveryConfigs());
    ASSERT_TRUE(before.response);
    ASSERT_NE(configurationValue(*before.response, QStringLiteral("delivery.default_round_id")),
              QString::number(kAfternoon));
    const int backToSave = backtabsToSave(*view);
    ASSERT_GT(backToSave, 0);

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("R2")).key(Qt::Key_Tab).pause();
    clerk.keys(Qt::Key_Backtab, backToSave + 1).key(Qt::Key_Return).pause();
    const ::testing::AssertionResult typed = played(clerk);
    deleteFaults();
    ASSERT_TRUE(typed) << story(clerk);
    const auto stored = awaited(ConfigurationService::getDeliveryConfigs());
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(configurationValue(*stored.response, QStringLiteral("delivery.default_round_id")),
              QString::number(kAfternoon))
        << story(clerk);
}

} // namespace
} // namespace zavo::testing
