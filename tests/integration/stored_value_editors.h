/*
 * Each factory of the fixture bundles closures that read a record through its service, write it
 * back, and edit another of its fields through the real window. An edit closure opens the page,
 * tabs to a field, types and saves, waiting at each stage for the screen to show that the step is
 * done. The caller then reads the record again and passes it to editsNotSaved, which compares it
 * with the values listed in `typed`. The sale and arrival factories create their record on the
 * server as soon as they are called; the others expect theirs to exist. The edit closures hold
 * `this`, so a bundle must not outlive the fixture that made it.
 */
#pragma once

// The editors a stored value is read back through, each as a user works in
// it against the local server: the record read and written as the folder
// holds it (JSON, by pointer), the page opened as its list opens it, a
// field other than the one under test typed into, and the record saved as
// its page saves. The audit of unreadable stored values runs its table
// over them.
#include "components/cards/contact_card_widget.h"
#include "components/cards/delivery_address_card_widget.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_region.h"
#include "clerk_typist.h"
#include "components/side_bar/side_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/json/json_fwd.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_sheet_tab.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/customer_delivery_view.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/customer/customer_detail_view/sub_page/address_page.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/settings/company_and_documents/company_settings_sub_view.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/users/user_management_view.h"
#include "pages/settings/users/user_settings_sub_view.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "services/arrival/arrival_service.h"
#include "services/company/company_service.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/supplier/supplier_service.h"
#include "services/tariff/tariff_service.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace zavo::testing {

// One editor as the audit drives it.
struct StoredValueEditor
{
    QString name;
    // Each call asks the service again, so a record read before an edit is a snapshot and has to
    // be read anew after the save.
    std::function<nlohmann::json()> read;              // the record as the folder holds it
    // The JSON is decoded into the model and then turned into an update body, so a changed value
    // reaches the server only if both of them carry its field.
    std::function<void(const nlohmann::json &)> write; // sent back as another program would
    // Failures are reported through test assertions and not returned: a failed ASSERT ends the
    // closure early, and the caller's code goes on after it.
    std::function<void()> editAnotherFieldAndSave;     // opened, touched elsewhere, saved
    // What the edits typed, as the folder holds it after the save: a text
    // ends with what was typed, a number is it.
    std::vector<std::pair<std::string, nlohmann::json>> typed;
};

// The edits of `editor` that did not reach the folder.
inline QStringList editsNotSaved(const StoredValueEditor &editor, const nlohmann::json &record)
{
    // Holds one entry per edit that is absent, as the pointer and the JSON now found there, such
    // as `/name: null`. An empty list means that every edit was stored.
    QStringList missing;
    for (const auto &[pointer, wanted] : editor.typed) {
        // A non-empty pointer has to begin with a slash; the constructor throws on text such as
        // `name`.
        const nlohmann::json::json_pointer at(pointer);
        // Indexing a const record by a pointer that does not resolve is not a checked lookup, so
        // contains() comes first. An absent field becomes null and is reported as such.
        const nlohmann::json now = record.contains(at) ? record[at] : nlohmann::json();
        // With " Rappel" wanted, a stored "Fragile Rappel" passes and "Rappel" without its space
        // does not. is_string() is asked first because get<std::string>() throws on null or a
        // number. Numbers compare by value, so a stored integer 5 equals the wanted 5.0, while the
        // text "5" does not.
        const bool saved = wanted.is_string()
                               ? now.is_string()
                                     && QString::fromStdString(now.get<std::string>())
                                            .endsWith(QString::fromStdString(wanted.get<std::string>()))
                               : now == wanted;
        if (!saved)
            missing << QStringLiteral("%1: %2").arg(QString::fromStdString(pointer),
                                                     QString::fromStdString(now.dump()));
    }
    return missing;
}

