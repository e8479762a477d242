// The duplication screens of the two homes against the local server, driven
// as a user would: invoiced sales ticked on the list are copied for a new
// delivery date in one request; a refused duplication keeps the screen and its
// selection and is not sent again as it is; purchase orders are copied
// unconfirmed.
//
// With ZAVO_SCREENSHOT_DIR set, both screens are saved in both themes.
#include "components/loading_overlay.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_dashboard_view/arrival_batch_views.h"
#include "pages/arrival/arrival_dashboard_view/arrival_duplication_view.h"
#include "pages/sale/sale_dashboard_view/sale_batch_views.h"
#include "pages/sale/sale_dashboard_view/sale_duplication_view.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Records the requests sent during a test, so that a test can check not only what came back but
// how often the server was asked.
class DocumentDuplication : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        // A skip in the base set-up returns only from that function, so without this check the
        // listener would be installed for a test that will not run.
        if (IsSkipped())
            return;
        // Each entry is the verb and the path without the query, as in POST /Sale/DuplicateList,
        // which is the form the assertions look for.
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
    }
    void TearDown() override
    {
        // The listener holds a pointer to this fixture, so it is taken off before the base tears
        // anything down.
        ApiHelpers::setRequestListener({});
        SignedInShellTest::TearDown();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    // View must be the type that content was created as, since the cast at the end is unchecked.
    // Gives null when the content is not in the top dialog within ten seconds.
    template<class View>
    View *openView(QWidget *content)
    {
        DialogHelper::customDialog(window.get(),
                                   new ZavoDialogModalHeader(QStringLiteral("Duplication pour facturation")),
                                   content);
        // The views are templates without a meta-object of their own: the dialog's content is the view.
        QPointer<QWidget> shown(content);
        if (!waitUntil([&] { return topDialog() && shown && topDialog()->isAncestorOf(shown); }, 10s))
            return nullptr;
        return static_cast<View *>(shown.data());
    }

    // True means loaded with at least one row, so callers may tick row 0 straight away.
    template<class View>
    static bool listed(View *view)
    {
        return waitUntil([view] { return !view->dataList()->isLoading() && !view->dataList()->items().isEmpty(); }, 10s);
    }

    static void typeDate(ZavoDateFormField *field, const QDate &date)
    {
        ZavoLineEdit *edit = field->lineEdit();
        edit->setFocus();
        // Selecting everything makes the keys replace a date already there. 28 December 2026 is
        // typed as 281226, and Tab then leaves the field as a user would.
        edit->selectAll();
        QTest::keyClicks(edit, date.toString("ddMMyy"));
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // Saves the light picture first without setting the theme, so the test must be in light when
    // this is called; it is back in light afterwards.
    void bothThemes(const QString &name)
    {
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(name + QStringLiteral("_light.png"));
        theme.toggleTheme(true);
        screenshot(name + QStringLiteral("_dark.png"));
        theme.toggleTheme(false);
        QApplication::processEvents();
    }

    // Never emptied within a test, so the counts in the assertions add up over all attempts made
    // so far.
    QStringList requests;
};

TEST_F(DocumentDuplication, TickedInvoicedSalesAreCopiedForTheNewDeliveryDate)
{
    auto *view = openView<SaleDuplicationView>(createSaleDuplicationView());
    ASSERT_NE(view, nullptr);
    // When nothing is listed, the same query is sent directly, so the message helps tell a server
    // problem from a screen problem; -1 means there was no response at all.
    if (!listed(view)) {
        const auto direct = awaited(SaleService::getSales(view->filterFor(*view->listController().getFilterMap())));
        FAIL() << requests.join(", ").toStdString() << " / " << direct.getErrorMessage().toStdString() << " / "
               << (direct.response ? direct.response->dataList.size() : -1);
    }
    for (const auto &row : view->dataList()->items())
        EXPECT_EQ(row.item.status, "F") << "the invoiced documents come first";
    EXPECT_EQ(view->selectionLabel()->text(), "0 commande sélectionné");
    EXPECT_FALSE(view->duplicateButton()->isEnabled());

    view->dataList()->toggleSelection(0, true); // the rows' tick boxes
    view->dataList()->toggleSelection(1, true);
    // A copy taken now, because the view goes away with the dialog once the duplication succeeds,
    // and the customers are still compared after that.
    const QList<SaleHeader> picked = view->selection();
    ASSERT_EQ(picked.size(), 2);
    EXPECT_TRUE(view->selectionLabel()->text().startsWith("2 commandes sélectionnés   Total HT : "));
    click(view->duplicateButton());
    EXPECT_TRUE(topDialog() && topDialog()->isAncestorOf(view)) << "no date, no copy";
    EXPECT_FALSE(requests.contains("POST /Sale/DuplicateList"));

    typeDate(view->deliveryField(), QDate(2026, 12, 28));
    type(view, "duplicationComment", QStringLiteral("  Refacturation de décembre  "));
    // The spaces typed at both ends are gone from the request, while those between the words stay.
    EXPECT_EQ(view->body().comment, QString("Refacturation de décembre"));
    EXPECT_EQ(view->body().targetStatus, "C");
    bothThemes(QStringLiteral("sale_duplication"));

    // A refused duplication keeps the screen, and is not sent again as it is.
    admin("/_Test/Fault", R"({"path": "/Sale/DuplicateList", "status": 500, "count": 1})");
    click(view->duplicateButton());
    ASSERT_TRUE(waitUntil([view] { return view->run().isFinished(); }, 10s));
    EXPECT_EQ(requests.count("POST /Sale/DuplicateList"), 1);
    EXPECT_EQ(view->selection().size(), 2);
    EXPECT_FALSE(view->duplicateButton()->isEnabled());
    // Called directly because a disabled button ignores clicks: the handler itself has to turn
    // down a second run of the same selection.
    view->onDuplicate();
    EXPECT_EQ(requests.count("POST /Sale/DuplicateList"), 1);

    // Ticking again makes it a new run; one answered without its copies made none.
    view->dataList()->toggleSelection(1, false);
    view->dataList()->toggleSelection(1, true);
    ASSERT_TRUE(view->duplicateButton()->isEnabled());
    answerUnmadeOnce("/Sale/DuplicateList", "null");
    click(view->duplicateButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([view] { return view->run().isFinished(); }, 10s));
    EXPECT_TRUE(topDialog() && topDialog()->isAncestorOf(view)) << "the screen stays";
    EXPECT_EQ(view->selection().size(), 2);

    view->dataList()->toggleSelection(1, false);
    view->dataList()->toggleSelection(1, true);
    ASSERT_TRUE(view->duplicateButton()->isEnabled());
    click(view->duplicateButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }, 20s)) << "closed after success";
    // One answered with status 500, one answered with null, and one that went through.
    EXPECT_EQ(requests.count("POST /Sale/DuplicateList"), 3);

    SaleFilter filter;
    filter.page = 1;
    filter.take = 2;
    // Highest ids first, so the page of two holds the two sales just made.
    filter.sortBy = {{"id", "DESC"}};
    const QList<SaleHeader> copies = awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>()).dataList;
    ASSERT_EQ(copies.size(), 2);
    QStringList customers;
    for (const SaleHeader &copy : copies) {
        EXPECT_EQ(copy.status, "C");
        ASSERT_TRUE(copy.deliveryDate.has_value());
        EXPECT_EQ(copy.deliveryDate->toQDateTime().date(), QDate(2026, 12, 28));
        customers << copy.customerCode.value_or(QString());
    }
    QStringList expected{picked[0].customerCode.value_or(QString()), picked[1].customerCode.value_or(QString())};
    // The copies come newest first, which need not match the order of picking, so both lists are
    // sorted before they are compared.
    std::sort(customers.begin(), customers.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(customers, expected);
}

