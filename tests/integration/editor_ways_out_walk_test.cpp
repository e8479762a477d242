// Every editor that holds typed data not yet saved, against the local
// server's demo folder, taken out of by every way the shell offers: the back
// arrow, the breadcrumb's home, signing out and closing the window, then
// Escape. Each way asks "Quitter sans sauvegarder ?"; "Annuler" keeps the
// page where it was with the text typed, and nothing reaches the server.
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "draft_production.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/vehicle_detail_page.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/manufacturing/manufacturing_production_detail_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "services/intrastat/intrastat_service.h"
#include "services/waste/waste_service.h"
#include "shell_ways_out.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>

namespace zavo::testing {
namespace editor_ways_out_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kColdStore = 2;
constexpr qint64 kOrder = 3; // VE000253, an order of C0002
// This round must have a code and at least one stop in the demo folder: the editor's readiness
// check waits for both.
constexpr qint64 kMorningRound = 24;
constexpr qint64 kPromoTariff = 90; // the demo's fixed tariff
// Differs from what the fields hold at first, so finding it again after an answer shows that the
// typed text survived rather than a reloaded value.
constexpr char kTyped[] = "TYPED-BEFORE-LEAVING";

class EditorWaysOutWalk : public SignedInShellTest
{
public:
    // Public because the lambdas of editors() are not members and call it from outside the class.
    // It returns the page as a plain QWidget so that entries for different page classes fit the
    // one signature of Editor::open.
    template<class Page>
    QWidget *pushed(const char *location, std::any extra, std::function<bool(Page *)> ready)
    {
        return pushAndWait<Page>(QString::fromLatin1(location), std::move(extra), std::move(ready));
    }
};

// An editor, how it is opened, and the field typed in. A document editor
// asks its own question, "Sauvegarder les modifications ?", whose "Non"
// drops the edits: Escape is its way to stay.
struct Editor
{
    // Shown when the page does not open, and turned into the test's name at the end of the file,
    // so it must stay unique once spaces and punctuation are removed.
    const char *what;
    // Run inside the test, with the fixture signed in. A null result means the page or the data it
    // needs could not be had, and fails the test.
    std::function<QWidget *(EditorWaysOutWalk &)> open;
    // Object name of the ZavoTextForm to type in, looked up among the children of the opened page.
    const char *field;
    // Left out by the entries that ask the plain quit question; the sale order and the supplier
    // order set it. It selects the expected question and the way to stay, and ends the test before
    // the final drop.
    bool asksToSave = false;
};

QString questionOf(const Editor &editor)
{
    // Goes through tx() as the labels are compared by their whole text, in the language the
    // application shows.
    return editor.asksToSave ? tx("Save changes ?", "Sauvegarder les modifications ?")
                             : tx("Quit without saving ?", "Quitter sans sauvegarder ?");
}

// The question on top reads `question`, none of its answers focused.
::testing::AssertionResult asked(QWidget &window, const QString &question)
{
    // The question may open a moment after the way out is taken, so a layer is waited for before
    // its labels are read.
    QWidget *shown = &window;
    if (!waitUntil([shown] { return ModalLayer::topLayer(shown) != nullptr; }))
        return ::testing::AssertionFailure() << "no question";
    QStringList texts;
    for (QLabel *label : ModalLayer::topLayer(shown)->findChildren<QLabel *>())
        texts << label->text();
    // One label must equal the question exactly. Otherwise the failure lists the texts found,
    // which tells a wrong dialog from a missing one.
    if (!texts.contains(question))
        return ::testing::AssertionFailure() << "asked: " << texts.join(" | ").toStdString();
    return ::testing::AssertionSuccess();
}

// Answers so that the user stays: "Annuler", or Escape on the editor's question.
void stay(QWidget &window, const Editor &editor)
{
    // Closing may delete the layer, so it is held by a QPointer, which then turns null. The
    // ASSERTs here only return from stay(): the caller has to check HasFatalFailure() to stop as
    // well.
    QPointer<ModalLayer> layer = ModalLayer::topLayer(&window);
    ASSERT_NE(layer, nullptr);
    if (editor.asksToSave)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        click(layer->findChild<QAbstractButton *>("zavoDialogTextButton"));
    // Deleted or merely hidden both count as closed. Without this wait the next way out could find
    // the old layer still on top and take it for its own question.
    ASSERT_TRUE(waitUntil([layer] { return layer.isNull() || !layer->isVisible(); }));
}

// Writes a new declaration to the server on each call and gives back its chrono, which the detail
// page is opened with; nullopt when the creation fails.
std::optional<qint64> aNewWasteDeclaration()
{
    WasteDeclarationCreate create;
    create.declarationDate = ZavoDateTime::currentLocal();
    create.warehouseId = kColdStore;
    const auto created = awaited(WasteService::createDeclaration(create));
    if (!created.response)
        return std::nullopt;
    return created.response->declarationChrono;
}

// Called while the tests are being registered, before a fixture exists. It may therefore only
// describe the editors; requests to the server belong inside the open lambdas.
QList<Editor> editors()
{
    return {
        {"a new stock movement",
         [](EditorWaysOutWalk &walk) {
             // An empty std::any passes no record, which opens the page on a new movement.
             return walk.pushed<StockMovementDetailPage>(
                 "/stock/movement/detail", std::any(),
                 [](StockMovementDetailPage *page) { return page->isLoaded(); });
         },
         "movementReference"},
        {"a draft production order",
         [](EditorWaysOutWalk &walk) -> QWidget * {
             const std::optional<ManufacturingProduction> draft = aDraftProduction();
             if (!draft)
                 return nullptr;
             // The production itself is stored in the std::any here, while the waste declaration
             // passes a qint64. std::any_cast matches the exact type stored, so changing the type
             // of an extra breaks the opening even where the values would convert.
             return walk.pushed<ManufacturingProductionDetailPage>(
                 "/manufacturing/detail", *draft,
                 [](ManufacturingProductionDetailPage *page) { return page->isLoaded(); });
         },
         "productionNotes"},
        {"a waste declaration's remark",
         [](EditorWaysOutWalk &walk) -> QWidget * {
             const std::optional<qint64> chrono = aNewWasteDeclaration();
             if (!chrono)
                 return nullptr;
             return walk.pushed<WasteDeclarationDetailPage>(
                 "/waste/declaration/detail", std::any(*chrono),
                 [](WasteDeclarationDetailPage *page) { return page->declaration().has_value(); });
         },
         "wasteDetailRemark"},
        {"a sale order's header",
         [](EditorWaysOutWalk &walk) {
             // Only the id is filled in; the wait on isLoading() lets the page finish loading
             // before anything is typed.
             SaleHeader header;
             header.id = kOrder;
             return walk.pushed<SaleDetailPage>("/sale/detail", header, [](SaleDetailPage *page) {
                 return !page->isLoading();
             });
         },
         "orderReference",
         true},
        {"a tariff's name",
         [](EditorWaysOutWalk &walk) {
             return walk.pushed<TariffDetailPage>("/tariff/detail",
                                                  std::any(kPromoTariff),
                                                  [](TariffDetailPage *page) {
                                                      return page->isLoaded();
                                                  });
         },
         "tariffDetailName"},
        {"an Intrastat declaration's notes",
         [](EditorWaysOutWalk &walk) -> QWidget * {
             // November's arrivals, declared here when no other walk did.
             if (!awaited(IntrastatService::getByPeriod(2026, 11, "A")).response) {
                 // Year, month and flow must be the same three values in the lookup, in this
                 // creation and in the extra below, or the page would be opened on another period
                 // than the one made sure of.
                 const IntrastatCreate create{2026, 11, "A", true, true, QString()};
                 if (!awaited(IntrastatService::createIntrastat(create)).response)
                     return nullptr;
             }
             const nlohmann::json extra{{"year", 2026}, {"month", 11}, {"flow", "A"}};
             return walk.pushed<IntrastatDetailPage>("/intrastat/detail",
                                                     std::any(extra),
                                                     [](IntrastatDetailPage *page) {
                                                         return page->draft().isLoaded();
                                                     });
         },
         "intrastatNotes"},
        {"a delivery round",
         [](EditorWaysOutWalk &walk) {
             return walk
                 .pushed<DeliveryRoundDetailPage>("/delivery/rounds/detail",
                                                  std::any(kMorningRound),
                                                  [](DeliveryRoundDetailPage *page) {
                                                      // The code and the stops are both required, so a
                                                      // round whose code shows before its stops does not
                                                      // count as ready.
                                                      return !page->codeField()->text().isEmpty()
                                                             && !page->stops().isEmpty();
                                                  });
         },
         "roundName"},
        {"a new vehicle",
         [](EditorWaysOutWalk &walk) {
             // Accepts the page as soon as it exists; the test itself then waits for the field to
             // be visible and enabled.
             return walk.pushed<VehicleDetailPage>("/delivery/vehicles/detail",
                                                   std::any(),
                                                   [](VehicleDetailPage *) { return true; });
         },
         "vehicleCode"},
        {"a supplier order's header",
         [](EditorWaysOutWalk &walk) -> QWidget * {
             ArrivalFilter filter;
             filter.page = 1;
             filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
             const auto headers = awaited(ArrivalService::getArrivals(filter));
             // Exactly one order must match: with none or several the test fails here instead of
             // typing into an arbitrary order.
             if (!headers.response || headers.response->dataList.size() != 1)
                 return nullptr;
             return walk.pushed<ArrivalDetailPage>("/arrival/detail",
                                                   headers.response->dataList.first(),
                                                   [](ArrivalDetailPage *page) {
                                                       return !page->isLoading();
                                                   });
         },
         "orderReference",
         true},
        {"a supplier invoice being controlled",
         [](EditorWaysOutWalk &walk) {
             return walk.pushed<ArrivalInvoiceControlPage>(
                 "/arrival/invoice-control", std::any(),
                 [](ArrivalInvoiceControlPage *) { return true; });
         },
         "invoiceControlNumber"},
    };
}

// Adds the parameter to the fixture. The open lambdas take the base class, so they do not depend
// on how the cases are run.
class EditorWayOutCases : public EditorWaysOutWalk,
                          public ::testing::WithParamInterface<Editor>
{};

TEST_P(EditorWayOutCases, EveryWayOutAsksAndAnAnswerOfNoKeepsTheText)
{
    const Editor &editor = GetParam();
    // A way out that wrongly left the page could destroy it, and the QPointer lets the loop notice
    // this instead of using a dangling pointer.
    QPointer<QWidget> page = editor.open(*this);
    ASSERT_NE(page, nullptr) << editor.what;
    auto *field = page->findChild<ZavoTextForm *>(editor.field);
    ASSERT_NE(field, nullptr) << editor.field;
    ASSERT_TRUE(waitUntil([field] { return field->isVisible() && field->isEnabled(); }));
    // Typed once, before the loop: each later way out thus also checks that the refusals before it
    // left the page still holding unsaved edits.
    typeInto(field, QString::fromLatin1(kTyped));

    const QString question = questionOf(editor);
    const QString location = router()->location();
    QList<ShellWayOut> waysOut = shellWaysOut(*window);
    // Sent to the page itself rather than to the focused widget. The lambda keeps a reference to
    // the local page, so the list must not outlive this test.
    waysOut.append({"Escape", [&page] { QTest::keyClick(page, Qt::Key_Escape); }});
    for (const ShellWayOut &way : waysOut) {
        SCOPED_TRACE(way.what);
        way.take();
        // A fatal failure inside take() only ends that function, so it is checked here before a
        // question is looked for.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(asked(*window, question));
        stay(*window, editor);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(router()->location(), location);
        // Has to come before the next two checks: the field is a raw pointer to a child of the
        // page and dies with it.
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(field->text(), QString::fromLatin1(kTyped));
    }

    if (editor.asksToSave)
        return; // its "Non" goes on to the editor's own way out
    // Dropped on purpose.
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(asked(*window, question));
    // The filled button is the answer that leaves, the text button used in stay() the one that
    // remains.
    auto *drop = ModalLayer::topLayer(window.get())
                     ->findChild<QAbstractButton *>("zavoDialogFilledButton");
    ASSERT_NE(drop, nullptr);
    click(drop);
    ASSERT_TRUE(waitUntil([&page] { return page.isNull() || !page->isVisible(); }, 5s));
}

INSTANTIATE_TEST_SUITE_P(Editors,
                         EditorWayOutCases,
                         ::testing::ValuesIn(editors()),
                         [](const ::testing::TestParamInfo<Editor> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names: "a tariff's name" becomes "atariffsname".
                             QString name = QString::fromLatin1(info.param.what);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                             return name.toStdString();
                         });

} // namespace editor_ways_out_walk
} // namespace zavo::testing