template<class T>
T storedAnswer(const ZavoResponseDTO<T> &answer)
{
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a function
    // that returns one. The test is marked failed and the caller goes on with a default T, which
    // must therefore be default constructible.
    EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T());
}

template<class T>
nlohmann::json asJson(const T &record)
{
    // Going through text gives a plain nlohmann::json whatever JSON type encode() returns, so the
    // callers can use json_pointer and compare values on it.
    return nlohmann::json::parse(zavo::json::encode(record).dump());
}

// The members are protected so that test bodies, which are subclasses of the fixture, can call the
// factories and add editors of their own from the same helpers.
class StoredValueEditors : public SignedInShellTest
{
protected:
    // Null when no dialog is open; the helpers below rely on that to tell that an editor has
    // closed or that a save raised nothing.
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    // What the notices and the dialog on top say, for a failure's message.
    QString noticesShown() const
    {
        // Used after `<<` in assertions, where it is evaluated only once the check has failed, so
        // it describes the screen at the moment of failure.
        QStringList said;
        for (ZavoToast *toast : toasts())
            said << toast->title() + QStringLiteral(" ") + toast->subtitle().value_or(QString());
        if (ModalLayer *layer = topDialog()) {
            // The search goes through all descendants and does not look at visibility, so text
            // from hidden labels can appear in the message too.
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    said << label->text();
            // Class names of the box's direct children tell which dialog is open even when it has
            // no label with text.
            if (QWidget *box = layer->box())
                for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    said << QString::fromLatin1(child->metaObject()->className());
        }
        return said.join(QStringLiteral(" | "));
    }

