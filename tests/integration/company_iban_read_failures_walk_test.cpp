// The company settings against the demo server whose read of the countries
// fails: the server errs, the connection closes, the answer is not JSON or
// the right is refused. A bank field changed then leaves the IBAN as stored,
// since without its country's code it would be computed wrong and saved so.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/general_settings_page.h"
#include "wait_for.h"

#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

class CompanyIbanReadFailuresWalk : public SignedInShellTest
{
protected:
    CompanySettingsSubView *openCompany()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        CompanySettingsSubView *view = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                view = window->findChild<CompanySettingsSubView *>();
                return view && view->isVisible() && view->loadCount() > 0 && !view->isBusy();
            },
            10s))
            << "not so within 10 s";
        return view;
    }
};

TEST_F(CompanyIbanReadFailuresWalk, ABankFieldChangedWhileTheCountriesAreUnreadKeepsTheIban)
{
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        dismissToasts();
        CompanySettingsSubView *view = openCompany();
        ASSERT_NE(view, nullptr);
        auto *iban = view->findChild<ZavoTextForm *>(QStringLiteral("bankIban"));
        auto *account = view->findChild<ZavoTextForm *>(QStringLiteral("bankAccount"));
        ASSERT_TRUE(iban && account);
        const QString stored = iban->text();
        ASSERT_FALSE(stored.isEmpty());
        QLineEdit *edit = account->lineEdit();
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("9"));
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s));
        // Kept as stored, or computed with its country when a list read earlier has it.
        const QString shown = iban->text().remove(u' ');
        EXPECT_TRUE(shown == stored || shown.startsWith(QStringLiteral("FR78")))
            << shown.toStdString() << " for " << stored.toStdString();
        deleteFaults();
        router()->go("/dashboard/home");
        if (topLayer())
            answerQuestion(true);
        ASSERT_TRUE(
            waitUntil([&] { return window->findChild<CompanySettingsSubView *>() == nullptr; },
                      10s));
    }
}

} // namespace
} // namespace zavo::testing
