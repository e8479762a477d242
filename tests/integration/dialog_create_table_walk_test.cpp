// The table of dialogs left while their save travels, for the dialogs that
// make a record from a few fields: a product's copy (told, the sheet left), a product or supplier
// attribute model, a renamed remainder type, a waste declaration and an
// inventory (the record made then opens), against the local server's demo
// folder.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "dialog_save_table_walk.h"
#include "pages/inventory/inventory_list_page.h"
#include "pages/inventory/inventory_new_view.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_attribute_view/product_attribute_model_view.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/sub_page/product_clone_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/value_lists/value_record_form.h"
#include "pages/settings/value_lists/value_record_list_page.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "pages/waste/waste_declaration_new_view.h"
#include "services/inventory/inventory_service.h"
#include "services/product/product_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/supplier/supplier_service.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <algorithm>

namespace zavo::testing {
namespace dialog_create_table_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Counts by exact, case-sensitive code, for record types that have a `code` field. The walks below
// use it as their "how many were stored" answer, so a save sent twice would count 2 where one that
// never arrived counts 0.
template<class Record>
int countCoded(const QList<Record> &records, const QString &code)
{
    return static_cast<int>(std::count_if(records.cbegin(),
                                          records.cend(),
                                          [&code](const Record &r) { return r.code == code; }));
}

// Each opener brings its dialog up with `typed` entered and returns the dialog's widget, its save
// button and a function reading the entry back. An empty ChangedDialog means the dialog could not
// be reached. The counts and codes an opener leaves in the members are read later by the test's
// own storage check, so the opener has to run first.
class DialogsCreating : public DialogTableWalk
{
protected:
    // Opens the sheet of product SAUM01, asks it for the clone form and types the copy's code
    // there. The code is what the test later looks the copy up by.
    ChangedDialog productCopy(const QString &typed)
    {
        router()->push(QStringLiteral("/product/detail"), QStringLiteral("SAUM01"));
        ProductDetailPage *sheet = nullptr;
        // The page is looked up again at each poll, since the push may not have put it in place
        // yet, and a sheet still loading does not count as ready.
        EXPECT_TRUE(waitUntil(
            [&] {
                sheet = current<ProductDetailPage>();
                return sheet && sheet->isVisible() && !sheet->frame()->isLoading();
            },
            10s))
            << "not so within 10 s";
        // EXPECT_TRUE records a failure but goes on, so the null sheet has to be stopped here
        // before it is used.
        if (!sheet)
            return {};
        sheet->displayCloneProduct();
        auto *form = shownWidget<ProductCloneView>();
        // The form can be up before its code field is, and typing has to wait for the field.
        if (!form || !waitUntil([form] { return form->codeField()->isVisible(); }, 10s))
            return {};
        ZavoTextForm *code = form->codeField();
        typeInto(code, typed);
        // The reader asks the field at the moment it is called, so it reports what the form holds
        // then rather than what was typed at the start.
        return {form, form->cloneButton(), [code] { return code->text(); }};
    }

    // A model's code and name typed in its form.
    static ChangedDialog modelForm(QWidget *form,
                                   ZavoTextForm *code,
                                   ZavoTextForm *name,
                                   QAbstractButton *save,
                                   const QString &typed)
    {
        // Both fields are filled, but the code alone carries `typed`: it is what the reader
        // returns and what countCoded looks for. The name is the same in each run.
        typeInto(code, typed);
        typeInto(name, QStringLiteral("Modèle tardif"));
        return {form, save, [code] { return code->text(); }};
    }

    // Opens the attribute models' list, then a form for a new model, and hands its fields to
    // modelForm.
    ChangedDialog productAttributeModel(const QString &typed)
    {
        // The list must have finished loading before the form is opened over it.
        auto *models = pageAt<ProductAttributeListModal>("/product/attribute/list",
                                                         [](ProductAttributeListModal *m) {
                                                             return !m->list()->isLoading();
                                                         });
        if (!models)
            return {};
        // No model is passed, so the form creates one instead of editing a listed one.
        models->openModelView(std::nullopt);
        auto *form = shownWidget<ProductAttributeModelView>();
        // A form that never showed gives an empty ChangedDialog, and its accessors are not
        // touched.
        return form ? modelForm(form,
                                form->codeField(),
                                form->nameField(),
                                form->confirmButton(),
                                typed)
                    : ChangedDialog{};
    }

