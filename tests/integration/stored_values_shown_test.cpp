// What the folder stores is what the sheets show, against the local server's
// demo folder: the product sheet's family although the family list does not
// hang from the categories, its stock figures after a receipt, an order and
// its delivery, and the representative a customer and his documents name.
//
// With ZAVO_SCREENSHOT_DIR set, the sheets are saved in both themes.
#include "components/cards/contact_card_widget.h"
#include "components/phone/phone_country_box.h"
#include "components/phone/phone_number_input.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/product_sheet_rules.h"
#include "hosted_app_fixture.h"
#include "clerk_typist.h"
#include "stored_value_editors.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/arrival/arrival_header_bodies.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_sheet_tab.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/value_list/value_list_service.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kCod = 3;       // CABI01, fresh cod sold by the kilo
constexpr qint64 kSellingSupplier = 2;  // who sells it
constexpr qint64 kCustomer = 3;  // C0003, represented by Claire Dubois (user 3)

// Unwraps a service answer. A failed one records a test failure with the server's message and
// yields a default T, so the caller goes on with an empty record or, for a bool, with false.
template<class T>
T valueOf(const ZavoResponseDTO<T> &answer)
{
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void. The test is not stopped here, so code that needs the value must check it
    // itself.
    EXPECT_TRUE(answer.response.has_value()) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T());
}

// Ties the two sides of a comparison together: pages opened through the router and read from their
// widgets, and records made or read through the services. The helpers that change stock write to
// the folder directly, so a sheet already open must be opened again to show the change.
class StoredValuesShown : public SignedInShellTest
{
protected:
    // A page of the route opened afresh (another than `previous`), loaded.
    template<class Page>
    Page *openAfresh(const QString &location, std::any extra, QPointer<Page> previous = nullptr)
    {
        // The route is asked for even when a page of the same type is already showing, which is
        // why the search below has to tell the new page from the old one.
        router()->go(location, std::move(extra));
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Cleared on each poll, so that a page found in an earlier round and gone since is
                // not taken for the current one.
                page = nullptr;
                // The old page can still be in the window while the new one comes up, hence the
                // two filters: not `previous`, and visible. Once the old page is destroyed its
                // QPointer is null and excludes nothing. If several pages pass, the last one found
                // wins.
                for (Page *candidate : window->findChildren<Page *>())
                    if (candidate != previous.data() && candidate->isVisible())
                        page = candidate;
                // A page that exists but is still loading does not count yet: its fields could be
                // read before the record fills them.
                return page && !page->frame()->isLoading();
            },
            10s))
            << "not so within 10 s";
        // After a timeout this is null, or a page that is still loading; the failure is already
        // recorded either way. Callers assert on null before they use it.
        return page;
    }

    // CABI01 is the code of the product whose id is kCod, so the sheet and the service calls speak
    // of one record. Pass the sheet already open as `previous`, or its old figures may be read as
    // the new ones.
    ProductDetailPage *productSheet(QPointer<ProductDetailPage> previous = nullptr)
    {
        return openAfresh<ProductDetailPage>(QStringLiteral("/product/detail"), QStringLiteral("CABI01"), previous);
    }

    // The four stock figures the sheet shows, as the sheet writes `values`.
    static QStringList figureTexts(const Product &product, const QList<double> &values)
    {
        // Decimals, base unit and unit name come from the product, while the numbers come from the
        // caller. The same product can therefore format expected figures that differ from its own
        // stock. It must have a default selling unit, which is dereferenced without a check.
        const ProductSheetRules::StockDecimals decimals{product.boxDecimal,
                                                        product.unitDecimal,
                                                        product.weightDecimal,
                                                        product.volumeDecimal};
        QStringList texts;
        for (double value : values)
            texts << ProductSheetRules::stockFigureText(value,
                                                         product.defaultSellUnit->baseUnit,
                                                         decimals,
                                                         product.defaultSellUnit->name);
        return texts;
    }
    // Reads the labels by object name, for example productFigure_stockReal. The order here (real,
    // available, in order, forward) is the order in which the tests pass values to figureTexts;
    // change one and the other must follow.
    static QStringList shownFigures(ProductDetailPage *sheet)
    {
        QStringList texts;
        for (const char *name : {"stockReal", "stockAvailable", "stockInOrder", "stockForward"})
            texts << sheet->findChild<QLabel *>(QStringLiteral("productFigure_") + QLatin1String(name))->text();
        return texts;
    }

    // Adds stock through a supplier's receipt: the header first, because the line needs its id.
    // The cod is counted by weight, so receive(12) is expected to raise the real stock by 12
    // whatever the number of boxes.
    static void receive(double kilos)
    {
        ArrivalHeaderCreate create = ArrivalHeaderCreate::create(QStringLiteral("C"));
        create.supplierId = kSellingSupplier;
        const ArrivalHeader receipt = valueOf(awaited(ArrivalService::createArrival(create)));
        NewArrivalDetail line;
        line.headerId = receipt.id;
        line.productId = kCod;
        line.status = QStringLiteral("C");
        line.box = 1;
        line.weight = kilos;
        line.priceEntry = 12;
        line.warehouseId = 1;
        // The created line is not needed; valueOf is called so that a refused line fails the test
        // here rather than as a wrong stock figure later.
        valueOf(awaited(ArrivalService::createArrivalDetail(line)));
    }

    // Creates a customer's order with one line and returns the header as the server answered it
    // before the line was added. Use it for the id and for what the header took from the customer,
    // not for anything that depends on the line.
    static SaleHeader order(qint64 customerId, qint64 productId, double kilos)
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = customerId;
        const SaleHeader sale = valueOf(awaited(SaleService::createSale(body)));
        NewSaleDetail line;
        line.headerId = sale.id;
        line.productId = productId;
        line.status = QStringLiteral("N");
        line.box = 1;
        line.weight = kilos;
        line.priceEntry = 15;
        line.entryMode = QStringLiteral("UNIT");
        valueOf(awaited(SaleService::createSaleDetail(line)));
        return sale;
    }
};