TEST_F(DocumentDuplication, PurchaseOrdersAreCopiedUnconfirmed)
{
    auto *view = openView<ArrivalDuplicationView>(createArrivalDuplicationView());
    ASSERT_NE(view, nullptr);
    click(view->invoicedSwitch());
    ASSERT_FALSE(view->invoiced());
    ASSERT_TRUE(listed(view));
    for (const auto &row : view->dataList()->items())
        EXPECT_TRUE(QStringList({"O", "C", "V"}).contains(row.item.status)) << row.item.status.toStdString();
    view->dataList()->toggleSelection(0, true);
    const ArrivalHeader picked = view->selection().first();
    // The 25 characters run to the two spaces after the last word; whatever the label shows beyond
    // them is left out.
    EXPECT_EQ(view->selectionLabel()->text().left(25), "1 réception sélectionné  ");
    typeDate(view->deliveryField(), QDate(2026, 12, 29));
    click(view->confirmedSwitch());
    EXPECT_EQ(view->body().targetStatus, "O");
    // A comment left empty is sent as no value, not as an empty text.
    EXPECT_FALSE(view->body().comment.has_value());
    bothThemes(QStringLiteral("arrival_duplication"));

    click(view->duplicateButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }, 20s));
    EXPECT_EQ(requests.count("POST /Arrival/DuplicateList"), 1);
    ArrivalFilter filter;
    filter.page = 1;
    filter.take = 1;
    filter.sortBy = {{"id", "DESC"}};
    // A failed query becomes an empty list here, and the size check below reports it.
    const auto copies = awaited(ArrivalService::getArrivals(filter)).response.value_or(ZavoList<ArrivalHeader>()).dataList;
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0].status, "O");
    EXPECT_EQ(copies[0].supplierId, picked.supplierId);
    ASSERT_TRUE(copies[0].deliveryDate.has_value());
    EXPECT_EQ(copies[0].deliveryDate->toQDateTime().date(), QDate(2026, 12, 29));
}

} // namespace
} // namespace zavo::testing
