// The header extras of the arrival editor against the local server, as a
// user would use them from an open goods receipt: fees and charges picked
// from the purchase referential and saved (the lines then carry their share
// and the page shows the stored costs without losing a pending edit),
// deposits added through their form and totalled on the document, and the
// read-only dossier of one line.
//
// With ZAVO_SCREENSHOT_DIR set, each dialog is saved in both themes.
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "notifier/app_context.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_header_costs_view.h"
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_detail_info_page.h"
#include "pages/document_editor/header_extras/document_header_deposits_view.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kExtrasSupplier = 9; // "F0009"

// Each test gets its own goods receipt with two lines, created on the server before the page is
// opened. Their net amount of 243.10 is the base for the cost shares and the deposit total. The
// helpers look for views in the top dialog and read results back from the server.
class ArrivalHeaderExtras : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("C"));
        body.supplierId = kExtrasSupplier;
        const auto created = awaited(ArrivalService::createArrival(body));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        receipt = *created.response;
        // 180 kg of apples at 1.10 (198.00) and 41 kg at 1.10 (45.10).
        for (const double weight : {180.0, 41.0}) {
            NewArrivalDetail line;
            line.headerId = receipt.id;
            line.productId = 25;
            line.status = QStringLiteral("C");
            line.supplierLot = QStringLiteral("");
            line.supplierProductReference = QStringLiteral("");
            line.box = weight == 180.0 ? 10 : 3;
            line.weight = weight;
            line.priceEntry = 1.10;
            line.warehouseId = 1;
            const auto made = awaited(ArrivalService::createArrivalDetail(line));
            ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
            // Kept in creation order, so lineIds.at(0) is the line of 180 kg that the dossier is
            // checked on.
            lineIds << made.response->id;
        }
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    ArrivalDetailPage *open()
    {
        router()->push(QStringLiteral("/arrival/detail"), receipt);
        ArrivalDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ArrivalDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // Searches the topmost dialog only, so with a form opened over a list the form is found, and
    // the list only once it is on top again. Gives null after a timeout, which the caller asserts
    // on.
    template<class View>
    View *dialogView()
    {
        View *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = topDialog() ? topDialog()->findChild<View *>() : nullptr;
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }

    ArrivalHeader stored() const
    {
        const auto answer = awaited(ArrivalService::getArrival(receipt.id));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(ArrivalHeader());
    }

    // A failed answer gives an empty list; the summed shares then stay at 0 and miss the expected
    // 56.52, so the loss is noticed.
    QList<ArrivalDetail> storedLines() const
    {
        ArrivalDetailFilter filter;
        filter.take = -1;
        const auto answer = awaited(ArrivalService::getArrivalDetails(receipt.id, filter));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response ? answer.response->dataList : QList<ArrivalDetail>();
    }

    // Selects and deletes before typing, since typing an empty text sends no key: typeInto(field,
    // "") leaves the field empty and not with its former value.
    static void typeInto(ZavoTextForm *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Opens the dialog afresh for each theme. ready() gives null until the dialog can be pictured,
    // and after that the widget to close. Two rounds toggle the theme twice, so the shell ends as
    // it began.
    void bothThemes(const QString &name,
                    const std::function<void()> &openDialog,
                    const std::function<QWidget *()> &ready)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        for (const char *theme : {"light", "dark"}) {
            openDialog();
            ASSERT_TRUE(waitUntil([&] { return ready() != nullptr; }, 10s));
            saveScreenshot(*window, QStringLiteral("arrival_header_%1_%2.png").arg(name, theme));
            DialogHelper::close(ready());
            // Awaited before the next round, in which ready() could otherwise find the dialog that
            // is still closing.
            ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
            click(topBar()->themeToggler());
        }
    }

    // The titles of the Actions menu the page shows now; the menu is closed again.
    QStringList menuTitles(ArrivalDetailPage *page)
    {
        click(page->actionsButton());
        ZavoActionMenu *menu = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            return (menu = window->findChild<ZavoActionMenu *>()) != nullptr;
        })) << "not so within 5 s";
        QStringList titles;
        if (!menu)
            return titles;
        for (int i = 0; i < menu->count(); ++i) {
            const auto *title = menu->entry(i)->findChild<QLabel *>("zavoActionMenuTitle");
            titles << (title ? title->text() : QString());
        }
        // Waits until the menu is gone, since the next call takes the first menu it finds in the
        // window and could pick up this one.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return window->findChild<ZavoActionMenu *>() == nullptr; }))
            << "not so within 5 s";
        return titles;
    }

    ArrivalHeader receipt;
    QList<qint64> lineIds;
};