// Compares the sheet with the folder at three moments: as found, after a receipt and an order, and
// after the delivery. The expected figures are worked out from the stock found at the start, so
// the test does not depend on the demo quantities.
TEST_F(StoredValuesShown, TheProductSheetShowsItsFamilyAndStockThatFollowsReceiptsAndSales)
{
    ProductDetailPage *sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    ProductGeneralView *general = sheet->generalView();
    // The demo families hang from no category: the family shows all the same.
    ZavoTextFormSelector *family = general->selector(QStringLiteral("familyId"));
    // Both codes are awaited together, with a wait of their own: a page that has finished loading
    // is not taken as proof that its selectors already show their texts.
    ZavoTextFormSelector *subFamily = general->selector(QStringLiteral("subFamilyId"));
    ASSERT_TRUE(waitUntil([&] { return family->codeText() == "FISH" && subFamily->codeText() == "WHITE"; }, 10s))
        << family->codeText().toStdString() << " / " << subFamily->codeText().toStdString();
    EXPECT_EQ(family->nameText(), QStringLiteral("Poisson"));
    EXPECT_TRUE(family->isFieldEnabled());
    EXPECT_TRUE(family->canOpenValueList());
    EXPECT_EQ(general->selector(QStringLiteral("categoryId"))->codeText(), "FRESH");

    // The starting point for the later expectations. It is read before anything is booked, and the
    // unit is asserted at once because figureTexts dereferences it.
    const Product before = valueOf(awaited(ProductService::getProductById(kCod)));
    ASSERT_TRUE(before.defaultSellUnit.has_value());
    const double real = before.stockReal.value_or(0);
    const double available = before.stockAvailable.value_or(0);
    const double onOrder = before.stockInOrder.value_or(0);
    // The forward figure is the available stock plus what is in order, so it moves with the
    // available stock in the steps below.
    EXPECT_EQ(shownFigures(sheet), figureTexts(before, {real, available, onOrder, available + onOrder}));
    bothThemesByToggler(QStringLiteral("product_sheet_family_and_stock"));

    // 12 kg received, then 5 kg ordered by a customer: available, not yet real.
    receive(12);
    // The order takes 5 from the 12 just received: available goes up by 12 - 5 = 7, while real
    // goes up by the full 12 because nothing has left yet.
    const SaleHeader sale = order(kCustomer, kCod, 5);
    sheet = productSheet(sheet);
    ASSERT_NE(sheet, nullptr);
    // `before` only supplies the decimals and the unit here; the quantities are the ones listed.
    // The in-order figure stays as it was, so a customer's order must not count in it.
    EXPECT_EQ(shownFigures(sheet),
              figureTexts(before, {real + 12, available + 7, onOrder, available + 7 + onOrder}));

    // Delivered: it leaves the real stock too.
    ASSERT_TRUE(valueOf(awaited(SaleService::confirmSale(sale.id))));
    sheet = productSheet(sheet);
    ASSERT_NE(sheet, nullptr);
    // Delivery brings real down from +12 to +7. Available stays at +7, since the order had already
    // taken its 5; a change there would mean the sale was counted twice.
    EXPECT_EQ(shownFigures(sheet),
              figureTexts(before, {real + 7, available + 7, onOrder, available + 7 + onOrder}));
    // The family is looked at again on the last sheet, to show that it survives the reopening and
    // the stock movements.
    ASSERT_TRUE(waitUntil([&] { return sheet->generalView()->selector(QStringLiteral("familyId"))->codeText() == "FISH"; }));
}

