// The create and rename dialogs that close once the server sends the record
// back, against the local server answering without an error but with no
// record: the server made nothing, so the dialog says so (in a red notice, or
// in an error dialog where the page shows its refusals in one), stays open and
// keeps what was typed.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/deposit/deposit_product_list_page.h"
#include "pages/deposit/views/deposit_product_view.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_view/tax_tax_view.h"
#include "pages/tax/tax_vat_view/vat_appliance_view.h"
#include "pages/tax/vat_page.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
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
    QPointer<QWidget> form;
    QAbstractButton *submit = nullptr;
    // What the user typed last, as the dialog shows it now.
    std::function<QString()> typed;
};

struct UnmadeCase
{
    const char *what;
    const char *route; // the write answered without its record
    std::function<FilledDialog()> open;
    bool toldInDialog = false;
};

class DialogUnmadeAnswerWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        loadFolderModules();
    }
    void TearDown() override
    {
        deleteFaults();
        SignedInShellTest::TearDown();
    }

    template<class P>
    P *page(const char *location, std::function<bool(P *)> ready)
    {
        router()->go(location);
        P *shown = shownWidget<P>();
        return shown && waitUntil([&] { return ready(shown); }, 10s) ? shown : nullptr;
    }

    FilledDialog textForm(QWidget *form,
                          ZavoTextForm *code,
                          ZavoTextForm *name,
                          QAbstractButton *submit,
                          const QString &typed)
    {
        if (code && code->isEnabled() && !code->isReadOnly())
            typeInto(code, QStringLiteral("NONMADE"));
        typeInto(name, typed);
        return {form, submit, [name] { return name->text(); }};
    }

    FilledDialog warehouseForm(bool renamed)
    {
        auto *list = page<WarehouseListPage>("/warehouse/list", [](WarehouseListPage *p) {
            return p->list()->items().size() >= 4;
        });
        if (!list)
            return {};
        list->openEditor(renamed ? std::optional(list->list()->items().first().item) : std::nullopt);
        auto *form = shownWidget<WarehouseAddOrUpdatePage>();
        if (!form)
            return {};
        if (!renamed) {
            form->codeField()->setFocus();
            QTest::keyClicks(form->codeField(), "QUAI9");
        }
        form->nameField()->clear();
        form->nameField()->setFocus();
        QTest::keyClicks(form->nameField(), "Quai des essais");
        QLineEdit *name = form->nameField();
        return {form, form->submitButton(), [name] { return name->text(); }};
    }

    QList<UnmadeCase> cases()
    {
        return {
            {"a product attribute model",
             "/Product/Attribute/New",
             [this]() -> FilledDialog {
                 auto *models = page<ProductAttributeListModal>(
                     "/product/attribute/list",
                     [](ProductAttributeListModal *m) { return !m->list()->isLoading(); });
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
                 auto *models = page<SupplierAttributeListModal>(
                     "/supplier/attribute/list",
                     [](SupplierAttributeListModal *m) { return !m->list()->isLoading(); });
                 if (!models)
                     return {};
                 models->openModelForm(std::nullopt);
                 auto *form = shownWidget<SupplierAttributeModelView>();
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
                 auto *list = page<DepositProductListPage>(
                     "/deposit/product/list",
                     [](DepositProductListPage *p) { return !p->list()->items().isEmpty(); });
                 if (!list)
                     return {};
                 list->openEditor(std::nullopt);
                 auto *form = shownWidget<DepositProductView>();
                 if (!form)
                     return {};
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
                 auto *taxes = page<TaxTaxPage>("/tax/tax", [](TaxTaxPage *p) {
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
                 auto *vat = page<VatPage>("/tax/tva", [](VatPage *p) {
                     return !p->productList()->isLoading() && !p->productList()->items().isEmpty();
                 });
                 if (!vat)
                     return {};
                 click(vat->findChild<QAbstractButton *>(QStringLiteral("vatProductAddButton")));
                 auto *form = shownWidget<VatProductApplianceView>();
                 return form ? textForm(form,
                                        form->codeField(),
                                        form->nameField(),
                                        form->saveButton(),
                                        QStringLiteral("Régime essai"))
                             : FilledDialog{};
             },
             true},
            {"a new warehouse",
             "/Stock/Warehouse/New",
             [this] { return warehouseForm(false); }},
            {"a renamed warehouse",
             "/Stock/Warehouse/Update",
             [this] { return warehouseForm(true); }},
        };
    }
};

TEST_F(DialogUnmadeAnswerWalk, AWriteAnsweredWithoutItsRecordIsToldAndTheDialogKeepsWhatWasTyped)
{
    const auto keep = keepToastsUp();
    for (const UnmadeCase &unmade : cases()) {
        SCOPED_TRACE(unmade.what);
        const FilledDialog filled = unmade.open();
        ASSERT_TRUE(filled.form && filled.submit) << "the dialog never showed";
        const QString typed = filled.typed();
        ASSERT_FALSE(typed.isEmpty());
        answerUnmadeOnce(unmade.route, "null");
        click(filled.submit);
        EXPECT_TRUE(toldNotMade(unmade.toldInDialog));
        ASSERT_TRUE(filled.form) << "the dialog stays";
        EXPECT_TRUE(filled.form->isVisible());
        EXPECT_EQ(filled.typed(), typed);
        if (unmade.toldInDialog)
            closeTopDialog();
        dismissToasts();
        closeTopDialog();
        deleteFaults();
    }
}

} // namespace
} // namespace zavo::testing
