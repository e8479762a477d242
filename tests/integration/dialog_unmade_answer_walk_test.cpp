// The create and rename dialogs that close once the server sends the record
// back, against the local server answering without an error but with no
// record: the server made nothing, so the dialog says so (in a red notice, or
// in an error dialog where the page shows its refusals in one), stays open and
// keeps what was typed. A refusal, a server error or a cut connection keeps
// them open the same way, with the server's message when it gave one.
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "dialog_openers.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/arrival/arrival_invoice_reallocation_view.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "pages/drm/drm_add_view.h"
#include "pages/drm/drm_list_modal.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_view/tax_tax_view.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "pages/waste/waste_declaration_new_view.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// A dialog filled in as the user typed it, its button not pressed yet.
struct FilledDialog
{
    // Becomes null by itself if the dialog is destroyed, which is how both tests notice one that
    // closed after the click.
    QPointer<QWidget> form;
    QAbstractButton *submit = nullptr;
    // What the user typed last, as the dialog shows it now.
    std::function<QString()> typed;
};

// One row of the table both tests walk. It holds no widgets, only the way to reach its dialog, so
// the same row can be opened several times.
struct UnmadeCase
{
    const char *what;
    const char *route; // the write answered without its record
    // Gives back an empty FilledDialog when the page or the form did not show; the tests then stop
    // at their first assertion.
    std::function<FilledDialog()> open;
    // True where the failure comes up as a dialog over the form. The tests then look for it there
    // and close one layer more.
    bool toldInDialog = false;
};

class DialogUnmadeAnswerWalk : public DialogOpeners<SignedInModulesShellTest>
{
protected:
    // Fills the code when there is one to fill, then the name, and reads back the name alone. A
    // null code is accepted; a null name is not.
    FilledDialog textForm(QWidget *form,
                          ZavoTextForm *code,
                          ZavoTextForm *name,
                          QAbstractButton *submit,
                          const QString &typed)
    {
        if (code && code->isEnabled() && !code->isReadOnly())
            typeInto(code, QStringLiteral("NONMADE"));
        typeInto(name, typed);
        // The function holds a bare pointer to the field, so it may be called only while the form
        // lives. Both tests assert filled.form before they read the text a second time.
        return {form, submit, [name] { return name->text(); }};
    }

    // With renamed set, opens the first warehouse of the list and changes only its name; otherwise
    // types code and name into an empty editor. The two ways end in different routes.
    FilledDialog warehouseForm(bool renamed)
    {
        auto *list = pageAt<WarehouseListPage>("/warehouse/list", [](WarehouseListPage *p) {
            return p->list()->items().size() >= 4;
        });
        if (!list)
            return {};
        // The std::optional around the item gives both branches a common type; the bare item and
        // std::nullopt have none.
        list->openEditor(renamed ? std::optional(list->list()->items().first().item) : std::nullopt);
        auto *form = shownWidget<WarehouseAddOrUpdatePage>();
        if (!form)
            return {};
        if (!renamed) {
            form->codeField()->setFocus();
            QTest::keyClicks(form->codeField(), "QUAI9");
        }
        // keyClicks adds to what the field holds, so without the clearing a name already there
        // would run into the new one.
        form->nameField()->clear();
        form->nameField()->setFocus();
        QTest::keyClicks(form->nameField(), "Quai des essais");
        QLineEdit *name = form->nameField();
        return {form, form->submitButton(), [name] { return name->text(); }};
    }