    // Same path as productAttributeModel, over the suppliers' list. The save button is found by
    // its object name, so renaming "attributeModelSubmit" in the form would leave a null button
    // here.
    ChangedDialog supplierAttributeModel(const QString &typed)
    {
        auto *models = pageAt<SupplierAttributeListModal>("/supplier/attribute/list",
                                                          [](SupplierAttributeListModal *m) {
                                                              return !m->list()->isLoading();
                                                          });
        if (!models)
            return {};
        models->openModelForm(std::nullopt);
        auto *form = shownWidget<SupplierAttributeModelView>();
        return form ? modelForm(form,
                                form->codeField(),
                                form->nameField(),
                                form->findChild<ZavoElevatedButton *>(
                                    QStringLiteral("attributeModelSubmit")),
                                typed)
                    : ChangedDialog{};
    }

    // The first remainder type of the settings' value lists, renamed.
    ChangedDialog renamedRemainderType(const QString &typed)
    {
        ValueRecordListPage *list = remainderTypes();
        if (!list)
            return {};
        // The code is noted before the form opens because the rename changes the name alone: the
        // storage check finds the record again by this code. `first()` needs a list that holds at
        // least one record.
        m_remainderCode = list->records()->first().code;
        list->onEditPressed(list->records()->first());
        auto *form = shownWidget<ValueRecordForm>();
        if (!form)
            return {};
        // `typed` goes into the name, so the reader and the storage check both compare names here,
        // unlike the creating dialogs, which compare codes.
        ZavoTextForm *name = form->nameField();
        typeInto(name, typed);
        // Escape steps back from field to field; the code's leaves.
        return {form,
                form->submitButton(),
                [name] { return name->text(); },
                form->codeField()->lineEdit()};
    }

    // A declaration of the warehouse MAIN: the dialog shows `typed` while
    // MAIN stays chosen, as it has no field to type into.
    ChangedDialog wasteDeclaration(const QString &typed)
    {
        // Both conditions are needed: a list that has not begun its first load is not loading
        // either, and would pass for ready on the second one alone.
        auto *list = pageAt<WasteDeclarationListPage>("/waste/declaration/list",
                                                      [](WasteDeclarationListPage *l) {
                                                          return l->list()->isInitialized()
                                                                 && !l->list()->isLoading();
                                                      });
        if (!list)
            return {};
        // Taken before the form opens, so that the test can report the difference: with 7
        // declarations before and 8 after, one was stored.
        m_countBefore = wasteDeclarations();
        click(list->addButton());
        auto *form = shownWidget<WasteDeclarationNewView>();
        if (!form)
            return {};
        pick(form->warehouseField(), QStringLiteral("MAIN"));
        // The id is read back from the form after the choice, so no warehouse id is written into
        // the test. If nothing was chosen it stays empty and the reader below returns an empty
        // string.
        const std::optional<qint64> main = form->warehouseId();
        // The reader may be called once the form is gone; the QPointer is null by then and the
        // reader answers with an empty string.
        QPointer<WasteDeclarationNewView> shown(form);
        return {form, form->createButton(), [shown, main, typed] {
                    return shown && main && shown->warehouseId() == main ? typed : QString();
                }};
    }

    // Uses the total the server reports, not the number of rows in the answer.
    static int wasteDeclarations()
    {
        return int(awaited(WasteService::searchDeclarations({})).response->totalListCount);
    }

    // Works as wasteDeclaration does: the count first, then the form with MAIN chosen, and a
    // reader that gives `typed` back while that choice holds.
    ChangedDialog inventory(const QString &typed)
    {
        auto *list = pageAt<InventoryListPage>("/inventory/list", [](InventoryListPage *l) {
            return l->list()->isInitialized() && !l->list()->isLoading();
        });
        if (!list)
            return {};
        m_countBefore = inventories();
        click(list->addButton());
        auto *form = shownWidget<InventoryNewView>();
        if (!form)
            return {};
        pick(form->warehouseSelector(), QStringLiteral("MAIN"));
        const std::optional<qint64> main = form->warehouseId();
        QPointer<InventoryNewView> shown(form);
        return {form, form->createButton(), [shown, main, typed] {
                    return shown && main && shown->warehouseId() == main ? typed : QString();
                }};
    }