// Follows one salesperson from the customer's record to a sale made for him: first on the customer
// sheet, then in the created header, then in the sale editor.
TEST_F(StoredValuesShown, TheRepresentativeShowsOnTheCustomerSheetAndInTheSaleHeader)
{
    auto *customer = openAfresh<CustomerDetailPage>(QStringLiteral("/customer/detail"), QStringLiteral("C0003"));
    ASSERT_NE(customer, nullptr);
    auto *onSheet = customer->findChild<ZavoTextFormSelector *>(QStringLiteral("representativeId"));
    ASSERT_NE(onSheet, nullptr);
    // The selector gets its text after the page is there, so the code is awaited; once it is
    // right, the name can be read directly.
    ASSERT_TRUE(waitUntil([&] { return onSheet->codeText() == "claire"; }, 10s)) << onSheet->codeText().toStdString();
    EXPECT_EQ(onSheet->nameText(), QStringLiteral("Claire Dubois"));
    bothThemesByToggler(QStringLiteral("customer_sheet_representative"));

    // A new order of the customer: its header names the same salesperson as
    // the printed order does.
    const SaleHeader sale = order(kCustomer, kCod, 1);
    // order() sends a customer but no representative, so the 3 in the answer was filled in from
    // the customer when the sale was created.
    EXPECT_EQ(sale.representativeId, std::optional<qint64>(3));
    // The route receives a header with nothing but its id. What the editor shows must then come
    // from the folder and cannot be an echo of the `sale` object held here.
    SaleHeader header;
    header.id = sale.id;
    router()->push(QStringLiteral("/sale/detail"), header);
    SaleDetailPage *editor = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Searched again on each poll, since the page appears some time after the push. This page
        // is asked directly whether it is loading, not through a frame as in openAfresh.
        editor = window->findChild<SaleDetailPage *>();
        return editor && !editor->isLoading();
    }, 10s));
    auto *inHeader = editor->generalView()->findChild<ZavoTextFormSelector *>(QStringLiteral("representativeId"));
    ASSERT_NE(inHeader, nullptr);
    ASSERT_TRUE(waitUntil([&] { return inHeader->codeText() == "claire"; }, 10s)) << inHeader->codeText().toStdString();
    // The expected name is the one the server gave with the created sale, so the editor and the
    // stored document are compared with each other and not with a text written here.
    EXPECT_EQ(inHeader->nameText(), sale.representativeName.value_or(QString()));
    bothThemesByToggler(QStringLiteral("sale_header_representative"));
}

// Telephone numbers of every country, on the customer sheet's contacts.
class PhoneNumbersKept : public StoredValuesShown
{
protected:
    CustomerDetailPage *customerSheet(const QString &code, QPointer<CustomerDetailPage> previous = nullptr)
    {
        return openAfresh<CustomerDetailPage>(QStringLiteral("/customer/detail"), code, previous);
    }

    // Reads the record from the folder through the service, apart from what any open sheet holds;
    // this is how the tests learn what a save really stored.
    static Customer fetchCustomer(const QString &code)
    {
        return valueOf(awaited(CustomerService::getCustomerByCode(code)));
    }

