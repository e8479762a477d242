// The accounting configuration typed by a clerk at 40 ms a key: the sales
// journal's code written over with Ctrl+A, then straight back by Shift+Tab to
// "Sauvegarder", which the code typed is what enables, and Enter, never
// waiting for the screen. The code is read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/zavo_text_form.h"
#include "pages/settings/configuration/accounting_configuration_settings_view.h"
#include "pages/settings/configuration/configuration_rules.h"
#include "pages/settings/configuration/configuration_settings_view.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

const QString kSalesJournal = QStringLiteral("accounting.sales.journal.code");

class ClerkSettingsConfigurationWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkSettingsConfigurationWalk, AJournalCodeTypedThenSavedByTheKeysAtOnceIsStored)
{
    AccountingConfigurationSettingsView *view = nullptr;
    QWidget *journal = focusInSettings(4, [&](GeneralSettingsPage &settings) -> QWidget * {
        auto *configuration = settings.findChild<ConfigurationSettingsView *>();
        if (!configuration)
            return nullptr;
        view = configuration->findChild<AccountingConfigurationSettingsView *>();
        if (!view) {
            click(configuration->tabs()->tabHeader(1));
            return nullptr;
        }
        auto *field = view->findChild<ZavoTextForm *>(kSalesJournal);
        return field && !view->isLoading() ? field->lineEdit() : nullptr;
    });
    ASSERT_NE(journal, nullptr);
    // The presses of Shift+Tab back to "Sauvegarder" as it shows once there is something to save.
    ZavoElevatedButton *save = view->saveButton();
    save->setEnabled(true);
    const int backToSave = zavo::test::backtabStopsTo(save);
    save->setEnabled(false);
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

} // namespace
} // namespace zavo::testing