// Deposits are offered while the document is not invoiced; costs also need
// it not validated.
TEST_F(ArrivalHeaderExtras, TheActionsMenuOffersDepositsAndCostsByState)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    QStringList titles = menuTitles(page);
    EXPECT_TRUE(titles.contains("Ajouter consigne")) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains("Frais et charges"));

    // Validated through the service and not the page, so the page has to reload before it knows
    // the status V and the menu changes.
    const auto validated = awaited(ArrivalService::validateArrival(receipt.id));
    ASSERT_TRUE(validated.response) << validated.getErrorMessage().toStdString();
    ASSERT_TRUE(zavo::test::waitFor(page->reloadArrival(), 10s));
    ASSERT_EQ(page->notifier().object()->status, "V");
    titles = menuTitles(page);
    EXPECT_TRUE(titles.contains("Ajouter consigne"));
    EXPECT_FALSE(titles.contains("Frais et charges")) << "a validated document keeps its costs";
    // A refusal comes back as an already finished future; one still running would mean a dialog
    // waiting for the user.
    EXPECT_TRUE(page->manageHeaderCosts().isFinished()) << "and the dialog does not open";
    EXPECT_EQ(topDialog(), nullptr);
}

// Adds a flat fee and a charge per kilogram while a header edit is pending, then checks three
// places in turn: the stored header, the shares on the lines, and the objects the page holds.
TEST_F(ArrivalHeaderExtras, CostsFromThePurchaseReferentialAreSpreadOverTheLinesAndShown)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    ArrivalDetailChangeNotifier &notifier = page->notifier();
    // A header edit not saved yet.
    const std::optional<QString> storedRemark = notifier.object()->remark;
    // Written straight into the edited object, so checkState() is called for the modified flag to
    // follow. The former value is remembered to undo the edit later.
    notifier.editObject()->remark = QStringLiteral("Quai 2");
    notifier.checkState();
    ASSERT_TRUE(notifier.isModified());

    // Finishes when the dialog is done, so it is waited for only after the save; waiting here
    // would run into the timeout.
    QFuture<void> done = page->manageHeaderCosts();
    auto *view = dialogView<ArrivalHeaderCostsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }, 10s));
    EXPECT_TRUE(view->lines().isEmpty());
    QStringList offered;
    for (const Cost &cost : view->addableCosts())
        offered << cost.code;
    // The order is compared too, because the steps below pick by position: index 1 is PORT and
    // index 0 is FRET.
    EXPECT_EQ(offered, (QStringList{"FRET", "PORT", "CAISSE", "STOCKAGE"}))
        << "sales costs are not offered";

    click(view->addButton());
    QListWidget *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        picker = topDialog() ? topDialog()->findChild<QListWidget *>("arrivalHeaderCostPicker") : nullptr;
        return picker != nullptr;
    }));
    ASSERT_EQ(picker->count(), 4);
    EXPECT_TRUE(picker->item(0)->text().startsWith("Fret fournisseur\nCharge · unitaire (Weight)"));
    // The click goes to the viewport because visualItemRect gives viewport coordinates; sent to
    // the list itself, the point would be off by the frame.
    QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                      picker->visualItemRect(picker->item(1)).center());
    ASSERT_TRUE(waitUntil([&] { return view->lines().size() == 1; }));
    // With PORT taken the offer is FRET, CAISSE, STOCKAGE, so position 0 is FRET. It is added by
    // the method and not through the picker.
    view->addCost(view->addableCosts().at(0)); // FRET, 0.12 a kilogram
    ASSERT_EQ(view->lines().size(), 2);
    offered.clear();
    for (const Cost &cost : view->addableCosts())
        offered << cost.code;
    EXPECT_EQ(offered, (QStringList{"CAISSE", "STOCKAGE"})) << "a cost on the document is offered no more";

    typeInto(view->lines().at(0).value, "0");
    click(view->saveButton());
    ASSERT_TRUE(view->errorMessage());
    EXPECT_EQ(*view->errorMessage(),
              "Le montant d'un frais forfaitaire ne peut pas être nul : corrigez ou retirez PORT.");
    typeInto(view->lines().at(0).value, "30");
    typeInto(view->lines().at(0).threshold, "");
    click(view->saveButton());
    ASSERT_TRUE(zavo::test::waitFor(done, 10s));

    // 30.00 flat fee, 221 kg x 0.12 = 26.52 of freight: 56.52 over 243.10.
    const ArrivalHeader saved = stored();
    // The two kinds are stored apart: the flat PORT in totalCosts, and FRET, priced by weight, in
    // unitCosts.
    ASSERT_TRUE(saved.totalCosts && saved.unitCosts);
    ASSERT_EQ(saved.totalCosts->size(), 1);
    EXPECT_EQ(saved.totalCosts->at(0).code, "PORT");
    EXPECT_FALSE(saved.totalCosts->at(0).waiverThreshold) << "an emptied threshold is none";
    ASSERT_EQ(saved.unitCosts->size(), 1);
    EXPECT_NEAR(saved.unitCosts->at(0).costAmount, 26.52, 0.001);
    EXPECT_NEAR(saved.totalAmountFees.value_or(0), 30.00, 0.001);
    EXPECT_NEAR(saved.totalAmountCharges.value_or(0), 26.52, 0.001);

    double carried = 0;
    for (const ArrivalDetail &line : storedLines()) {
        ASSERT_TRUE(line.totalHeaderCost);
        // The share goes by net amount: 198.00 / 243.10 x 56.52 = 46.03 and 45.10 / 243.10 x 56.52
        // = 10.49. The tolerance of 0.011 leaves room for rounding to the cent.
        const double share = line.amountExcludingVat.value_or(0) / 243.10;
        EXPECT_NEAR(*line.totalHeaderCost, 56.52 * share, 0.011) << "a line carries its share";
        carried += *line.totalHeaderCost;
    }
    // Much stricter than the single shares: rounding may move a cent between the lines but not
    // lose one, as 46.03 + 10.49 is 56.52 again.
    EXPECT_NEAR(carried, 56.52, 1e-9);

    // The page holds what was stored, its pending edit is still the only
    // one, and the summary shows the new fees: the flat fee alone, the
    // freight being a charge, the firm's own cost.
    ASSERT_TRUE(notifier.object()->totalCosts);
    EXPECT_EQ(*notifier.object()->totalCosts, *saved.totalCosts);
    EXPECT_EQ(notifier.object()->totalAmount, saved.totalAmount);
    // memory() is the state that edits are compared with. The costs have to be in it as well as in
    // the edited object, or they would count as an unsaved change.
    EXPECT_EQ(notifier.memory()->totalCosts, saved.totalCosts);
    EXPECT_EQ(notifier.object()->remark, QStringLiteral("Quai 2")) << "the pending edit is kept";
    EXPECT_TRUE(notifier.isModified());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    notifier.editObject()->remark = storedRemark;
    notifier.checkState();
    EXPECT_FALSE(notifier.isModified()) << "the stored costs count as saved";
    ASSERT_TRUE(waitUntil(
        [&] {
            // The summary catches up in its own time, so it is polled; 30.00 and not 56.52 shows
            // that the freight is left out of the fees.
            const auto &figures = page->synthesisView()->synthesis();
            return figures && std::abs(figures->totalFeesAmount - 30.00) < 0.001;
        },
        10s));

    bothThemes(
        "costs",
        [page] { page->manageHeaderCosts(); },
        [this]() -> QWidget * {
            auto *shown = topDialog() ? topDialog()->findChild<ArrivalHeaderCostsView *>() : nullptr;
            return shown && !shown->isLoading() ? shown : nullptr;
        });
}

