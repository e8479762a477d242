// The purchase document's actions against the local server, as a user walks
// them: on a goods receipt the purchase price of a received line is changed
// (Enter on the row, the price, F10); the offer to update the base tariff is
// accepted and the product's base tariff shows the new price; the document is
// validated from the "Actions" menu, invoiced through the server (supplier
// invoicing has its own screens), then un-invoiced from the menu. A user whose
// profile may not delete purchases is offered neither the reversals nor the
// Delete button, and the server refuses them to him.
//
// With ZAVO_SCREENSHOT_DIR set, the menu and the dialogs are saved in both themes.
#include "components/audit/audit_view.h"
#include "components/date_picker_view.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "goods_receipts.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/ui_language.h"
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_invoice_control_parameters.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_entry.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "services/arrival/arrival_service.h"
#include "services/configuration/configuration_service.h"
#include "services/login/login_service.h"
#include "services/product/product_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace arrival_actions_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;
namespace keys = arrival_line_keys;

constexpr qint64 kFruitSupplier = 9; // F0009
constexpr qint64 kApples = 25;       // FRUI01, base tariff 1.60

class ArrivalActionsWalk : public HostedAppTest
{
protected:
    void TearDown() override
    {
        HostedAppTest::TearDown();
        ZavoTheme::apply(ThemeMode::light);
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A goods receipt of supplier F0009 with one received line: 180 kg
    // of apples at 1.10.
    static qint64 receipt()
    {
        return goods_receipts::received(kFruitSupplier,
                                        {goods_receipts::ReceivedLine{.productId = kApples,
                                                                      .box = 10,
                                                                      .weight = 180,
                                                                      .supplierReference
                                                                      = QStringLiteral(
                                                                          "F09-FRUI01")}});
    }

    ArrivalHeader serverHeader(qint64 id) const
    {
        return awaited(ArrivalService::getArrival(id)).response.value_or(ArrivalHeader());
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }, 10s); }
    bool waitNoDialog() { return waitUntil([this] { return topDialog() == nullptr; }, 20s); }
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    // The dialog on top answered with its last button ("Oui", "Ok").
    void answerYes()
    {
        ASSERT_TRUE(waitDialog());
        const auto buttons = topDialog()->findChildren<QAbstractButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        click(buttons.last());
    }

    void bothThemes(const QString &step)
    {
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("arrival_actions_%1_light.png").arg(step));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("arrival_actions_%1_dark.png").arg(step));
        theme.toggleTheme(false);
        QApplication::processEvents();
    }

    ArrivalDetailPage *open(qint64 id)
    {
        ArrivalHeader header;
        header.id = id;
        router()->push(QStringLiteral("/arrival/detail"), header);
        ArrivalDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ArrivalDetailPage *>();
                return page && !page->isLoading() && page->notifier().object();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    // A French session of a folder that offers to write the purchase price
    // back to the base tariff and to the supplier's reference.
    void offerRecordUpdates()
    {
        startSignedInShell();
        ASSERT_FALSE(HasFatalFailure());
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
        ASSERT_TRUE(awaited(ConfigurationService::updateConfiguration(
                                QStringLiteral("arrival.input_change_base_tariff"), QStringLiteral("true")))
                        .response);
        ASSERT_TRUE(awaited(ConfigurationService::updateConfiguration(
                                QStringLiteral("arrival.input_change_supplier_reference"),
                                QStringLiteral("update_create")))
                        .response);
    }

    // F6, the received line opened with Enter, its price changed, F10.
    void changeReceivedPrice(ArrivalDetailPage *page, const QString &typed, ArrivalProductView *&lines)
    {
        page->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(page, Qt::Key_F6);
        lines = qobject_cast<ArrivalProductView *>(page->linesView());
        ASSERT_NE(lines, nullptr);
        ASSERT_TRUE(waitUntil([&] { return lines->list()->items().size() == 1; }, 10s));
        if (!lines->isConfirmationMode())
            lines->actionButton("confirmation")->click();
        ASSERT_TRUE(waitUntil([&] { return lines->selectedIndex() == 0; }, 5s));
        lines->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->isEditing(); }, 5s));
        ZavoTextForm *price = lines->form()->textField(keys::unitPrice);
        ASSERT_NE(price, nullptr);
        lines->form()->focusKey(keys::unitPrice);
        price->lineEdit()->selectAll();
        QTest::keyClicks(price->lineEdit(), typed);
        QTest::keyClick(price->lineEdit(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    }

    // "Faire un avoir" on the page, on price, for the reason typed and today.
    void askCreditNote(ArrivalDetailPage *page)
    {
        choose(page, QStringLiteral("Faire un avoir"));
        ArrivalNewCreditNoteView *note = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return topDialog() && (note = topDialog()->findChild<ArrivalNewCreditNoteView *>()); },
            10s));
        pick(note->reasonField(), QStringLiteral("QUALITY"));
        ZavoLineEdit *date = note->dateField()->lineEdit();
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        QTest::keyClicks(date, ClientClock::today().toString(QStringLiteral("ddMMyy")), Qt::NoModifier, 20);
        QTest::keyClick(date, Qt::Key_Tab);
        ASSERT_TRUE(waitUntil([&] { return note->confirmButton()->isEnabled(); }, 5s));
        click(note->confirmButton());
    }
    qint64 documentCount() const
    {
        ArrivalFilter all;
        all.page = 1;
        all.take = 1;
        return awaited(ArrivalService::getArrivals(all)).response.value_or(ZavoList<ArrivalHeader>()).totalListCount;
    }

    // The titles of the open "Actions" menu, opened by a click.
    QStringList openMenu(ArrivalDetailPage *page)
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
            QString title;
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (!label->text().isEmpty() && title.isEmpty())
                    title = label->text();
            titles << title;
        }
        return titles;
    }
    void closeMenu()
    {
        if (auto *menu = window->findChild<ZavoActionMenu *>())
            QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<ZavoActionMenu *>() == nullptr; }));
    }
    void choose(ArrivalDetailPage *page, const QString &title, const QString &screenshotStep = {})
    {
        const QStringList titles = openMenu(page);
        const int index = int(titles.indexOf(title));
        ASSERT_GE(index, 0) << title.toStdString() << " in " << titles.join(", ").toStdString();
        if (!screenshotStep.isEmpty())
            bothThemes(screenshotStep);
        window->findChild<ZavoActionMenu *>()->choose(index);
        QApplication::processEvents();
    }
};

