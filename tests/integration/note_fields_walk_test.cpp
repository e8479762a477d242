// The note fields of several lines against the local server, one table for
// all of them: each shows its number of lines (that many fit without
// scrolling, one more does not), takes two lines as a user types them (Enter,
// or Shift+Enter where Enter submits), and after the save shows the same two
// lines on reopening, as the server keeps them.
//
// With ZAVO_SCREENSHOT_DIR set, the customer sheet's notes are saved in both themes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/stock/movement.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/customer_delivery_view.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/customer/customer_detail_view/sub_page/address_page.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/supplier/supplier_detail_view/sub_page/supplier_contact_page.h"
#include "pages/supplier/supplier_detail_view/supplier_contact_view.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "sale_document_context.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <functional>

namespace zavo::testing {
namespace note_fields_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kLot = 50; // boxes in MAIN and COLD
constexpr qint64 kMain = 1;
constexpr qint64 kCold = 2;

// One row per field of the table in the test; the object name and the two settings are all that
// the shared checks need to know about it.
struct NoteField
{
    const char *name; // the field's object name
    // An exact height, not a minimum: expectShowsLines fails if fewer lines fit and also if one
    // more does.
    int lines;
    // Decides the keys typed: when true, Shift+Enter breaks the line and Enter ends the entry;
    // when false, Enter breaks the line and Tab leaves the field.
    bool enterSubmits = false;
};

// A page (or dialog) holding note fields: how it opens, saves and what the
// server keeps of each field.
struct NotePage
{
    // Labels the failures, and is also compared with "customer sheet" in the loop to choose the
    // page that is photographed, so renaming that entry stops its screenshots.
    const char *name;
    // In the same order as the strings of `stored`, since the loop compares the two lists position
    // by position.
    QList<NoteField> fields;
    // Runs twice per entry, before typing and again after the save. It returns the widget under
    // which the fields are looked up, or null when the page or its editor could not be opened.
    std::function<QWidget *()> open;
    // Has to leave the page closed, not merely saved, so that the next `open` builds a new one and
    // the notes it shows come from a new load. An ASSERT failing in here ends only this function,
    // which is why the loop checks HasFatalFailure right after the call.
    std::function<void()> save;
    // Leaves the reopened page without saving; the router must then have nothing to pop and no
    // dialog may remain.
    std::function<void()> close;
    // Reads the record again through the service, independently of what the widgets show.
    std::function<QStringList()> stored;
};

class NoteFieldsWalk : public SignedInShellTest
{
protected:
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    void answerYes()
    {
        // Takes whichever dialog is on top, so a dialog opened earlier must be gone before the
        // question is expected; otherwise its layer would be found at once instead of the
        // question's.
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
        auto *button = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }
    bool noDialog()
    {
        return waitUntil([this] { return topDialog() == nullptr; }, 10s);
    }

