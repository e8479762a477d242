// The header extras of the sale editor against the local server, as a user
// would use them from the open document: fees and charges picked from the
// sales referential and saved, packagings counted and saved, a deposit line
// added through its form and saved with the header.
//
// With ZAVO_SCREENSHOT_DIR set, each dialog is saved in both themes.
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_header_packagings_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_move_detail_page.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The tests that save write to this one order on the server, so a test that cannot count on a
// blank order reads what it holds first and compares with that.
constexpr qint64 kExtrasOrder = 3; // VE000253, an order "O" of C0002

// Shared steps for the tests. An extras dialog is opened from the page, which hands back a
// QFuture; the test finds the view in the top modal layer, works it as a user would, waits for the
// future, then compares the order read back from the server with what the page holds.
class SaleHeaderExtras : public HostedAppTest
{
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp returns from that function alone, so it is checked here
        // before signing in.
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    // Null when no dialog is open, which is why callers test it before searching in it. Dialogs
    // stack: a line's form opened over the deposits list becomes the top one until it closes.
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    // Goes to the order by its id alone and lets the page read the rest. A timeout is recorded
    // without stopping the test, and the page returned may then be null, so each caller asserts it
    // before use.
    SaleDetailPage *open()
    {
        SaleHeader header;
        header.id = kExtrasOrder;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Searched again on each poll, since the page may not exist yet just after the
                // push.
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // Waits for a view of the given type in the top dialog and returns null on timeout. ASSERT
    // cannot be used in a function that returns a value, so the failure is recorded here and the
    // caller has to stop on null. A view found may still be loading.
    template<class View>
    View *dialogView()
    {
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // Assigned afresh on each poll, so a view found in a layer that has since been covered
            // or closed is not kept.
            view = topDialog() ? topDialog()->findChild<View *>() : nullptr;
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    // Reads the order from the server rather than from the page, so that a save is judged by what
    // was really stored. A failed read is recorded and gives an empty header, whose optional
    // members the tests check before reading.
    static SaleHeader stored()
    {
        const auto answer = awaited(SaleService::getSale(kExtrasOrder));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(SaleHeader());
    }

    // Replaces the text key by key, so the field reacts as it does to a user. Empty text leaves
    // the field cleared, since Backspace has already removed the selection. The ASSERT leaves this
    // helper alone: the calling test goes on unless it checks for a fatal failure.
    static void typeInto(ZavoTextForm *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }

    // A new line's form opened from `list` with the crate chosen and read.
    DocumentHeaderDepositView *newLineWithCrate(DocumentHeaderDepositsView *list)
    {
        click(list->addButton());
        auto *form = dialogView<DocumentHeaderDepositView>();
        if (!form)
            return nullptr;
        // The item is handed straight to the form instead of being picked on screen; id and code
        // are what the form gets to read the product with.
        ValueItem crate;
        crate.id = 124;
        crate.code = "CRATE";
        // Waiting for the read matters: the price is filled in from it, and typing earlier could
        // be overwritten.
        return zavo::test::waitFor(form->onProductChosen(crate), 10s) ? form : nullptr;
    }

    // Opens a dialog in each theme and saves it; `openDialog` opens it, `ready`
    // gives its content once drawn.
    void bothThemes(const QString &name,
                    const std::function<void()> &openDialog,
                    const std::function<QWidget *()> &ready)
    {
        // Without the variable nothing is opened, so an ordinary run skips this part at no cost.
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        // The names label the files and do not set a theme: the first pass takes the theme in
        // force, and each pass ends by toggling. The two toggles undo each other for the code that
        // follows.
        for (const char *theme : {"light", "dark"}) {
            openDialog();
            ASSERT_TRUE(waitUntil([&] { return ready() != nullptr; }, 10s));
            saveScreenshot(*window, QStringLiteral("sale_header_%1_%2.png").arg(name, theme));
            DialogHelper::close(ready());
            // The closing is waited out, otherwise the next pass could take the dialog being left
            // for the new one.
            ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
            click(topBar()->themeToggler());
        }
    }
};

TEST_F(SaleHeaderExtras, FeesAndChargesArePickedFromTheSalesReferentialAndSaved)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // The future ends with the dialog, so it is kept here and waited for after the save.
    QFuture<void> done = page->manageHeaderCosts();
    auto *view = dialogView<SaleHeaderCostsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }, 10s));
    EXPECT_TRUE(view->lines().isEmpty());
    auto *empty = view->findChild<QLabel *>("headerExtrasEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "Aucun frais déclaré sur cette commande.");
    QStringList offered;
    for (const Cost &cost : view->addableCosts())
        offered << cost.code;
    // The order counts as well as the content: the steps below take MAN at index 3 and TRC at
    // index 2.
    EXPECT_EQ(offered, (QStringList{"LIV", "EMB", "TRC", "MAN"})) << "arrival costs are not offered";

    // "Ajouter un frais" opens the picker; a click on an entry adds it.
    click(view->addButton());
    QListWidget *picker = nullptr;
    // The picker is a dialog of its own above the costs view, hence the search in the top layer
    // and not in `view`.
    ASSERT_TRUE(waitUntil([&] {
        picker = topDialog() ? topDialog()->findChild<QListWidget *>("saleHeaderCostPicker") : nullptr;
        return picker != nullptr;
    }));
    // Checked first because item(3) is null in a shorter list.
    ASSERT_EQ(picker->count(), 4);
    EXPECT_TRUE(picker->item(3)->text().startsWith("Manutention\nCharge · forfaitaire"));
    // An item view takes its mouse events on the viewport, and visualItemRect gives its rectangle
    // in viewport coordinates.
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                      picker->visualItemRect(picker->item(3)).center());
    ASSERT_TRUE(waitUntil([&] { return view->lines().size() == 1; }));
    // TRC comes before MAN in the list, so its index is 2 whether or not the MAN just added is
    // still offered.
    view->addCost(view->addableCosts().at(2)); // TRC, a fee per box
    ASSERT_EQ(view->lines().size(), 2);
    EXPECT_EQ(view->lines().at(1).value->text(), "0,350");
    ASSERT_NE(view->lines().at(1).threshold, nullptr) << "a fee has its free-of-charge threshold";
    EXPECT_EQ(view->lines().at(0).threshold, nullptr) << "a charge has none";

    // A flat charge of 0 must be refused. The message is read right after the click with no wait,
    // so the check has to answer at once, and it must name the line at fault by its code.
    typeInto(view->lines().at(0).value, "0");
    click(view->saveButton());
    ASSERT_TRUE(view->errorMessage());
    EXPECT_EQ(*view->errorMessage(),
              "Le montant d'un frais forfaitaire ne peut pas être nul : corrigez ou retirez MAN.");
    typeInto(view->lines().at(0).value, "12,5");
    EXPECT_FALSE(view->errorMessage()) << "editing the amount clears the message";
    // An emptied threshold must be stored as no threshold, not as 0; the check on waiverThreshold
    // below tells the two apart.
    typeInto(view->lines().at(1).threshold, "");
    click(view->saveButton());

    ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    const SaleHeader saved = stored();
    // The two lines are stored in separate lists: the flat MAN among the total costs, TRC counted
    // per unit among the unit costs. Both are optional, so they are checked before being
    // dereferenced.
    ASSERT_TRUE(saved.totalCosts && saved.unitCosts);
    ASSERT_EQ(saved.totalCosts->size(), 1);
    EXPECT_EQ(saved.totalCosts->at(0).code, "MAN");
    EXPECT_EQ(saved.totalCosts->at(0).costAmount, 12.5);
    EXPECT_FALSE(saved.totalCosts->at(0).waiverThreshold);
    ASSERT_EQ(saved.unitCosts->size(), 1);
    EXPECT_EQ(saved.unitCosts->at(0).code, "TRC");
    EXPECT_EQ(saved.unitCosts->at(0).unit, "B");
    EXPECT_EQ(saved.unitCosts->at(0).costValue, 0.35);
    EXPECT_FALSE(saved.unitCosts->at(0).waiverThreshold) << "an emptied threshold is none";
    ASSERT_TRUE(page->provider().object()->totalCosts);
    EXPECT_EQ(page->provider().object()->totalCosts->size(), 1) << "the page shows what was stored";
    EXPECT_EQ(page->provider().object()->totalAmountCharges, saved.totalAmountCharges);
    // object() is the order as edited and memory() the state it is compared with. Had the costs
    // been put in the first alone, the page would report an unsaved change right after saving.
    EXPECT_EQ(page->provider().object(), page->provider().memory())
        << "saving costs leaves no pending header edit";

    // Run after the save, so the dialog is drawn with its two lines rather than in its empty
    // state.
    bothThemes(
        "costs",
        [page] { page->manageHeaderCosts(); },
        [this]() -> QWidget * {
            auto *shown = topDialog() ? topDialog()->findChild<SaleHeaderCostsView *>() : nullptr;
            return shown && !shown->isLoading() ? shown : nullptr;
        });
}