TEST_F(ArrivalActionsWalk, APriceChangeUpdatesTheBaseTariffThenTheReceiptIsValidatedAndUninvoiced)
{
    ASSERT_NO_FATAL_FAILURE(offerRecordUpdates());
    const qint64 id = receipt();
    ASSERT_GT(id, 0);

    ArrivalDetailPage *page = open(id);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->notifier().changeBaseTariff);
    EXPECT_TRUE(page->deleteButton()->isVisible()) << "the administrator may delete";

    ArrivalProductView *lines = nullptr;
    ASSERT_NO_FATAL_FAILURE(changeReceivedPrice(page, QStringLiteral("1,25"), lines));

    // The offer names both prices; "Oui" writes the base tariff.
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("tarif de base"); }, 20s)) << dialogText().toStdString();
    EXPECT_TRUE(dialogText().contains("Le prix saisi (1.25) diffère du tarif de base (1.60)"))
        << dialogText().toStdString();
    bothThemes("01_base_tariff_offer");
    answerYes();
    // Then the reference at the supplier: same text, another price.
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("Actualiser la référence fournisseur"); }, 20s))
        << dialogText().toStdString();
    EXPECT_TRUE(dialogText().contains("Prix d'achat : 1.15 → 1.25")) << dialogText().toStdString();
    EXPECT_FALSE(dialogText().contains("Référence :")) << dialogText().toStdString();
    bothThemes("02_supplier_reference_offer");
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && topDialog() == nullptr; }, 20s))
        << dialogText().toStdString();

    const auto product = awaited(ProductService::getProduct(QStringLiteral("FRUI01")));
    ASSERT_TRUE(product.response && product.response->tariffBase) << product.getErrorMessage().toStdString();
    EXPECT_DOUBLE_EQ(product.response->tariffBase->tariff, 1.25);
    const auto references = product.response->productSupplierReferences.value_or(QList<ProductSupplierReference>());
    const auto atSupplier = std::find_if(references.begin(), references.end(), [](const auto &reference) {
        return reference.supplierId == kFruitSupplier;
    });
    ASSERT_NE(atSupplier, references.end());
    EXPECT_EQ(atSupplier->supplierReference, "F09-FRUI01");
    EXPECT_DOUBLE_EQ(atSupplier->buyTariff, 1.25);
    // The lines were read again: the line's product shows the new base tariff.
    ASSERT_TRUE(waitUntil([&] {
        const auto items = lines->list()->items();
        if (items.size() != 1)
            return false;
        const ArrivalDetail &line = items.first().item;
        return line.product && line.product->tariffBase && line.product->tariffBase->tariff == 1.25;
    }, 10s));
    EXPECT_EQ(lines->list()->items().first().item.priceEntry, 1.25);

    // Validated from the menu: no question, the status follows.
    choose(page, "Valider la commande", "03_receipt_menu");
    ASSERT_TRUE(waitUntil([&] { return page->notifier().object()->status == "V"; }, 10s));
    EXPECT_EQ(serverHeader(id).status, "V");
    EXPECT_FALSE(openMenu(page).contains("Frais et charges"));
    closeMenu();

    // Invoiced on the server, then read again.
    ArrivalInvoiceControlParameters invoice;
    invoice.deliveryNotesIds = {id};
    invoice.invoiceDate = ZavoDateTime::fromQDateTime(ClientClock::now());
    invoice.supplierInvoice = QStringLiteral("VF-WALK");
    const auto posted = awaited(ArrivalService::createArrivalInvoice(invoice));
    ASSERT_TRUE(posted.response.value_or(false)) << posted.getErrorMessage().toStdString();
    ASSERT_TRUE(zavo::test::waitFor(page->reloadArrival(), 10s));
    ASSERT_TRUE(page->notifier().object()->invoiceId);
    EXPECT_FALSE(page->deleteButton()->isVisible());

    // Un-invoiced from the menu after its question.
    const QStringList invoicedMenu = openMenu(page);
    ASSERT_FALSE(invoicedMenu.isEmpty());
    EXPECT_EQ(invoicedMenu.first(), "Défacturer la commande");
    EXPECT_TRUE(invoicedMenu.contains("Imprimer un bon d'apport"));
    EXPECT_FALSE(invoicedMenu.contains("Ajouter consigne"));
    closeMenu();
    choose(page, "Défacturer la commande", "04_invoiced_menu");
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("supprimera définitivement la facture")) << dialogText().toStdString();
    bothThemes("05_uninvoice_question");
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("défacturée avec succès"); }, 10s))
        << dialogText().toStdString();
    answerYes();
    ASSERT_TRUE(waitNoDialog());
    EXPECT_FALSE(page->notifier().object()->invoiceId);
    EXPECT_FALSE(serverHeader(id).invoiceId);
    EXPECT_EQ(serverHeader(id).status, "V") << "the validation stays";
    EXPECT_EQ(openMenu(page).value(0), "Dévalider la commande");
    closeMenu();
}