// Works on two stacked dialogs: the form hands its deposit to the list below it, and the list's
// save brings it to the server.
TEST_F(ArrivalHeaderExtras, ADepositIsAddedThroughItsFormAndTotalledOnTheDocument)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    QFuture<void> done = page->manageHeaderDeposits();
    auto *list = dialogView<DocumentHeaderDepositsView>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->deposits().isEmpty());
    auto *empty = list->findChild<QLabel *>("headerExtrasEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "Aucune consigne saisie à l'entête");

    click(list->addButton());
    auto *form = dialogView<DocumentHeaderDepositView>();
    ASSERT_NE(form, nullptr);
    click(form->confirmButton());
    EXPECT_NE(topDialog()->findChild<DocumentHeaderDepositView *>(), nullptr)
        << "no deposit product: the form stays";

    // Handed over as if chosen in the selector. Id and code are enough here, since the unit price
    // is filled in by the read, and the future tells when that is over.
    ValueItem crate;
    crate.id = 124;
    crate.code = "CRATE";
    QFuture<void> read = form->onProductChosen(crate);
    ASSERT_TRUE(zavo::test::waitFor(read, 10s));
    EXPECT_EQ(form->unitPriceField()->text(), "1,50");
    typeInto(form->quantityField(), "3");
    if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
        saveScreenshot(*window, QStringLiteral("arrival_header_deposit_form_light.png"));
    click(form->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return list->deposits().size() == 1; }));
    // 3 x 1.50 = 4.50, and these values are exact in binary, so the comparison needs no tolerance.
    EXPECT_EQ(list->deposits().at(0).amountExcludingTax, 4.5);
    EXPECT_EQ(list->deposits().at(0).vatApplianceId, 87);
    auto *detail = list->findChild<QLabel *>("arrivalHeaderDepositDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text(), "Qté: 3.0  •  PU: 1.50  •  HT: 4.50");
    if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
        saveScreenshot(*window, QStringLiteral("arrival_header_deposits_light.png"));
    click(list->saveButton());
    ASSERT_TRUE(zavo::test::waitFor(done, 10s));

    const ArrivalHeader saved = stored();
    ASSERT_TRUE(saved.deposits);
    ASSERT_EQ(saved.deposits->size(), 1);
    EXPECT_GT(saved.deposits->at(0).id, 0);
    EXPECT_NEAR(saved.totalAmountDeposit.value_or(0), 4.50, 0.001);
    // Total less VAT leaves the net sum, 243.10 + 4.50 = 247.60, whatever VAT rates the goods and
    // the crate have.
    EXPECT_NEAR(saved.totalAmount.value_or(0) - saved.totalAmountVat.value_or(0),
                243.10 + 4.50,
                0.001)
        << "the deposits count in the document's total";
    EXPECT_EQ(page->notifier().object()->totalAmountDeposit, saved.totalAmountDeposit)
        << "the page shows the stored total";
    // The deposit went through its own save, so it must not leave the document marked as edited.
    EXPECT_FALSE(page->notifier().isModified());

    // The light pictures were taken along the way. For the dark ones the dialogs are opened again,
    // the list after the save and the form as a new one without a product; the last click puts the
    // former theme back.
    if (!qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty()) {
        click(topBar()->themeToggler());
        page->manageHeaderDeposits();
        auto *shown = dialogView<DocumentHeaderDepositsView>();
        ASSERT_NE(shown, nullptr);
        saveScreenshot(*window, QStringLiteral("arrival_header_deposits_dark.png"));
        click(shown->addButton());
        ASSERT_NE(dialogView<DocumentHeaderDepositView>(), nullptr);
        saveScreenshot(*window, QStringLiteral("arrival_header_deposit_form_dark.png"));
        click(topBar()->themeToggler());
    }
}