TEST_F(SaleHeaderExtras, PackagingsAreCountedByKindAndSaved)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // A header edit not saved yet.
    const std::optional<QString> storedRemark = page->provider().object()->remark;
    // Left pending on purpose, to show that saving the packagings neither sends this remark nor
    // loses it. checkState follows the edit so the page takes note of it.
    page->provider().editObject()->remark = QStringLiteral("Livrer par l'arrière");
    page->provider().checkState();
    QFuture<void> done = page->manageHeaderPackagings();
    auto *view = dialogView<SaleHeaderPackagingsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }, 10s));
    ASSERT_EQ(view->lines().size(), 2);
    EXPECT_EQ(view->lines().at(0).label, "Caisse polystyrène");
    EXPECT_EQ(view->lines().at(1).label, "Caisse plastique");

    // The buttons are looked up again for each click, so no pointer is held across a change of
    // count, after which the rows may have been redrawn.
    const auto buttons = [view](const char *name) {
        return view->findChildren<QToolButton *>(name);
    };
    ASSERT_EQ(buttons("saleHeaderPackagingMinus").size(), 2);
    EXPECT_FALSE(buttons("saleHeaderPackagingMinus").at(0)->isEnabled()) << "nothing below 0";
    click(buttons("saleHeaderPackagingPlus").at(0));
    QApplication::processEvents();
    click(buttons("saleHeaderPackagingPlus").at(0));
    QApplication::processEvents();
    click(buttons("saleHeaderPackagingPlus").at(1));
    QApplication::processEvents();
    click(buttons("saleHeaderPackagingMinus").at(1));
    QApplication::processEvents();
    // The first kind goes 0, 1, 2; the second goes 0, 1 and back to 0.
    EXPECT_EQ(view->lines().at(0).quantity, 2);
    EXPECT_EQ(view->lines().at(1).quantity, 0);
    click(view->saveButton());

    ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    const SaleHeader saved = stored();
    ASSERT_TRUE(saved.packagings);
    // Two kinds are listed but one is stored: a kind counted back to 0 leaves no entry.
    ASSERT_EQ(saved.packagings->size(), 1);
    EXPECT_EQ(saved.packagings->at(0).packagingCode, "POLY");
    EXPECT_EQ(saved.packagings->at(0).quantity, 2);
    // The stored counts must reach both copies. In object() alone they would look unsaved; in
    // memory() alone the page would go on showing the old ones.
    EXPECT_EQ(page->provider().object()->packagings, saved.packagings);
    EXPECT_EQ(page->provider().memory()->packagings, saved.packagings);
    EXPECT_EQ(page->provider().object()->remark, QStringLiteral("Livrer par l'arrière"))
        << "the pending header edit is kept";
    EXPECT_EQ(page->provider().memory()->remark, storedRemark) << "and still counts as pending";
    // Puts the remark back so that the page has no pending edit when the screenshots are taken.
    page->provider().editObject()->remark = storedRemark;
    page->provider().checkState();

    bothThemes(
        "packagings",
        [page] { page->manageHeaderPackagings(); },
        [this]() -> QWidget * {
            auto *shown = topDialog() ? topDialog()->findChild<SaleHeaderPackagingsView *>() : nullptr;
            return shown && !shown->isLoading() ? shown : nullptr;
        });
}