// A receipt credited whole from its page cannot be credited again: the
// second "Faire un avoir" is refused by a red notification naming the
// receipt's line, the form stays as it was filled and no note is made.
TEST_F(ArrivalActionsWalk, AReceiptCreditedWholeIsNotCreditedTwice)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    const qint64 id = receipt();
    ASSERT_NE(id, 0);
    ArrivalDetailPage *page = open(id);
    ASSERT_NE(page, nullptr);
    const QString number = page->notifier().object()->header;
    const auto keptToasts = keepToastsUp();

    ASSERT_NO_FATAL_FAILURE(askCreditNote(page));
    ASSERT_TRUE(waitNoDialog()) << "the first credit note is made";
    const qint64 documents = documentCount();
    const QList<ZavoToast *> before = toasts();

    ASSERT_NO_FATAL_FAILURE(askCreditNote(page));
    QString refusal;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (ZavoToast *toast : toasts(ToastKind::error))
                if (!before.contains(toast))
                    refusal = toast->title();
            return !refusal.isEmpty();
        },
        10s))
        << "a red notification says why";
    EXPECT_TRUE(refusal.contains(QStringLiteral("Il ne reste rien à créditer sur la ligne 1 de ") + number))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QStringLiteral("FRUI01"))) << refusal.toStdString();
    auto *note = topDialog() ? topDialog()->findChild<ArrivalNewCreditNoteView *>() : nullptr;
    ASSERT_NE(note, nullptr) << "the refused credit note keeps its form";
    EXPECT_TRUE(note->confirmButton()->isEnabled());
    EXPECT_EQ(documentCount(), documents) << "no second credit note";
    click(note->cancelButton());
    EXPECT_TRUE(waitNoDialog());
}