    // The contacts' numbers written straight to the folder, as another
    // program (or an older client) wrote them.
    static void storeNumbers(const QString &code, const QList<std::pair<QString, QString>> &numbers)
    {
        // The whole customer is read, altered and sent back, so the other fields keep their
        // values. Pairs go to contacts by position: the first pair to contact 0, the second to
        // contact 1. A failed assertion leaves only this helper, so callers check HasFatalFailure
        // before they go on.
        Customer customer = fetchCustomer(code);
        ASSERT_TRUE(customer.contacts.has_value());
        ASSERT_GE(customer.contacts->size(), numbers.size());
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            CustomerContact &contact = (*customer.contacts)[i];
            contact.phone = numbers[i].first;
            contact.mobilePhone = numbers[i].second;
            // The contact is flagged as changed, so that the update sends it as an edit of an
            // existing contact.
            contact.action = QStringLiteral("UPDATE");
        }
        valueOf(awaited(CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false))));
        // Read back before any sheet opens. If the server itself reformatted numbers, the tests
        // would otherwise blame the editor for it.
        const Customer stored = fetchCustomer(code);
        for (qsizetype i = 0; i < numbers.size(); ++i)
            ASSERT_EQ((*stored.contacts)[i].phone, numbers[i].first) << "the folder keeps what it is sent";
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }

    // The contact's card clicked on the sheet's "Contact" tab, and its editor.
    ContactPage *openContact(CustomerDetailPage *sheet, const QString &firstname)
    {
        // The cards belong to the sheet's contact tab, so that tab is activated first. A missing
        // side bar or tab gives null without a failure of its own; the caller's assertion reports
        // it.
        SideBarWidget *side = window->findChild<SideBarWidget *>();
        if (!side || !side->activate(QStringLiteral("Contact")))
            return nullptr;
        ContactCardWidget *card = nullptr;
        // Cards are matched by the first name in their label and must be visible. Both this and
        // the dialog below are awaited, since neither needs to be there right after the click.
        EXPECT_TRUE(waitUntil([&] {
            for (ContactCardWidget *candidate : sheet->contactView()->findChildren<ContactCardWidget *>())
                if (auto *name = candidate->findChild<QLabel *>(QStringLiteral("contactName"));
                    name && name->text().contains(firstname) && candidate->isVisible())
                    card = candidate;
            return card != nullptr;
        })) << "not so within 5 s";
        if (!card)
            return nullptr;
        click(card);
        ContactPage *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (editor = dialog<ContactPage>()) != nullptr; }))
            << "not so within 5 s";
        return editor;
    }

    // Keys a clerk types at the end of the field, at a clerk's pace.
    void typeKeys(QWidget *into, const QString &keys)
    {
        // The typist sends its keys to the window, so the field must hold the focus first. End
        // puts the cursor behind the existing text, which is kept.
        into->setFocus(Qt::TabFocusReason);
        zavo::test::ClerkTypist clerk(*window);
        clerk.key(Qt::Key_End).type(keys);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    }

    // A number typed over the one shown, then Tab.
    void typeNumber(PhoneNumberInput *input, const QString &keys)
    {
        // Select all and Backspace empty the field before the new number is typed. The closing Tab
        // leaves the field, so the tests read the country and the mark once the entry is finished.
        input->numberField()->lineEdit()->setFocus(Qt::TabFocusReason);
        zavo::test::ClerkTypist clerk(*window);
        clerk.key(Qt::Key_A, Qt::ControlModifier).key(Qt::Key_Backspace).type(keys).key(Qt::Key_Tab);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    }

    // Types into the note, confirms the dialog and waits for it to close. The number fields are
    // not touched. Nothing is in the folder yet: the change waits on the customer sheet until
    // saveSheet.
    void changeOnlyTheNote(ContactPage *editor, const QString &note)
    {
        ZavoTextForm *notes = editor->field(QStringLiteral("internalNotes"));
        ASSERT_NE(notes, nullptr);
        // The notes field may be built on a multi-line or a single-line editor; the keys go to
        // whichever it has.
        typeKeys(notes->multiLineEdit() ? static_cast<QWidget *>(notes->multiLineEdit()) : notes->lineEdit(), note);
        click(editor->okButton());
        ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    }

    void saveSheet(CustomerDetailPage *sheet)
    {
        // Saving may close and destroy the sheet, so the wait below watches it through a QPointer;
        // a plain pointer could dangle.
        QPointer<CustomerDetailPage> page(sheet);
        // Guards against an empty success: if the dialog had not handed its change to the sheet,
        // there would be nothing to save and the later checks would prove little.
        ASSERT_TRUE(sheet->notifier().isModified());
        click(sheet->frame()->saveButton());
        answerQuestion(true);
        // Saved: the sheet is left, or shows the stored customer again.
        ASSERT_TRUE(waitUntil([page] {
            return page.isNull() || !page->isVisible()
                   || (!page->notifier().isModified() && !page->frame()->isLoading());
        }, 10s));
    }

    // What a phone input should show for a number it can read: the ISO code of the country, and
    // the number without its dialling code, grouped as the field groups it.
    struct Shown
    {
        const char *country;
        const char *digits;
    };
    // Also asserts that the field carries no mark, so it is meant for numbers the client can read;
    // the unreadable case is checked by hand in its own test.
    static void expectShown(PhoneNumberInput *input, const Shown &shown)
    {
        EXPECT_EQ(input->countryIso(), QLatin1String(shown.country));
        EXPECT_EQ(input->numberField()->text(), QLatin1String(shown.digits));
        EXPECT_FALSE(input->numberField()->isMarked());
    }
};

// An Italian, a Swiss, an American and a Luxembourg number stored by another
// program: each contact opens on its numbers' countries, grouped, and a save
// for a note alone gives them back to the folder to the character.
// A server of its own: the walk reads back the contacts' notes it typed,
// which the suite's other walks type into too.
class ContactNotesKept : public PhoneNumbersKept
{};