    // Pushes a route and waits until its page is visible and `ready` accepts it, since a page
    // exists before its data has loaded. On a timeout the failure is recorded without stopping the
    // test, and the result is the last page found, or null if there was none.
    template<class Page>
    Page *pushed(const QString &route, std::any extra, std::function<bool(Page *)> ready)
    {
        router()->push(route, std::move(extra));
        Page *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // The search is by type over the whole window, so a page of the same type left
                // from an earlier step could be taken for the new one; saves therefore wait with
                // gone() before the page is opened again.
                page = window->findChild<Page *>();
                return page && page->isVisible() && ready(page);
            },
            10s))
            << "not so within 10 s";
        return page;
    }
    template<class Page>
    bool gone()
    {
        // Waits for the widget to be destroyed or taken out of the window: a page that is only
        // hidden would still be found by findChild.
        return waitUntil([this] { return window->findChild<Page *>() == nullptr; }, 10s);
    }
    template<class Content>
    Content *dialog()
    {
        Content *content = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // Looked up afresh at each poll, because the layer may not exist yet or may be there
            // before its content.
            content = topDialog() ? topDialog()->findChild<Content *>() : nullptr;
            return content != nullptr;
        })) << "not so within 5 s";
        return content;
    }

    CustomerDetailPage *customerSheet()
    {
        // The same code as in customer(): the sheet, contact and address entries all edit this one
        // record, and their `stored` functions read it back.
        return pushed<CustomerDetailPage>("/customer/detail", QStringLiteral("C0003"), [](auto *p) {
            return !p->frame()->isLoading();
        });
    }
    SupplierDetailPage *supplierSheet()
    {
        return pushed<SupplierDetailPage>("/supplier/detail", QStringLiteral("F0003"), [](auto *p) {
            return !p->frame()->isLoading();
        });
    }
    // Saves a sheet: its button, the question, and the sheet closes.
    template<class Sheet>
    void saveSheet()
    {
        auto *sheet = window->findChild<Sheet *>();
        ASSERT_NE(sheet, nullptr);
        // A sheet that did not notice the typed notes fails here, rather than later as a question
        // that never comes.
        ASSERT_TRUE(sheet->frame()->saveButton()->isEnabled());
        click(sheet->frame()->saveButton());
        answerYes();
        // Closing is the sign that the save went through, and it clears the way for the next
        // pushed() of the same sheet type.
        ASSERT_TRUE(gone<Sheet>());
    }
    // Opens a sheet's tab by the side bar's entry, then its first record's
    // editor in a dialog.
    template<class Content>
    Content *editorOf(const QString &tab, const std::function<void()> &openFirst)
    {
        // Null when the side bar or the tab is missing. The dialog's content is returned rather
        // than the sheet because names such as "internalNotes" exist in both; searching from the
        // dialog finds the contact's field and not the sheet's.
        auto *sideBar = window->findChild<SideBarWidget *>();
        if (!sideBar || !sideBar->activate(tab))
            return nullptr;
        openFirst();
        return dialog<Content>();
    }
    void closeEditorAndSheet()
    {
        // The editor goes first as it lies over the sheet; the test allows for it being closed
        // already.
        if (topDialog())
            closeTopDialog();
        router()->pop();
    }

    static Customer customer()
    {
        // A failed read becomes an empty customer, so the comparison with the typed notes fails
        // with a readable difference instead of an access to an empty optional.
        return awaited(CustomerService::getCustomerByCode("C0003")).response.value_or(Customer());
    }
    static Supplier supplier()
    {
        return awaited(SupplierService::getSupplierByCode("F0003")).response.value_or(Supplier());
    }

    // Two lines typed into `field` as a user types them; Enter submits the
    // fields where it does, Tab leaves the others.
    static void typeTwoLines(ZavoTextForm *field, const QString &first, bool enterSubmits)
    {
        QPlainTextEdit *edit = field->multiLineEdit();
        edit->setFocus(Qt::TabFocusReason);
        // Selecting all makes the first key replace the numbered lines left by expectShowsLines,
        // or the note stored earlier.
        edit->selectAll();
        QTest::keyClicks(edit, first);
        // A plain Enter in a submitting field would end the entry after the first line, hence the
        // Shift there.
        QTest::keyClick(edit, Qt::Key_Return, enterSubmits ? Qt::ShiftModifier : Qt::NoModifier);
        QTest::keyClicks(edit, QStringLiteral("deux"));
        QTest::keyClick(edit, enterSubmits ? Qt::Key_Return : Qt::Key_Tab);
    }

    // `lines` lines fit in the field without scrolling, one more does not.
    static void expectShowsLines(ZavoTextForm *field, int lines)
    {
        QPlainTextEdit *edit = field->multiLineEdit();
        ASSERT_NE(edit, nullptr);
        // Fills the field with `count` short numbered lines and tells whether it has to scroll.
        // The scroll bar's maximum stays 0 as long as the whole text fits.
        const auto scrollsWith = [&](int count) {
            QStringList text;
            for (int i = 0; i < count; ++i)
                text << QStringLiteral("ligne %1").arg(i + 1);
            field->setText(text.join(QLatin1Char('\n')));
            // Lets pending layout work run, so that the scroll range read next belongs to the text
            // just set.
            QApplication::processEvents();
            return edit->verticalScrollBar()->maximum() > 0;
        };
        // For a field of 2 lines, "ligne 1" and "ligne 2" must leave the maximum at 0 and adding
        // "ligne 3" must raise it. The field is left holding the longer text, which typeTwoLines
        // then replaces.
        EXPECT_FALSE(scrollsWith(lines)) << lines << " lines";
        EXPECT_TRUE(scrollsWith(lines + 1)) << lines + 1 << " lines";
    }
};