// Counts answered without the order that holds them were not stored: told, and
// the page keeps what the server holds.
TEST_F(SaleHeaderExtras, PackagingsAnsweredWithoutTheOrderAreToldAndNotTakenAsStored)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    const auto before = stored().packagings;
    QFuture<void> done = page->manageHeaderPackagings();
    auto *view = dialogView<SaleHeaderPackagingsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }, 10s));
    click(view->findChildren<QToolButton *>("saleHeaderPackagingPlus").at(0));
    QApplication::processEvents();
    // Set once the dialog has loaded and just before the save, so it is the save that meets this
    // answer.
    answerUnmadeOnce("/Sale/UpdatePackagings", "null");
    click(view->saveButton());
    // The future must end even though nothing was stored; a caller waiting on it would otherwise
    // hang.
    ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(stored().packagings, before);
    EXPECT_EQ(page->provider().object()->packagings, before);
}

// Packaging kinds that cannot be read are not a folder without any: the
// dialog says so, offers no count and no save, and the order keeps its own.
TEST_F(SaleHeaderExtras, PackagingKindsThatCannotBeReadOfferNothingToSave)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Set before the dialog opens, because the kinds are read while it loads.
        failReads("/ValueList/GetListByCode", failure);
        QFuture<void> done = page->manageHeaderPackagings();
        auto *view = dialogView<SaleHeaderPackagingsView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }, 10s));
        bool said = false;
        // Visibility is taken relative to the view, so a label that holds this text but is hidden
        // does not count.
        for (const QLabel *label : view->findChildren<QLabel *>())
            said = said || (label->isVisibleTo(view) && label->text() == "Les types d'emballage n'ont pas pu être lus.");
        EXPECT_TRUE(said) << "the kinds' failure is said, not that none is configured";
        EXPECT_FALSE(view->saveButton()->isVisibleTo(view));
        // Removed inside the loop so that one failure does not carry over into the next pass.
        deleteFaults();
        // With no save button to end it, the dialog is closed from here; the future must still
        // finish before the next pass opens another.
        DialogHelper::close(view);
        ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    }
}