// Opens two contacts, changes only their notes and saves the sheet once, then compares the stored
// numbers character by character.
TEST_F(ContactNotesKept, NumbersOfEveryCountrySurviveASaveThatDidNotTouchThem)
{
    // The first pair goes to Julien and the second to Camille, in the order of the customer's
    // contacts; the checks at the end rely on the same order.
    storeNumbers(QStringLiteral("C0001"),
                 {{QStringLiteral("+39 06 1234 5678"), QStringLiteral("+41 22 123 45 67")},
                  {QStringLiteral("+1 212 555 0100"), QStringLiteral("+352 621 123 456")}});
    ASSERT_FALSE(HasFatalFailure());
    CustomerDetailPage *sheet = customerSheet(QStringLiteral("C0001"));
    ASSERT_NE(sheet, nullptr);

    ContactPage *julien = openContact(sheet, QStringLiteral("Julien"));
    ASSERT_NE(julien, nullptr);
    // The field regroups what is stored: 06 1234 5678 behind +39 shows as 061 234 5678, and 22 123
    // 45 67 behind +41 as 221 234 567. The shown text thus differs from the stored one, which is
    // what makes the untouched save worth testing.
    expectShown(julien->phoneInput(), {"IT", "061 234 5678"});
    expectShown(julien->mobileInput(), {"CH", "221 234 567"});
    EXPECT_EQ(julien->phoneInput()->countryBox()->shownCode(), "+39");
    bothThemesByToggler(QStringLiteral("customer_sheet_contact_editor_italian_number"));
    changeOnlyTheNote(julien, QStringLiteral("Rappeler le matin"));
    ASSERT_FALSE(HasFatalFailure());

    ContactPage *camille = openContact(sheet, QStringLiteral("Camille"));
    ASSERT_NE(camille, nullptr);
    expectShown(camille->phoneInput(), {"US", "212 555 0100"});
    expectShown(camille->mobileInput(), {"LU", "621 123 456"});
    changeOnlyTheNote(camille, QStringLiteral("Parle anglais"));
    ASSERT_FALSE(HasFatalFailure());
    // One save carries both contacts, so a number altered by either editor would show in the
    // record read next.
    saveSheet(sheet);
    ASSERT_FALSE(HasFatalFailure());

    const Customer after = fetchCustomer(QStringLiteral("C0001"));
    ASSERT_TRUE(after.contacts.has_value());
    const CustomerContact &first = (*after.contacts)[0];
    const CustomerContact &second = (*after.contacts)[1];
    EXPECT_EQ(first.internalNotes, "Rappeler le matin");
    // The original spacing, not the field's: +39 061 234 5678 here would mean that the editor had
    // written its own display back.
    EXPECT_EQ(first.phone, "+39 06 1234 5678");
    EXPECT_EQ(first.mobilePhone, "+41 22 123 45 67");
    EXPECT_EQ(second.phone, "+1 212 555 0100");
    EXPECT_EQ(second.mobilePhone, "+352 621 123 456");
}

// A number the client cannot read at all is shown as it is stored, marked,
// and kept; another typed incomplete is stored as typed behind its code.
TEST_F(PhoneNumbersKept, AnUnreadableNumberIsShownMarkedAndKeptAndAnIncompleteOneStoredAsTyped)
{
    // One pair only, so just the first contact is rewritten. The mobile number is a readable
    // French one, which sets the country that the incomplete number typed later will get.
    storeNumbers(QStringLiteral("C0001"),
                 {{QStringLiteral("06 01 AB 03 00 poste 12"), QStringLiteral("+33 6 01 10 03 00")}});
    ASSERT_FALSE(HasFatalFailure());
    CustomerDetailPage *sheet = customerSheet(QStringLiteral("C0001"));
    ASSERT_NE(sheet, nullptr);
    ContactPage *julien = openContact(sheet, QStringLiteral("Julien"));
    ASSERT_NE(julien, nullptr);
    ZavoTextForm *phone = julien->phoneInput()->numberField();
    EXPECT_EQ(phone->text(), "06 01 AB 03 00 poste 12") << "shown whole, as stored";
    EXPECT_TRUE(phone->isMarked());
    EXPECT_FALSE(phone->markText().isEmpty());
    // The new keys have no dialling code, so the country stays the one of the number they replace.
    // The number is too short and must be marked, yet the mark must not prevent the dialog or the
    // sheet from being saved.
    typeNumber(julien->mobileInput(), QStringLiteral("06 01 10"));
    EXPECT_TRUE(julien->mobileInput()->numberField()->isMarked());
    changeOnlyTheNote(julien, QStringLiteral("Standard le matin"));
    ASSERT_FALSE(HasFatalFailure());
    saveSheet(sheet);
    ASSERT_FALSE(HasFatalFailure());

    const CustomerContact stored = (*fetchCustomer(QStringLiteral("C0001")).contacts)[0];
    EXPECT_EQ(stored.phone, "06 01 AB 03 00 poste 12");
    // The typed 06 01 10 loses its leading 0 behind +33 and keeps its spacing, which gives +33 6
    // 01 10.
    EXPECT_EQ(stored.mobilePhone, "+33 6 01 10");
}