// Both offers accepted, each answered without the record it writes: each is
// told as a change the server did not make, none as a success, and the
// product keeps its base tariff and its price at the supplier.
TEST_F(ArrivalActionsWalk, RecordUpdatesAnsweredWithoutTheirRecordAreToldAsNotMade)
{
    ASSERT_NO_FATAL_FAILURE(offerRecordUpdates());
    const auto before = awaited(ProductService::getProduct(QStringLiteral("FRUI01"))).response;
    ASSERT_TRUE(before && before->tariffBase);
    ArrivalDetailPage *page = open(receipt());
    ASSERT_NE(page, nullptr);
    answerUnmadeOnce("/Tariff/Base/Set", "null");
    answerUnmadeOnce("/Product/SupplierReference/Set", "null");
    ArrivalProductView *lines = nullptr;
    // A price neither the base tariff nor the supplier's, whatever another walk left.
    ASSERT_NO_FATAL_FAILURE(changeReceivedPrice(page, QStringLiteral("1,37"), lines));
    const auto keptToasts = keepToastsUp();
    const auto notMade = [this] {
        int count = 0;
        for (ZavoToast *toast : toasts(ToastKind::error))
            count += toast->title() == changeNotMadeText();
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("tarif de base"); }, 20s)) << dialogText().toStdString();
    answerYes();
    EXPECT_TRUE(waitUntil([&] { return notMade() == 1; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("Actualiser la référence fournisseur"); }, 20s))
        << dialogText().toStdString();
    answerYes();
    EXPECT_TRUE(waitUntil([&] { return notMade() == 2; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && topDialog() == nullptr; }, 20s));
    EXPECT_TRUE(toasts(ToastKind::success).isEmpty());

    const auto after = awaited(ProductService::getProduct(QStringLiteral("FRUI01"))).response;
    ASSERT_TRUE(after && after->tariffBase);
    EXPECT_DOUBLE_EQ(after->tariffBase->tariff, before->tariffBase->tariff);
    const auto buyTariff = [](const Product &product) {
        for (const auto &reference : product.productSupplierReferences.value_or(QList<ProductSupplierReference>()))
            if (reference.supplierId == kFruitSupplier)
                return std::optional<double>(reference.buyTariff);
        return std::optional<double>();
    };
    EXPECT_EQ(buyTariff(*after), buyTariff(*before));
}