TEST_F(SaleHeaderExtras, ADepositLineIsAddedThroughItsFormAndSavedWithTheHeader)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    QFuture<void> done = page->manageHeaderDeposits();
    auto *list = dialogView<DocumentHeaderDepositsView>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->deposits().isEmpty());

    click(list->addButton());
    auto *form = dialogView<DocumentHeaderDepositView>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isNew());
    // Confirmed with no item chosen, which must be refused. The form is looked for again in the
    // top dialog rather than through `form`, a pointer that would dangle had it closed.
    click(form->confirmButton());
    EXPECT_NE(topDialog()->findChild<DocumentHeaderDepositView *>(), nullptr)
        << "no deposit item: the form stays";

    ValueItem crate;
    crate.id = 124;
    crate.code = "CRATE";
    QFuture<void> read = form->onProductChosen(crate);
    ASSERT_TRUE(zavo::test::waitFor(read, 10s));
    EXPECT_EQ(form->unitPriceField()->text(), "1,50");
    // Picked so that rounding shows: 0.333 x 1.11 = 0.36963, which must be held as 0.37 in the
    // line, on its card and in the stored total.
    typeInto(form->quantityField(), "0,333");
    typeInto(form->unitPriceField(), "1,11");
    saveScreenshot(*window, QStringLiteral("sale_header_deposit_form_light.png"));
    click(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return list->deposits().size() == 1; }));
    const SaleDeposit line = list->deposits().at(0);
    EXPECT_EQ(line.depositProductCode, "CRATE");
    EXPECT_EQ(line.amountExcludingTax, 0.37) << "money, not 0.36963";
    // Nothing typed here sets the VAT: it comes from the product read with the crate.
    EXPECT_EQ(line.vatApplianceId, 87);
    auto *detail = list->findChild<QLabel *>("saleHeaderDepositDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), "Qté: 0.333  •  PU: 1.11  •  HT: 0.37");
    saveScreenshot(*window, QStringLiteral("sale_header_deposits_light.png"));
    click(list->saveButton());

    ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    const SaleHeader saved = stored();
    ASSERT_TRUE(saved.deposits);
    ASSERT_EQ(saved.deposits->size(), 1);
    // A positive id shows that the server created the line, rather than the page echoing its own.
    EXPECT_GT(saved.deposits->at(0).id, 0);
    EXPECT_EQ(saved.deposits->at(0).amountExcludingTax, 0.37);
    // Equal to this one line because the order had no deposit when the dialog opened, as checked
    // above.
    EXPECT_EQ(saved.totalAmountDeposit, 0.37);

    if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty()) {
        click(topBar()->themeToggler());
        QFuture<void> again = page->manageHeaderDeposits();
        auto *shown = dialogView<DocumentHeaderDepositsView>();
        ASSERT_NE(shown, nullptr);
        saveScreenshot(*window, QStringLiteral("sale_header_deposits_dark.png"));
        click(shown->addButton());
        ASSERT_NE(dialogView<DocumentHeaderDepositView>(), nullptr);
        saveScreenshot(*window, QStringLiteral("sale_header_deposit_form_dark.png"));
        click(topBar()->themeToggler());
    }
}