    // Builds the table without opening anything: each opener runs when its row's turn comes.
    // FilledDialog is spelled out as return type where the branches return either a braced empty
    // value or a filled one. A row added here is picked up by both tests.
    QList<UnmadeCase> cases()
    {
        return {
            {"a product attribute model",
             "/Product/Attribute/New",
             [this]() -> FilledDialog {
                 auto *models = pageAt<ProductAttributeListModal>("/product/attribute/list",
                                                                  [](ProductAttributeListModal *m) {
                                                                      return !m->list()->isLoading();
                                                                  });
                 if (!models)
                     return {};
                 models->openModelView(std::nullopt);
                 auto *form = shownWidget<ProductAttributeModelView>();
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->confirmButton(),
                                        QStringLiteral("Modèle essai"))
                             : FilledDialog{};
             }},
            {"a supplier attribute model",
             "/Supplier/Attribute/New",
             [this]() -> FilledDialog {
                 auto *models
                     = pageAt<SupplierAttributeListModal>("/supplier/attribute/list",
                                                          [](SupplierAttributeListModal *m) {
                                                              return !m->list()->isLoading();
                                                          });
                 if (!models)
                     return {};
                 models->openModelForm(std::nullopt);
                 auto *form = shownWidget<SupplierAttributeModelView>();
                 // The button is looked up by its object name. Were that name to change, findChild
                 // would return null and the test would stop before the click, saying the dialog
                 // never showed.
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->findChild<ZavoElevatedButton *>(
                                            QStringLiteral("attributeModelSubmit")),
                                        QStringLiteral("Provenance essai"))
                             : FilledDialog{};
             }},
            {"a deposit item",
             "/Deposit/Product/New",
             [this]() -> FilledDialog {
                 // Unlike the attribute lists, an empty list does not count as ready here, so this
                 // row needs at least one deposit item on the server.
                 auto *list
                     = pageAt<DepositProductListPage>("/deposit/product/list",
                                                      [](DepositProductListPage *p) {
                                                          return !p->list()->items().isEmpty();
                                                      });
                 if (!list)
                     return {};
                 list->openEditor(std::nullopt);
                 auto *form = shownWidget<DepositProductView>();
                 if (!form)
                     return {};
                 // Filled before the helper runs, so that the name stays the last thing typed and
                 // the one thing compared.
                 typeInto(form->priceField(), QStringLiteral("30"));
                 pick(form->unitField(), QStringLiteral("U"));
                 pick(form->vatField(), QStringLiteral("NORMAL"));
                 return textForm(form,
                                 form->codeField(),
                                 form->nameField(),
                                 form->saveButton(),
                                 QStringLiteral("Fut essai"));
             }},
            {"a tax",
             "/Tax/Tax/New",
             [this]() -> FilledDialog {
                 auto *taxes = pageAt<TaxTaxPage>("/tax/tax", [](TaxTaxPage *p) {
                     return !p->list()->isLoading() && !p->list()->items().isEmpty();
                 });
                 if (!taxes)
                     return {};
                 click(taxes->addButton());
                 auto *form = shownWidget<TaxTaxView>();
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->saveButton(),
                                        QStringLiteral("Taxe essai"))
                             : FilledDialog{};
             }},
            {"a VAT product regime",
             "/Vat/Appliance/Product/New",
             [this]() -> FilledDialog {
                 VatProductApplianceView *form = openNewVatProductRegime();
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->saveButton(),
                                        QStringLiteral("Régime essai"))
                             : FilledDialog{};
             },
             true},
            {"a new warehouse", "/Stock/Warehouse/New", [this] { return warehouseForm(false); }},
            {"a renamed warehouse",
             "/Stock/Warehouse/Update",
             [this] { return warehouseForm(true); }},
            {"a tariff",
             "/Tariff/New",
             [this]() -> FilledDialog {
                 TariffView *form = openNewTariff();
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->addButton(),
                                        QStringLiteral("Tarif essai"))
                             : FilledDialog{};
             },
             true},
            {"an Intrastat declaration",
             "/Intrastat/New",
             [this]() -> FilledDialog {
                 // Both conditions are needed: a list that is idle but not yet initialized would
                 // otherwise pass for ready, and the add button would be clicked too early.
                 auto *list = pageAt<IntrastatListModal>("/intrastat/list",
                                                         [](IntrastatListModal *l) {
                                                             return l->list()->isInitialized()
                                                                    && !l->list()->isLoading();
                                                         });
                 if (!list)
                     return {};
                 click(list->addButton());
                 auto *form = shownWidget<IntrastatAddView>();
                 if (!form)
                     return {};
                 form->flowField()->button()->choose(1);
                 // Joins the three values into one text: month 11, year 2026 and a flow shown as X
                 // read 11/2026 X. A change in any of them fails the comparison.
                 return {form, form->addButton(), [form] {
                             return QStringLiteral("%1/%2 %3")
                                 .arg(form->month())
                                 .arg(form->year())
                                 .arg(form->flow());
                         }};
             }},
            {"a DRM",
             "/DRM/New",
             [this]() -> FilledDialog {
                 auto *list = pageAt<DRMListModal>("/drm/list", [](DRMListModal *l) {
                     return l->list()->isInitialized() && !l->list()->isLoading();
                 });
                 if (!list)
                     return {};
                 click(list->addButton());
                 auto *form = shownWidget<DrmAddView>();
                 // The period may arrive after the form shows. The question is what gets compared,
                 // so it is read only once the period is there; otherwise the text could change
                 // between the two readings.
                 if (!form || !waitUntil([form] { return form->proposedPeriod().has_value(); }, 10s))
                     return {};
                 return {form, form->yesButton(), [form] { return form->question()->text(); }};
             }},
            {"a re-allocation of the supplier invoices",
             "/Arrival/Invoice/Reventilate/ByPeriod",
             [this]() -> FilledDialog {
                 ArrivalInvoiceReallocationView::show(root);
                 auto *form = shownWidget<ArrivalInvoiceReallocationView>();
                 if (!form)
                     return {};
                 form->setPeriod(QDateTime(QDate(2026, 11, 1), QTime(0, 0)),
                                 QDateTime(QDate(2026, 11, 30), QTime(0, 0)));
                 // The period itself is not read back. canConfirm gives 1 while the form may be
                 // sent and 0 when not, and the first test turns 0 away as nothing filled in.
                 return {form, form->confirmButton(), [form] {
                             return QString::number(form->canConfirm());
                         }};
             },
             true},
            {"a waste declaration",
             "/Waste/Declaration/New",
             [this]() -> FilledDialog {
                 auto *list = pageAt<WasteDeclarationListPage>("/waste/declaration/list",
                                                               [](WasteDeclarationListPage *l) {
                                                                   return l->list()->isInitialized()
                                                                          && !l->list()->isLoading();
                                                               });
                 if (!list)
                     return {};
                 click(list->addButton());
                 auto *form = shownWidget<WasteDeclarationNewView>();
                 if (!form)
                     return {};
                 pick(form->warehouseField(), QStringLiteral("MAIN"));
                 // No warehouse gives 0, which the first test rejects, so a failed pick shows up
                 // before anything is sent.
                 return {form, form->createButton(), [form] {
                             return QString::number(form->warehouseId().value_or(0));
                         }};
             }},
        };
    }
};

