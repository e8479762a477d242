// A draft no save has sent yet, against the local server's demo folder: a
// product sheet's second label and the firm's trade name in the settings, each
// typed, then every way out the shell offers taken in turn (the back arrow,
// the breadcrumb's home, signing out, which leads to the folder choice, and
// closing the window). Each asks; "no" keeps the page and the draft.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "pages/product/product_detail_page.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "shell_ways_out.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace draft_ways_out_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr char kTyped[] = "Brouillon en cours";

class DraftWaysOutWalk : public SignedInShellTest
{
protected:
    // The field clicked, as a user does, and the draft typed into it: the
    // text is still in the field that has the focus.
    void typeInFocus(ZavoTextForm *field)
    {
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([field] { return field->lineEdit()->hasFocus(); })) << focusName();
        field->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(kTyped));
    }
};

TEST_F(DraftWaysOutWalk, AProductSheetEditedAsksBeforeEveryWayOut)
{
    QPointer<ProductDetailPage> sheet
        = openRecordSheet<ProductDetailPage>(QStringLiteral("/product/detail"),
                                             QStringLiteral("SAUM01"));
    ASSERT_TRUE(sheet);
    ZavoTextForm *label = sheet->label2Field();
    ASSERT_TRUE(waitUntil([label] { return label->lineEdit()->isVisible() && label->isEnabled(); }));
    // Typed as a user does, the text still in the field that has the focus.
    typeInFocus(label);
    everyShellWayOutKeeps(*window, *router(), sheet.data(), [&] {
        EXPECT_EQ(label->text(), QString::fromUtf8(kTyped));
    });
}

TEST_F(DraftWaysOutWalk, ASettingsTabEditedAsksBeforeEveryWayOut)
{
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
    QPointer<GeneralSettingsPage> settings = page<GeneralSettingsPage>();
    ASSERT_TRUE(settings);
    CompanySettingsSubView *company = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            company = settings->findChild<CompanySettingsSubView *>();
            return company && company->isVisible() && company->loadCount() > 0
                   && !company->isBusy();
        },
        10s));
    auto *name = company->findChild<ZavoTextForm *>(QStringLiteral("companyCommercialName"));
    ASSERT_NE(name, nullptr);
    typeInFocus(name);
    everyShellWayOutKeeps(
        *window,
        *router(),
        settings.data(),
        [&] { EXPECT_EQ(name->text(), QString::fromUtf8(kTyped)); },
        unsavedChangesMessage());
}

} // namespace draft_ways_out_walk
} // namespace zavo::testing