// The card shows the cent the server stores: by hand 0.5 x 2.01 = 1.005,
// 1.01 half away from zero, where the binary product lies just below 1.005.
TEST_F(SaleHeaderExtras, ADepositLineAtAHalfCentReadsOnItsCardWhatIsStored)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    // Lines and total are read first and the checks are made relative to them, so deposits already
    // on the order do not disturb the test.
    const double depositsBefore = stored().totalAmountDeposit.value_or(0);
    QFuture<void> done = page->manageHeaderDeposits();
    auto *list = dialogView<DocumentHeaderDepositsView>();
    ASSERT_NE(list, nullptr);
    const qsizetype linesBefore = list->deposits().size();
    DocumentHeaderDepositView *form = newLineWithCrate(list);
    ASSERT_NE(form, nullptr);
    typeInto(form->quantityField(), "0,5");
    typeInto(form->unitPriceField(), "2,01");
    click(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return list->deposits().size() == linesBefore + 1; }));
    EXPECT_EQ(list->deposits().last().amountExcludingTax, 1.01);
    const QList<QLabel *> cards = list->findChildren<QLabel *>("saleHeaderDepositDetail");
    // One card per line, and the new line is the last in both lists, so last() reads the matching
    // card.
    ASSERT_EQ(cards.size(), linesBefore + 1);
    EXPECT_EQ(cards.last()->text().toStdString(), "Qté: 0.5  •  PU: 2.01  •  HT: 1.01");
    click(list->saveButton());

    ASSERT_TRUE(zavo::test::waitFor(done, 10s));
    const SaleHeader saved = stored();
    ASSERT_TRUE(saved.deposits);
    ASSERT_EQ(saved.deposits->size(), linesBefore + 1);
    EXPECT_EQ(saved.deposits->last().amountExcludingTax, 1.01);
    // Compared with a tolerance because the expected value is itself a sum of doubles: with 0.37
    // already there, it is 0.37 + 1.01 = 1.38.
    EXPECT_DOUBLE_EQ(saved.totalAmountDeposit.value_or(0), depositsBefore + 1.01);
}