// The future of the dossier is checked for two outcomes: it finishes when the dialog is closed,
// and by itself when the line cannot be read.
TEST_F(ArrivalHeaderExtras, TheLineDossierOpensWithTheLinesDataOrNotAtAll)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    const auto openDossier = [&] {
        return ArrivalFunctionHelper::displayLineDetailInfo(page, lineIds.at(0));
    };
    // Gives null until the dossier has its data, which makes it fit both as a wait condition and
    // as the ready callback of bothThemes.
    const auto loadedDossier = [this]() -> QWidget * {
        auto *shown = topDialog() ? topDialog()->findChild<ArrivalLineDetailInfoPage *>() : nullptr;
        return shown && shown->isLoaded() ? shown : nullptr;
    };
    QFuture<void> closed = openDossier();
    ASSERT_TRUE(waitUntil([&] { return loadedDossier() != nullptr; }, 10s));
    auto *dossier = static_cast<ArrivalLineDetailInfoPage *>(loadedDossier());
    EXPECT_EQ(dossier->line()->id, lineIds.at(0));

    QMap<QString, QString> figures;
    // Tiles are found by object name and keyed by their label property, so the checks do not
    // depend on their order.
    for (QFrame *tile : dossier->findChildren<QFrame *>("arrivalLineDossierFigure"))
        figures[tile->property("figureLabel").toString()]
            = tile->findChild<QLabel *>("arrivalLineDossierFigureValue")->text();
    EXPECT_EQ(figures.value("Colis"), "10");
    // 180 kg at 1.10 make 198.00; the other line would show 45.10.
    EXPECT_EQ(figures.value("Total HT"), "198.00 €");
    QStringList cards;
    for (QFrame *card : dossier->findChildren<QFrame *>("arrivalLineDossierCard"))
        cards << card->property("cardTitle").toString();
    EXPECT_TRUE(cards.contains("Identification"));
    EXPECT_TRUE(cards.contains("Quantités"));
    EXPECT_TRUE(cards.contains("Prix & montants"));
    EXPECT_FALSE(cards.contains("Consignes")) << "the line has no deposit";
    EXPECT_EQ(dossier->findChild<QLabel *>("arrivalLineDossierAmount")->text(), "198.00 €");
    DialogHelper::close(dossier);
    // Closing the dialog has to finish the future handed out on opening, or a caller waiting on it
    // would hang.
    ASSERT_TRUE(zavo::test::waitFor(closed, 5s));
    bothThemes("line_dossier", [&] { openDossier(); }, loadedDossier);

    // A line the server does not know: the error shows and no dialog stays.
    QFuture<void> unknown = ArrivalLineDetailInfoPage::show(page, 987654);
    // Nothing closes a dialog here, so the finished future itself shows that the failed read ended
    // the call.
    ASSERT_TRUE(zavo::test::waitFor(unknown, 10s));
    EXPECT_EQ(topDialog(), nullptr);
    ToastHost *host = ToastHost::existing(window.get());
    EXPECT_TRUE(host && !host->toasts().empty()) << "the read error is told";
}

} // namespace
} // namespace zavo::testing