// Each row goes through one full round: open and fill, arm the answer, send, check, close. An
// ASSERT that fails leaves the test at once, so later rows do not run; the trace names the row.
TEST_F(DialogUnmadeAnswerWalk, AWriteAnsweredWithoutItsRecordIsToldAndTheDialogKeepsWhatWasTyped)
{
    const auto keep = keepToastsUp();
    for (const UnmadeCase &unmade : cases()) {
        SCOPED_TRACE(unmade.what);
        const FilledDialog filled = unmade.open();
        ASSERT_TRUE(filled.form && filled.submit) << "the dialog never showed";
        // Read from the dialog and not taken from the typed constants, so a field that reformats
        // its input still compares equal.
        const QString typed = filled.typed();
        // Nothing filled in reads as empty or, for the waste and re-allocation rows, as 0.
        // Comparing that with itself later would prove nothing.
        ASSERT_FALSE(typed.isEmpty() || typed == QLatin1String("0"));
        // Armed only now, after the form has opened and been filled, and just for this route. The
        // body is a bare JSON null: an answer that succeeds but holds no record.
        answerUnmadeOnce(unmade.route, "null");
        click(filled.submit);
        EXPECT_TRUE(toldNotMade(unmade.toldInDialog));
        ASSERT_TRUE(filled.form) << "the dialog stays";
        EXPECT_TRUE(filled.form->isVisible());
        EXPECT_EQ(filled.typed(), typed);
        // The error dialog lies on top of the form, so the first close takes it away and the one
        // further down takes the form.
        if (unmade.toldInDialog)
            closeTopDialog();
        dismissToasts();
        closeTopDialog();
        deleteFaults();
    }
}

// On a refusal, a server error or a connection cut, every dialog stays open
// with what was typed and says why: the server's message when it gave one.
TEST_F(DialogUnmadeAnswerWalk, AWriteRefusedOrCutOffKeepsTheDialogAndWhatWasTypedAndSaysSo)
{
    const auto keep = keepToastsUp();
    for (const UnmadeCase &write : cases()) {
        for (const WriteFailure failure :
             {WriteFailure::refused, WriteFailure::serverError, WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(write.what) + ", " + failureName(failure).toStdString());
            const FilledDialog filled = write.open();
            ASSERT_TRUE(filled.form && filled.submit) << "the dialog never showed";
            const QString typed = filled.typed();
            // Remembered so that an error dialog opened later can be told from the form's own
            // layer.
            ModalLayer *formLayer = topLayer();
            // A notice left from opening the form must not pass for the one this write causes.
            dismissToasts();
            failNextWrite(write.route, failure);
            click(filled.submit);
            // Only a refusal has a text of its own to find. For the other two the search text is
            // empty, and contains then accepts any label, so it is enough that a new layer with a
            // label has come up.
            const QString expected = failure == WriteFailure::refused ? QString::fromUtf8(kTestRefusal)
                                                                      : QString();
            const auto toldInDialog = [&] {
                return waitUntil(
                    [&] {
                        // As long as the form is on top, or no layer is left, there is no error
                        // dialog to read. Returning false lets waitUntil ask again, for up to 20
                        // seconds.
                        if (topLayer() == formLayer || !topLayer())
                            return false;
                        for (QLabel *label : topLayer()->findChildren<QLabel *>())
                            if (label->text().contains(expected))
                                return true;
                        return false;
                    },
                    20s);
            };
            EXPECT_TRUE(write.toldInDialog ? toldInDialog() : toldWriteFailure(failure))
                << "the failure is told";
            // Done before the assertions below, because a failing ASSERT would leave the test with
            // the fault still armed.
            deleteFaults();
            ASSERT_TRUE(filled.form) << "the dialog stays";
            EXPECT_TRUE(filled.form->isVisible());
            EXPECT_EQ(filled.typed(), typed);
            if (write.toldInDialog)
                closeTopDialog();
            dismissToasts();
            closeTopDialog();
        }
    }
}

} // namespace
} // namespace zavo::testing