// A deposit item chosen after another whose read fails leaves the line
// without a product, as the first choice would: it is not confirmed with the
// item chosen before, its price, code and VAT.
TEST_F(SaleHeaderExtras, ADepositItemChosenAgainThatCannotBeReadTakesNothingOfTheOneBefore)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    page->manageHeaderDeposits();
    auto *list = dialogView<DocumentHeaderDepositsView>();
    ASSERT_NE(list, nullptr);
    const qsizetype lines = list->deposits().size();
    DocumentHeaderDepositView *form = newLineWithCrate(list);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->unitPriceField()->text(), "1,50");

    // Set after the crate has been read, so it is the pallet's read that fails.
    failReads("/Deposit/Product/GetById", ReadFailure::serverError);
    ValueItem pallet;
    pallet.id = 123;
    pallet.code = "PAL";
    // The future ends on a failed read too; what tells the failure is the emptied price checked
    // next.
    ASSERT_TRUE(zavo::test::waitFor(form->onProductChosen(pallet), 10s));
    deleteFaults();
    EXPECT_EQ(form->unitPriceField()->text().toStdString(), "");
    // A quantity is given so that its absence cannot be what keeps the form open.
    typeInto(form->quantityField(), "2");
    click(form->confirmButton());
    EXPECT_NE(topDialog()->findChild<DocumentHeaderDepositView *>(), nullptr)
        << "the line is not confirmed with the crate chosen before";
    EXPECT_EQ(list->deposits().size(), lines);
}