// As a new user: C0003's contact given an Italian number, typed; then only
// its note changed and saved: the number is still there, and reads.
TEST_F(PhoneNumbersKept, ANewUserGivesAnItalianNumberThenChangesOnlyTheNote)
{
    // Unlike the two tests before it, nothing is planted in the folder: the numbers enter through
    // the keyboard, so this covers how a typed number is stored.
    CustomerDetailPage *sheet = customerSheet(QStringLiteral("C0003"));
    ASSERT_NE(sheet, nullptr);
    ContactPage *hugo = openContact(sheet, QStringLiteral("Hugo"));
    ASSERT_NE(hugo, nullptr);
    // The +39 typed in front must switch the country to Italy by itself; the test never touches
    // the country box.
    typeNumber(hugo->phoneInput(), QStringLiteral("+39 06 1234 5678"));
    EXPECT_EQ(hugo->phoneInput()->countryIso(), "IT");
    typeNumber(hugo->mobileInput(), QStringLiteral("+41 22 123 45 67"));
    EXPECT_EQ(hugo->mobileInput()->countryIso(), "CH");
    click(hugo->okButton());
    ASSERT_TRUE(waitUntil([this] { return topDialog() == nullptr; }));
    saveSheet(sheet);
    ASSERT_FALSE(HasFatalFailure());
    CustomerContact stored = (*fetchCustomer(QStringLiteral("C0003")).contacts)[0];
    // A typed number is stored in the field's own grouping: +39 06 1234 5678 becomes +39 061 234
    // 5678. Only numbers that nobody touched keep a foreign spacing.
    EXPECT_EQ(stored.phone, "+39 061 234 5678");
    EXPECT_EQ(stored.mobilePhone, "+41 221 234 567");

    // Reopened from the folder, with the former sheet excluded, so the editor reads the stored
    // number and not what was left in the old page.
    sheet = customerSheet(QStringLiteral("C0003"), sheet);
    ASSERT_NE(sheet, nullptr);
    hugo = openContact(sheet, QStringLiteral("Hugo"));
    ASSERT_NE(hugo, nullptr);
    expectShown(hugo->phoneInput(), {"IT", "061 234 5678"});
    changeOnlyTheNote(hugo, QStringLiteral("Bureau de Rome"));
    ASSERT_FALSE(HasFatalFailure());
    saveSheet(sheet);
    ASSERT_FALSE(HasFatalFailure());
    stored = (*fetchCustomer(QStringLiteral("C0003")).contacts)[0];
    EXPECT_EQ(stored.internalNotes, "Bureau de Rome");
    // The second save changed a note only, so both numbers must equal those of the first save:
    // storing and reading again must not drift.
    EXPECT_EQ(stored.phone, "+39 061 234 5678");
    EXPECT_EQ(stored.mobilePhone, "+41 221 234 567");

    // And readable where the sheet shows it: the card's numbers.
    sheet = customerSheet(QStringLiteral("C0003"), sheet);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(window->findChild<SideBarWidget *>()->activate(QStringLiteral("Contact")));
    ContactCardWidget *card = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        const auto cards = sheet->contactView()->findChildren<ContactCardWidget *>();
        card = cards.isEmpty() ? nullptr : cards.first();
        return card != nullptr;
    }));
    // Only the end of the line is compared, which leaves room for whatever the card writes before
    // the number. The first line is the phone, not the mobile.
    EXPECT_TRUE(card->phoneLines().first().endsWith(QStringLiteral("+39 061 234 5678")))
        << card->phoneLines().first().toStdString();
}

// One value of a record that a field of its editor cannot read as its own.
struct UnreadableValue
{
    // Must equal a key of the `editors` map in the test: that is how a row finds the editor that
    // has to keep its value.
    QString editor;
    QString kind;
    std::string pointer; // in the record as the folder holds it
    // Kept as JSON so that one table can hold texts, ids and decimals, and so that the comparison
    // after the save covers the exact value and not a formatted text.
    nlohmann::json stored;
};

// Gives a text of exactly `size` characters. The base has 71, so 52 is simply cut, while 80
// appends twice (78, then 85) and cuts back to 80. Size counts QString characters; the UTF-8
// result is longer in bytes because of the accented letter and the degree sign.
std::string longText(int size)
{
    QString text = QStringLiteral("Zone artisanale des Quatre Chemins, entrepôt frigorifique n° 12, quai B");
    while (text.size() < size)
        text += QStringLiteral(", suite");
    return text.left(size).toStdString();
}

class UnreadableStoredValues : public StoredValueEditors
{
protected:
    // A unit of the folder that is no longer used: made, then made inactive.
    static qint64 inactiveUnit()
    {
        // Made in two calls because the unit has to be a real row of the list before it can be
        // switched off. The product row then refers to a unit that exists but is inactive, which
        // differs from an id the list does not hold.
        ValueItemCreate unit;
        unit.code = QStringLiteral("SAC25");
        unit.name = QStringLiteral("Sac de 25 kg");
        const ValueItem made = storedAnswer(awaited(ValueListService::createValueItem(unit, QStringLiteral("UNIT"))));
        ValueItemUpdate off;
        off.valueItemId = made.id;
        off.name = made.name;
        off.actif = false;
        storedAnswer(awaited(ValueListService::updateValueItem(off, QStringLiteral("UNIT"))));
        return made.id;
    }
};