TEST_F(NoteFieldsWalk, EachNoteShowsItsLinesAndKeepsALineBreakThroughSaveAndReload)
{
    // The movement and the order are created for this test, so their notes start from known
    // documents; the other entries edit records already on the server.
    MovementHeaderCreate draft;
    draft.warehouseSrcId = kMain;
    draft.warehouseDstId = kCold;
    draft.date = ZavoDateTime::currentLocal();
    draft.status = QStringLiteral("DRAFT");
    draft.lines = {{kLot, 1, 0, 4, 0}};
    const qint64 movement = answerOf(awaited(StockService::createMovement(draft))).id;
    SaleHeaderCreate create = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    create.customerId = 9;
    create.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 28);
    const qint64 order = answerOf(awaited(SaleService::createSale(create))).id;
    // A fatal failure inside a helper does not stop the test body by itself; without this check
    // the pages would be opened with ids that were never given.
    ASSERT_FALSE(HasFatalFailure());

    // Nothing here runs while the table is built: the loop below calls these functions one entry
    // at a time. The two ids are captured by value.
    const QList<NotePage> pages = {
        {"customer sheet",
         {{"preparationInstructions", 2}, {"internalNotes", 4}},
         [this] {
             auto *s = customerSheet();
             return s ? static_cast<QWidget *>(s->generalView()) : nullptr;
         },
         [this] { saveSheet<CustomerDetailPage>(); },
         [this] { router()->pop(); },
         [] {
             return QStringList{customer().preparationInstructions, customer().internalNotes};
         }},
        {"customer contact",
         {{"internalNotes", 5}},
         [this]() -> QWidget * {
             auto *s = customerSheet();
             return s ? editorOf<ContactPage>("Contact",
                                              [s] { s->contactView()->addOrUpdateContact(0, 0); })
                      : nullptr;
         },
         [this] {
             // OK brings the contact back to the sheet, and saving the sheet is what sends it. The
             // wait for the dialog to go must come between the two, or answerYes would find the
             // editor still on top.
             click(dialog<ContactPage>()->okButton());
             ASSERT_TRUE(noDialog());
             saveSheet<CustomerDetailPage>();
         },
         [this] { closeEditorAndSheet(); },
         [] {
             // The first contact, the one the editor opened. With no contact, value(0) gives a
             // default one and the comparison fails without reading past the list.
             return QStringList{
                 customer().contacts.value_or(QList<CustomerContact>()).value(0).internalNotes};
         }},
        {"delivery address",
         {{"deliveryInstructions", 7}},
         [this]() -> QWidget * {
             auto *s = customerSheet();
             return s ? editorOf<AddressPage>("Round",
                                              [s] { s->deliveryView()->addOrUpdateAddress(0, 0); })
                      : nullptr;
         },
         [this] {
             click(topDialog()->findChild<QAbstractButton *>("addressOk"));
             ASSERT_TRUE(noDialog());
             saveSheet<CustomerDetailPage>();
         },
         [this] { closeEditorAndSheet(); },
         [] {
             return QStringList{customer()
                                    .addresses.value_or(QList<CustomerAddress>())
                                    .value(0)
                                    .deliveryInstructions};
         }},
        {"supplier sheet",
         {{"internalNotes", 5}},
         [this] {
             auto *s = supplierSheet();
             return s ? static_cast<QWidget *>(s->generalView()) : nullptr;
         },
         [this] { saveSheet<SupplierDetailPage>(); },
         [this] { router()->pop(); },
         [] { return QStringList{supplier().internalNotes}; }},
        {"supplier contact",
         {{"internalNotes", 6}},
         [this]() -> QWidget * {
             auto *s = supplierSheet();
             return s ? editorOf<SupplierContactPage>("Contact",
                                                      [s] {
                                                          s->contactView()->addOrUpdateContact(0, 0);
                                                      })
                      : nullptr;
         },
         [this] {
             click(dialog<SupplierContactPage>()->okButton());
             ASSERT_TRUE(noDialog());
             saveSheet<SupplierDetailPage>();
         },
         [this] { closeEditorAndSheet(); },
         [] {
             return QStringList{
                 supplier().contacts.value_or(QList<SupplierContact>()).value(0).internalNotes};
         }},
        {"product sheet",
         {{"productField_description", 2, true}, {"productField_internalNotes", 2, true}},
         [this]() -> QWidget * {
             auto *p = pushed<ProductDetailPage>("/product/detail",
                                                 QStringLiteral("FRUI01"),
                                                 [](auto *p) { return !p->frame()->isLoading(); });
             return p ? p->generalView() : nullptr;
         },
         [this] { saveSheet<ProductDetailPage>(); },
         [this] { router()->pop(); },
         [] {
             // Read once for both fields, so the two notes compared come from the same answer.
             const Product product
                 = awaited(ProductService::getProduct("FRUI01")).response.value_or(Product());
             return QStringList{product.description, product.internalNotes};
         }},
        {"stock movement",
         {{"movementReason", 3}},
         [this, movement]() -> QWidget * {
             return pushed<StockMovementDetailPage>("/stock/movement/detail",
                                                    nlohmann::json{{"id", movement}},
                                                    [](auto *p) { return p->isLoaded(); });
         },
         [this] {
             auto *page = window->findChild<StockMovementDetailPage *>();
             click(page->saveButton());
             // No question is answered here, unlike the sheets: the click on save alone must close
             // the page.
             ASSERT_TRUE(gone<StockMovementDetailPage>());
         },
         [this] { router()->pop(); },
         [movement] {
             // A failed read and a movement without a reason both end as an empty string, which
             // never equals the typed text.
             return QStringList{awaited(StockService::getMovementById(movement))
                                    .response.value_or(MovementHeader())
                                    .reason.value_or(QString())};
         }},
        {"sale header",
         {{"deliveryInstructions", 2, true}, {"remark", 2, true}},
         [this, order]() -> QWidget * {
             // Only the id is filled in; the page loads the rest, so readiness also requires the
             // provider to hold an object.
             SaleHeader header;
             header.id = order;
             auto *page = pushed<SaleDetailPage>("/sale/detail", header, [](auto *p) {
                 return !p->isLoading() && p->provider().object();
             });
             if (!page)
                 return nullptr;
             // Brings up the tab holding the two fields, which have to be shown to be measured and
             // typed into.
             page->navigate(SaleDetailPage::generalTab);
             return page->generalView();
         },
         [this] {
             auto *page = window->findChild<SaleDetailPage *>();
             // Listening starts before the click, so the signal cannot be missed however soon the
             // save ends.
             QSignalSpy saved(page, &SaleDetailPage::saveFinished);
             click(page->saveButton());
             answerYes();
             ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
             EXPECT_TRUE(saved.first().at(0).toBool());
             // This page is left by the test itself once the save has reported success, whereas
             // the sheets close on their own.
             router()->pop();
             ASSERT_TRUE(gone<SaleDetailPage>());
         },
         [this] { router()->pop(); },
         [order] {
             const SaleHeader header
                 = awaited(SaleService::getSale(order)).response.value_or(SaleHeader());
             return QStringList{header.deliveryInstructions.value_or(QString()),
                                header.remark.value_or(QString())};
         }},
    };

    // Each entry goes through the same round: measure and type every field, save once, compare
    // with the server, reopen, compare with the screen, close.
    for (const NotePage &page : pages) {
        SCOPED_TRACE(page.name);
        QWidget *root = page.open();
        ASSERT_NE(root, nullptr);
        QStringList typed;
        for (const NoteField &note : page.fields) {
            SCOPED_TRACE(note.name);
            auto *field = root->findChild<ZavoTextForm *>(QString::fromLatin1(note.name));
            ASSERT_NE(field, nullptr);
            expectShowsLines(field, note.lines);
            // The field's name makes each text distinct, so two notes swapped on the way would
            // show. For "remark" the text is "remark une", a line break, "deux"; section() below
            // passes only "remark une", as typeTwoLines adds the second line itself.
            typed << QStringLiteral("%1 une\ndeux").arg(QString::fromLatin1(note.name));
            typeTwoLines(field, typed.last().section(QLatin1Char('\n'), 0, 0), note.enterSubmits);
            EXPECT_EQ(field->text(), typed.last()) << (note.enterSubmits ? "Enter submits" : "");
        }
        page.save();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(page.stored(), typed);

        // The first root went away with its page, so the fields are looked up again from the new
        // one.
        root = page.open();
        ASSERT_NE(root, nullptr);
        for (qsizetype i = 0; i < page.fields.size(); ++i) {
            auto *field = root->findChild<ZavoTextForm *>(QString::fromLatin1(page.fields[i].name));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text(), typed[i]) << page.fields[i].name;
            // A block is a paragraph of the document: a real line break starts a new one while a
            // long line that wraps does not, so 2 shows that the break itself came back.
            EXPECT_EQ(field->multiLineEdit()->document()->blockCount(), 2) << page.fields[i].name;
        }
        if (page.name == std::string("customer sheet"))
            screenshots(QStringLiteral("customer_sheet_notes_on_two_lines"));
        page.close();
        // The next entry starts from the base page: a sheet or dialog left open would be picked up
        // by its searches.
        ASSERT_TRUE(waitUntil([this] { return !router()->canPop() && topDialog() == nullptr; }, 10s))
            << page.name;
    }
}

} // namespace note_fields_walk
} // namespace zavo::testing