TEST_F(ArrivalActionsWalk, AUserWhoMayNotDeletePurchasesIsOfferedNoReversalAndIsRefused)
{
    // The operator signs in; the administrator makes a validated receipt meanwhile.
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(awaited(LoginService::openSession(m_server->baseUrl(), "admin", "admin")).response);
    const qint64 id = receipt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(awaited(ArrivalService::validateArrival(id)).response.value_or(false));
    const qint64 open_ = receipt();
    ASSERT_TRUE(awaited(LoginService::openSession(m_server->baseUrl(), "operator", "operator")).response);

    ArrivalDetailPage *page = open(id);
    ASSERT_NE(page, nullptr);
    const QStringList menu = openMenu(page);
    EXPECT_FALSE(menu.contains("Dévalider la commande")) << menu.join(", ").toStdString();
    EXPECT_TRUE(menu.contains("Historique de la commande"));
    closeMenu();
    EXPECT_FALSE(page->deleteButton()->isVisible());

    // The server answers the same to a request sent past the screen.
    const auto devalidated = awaited(ArrivalService::devalidateArrival(id));
    ASSERT_TRUE(devalidated.error);
    EXPECT_EQ(devalidated.error->errorCause ? devalidated.error->errorCause->errorCode : QString(),
              "ACCESS_DENIED");
    const auto deleted = awaited(ArrivalService::deleteArrival(open_));
    ASSERT_TRUE(deleted.error);
    EXPECT_EQ(serverHeader(id).status, "V");
    EXPECT_EQ(serverHeader(open_).id, open_);
}

TEST_F(ArrivalActionsWalk, DevalidateDuplicateHistoryAndDeleteRunFromTheTitleBar)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    const qint64 id = receipt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(awaited(ArrivalService::validateArrival(id)).response.value_or(false));
    ArrivalDetailPage *page = open(id);
    ASSERT_NE(page, nullptr);

    // Devalidated after its question; "Annuler" first changes nothing.
    choose(page, "Dévalider la commande");
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("redeviendra modifiable")) << dialogText().toStdString();
    bothThemes("06_devalidate_question");
    const auto buttons = topDialog()->findChildren<QAbstractButton *>();
    ASSERT_GE(buttons.size(), 2);
    click(buttons.first());
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(serverHeader(id).status, "V");
    choose(page, "Dévalider la commande");
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("dévalidée avec succès"); }, 10s))
        << dialogText().toStdString();
    answerYes();
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(page->notifier().object()->status, "C");
    EXPECT_EQ(serverHeader(id).status, "C");
    // A received document again: it can be credited and validated.
    EXPECT_EQ(openMenu(page).mid(0, 2), (QStringList{"Faire un avoir", "Valider la commande"}));
    closeMenu();

    // Duplicated to a delivery date; the editor stays on the document.
    choose(page, "Dupliquer");
    ASSERT_TRUE(waitDialog());
    DatePickerView *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = topDialog()->findChild<DatePickerView *>()); }));
    ZavoLineEdit *date = picker->dateField()->lineEdit();
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("24/12/2026"));
    QTest::keyClick(date, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("dupliquée avec succès"); }, 10s))
        << dialogText().toStdString();
    answerYes();
    ASSERT_TRUE(waitNoDialog());
    EXPECT_EQ(page->notifier().object()->id, id);

    // The history lists the document's changes.
    choose(page, "Historique de la commande");
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        history = window->findChild<AuditView *>("arrivalAuditView");
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    bothThemes("07_history");
    DialogHelper::close(history); // a click beside the dialog
    ASSERT_TRUE(waitNoDialog());

    // Deleted: the page closes once the message is read.
    click(page->deleteButton());
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains("Suppression de la commande réussie."); }, 10s))
        << dialogText().toStdString();
    EXPECT_NE(window->findChild<ArrivalDetailPage *>(), nullptr) << "still open under the message";
    answerYes();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ArrivalDetailPage *>() == nullptr; }, 10s));
    EXPECT_TRUE(awaited(ArrivalService::getArrival(id)).error);
}

} // namespace arrival_actions_walk
} // namespace zavo::testing