// Every kind of value a field may not read (a text longer than the field, an
// item its list no longer holds, a record its picker no longer offers, an
// inactive unit, a number beyond its formatter, a choice its drop-down does
// not offer, an account of another length, a phone number or a mail address
// in a form the field does not expect), stored in the folder as another
// program wrote it; each editor opened, another field typed into, the record
// saved: every such value is in the folder unchanged.
TEST_F(UnreadableStoredValues, AValueAFieldCannotReadIsKeptThroughASaveThatDidNotTouchIt)
{
    // These names serve as keys of the `editors` map, as the link from the table's rows and as
    // text in the failure messages, so each is written once and reused.
    const QString customer = QStringLiteral("customer sheet, its contact and delivery address editors");
    const QString supplier = QStringLiteral("supplier sheet and its contact editor");
    const QString product = QStringLiteral("product sheet");
    const QString sale = QStringLiteral("sale editor's header");
    const QString arrival = QStringLiteral("arrival editor's header");
    const QString tariff = QStringLiteral("tariff sheet");
    const QString firm = QStringLiteral("settings, the firm");
    const QString linePanel = QStringLiteral("sale editor's line panel");
    const QString user = QStringLiteral("settings, a user");
    const QString tooLong = QStringLiteral("text longer than its field");
    const QString unlisted = QStringLiteral("item its value list no longer holds");
    const QString unoffered = QStringLiteral("record its picker no longer offers");
    const QString inactive = QStringLiteral("inactive unit");
    const QString beyond = QStringLiteral("number beyond its formatter's range");
    const QString notOffered = QStringLiteral("choice its drop-down does not offer");
    const QString account = QStringLiteral("account of another length than the folder's");
    const QString phone = QStringLiteral("phone number in a form the field does not expect");
    const QString mail = QStringLiteral("mail address in a form the field does not expect");
    // Paths are JSON pointers into the record as the folder holds it. The numbers are either very
    // large or have many decimals: a field that rounded 2.45678 and wrote its display back would
    // store another value. inactiveUnit() runs while the table is built, so the unit exists before
    // any record refers to it.
    const QList<UnreadableValue> table{
        {customer, tooLong, "/address1", longText(80)},
        {customer, unlisted, "/familyId", 999999},
        {customer, unoffered, "/representativeId", 999999},
        {customer, notOffered, "/orderLanguageIdentifier", 99},
        {customer, account, "/accountingAccount", "411"},
        {customer, beyond, "/accountingMaxBalance", 9999999999999.5},
        {customer, phone, "/contacts/0/phone", "06 01 AB 03 00 poste 12"},
        {customer, mail, "/contacts/0/email", "lea.roux(at)epicerie"},
        {customer, unlisted, "/contacts/0/serviceId", 999999},
        {customer, tooLong, "/addresses/0/address1", longText(60)},
        {customer, unlisted, "/addresses/0/countryId", 999999},
        {customer, unoffered, "/addresses/0/deliveryRoundId", 999999},
        {customer, notOffered, "/addresses/0/deliveryDays/3/value", "HOLIDAY"},
        {supplier, tooLong, "/address1", longText(75)},
        {supplier, unlisted, "/familyId", 999999},
        {supplier, account, "/accountingAccount", "401"},
        {supplier, phone, "/contacts/0/mobilePhone", "+41 22 12"},
        {supplier, mail, "/contacts/0/email", "manon lefebvre"},
        {product, tooLong, "/label1", longText(70)},
        {product, tooLong, "/preparationInstructions1", longText(130)},
        {product, unlisted, "/familyId", 999999},
        {product, unoffered, "/defaultWarehouseId", 999999},
        {product, inactive, "/defaultBuyUnitId", inactiveUnit()},
        {product, beyond, "/weightPerBox", 2.45678},
        {product, beyond, "/weightPerUnit", 0.123456},
        {sale, tooLong, "/orderReference", longText(72)},
        {sale, unoffered, "/representativeId", 999999},
        {sale, beyond, "/discount", 12.3456},
        {sale, mail, "/contactEmail", "achats chez epicerie"},
        {arrival, tooLong, "/orderReference", longText(66)},
        {arrival, phone, "/contactPhone", "poste 12 ou standard"},
        {arrival, beyond, "/discount", 7.12345},
        {tariff, beyond, "/coefficient", 1.123456789},
        {tariff, beyond, "/transportValue", 0.1234567},
        {firm, tooLong, "/companyName", longText(52)},
        {firm, tooLong, "/address1", longText(75)},
        {firm, unlisted, "/countryId", 999999},
        {firm, mail, "/email", "contact chez primeurs"},
        {firm, beyond, "/capital", 150000.123456},
        {linePanel, tooLong, "/label1", longText(80)},
        {linePanel, beyond, "/weight", 2.45678},
        {linePanel, unoffered, "/warehouseId", 999999},
        {user, mail, "/email", "marc chez primeurs"},
    };
    // The map runs its editors in the order of their names, not of the table. The sale header and
    // the line panel both work on sale 2, but each record is read only when its turn comes, so the
    // later one starts from what the earlier one saved.
    std::map<QString, StoredValueEditor> editors{
        {customer, customerSheet(QStringLiteral("C0002"))},
        {supplier, supplierSheet(QStringLiteral("F0002"))},
        {product, productSheet(QStringLiteral("BOEU01"))},
        {sale, saleHeader(2)},
        {arrival, arrivalHeader(2)},
        {tariff, tariffSheet(88)},
        {firm, companySettings()},
        {linePanel, saleLine(2, kCod)},
        {user, userForm(QStringLiteral("marc"))},
    };

    // Lost values are gathered over the whole run, so one failure lists them all and does not stop
    // at the first. `kinds` notes which sorts of value were really compared.
    QStringList lost;
    QSet<QString> kinds;
    for (const auto &[name, editor] : editors) {
        SCOPED_TRACE(name.toStdString());
        // For each editor: read the record, plant its rows, write it, check that they were stored,
        // edit something else in the editor, save, and read again. All rows of an editor are
        // planted in one write, so they face the same save together.
        nlohmann::json record = editor.read();
        for (const UnreadableValue &row : table)
            if (row.editor == name) {
                const nlohmann::json::json_pointer at(row.pointer);
                // Assigning through a pointer would create missing levels, so a contact or address
                // that does not exist would be invented silently. Only the parent is checked; the
                // field itself may be absent until now.
                ASSERT_TRUE(record.contains(at.parent_pointer())) << row.pointer << " is not in the record";
                record[at] = row.stored;
                // A nested contact or address needs its own UPDATE flag for the write to take it.
                // The search from position 11 finds the slash after the index for both prefixes:
                // /contacts/0/phone gives /contacts/0/action, and
                // /addresses/0/deliveryDays/3/value gives /addresses/0/action.
                if (row.pointer.rfind("/contacts/", 0) == 0 || row.pointer.rfind("/addresses/", 0) == 0)
                    record[nlohmann::json::json_pointer(row.pointer.substr(0, row.pointer.find('/', 11)) + "/action")] = "UPDATE";
            }
        editor.write(record);
        // Checked before the editor opens, so that a value changed by the server on writing is not
        // counted as lost by the editor.
        const nlohmann::json stored = editor.read();
        for (const UnreadableValue &row : table)
            if (row.editor == name)
                ASSERT_EQ(stored[nlohmann::json::json_pointer(row.pointer)], row.stored)
                    << row.pointer << ": the folder does not keep what it is sent";

        editor.editAnotherFieldAndSave();
        ASSERT_FALSE(HasFatalFailure()) << "the edit and save of " << name.toStdString();

        const nlohmann::json after = editor.read();
        // Shows that the save took place: if the typed edits had not reached the folder, the
        // planted values would be unchanged for the wrong reason.
        const QStringList notSaved = editsNotSaved(editor, after);
        EXPECT_TRUE(notSaved.isEmpty()) << name.toStdString() << ", the edits typed are not in the folder: "
                                        << notSaved.join(", ").toStdString();
        for (const UnreadableValue &row : table) {
            if (row.editor != name)
                continue;
            kinds << row.kind;
            const nlohmann::json now = after[nlohmann::json::json_pointer(row.pointer)];
            // JSON values are compared, not their texts, so 2.45678 rounded to 2.457 counts as
            // lost, and so does an id turned into null.
            if (now != row.stored)
                lost << QStringLiteral("%1, %2 (%3): stored %4, now %5")
                            .arg(name, row.kind, QString::fromStdString(row.pointer),
                                 QString::fromStdString(row.stored.dump()), QString::fromStdString(now.dump()));
        }
    }
    QSet<QString> tableKinds;
    for (const UnreadableValue &row : table)
        tableKinds << row.kind;
    // A row whose editor name is missing from the map would never be visited; if it is the only
    // one of its kind, that kind is missing from the left side here.
    EXPECT_EQ(kinds, tableKinds) << "an editor of the table did not run";
    // The comparison above cannot see a kind that has left the table, since both sets would shrink
    // together. The fixed number catches that, and must be raised when a new kind is added.
    EXPECT_EQ(tableKinds.size(), 9);
    EXPECT_TRUE(lost.isEmpty()) << lost.join(QStringLiteral("\n")).toStdString();
}

} // namespace
} // namespace zavo::testing