    template<class Page>
    Page *openPage(const QString &location, std::any extra, std::function<bool(Page *)> loaded)
    {
        using namespace std::chrono_literals;
        // Each opening starts from the home page, whatever page the preceding edit left. `extra`
        // is a std::any, which keeps the exact type it is given: the callers pass a QString code,
        // a qint64 id or a whole header, and an int in place of the qint64 would be another type.
        router()->go(QStringLiteral("/dashboard/home"));
        QApplication::processEvents();
        router()->push(location, std::move(extra));
        Page *page = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] {
                // The page is looked up again at each poll, since it may not exist yet. The order
                // of the tests matters: `loaded` dereferences the page and must not run on null.
                page = window->findChild<Page *>();
                return page && page->isVisible() && loaded(page);
            },
            10s))
            << "not so within 10 s";
        // After a timeout this is the last pointer found, possibly null. The failure is already
        // recorded, and the callers assert on null before they use the page.
        return page;
    }

    // As a clerk reaches a field: Tab from the first control of `scope`
    // through every field before it; then keys at a clerk's pace at the end
    // of its text (or over it), and Tab.
    void tabToAndType(QWidget *scope, ZavoTextForm *field, const QString &keys, bool replace = false)
    {
        // A failed ASSERT leaves this function but not its caller, which goes on to its next step.
        // The checks made before each sheet or document save, that something was modified, stop a
        // run in which nothing was typed.
        ASSERT_NE(scope, nullptr);
        ASSERT_NE(field, nullptr);
        // The focus sits on the inner edit widget and not on the form around it, so that widget is
        // the one compared below. The cast gives both branches of the conditional the same type.
        QWidget *typed = field->multiLineEdit() ? static_cast<QWidget *>(field->multiLineEdit())
                                                : field->lineEdit();
        // value(0) yields null when the scope has no tab stop, where indexing would be out of
        // range.
        QWidget *first = tabStopsIn(scope).value(0);
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // At most 200 steps, so a tab chain that goes round without meeting the field ends in a
        // failure and not in an endless loop. If the first control is the field itself, no Tab is
        // sent.
        for (int i = 0; i < 200 && QApplication::focusWidget() != typed; ++i) {
            QWidget *from = QApplication::focusWidget();
            ASSERT_NE(from, nullptr) << "the focus is lost on the way";
            // On a plain page both sides are null, and inside an editor both are that editor's
            // layer. They differ when a dialog has opened above while the focus stayed below it.
            ASSERT_EQ(ModalLayer::topLayer(from->window()), ModalLayer::enclosing(from))
                << "a step opened a dialog";
            QTest::keyClick(from, Qt::Key_Tab);
            QApplication::processEvents();
        }
        // The loop also ends when its steps run out; this check tells that case from arrival,
        // before any key is typed into the wrong widget.
        ASSERT_EQ(QApplication::focusWidget(), typed) << "Tab never reaches the field";
        zavo::test::ClerkTypist clerk(*window);
        // A QLineEdit reached by Tab has its whole text selected, so End is needed to drop the
        // selection and append. With 15 in the field, typing 5 gives 155 after End and 5 after
        // Ctrl+A.
        if (replace)
            clerk.key(Qt::Key_A, Qt::ControlModifier);
        else
            clerk.key(Qt::Key_End);
        // The closing Tab takes the focus out of the field, which is when a line edit reports that
        // editing is finished.
        clerk.type(keys).key(Qt::Key_Tab);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    }

    // A card of a sheet's list clicked, and the editor it opens.
    template<class Editor, class Card>
    Editor *openCard(QWidget *list, int index)
    {
        using namespace std::chrono_literals;
        // Cards are counted in the order findChildren() returns them, which follows the object
        // tree. The callers take card 0 and expect its edit under index 0 of the record's array,
        // so the two orders have to agree.
        QList<Card *> cards;
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            cards = list->findChildren<Card *>();
            return cards.size() > index;
        })) << "not so within 5 s";
        // The wait above does not stop the function when it fails, so this keeps the index in
        // range. The callers assert on the null.
        if (cards.size() <= index)
            return nullptr;
        click(cards[index]);
        // The click only starts the opening; the editor is polled for and stays null if it has not
        // come in time.
        Editor *editor = nullptr;
        EXPECT_TRUE(zavo::test::waitUntil([&] { return (editor = dialog<Editor>()) != nullptr; }, 5s))
            << "not so within 5 s";
        return editor;
    }

    void closeEditorWith(QAbstractButton *ok)
    {
        // The buttons are looked up by the callers, some by object name, so a name that no longer
        // matches arrives here as null.
        ASSERT_NE(ok, nullptr);
        click(ok);
        // Waits until no layer is left at all, so an editor that refuses its input, or a message
        // raised over it, fails here and not later at the sheet's save.
        ASSERT_TRUE(zavo::test::waitUntil([this] { return topDialog() == nullptr; }))
            << "the editor stays open";
    }

    // A record sheet saved by its button and the question's "Oui".
    template<class Page>
    void saveSheet(Page *page)
    {
        using namespace std::chrono_literals;
        // The page may be destroyed once it has saved, so the wait watches it through a QPointer,
        // which turns null on deletion where the raw pointer would dangle.
        QPointer<Page> sheet(page);
        // Without an edit the wait below would be satisfied at once, since an unmodified sheet
        // counts as saved.
        ASSERT_TRUE(page->notifier().isModified()) << "the edit reached the sheet";
        click(page->frame()->saveButton());
        answerQuestion(true);
        // Three outcomes count as saved: the page is gone, hidden, or still shown with nothing
        // modified. isNull() has to be tested first, as the other two dereference the page.
        ASSERT_TRUE(zavo::test::waitUntil(
            [sheet] { return sheet.isNull() || !sheet->isVisible() || !sheet->notifier().isModified(); },
            10s))
            << "not saved";
        ASSERT_EQ(topDialog(), nullptr) << "the save raised a message: " << noticesShown().toStdString();
    }

    StoredValueEditor customerSheet(const QString &code)
    {
        // The customer needs at least one contact and one delivery address, as card 0 of each list
        // is opened. The closures capture `code` by value because they run after the factory has
        // returned and its reference parameter may be gone.
        return {QStringLiteral("customer sheet, its contact and delivery address editors"),
                [code] { return asJson(storedAnswer(awaited(CustomerService::getCustomerByCode(code)))); },
                [](const nlohmann::json &record) {
                    const auto customer = zavo::json::decode<Customer>(record);
                    // storedAnswer() is called here for its check on the response; the returned
                    // record is dropped.
                    storedAnswer(awaited(CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false))));
                },
                [this, code] {
                    auto *page = openPage<CustomerDetailPage>(QStringLiteral("/customer/detail"), code,
                                                              [](CustomerDetailPage *p) { return !p->frame()->isLoading(); });
                    ASSERT_NE(page, nullptr);
                    tabToAndType(page->generalView(),
                                 page->generalView()->findChild<ZavoTextForm *>(QStringLiteral("internalNotes")),
                                 QStringLiteral(" Rappel"));
                    SideBarWidget *side = window->findChild<SideBarWidget *>();
                    // The tab is brought forward before its card is clicked, as a user would have
                    // to do.
                    ASSERT_TRUE(side->activate(QStringLiteral("Contact")));
                    auto *contact = openCard<ContactPage, ContactCardWidget>(page->contactView(), 0);
                    ASSERT_NE(contact, nullptr);
                    tabToAndType(contact, contact->field(QStringLiteral("internalNotes")), QStringLiteral(" Rappel"));
                    closeEditorWith(contact->okButton());
                    ASSERT_TRUE(side->activate(QStringLiteral("Round")));
                    auto *address = openCard<AddressPage, DeliveryAddressCardWidget>(page->deliveryView(), 0);
                    ASSERT_NE(address, nullptr);
                    tabToAndType(address, address->findChild<ZavoTextForm *>(QStringLiteral("deliveryInstructions")),
                                 QStringLiteral(" quai"));
                    closeEditorWith(address->findChild<QAbstractButton *>(QStringLiteral("addressOk")));
                    // The two editors were closed with their own buttons first, so this one save
                    // has to carry all three edits, and each has its own entry in `typed`.
                    saveSheet(page);
                },
                {{"/internalNotes", " Rappel"}, {"/contacts/0/internalNotes", " Rappel"}, {"/addresses/0/deliveryInstructions", " quai"}}};
    }

    StoredValueEditor supplierSheet(const QString &code)
    {
        // Follows the customer sheet without the address step; the supplier needs at least one
        // contact.
        return {QStringLiteral("supplier sheet and its contact editor"),
                [code] { return asJson(storedAnswer(awaited(SupplierService::getSupplierByCode(code)))); },
                [](const nlohmann::json &record) {
                    const auto supplier = zavo::json::decode<Supplier>(record);
                    storedAnswer(awaited(SupplierService::updateSupplier(SupplierUpdate::fromSupplier(supplier))));
                },
                [this, code] {
                    auto *page = openPage<SupplierDetailPage>(QStringLiteral("/supplier/detail"), code,
                                                              [](SupplierDetailPage *p) { return !p->frame()->isLoading(); });
                    ASSERT_NE(page, nullptr);
                    tabToAndType(page->generalView(),
                                 page->generalView()->findChild<ZavoTextForm *>(QStringLiteral("internalNotes")),
                                 QStringLiteral(" Rappel"));
                    SideBarWidget *side = window->findChild<SideBarWidget *>();
                    ASSERT_TRUE(side->activate(QStringLiteral("Contact")));
                    auto *contact = openCard<SupplierContactPage, ContactCardWidget>(page->contactView(), 0);
                    ASSERT_NE(contact, nullptr);
                    tabToAndType(contact, contact->field(QStringLiteral("internalNotes")), QStringLiteral(" Rappel"));
                    closeEditorWith(contact->okButton());
                    saveSheet(page);
                },
                {{"/internalNotes", " Rappel"}, {"/contacts/0/internalNotes", " Rappel"}}};
    }

    StoredValueEditor productSheet(const QString &code)
    {
        return {QStringLiteral("product sheet"),
                [code] { return asJson(storedAnswer(awaited(ProductService::getProduct(code)))); },
                [](const nlohmann::json &record) {
                    const auto product = zavo::json::decode<Product>(record);
                    // fromProduct() may give no body, in which case the assertion ends the closure
                    // and nothing is sent.
                    const std::optional<ProductUpdate> body = ProductUpdate::fromProduct(product, false);
                    ASSERT_TRUE(body.has_value());
                    storedAnswer(awaited(ProductService::updateProduct(*body)));
                },
                [this, code] {
                    auto *page = openPage<ProductDetailPage>(QStringLiteral("/product/detail"), code,
                                                             [](ProductDetailPage *p) { return !p->frame()->isLoading(); });
                    ASSERT_NE(page, nullptr);
                    // The field is searched for in the whole page but tabbed to from the general
                    // view, so it has to be reachable from that view's first control.
                    tabToAndType(page->generalView(),
                                 page->findChild<ZavoTextForm *>(QStringLiteral("productField_internalNotes")),
                                 QStringLiteral(" au frais"));
                    saveSheet(page);
                },
                {{"/internalNotes", " au frais"}}};
    }

    // A document editor's header: a field of its general tab typed into,
    // then its save button (and Enter to a question it asks).
    template<class Page, class Header>
    void editDocumentHeader(const QString &location, const Header &document, const char *field,
                            std::function<FormChangeNotifierBase &(Page *)> notifier)
    {
        using namespace std::chrono_literals;
        // `document` is copied into the std::any as a Header, so the page is opened on the header
        // given here and not on an id.
        auto *page = openPage<Page>(location, document, [](Page *p) { return !p->isLoading(); });
        ASSERT_NE(page, nullptr);
        // `template` is required because the type of page depends on a template parameter.
        auto *typed = page->generalView()->template findChild<ZavoTextForm *>(QString::fromLatin1(field));
        tabToAndType(page->generalView(), typed, QStringLiteral(" 2"));
        ASSERT_TRUE(notifier(page).isModified()) << "the edit reached the editor";
        click(page->saveButton());
        // Either a question appears or the save goes through without one; waiting for just one of
        // them would time out in the other case.
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] { return topDialog() != nullptr || !notifier(page).isModified(); }, 10s))
            << "not so within 10 s";
        // Enter goes to the widget that has the focus in the question, and only if a question is
        // there; otherwise it would land in the editor.
        if (topDialog())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return !notifier(page).isModified(); }, 10s))
            << "not saved: " << noticesShown().toStdString();
        // The loader over the editor reading the document again goes.
        EXPECT_TRUE(
            zavo::test::waitUntil([&] { return topDialog() == nullptr && !page->isLoading(); }, 10s))
            << "not so within 10 s";
        // The wait above is an EXPECT so that the run gets this far: if a dialog is what kept it
        // from ending, its text is reported here.
        ASSERT_EQ(topDialog(), nullptr) << "the save raised a message: " << noticesShown().toStdString();
    }

    StoredValueEditor saleHeader(qint64 customerId)
    {
        // The order is created when the factory is called and not when a closure runs, and each
        // call makes a new one. The edit closure keeps the header as it was at creation, so a
        // value written later is not in what it hands to the page.
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        const SaleHeader sale = storedAnswer(awaited(SaleService::createSale(body)));
        return {QStringLiteral("sale editor's header"),
                [id = sale.id] { return asJson(storedAnswer(awaited(SaleService::getSale(id)))); },
                [](const nlohmann::json &record) {
                    const auto header = zavo::json::decode<SaleHeader>(record);
                    storedAnswer(awaited(SaleService::updateSale(SaleHeaderUpdate::fromDocument(header))));
                },
                [this, sale] {
                    // The lambda states its return type because a deduced one would drop the
                    // reference and return the notifier by value. The accessor is passed in since
                    // the sale page calls it provider() and the arrival page notifier().
                    editDocumentHeader<SaleDetailPage>(QStringLiteral("/sale/detail"), sale, "remark",
                                                       [](SaleDetailPage *p) -> FormChangeNotifierBase & {
                                                           return p->provider();
                                                       });
                },
                {{"/remark", " 2"}}};
    }

    StoredValueEditor arrivalHeader(qint64 supplierId)
    {
        // Creates its arrival at once, like the sale header, and keeps the header as created for
        // opening the page.
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = supplierId;
        const ArrivalHeader arrival = storedAnswer(awaited(ArrivalService::createArrival(body)));
        return {QStringLiteral("arrival editor's header"),
                [id = arrival.id] { return asJson(storedAnswer(awaited(ArrivalService::getArrival(id)))); },
                [](const nlohmann::json &record) {
                    const auto header = zavo::json::decode<ArrivalHeader>(record);
                    storedAnswer(awaited(ArrivalService::updateArrival(ArrivalHeaderUpdate::fromDocument(header))));
                },
                [this, arrival] {
                    editDocumentHeader<ArrivalDetailPage>(QStringLiteral("/arrival/detail"), arrival,
                                                          "contactFirstname",
                                                          [](ArrivalDetailPage *p) -> FormChangeNotifierBase & {
                                                              return p->notifier();
                                                          });
                },
                {{"/contactFirstname", " 2"}}};
    }

    StoredValueEditor tariffSheet(qint64 id)
    {
        return {QStringLiteral("tariff sheet"),
                [id] { return asJson(storedAnswer(awaited(TariffService::getTariff(id)))); },
                [id](const nlohmann::json &record) {
                    const auto tariff = zavo::json::decode<Tariff>(record);
                    // The body is filled field by field, so only the values copied here travel
                    // from the record to the server. A further tariff field to be written through
                    // this editor needs its own line.
                    TariffUpdate update = TariffUpdate::create();
                    // The id comes from the factory's argument; one changed in the record has no
                    // effect on which tariff is updated.
                    update.tariffId = id;
                    update.name = tariff.name;
                    update.coefficient = tariff.coefficient;
                    update.unitId = tariff.unitId;
                    update.transportValue = tariff.transportValue;
                    update.brokerageValue = tariff.brokerageValue;
                    update.offCatalogMode = tariff.offCatalogMode;
                    storedAnswer(awaited(TariffService::updateTariff(update)));
                },
                [this, id] {
                    using namespace std::chrono_literals;
                    auto *page = openPage<TariffDetailPage>(QStringLiteral("/tariff/detail"), id,
                                                            [](TariffDetailPage *p) { return p->isLoaded(); });
                    ASSERT_NE(page, nullptr);
                    tabToAndType(page->findChild<QWidget *>(QStringLiteral("tariffInfoCard")), page->nameField(),
                                 QStringLiteral(" 2027"));
                    // A click on a disabled button does nothing, so the click waits until the page
                    // has taken the edit into account.
                    ASSERT_TRUE(zavo::test::waitUntil([page] { return page->saveButton()->isEnabled(); }));
                    click(page->saveButton());
                    // Not being busy is also true before the save has begun, so the absence of
                    // changes is tested with it.
                    ASSERT_TRUE(zavo::test::waitUntil([page] { return !page->isBusy() && !page->hasInfoChanges(); }, 10s))
                        << "not saved";
                },
                {{"/name", " 2027"}}};
    }

    StoredValueEditor companySettings()
    {
        // There is one firm, so the factory takes no key and neither read nor write captures
        // anything.
        return {QStringLiteral("settings, the firm"),
                [] { return asJson(storedAnswer(awaited(CompanyService::get()))); },
                [](const nlohmann::json &record) {
                    const auto company = zavo::json::decode<CompanyInfo>(record);
                    storedAnswer(awaited(CompanyService::update(CompanyInfoUpdate::fromCompanyInfo(company))));
                },
                [this] {
                    using namespace std::chrono_literals;
                    router()->go(QStringLiteral("/settings/dashboard"));
                    // The view can exist before its data has arrived. A filled company name is
                    // taken as the sign that the form is loaded, so the stored firm must have a
                    // name or this wait times out.
                    CompanySettingsSubView *firm = nullptr;
                    ASSERT_TRUE(zavo::test::waitUntil([&] {
                        firm = window->findChild<CompanySettingsSubView *>();
                        auto *name = firm ? firm->findChild<ZavoTextForm *>(QStringLiteral("companyName")) : nullptr;
                        return name && !name->text().isEmpty();
                    }, 10s));
                    tabToAndType(firm, firm->findChild<ZavoTextForm *>(QStringLiteral("site")), QStringLiteral("/fr"));
                    ASSERT_TRUE(zavo::test::waitUntil([firm] { return firm->saveButton()->isEnabled(); }));
                    click(firm->saveButton());
                    ASSERT_TRUE(zavo::test::waitUntil([firm] { return !firm->saveButton()->isEnabled(); }, 10s))
                        << "not saved";
                    // Keeps the event loop running for another 300 ms after the button is
                    // disabled, so that work still queued is handled before the caller goes on.
                    QTest::qWait(300);
                },
                {{"/site", "/fr"}}};
    }

    // A line of a new order of `customerId`, opened from the editor's lines
    // tab with Enter, its discount typed, saved with F10.
    StoredValueEditor saleLine(qint64 customerId, qint64 productId)
    {
        // The order gets exactly one line, which lets the closures find it through the order
        // without keeping the line's own id.
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        const SaleHeader sale = storedAnswer(awaited(SaleService::createSale(body)));
        NewSaleDetail line;
        line.headerId = sale.id;
        line.productId = productId;
        line.status = QStringLiteral("N");
        line.box = 1;
        line.weight = 2;
        line.priceEntry = 15;
        line.entryMode = QStringLiteral("UNIT");
        storedAnswer(awaited(SaleService::createSaleDetail(line)));
        // Shared with the read closure by copy. value(0) gives a default line when the list comes
        // back empty, so read then returns that line's JSON and does not fail on the index.
        const auto stored = [id = sale.id] {
            SaleDetailFilter filter;
            filter.page = 1;
            filter.take = -1;
            filter.headerId = id;
            return storedAnswer(awaited(SaleService::getSaleDetails(filter))).dataList.value(0);
        };
        return {QStringLiteral("sale editor's line panel"),
                [stored] { return asJson(stored()); },
                [](const nlohmann::json &record) {
                    // Status and entry mode are passed beside the line; taking them from the same
                    // line writes them back as the record has them.
                    const auto line = zavo::json::decode<SaleDetail>(record);
                    storedAnswer(awaited(SaleService::updateSaleDetail(
                        UpdateSaleDetail::fromDetail(line, line.status, line.entryMode))));
                },
                [this, sale] {
                    using namespace std::chrono_literals;
                    auto *page = openPage<SaleDetailPage>(QStringLiteral("/sale/detail"), sale,
                                                          [](SaleDetailPage *p) { return !p->isLoading(); });
                    ASSERT_NE(page, nullptr);
                    // Test keys are sent to the widget that has the focus, so a field of this page
                    // is focused before F6 is sent to move to the lines.
                    page->generalView()->findChild<ZavoTextForm *>(QStringLiteral("remark"))->setFocus();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
                    SaleProductView *lines = page->productView();
                    // An editor may be there before it shows the stored line, so its line must
                    // also have an id other than 0.
                    ASSERT_TRUE(zavo::test::waitUntil(
                        [&] { return lines->editor() && lines->editor()->detail().id != 0; }, 10s))
                        << "the lines tab opens on the line";
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    // Enter switches the line to editing; the discount is tabbed to only once that
                    // has taken effect.
                    ASSERT_TRUE(zavo::test::waitUntil([&] { return lines->isModifying(); }));
                    // Replaces the text and does not append to it, because `typed` expects the
                    // number 5 itself and not a text that ends in 5.
                    tabToAndType(lines->panel(), lines->panel()->inputOf(SaleLinePanelInput::discount),
                                 QStringLiteral("5"), true);
                    // The focus has moved on with the Tab that ended the typing, so F10 goes to
                    // whichever widget has it now.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
                    // isSaving() alone is also false before a save starts; leaving the modifying
                    // state is what shows that the line was accepted.
                    ASSERT_TRUE(zavo::test::waitUntil([&] { return !lines->isSaving() && !lines->isModifying(); }, 10s))
                        << "not saved: " << noticesShown().toStdString();
                    ASSERT_EQ(topDialog(), nullptr) << "the save raised a message: " << noticesShown().toStdString();
                },
                {{"/discount", 5.0}}};
    }

    // A user of the folder, opened from the settings' user list, another
    // field typed, saved.
    StoredValueEditor userForm(const QString &login)
    {
        return {QStringLiteral("settings, a user"),
                [login] { return asJson(storedAnswer(awaited(UserService::getUser(login)))); },
                [](const nlohmann::json &record) {
                    const auto user = zavo::json::decode<User>(record);
                    storedAnswer(awaited(UserService::updateUser(UserUpdate::fromUser(user))));
                },
                [this, login] {
                    using namespace std::chrono_literals;
                    router()->go(QStringLiteral("/settings/dashboard"));
                    GeneralSettingsPage *settings = nullptr;
                    ASSERT_TRUE(zavo::test::waitUntil([&] { return (settings = window->findChild<GeneralSettingsPage *>()) != nullptr; }));
                    click(settings->tabs()->tabHeader(1));
                    UserSettingsSubView *users = nullptr;
                    // A view that exists may still have an empty list, so the wait asks for at
                    // least one completed load before the rows are read.
                    ASSERT_TRUE(zavo::test::waitUntil([&] {
                        users = settings->findChild<UserSettingsSubView *>();
                        return users && users->loadCount() > 0;
                    }, 10s));
                    std::optional<User> user;
                    // Only the items of the page now shown in the list are searched, so the login
                    // must be among them; if it is not, `user` stays empty and the assertion below
                    // stops the edit.
                    for (const User &candidate : users->list()->getPageItems())
                        if (candidate.username == login)
                            user = candidate;
                    ASSERT_TRUE(user.has_value());
                    users->openUserForm(user);
                    UserManagementView *form = nullptr;
                    ASSERT_TRUE(zavo::test::waitUntil([&] { return (form = dialog<UserManagementView>()) != nullptr; }));
                    tabToAndType(form, form->findChild<ZavoTextForm *>(QStringLiteral("userLastname")), QStringLiteral("-Roy"));
                    click(form->saveButton());
                    EXPECT_TRUE(
                        zavo::test::waitUntil([&] { return dialog<UserManagementView>() == nullptr; },
                                              10s))
                        << "not so within 10 s";
                    // A dialog left once the form has closed is taken for a question and answered
                    // yes. The second test keeps that answer from going to the form when it is
                    // still open.
                    if (topDialog() && !dialog<UserManagementView>())
                        answerQuestion(true);
                    // The edit ends with no dialog on top; a message raised by the save keeps this
                    // wait from ending, and its text goes into the failure.
                    ASSERT_TRUE(zavo::test::waitUntil([&] { return topDialog() == nullptr; }, 10s))
                        << "not saved: " << noticesShown().toStdString();
                },
                {{"/lastname", "-Roy"}}};
    }
};

} // namespace zavo::testing