// The header's extras dialogs keep counts and lines outside every field
// until "Enregistrer": Escape asks before dropping them, "no" keeps the
// dialog with its change, "yes" drops it and the stored header is unchanged.
TEST_F(SaleHeaderExtras, EscapeAsksBeforeDroppingACountOrALineNotYetSaved)
{
    // One row per dialog: how to open it, how to get its view once usable (null until then), and
    // an edit that leaves something unsaved. The loop below puts each through the same two
    // Escapes.
    struct ExtrasChange
    {
        const char *what;
        std::function<QFuture<void>(SaleDetailPage *)> open;
        std::function<QWidget *()> ready;
        std::function<void(QWidget *)> change;
    };
    // The argument is always a null pointer and is not read: its type alone tells which view to
    // look for.
    const auto shown = [this]<class View>(View *) -> View * {
        return topDialog() ? topDialog()->findChild<View *>() : nullptr;
    };
    const QList<ExtrasChange> changes = {
        {"a packaging counted",
         [](SaleDetailPage *page) { return page->manageHeaderPackagings(); },
         [&]() -> QWidget * {
             auto *view = shown(static_cast<SaleHeaderPackagingsView *>(nullptr));
             return view && !view->isLoading() ? view : nullptr;
         },
         [](QWidget *view) {
             click(view->findChildren<QToolButton *>("saleHeaderPackagingPlus").at(0));
         }},
        {"a fee added",
         [](SaleDetailPage *page) { return page->manageHeaderCosts(); },
         [&]() -> QWidget * {
             auto *view = shown(static_cast<SaleHeaderCostsView *>(nullptr));
             return view && !view->isLoading() ? view : nullptr;
         },
         [](QWidget *view) {
             auto *costs = static_cast<SaleHeaderCostsView *>(view);
             costs->addCost(costs->addableCosts().at(0));
         }},
        {"a deposit line added",
         [](SaleDetailPage *page) { return page->manageHeaderDeposits(); },
         [&]() -> QWidget * { return shown(static_cast<DocumentHeaderDepositsView *>(nullptr)); },
         [this](QWidget *view) {
             // The ASSERTs below return from this lambda and not from the test, which is why the
             // loop checks HasFatalFailure after each change.
             auto *list = static_cast<DocumentHeaderDepositsView *>(view);
             const qsizetype lines = list->deposits().size();
             DocumentHeaderDepositView *form = newLineWithCrate(list);
             ASSERT_NE(form, nullptr);
             typeInto(form->quantityField(), "2");
             click(form->confirmButton());
             ASSERT_TRUE(waitUntil([list, lines] { return list->deposits().size() == lines + 1; }));
         }},
    };
    // True once a layer other than the one holding `view` is on top and carries the question. The
    // ancestor test keeps the dialog itself from being taken for the question; tx gives the
    // wording in the language in use.
    const auto questionShown = [this](QWidget *view) {
        ModalLayer *layer = topDialog();
        if (!layer || layer->isAncestorOf(view))
            return false;
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->text().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
                return true;
        return false;
    };
    // The key goes to the focused widget when it lies inside the view, as it would for a user, and
    // otherwise to the view itself.
    const auto escape = [](QWidget *view) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && view->isAncestorOf(focus) ? focus : view, Qt::Key_Escape);
    };
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    const SaleHeader before = stored();
    for (const ExtrasChange &change : changes) {
        SCOPED_TRACE(change.what);
        QFuture<void> done = change.open(page);
        QWidget *view = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (view = change.ready()) != nullptr; }, 10s));
        change.change(view);
        ASSERT_FALSE(HasFatalFailure());
        // Turns null if the view is destroyed, so the check after "no" can tell a kept dialog from
        // a closed one before it uses `view`.
        QPointer<QWidget> kept(view);

        escape(view);
        ASSERT_TRUE(waitUntil([&] { return questionShown(view); }, 5s)) << "no question";
        // The text button is the "no" of the question: its layer goes, the extras dialog is on top
        // again and its future is still pending.
        click(topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton"));
        ASSERT_TRUE(waitUntil([&] { return !kept.isNull() && topDialog()->isAncestorOf(view); }, 5s))
            << "the dialog stays";
        EXPECT_FALSE(done.isFinished());

        escape(view);
        ASSERT_TRUE(waitUntil([&] { return questionShown(view); }, 5s));
        // The filled button is the "yes": question and dialog both close, the future ends and no
        // layer is left for the next row.
        click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        ASSERT_TRUE(zavo::test::waitFor(done, 10s));
        EXPECT_EQ(topDialog(), nullptr);
    }
    // Read once after the three rows: none of the dropped changes may have reached the server.
    const SaleHeader after = stored();
    EXPECT_EQ(after.packagings, before.packagings);
    EXPECT_EQ(after.totalCosts, before.totalCosts);
    EXPECT_EQ(after.unitCosts, before.unitCosts);
    EXPECT_EQ(after.deposits, before.deposits);
}

TEST_F(SaleHeaderExtras, TheMoveDialogAnswersZeroForANewOrderAndNothingWhenDismissed)
{
    SaleDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    for (const char *theme : {"light", "dark"}) {
        QFuture<std::optional<qint64>> dismissed = SaleMultiLineActions::chooseMoveTarget(page);
        auto *chooser = dialogView<SaleMoveDetailPage>();
        ASSERT_NE(chooser, nullptr);
        saveScreenshot(*window, QStringLiteral("sale_move_lines_%1.png").arg(theme));
        DialogHelper::close(chooser);
        ASSERT_TRUE(zavo::test::waitFor(dismissed, 5s));
        // Dismissing gives no value, which a caller must keep apart from 0, the answer for a new
        // order.
        EXPECT_FALSE(dismissed.result().has_value());
        click(topBar()->themeToggler());
    }
    QFuture<std::optional<qint64>> target = SaleMultiLineActions::chooseMoveTarget(page);
    auto *chooser = dialogView<SaleMoveDetailPage>();
    ASSERT_NE(chooser, nullptr);
    click(chooser->newOrderButton());
    ASSERT_TRUE(zavo::test::waitFor(target, 5s));
    // The expected value is written as an optional holding 0, so that an empty result fails the
    // comparison.
    EXPECT_EQ(target.result(), std::optional<qint64>(0));
}

} // namespace
} // namespace zavo::testing