    // The count inventory() takes before the dialog and the one its test takes afterwards both
    // come from here, so the filter is the same on both sides of the subtraction.
    static int inventories()
    {
        InventoryFilter filter;
        filter.take = -1;
        return int(awaited(InventoryService::searchInventory(filter)).response->totalListCount);
    }

    // Compares the whole location, so "/inventory/list" does not pass for "/inventory/detail".
    bool shows(const char *location) const
    {
        return router()->location() == QLatin1String(location);
    }

    // Set by renamedRemainderType and read by its test's storage check.
    QString m_remainderCode;
    // Shared by the waste and inventory openers. They cannot disturb each other, as googletest
    // builds a new fixture for each test case.
    int m_countBefore = 0;
};

// The walk is given the path of the save, the opener, the storage count and a check of where the
// application ends up, here anywhere but the product's sheet.
TEST_P(DialogsCreating, AProductCopyWaitsForItsSave)
{
    walkWaysOut({"/Product/Clone",
                 [this](const QString &typed) { return productCopy(typed); },
                 [](const QString &typed) {
                     // The copy is asked for by its new code. No answer, or a product under
                     // another code, counts as not stored.
                     const auto copy = awaited(ProductService::getProduct(typed)).response;
                     return copy && copy->code == typed ? 1 : 0;
                 },
                 [this] { return !shows("/product/detail"); }});
}

// No end location is given: unlike the product copy, this dialog leads to no other page to check.
TEST_P(DialogsCreating, AProductAttributeModelWaitsForItsSave)
{
    walkWaysOut({"/Product/Attribute/New",
                 [this](const QString &typed) { return productAttributeModel(typed); },
                 [](const QString &typed) {
                     ProductAttributeFilter filter;
                     filter.take = -1;
                     return countCoded(awaited(ProductService::getProductAttributeModels(filter))
                                           .response->dataList,
                                       typed);
                 }});
}

// The count is taken over the suppliers' models, so a product model bearing the same code would
// not be mistaken for this one.
TEST_P(DialogsCreating, ASupplierAttributeModelWaitsForItsSave)
{
    walkWaysOut({"/Supplier/Attribute/New",
                 [this](const QString &typed) { return supplierAttributeModel(typed); },
                 [](const QString &typed) {
                     SupplierAttributeFilter filter;
                     filter.take = -1;
                     return countCoded(awaited(SupplierService::getSupplierAttributeModels(filter))
                                           .response->dataList,
                                       typed);
                 }});
}

// Nothing is created, so the count is 1 when the record noted by the opener bears the new name,
// and 0 when it keeps the old one.
TEST_P(DialogsCreating, ARenamedRemainderTypeWaitsForItsSave)
{
    walkWaysOut({"/RemainderType/Update",
                 [this](const QString &typed) { return renamedRemainderType(typed); },
                 [this](const QString &typed) {
                     const auto stored = awaited(RemainderTypeService::getAll()).response->dataList;
                     for (const auto &type : stored)
                         if (type.code == m_remainderCode)
                             return type.name == typed ? 1 : 0;
                     // Reached when the noted code is no longer among the stored types, which also
                     // counts as not saved.
                     return 0;
                 }});
}

// The declaration has no typed code to search for, so the total is compared with the one noted by
// wasteDeclaration. The last check expects the new declaration's own page.
TEST_P(DialogsCreating, AWasteDeclarationWaitsForItsSaveThenOpens)
{
    walkWaysOut({"/Waste/Declaration/New",
                 [this](const QString &typed) { return wasteDeclaration(typed); },
                 [this](const QString &) { return wasteDeclarations() - m_countBefore; },
                 [this] { return shows("/waste/declaration/detail"); }});
}

// As for the waste declaration, storage is judged by the change in the total, and the walk must
// end on the inventory's detail page.
TEST_P(DialogsCreating, AnInventoryWaitsForItsSaveThenOpens)
{
    walkWaysOut({"/Inventory/New",
                 [this](const QString &typed) { return inventory(typed); },
                 [this](const QString &) { return inventories() - m_countBefore; },
                 [this] { return shows("/inventory/detail"); }});
}

// Runs each test above once per entry of kWaysAndAnswers, with wayAndAnswerName making the suffix
// that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         DialogsCreating,
                         ::testing::ValuesIn(kWaysAndAnswers),
                         wayAndAnswerName);

} // namespace dialog_create_table_walk
} // namespace zavo::testing
