// The supplier, customer and product sheets when their save or their delete
// fails: a refusal, a time-out, a server error or an expired session each
// give one message, the sheet stays open with the edits on screen, and the
// server keeps the record as it was. The same table of faults as the
// document editors' saves.
#include "components/loading_overlay.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/supplier/supplier_detail_view/supplier_general_view.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// One way a request fails, as the server or the network gives it.
struct SheetFault
{
    // Names the fault in the trace of a failing run, through SCOPED_TRACE.
    const char *name;
    // A run of JSON members without the outer braces, which arm() splices in after the path. The
    // struct does not own the text, so whatever it points at must live as long as the table.
    const char *rest;   // the fault's body after its path
    bool timeOut;       // the client gives up first
    bool sessionDialog; // the answer ends the session (run last)
    bool unmade = false; // answered without an error, and without the record
};

// The backslashes are meant to stay: in a raw string they are ordinary characters, so this text
// can stand between the quotes of the fault's "body" value and still be valid JSON. The answer it
// describes then has plain quotes.
const QByteArray kRefusalBody
    = R"({\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"RECORD_LOCKED\",\"errorMessage\":\"The record is used elsewhere.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"RECORD_LOCKED\",\"errorMessage\":\"The record is used elsewhere.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}})";
const QByteArray kExpiredBody
    = R"({\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}})";

// The order matters to the callers. The expired session comes last because the loops stop after
// it, and runSaveFaults() pairs the n-th fault with the n-th edit of its list.
const QList<SheetFault> &sheetFaults()
{
    // Static because the table below keeps bare pointers from constData(). With a local array
    // those pointers would dangle once the function returned.
    static const QByteArray refusal = R"("status": 409, "body": ")" + kRefusalBody + R"(")";
    static const QByteArray expired = R"("status": 401, "body": ")" + kExpiredBody + R"(")";
    static const QList<SheetFault> faults = {
        {"refusal", refusal.constData(), false, false},
        {"time-out", R"("delayMs": 3000, "status": 503)", true, false},
        {"server error", R"("status": 500)", false, false},
        {"answer without the record", R"("status": 200, "body": "{\"response\":null}")", false, false, true},
        {"expired session", expired.constData(), false, true},
    };
    return faults;
}

// What the table needs of one sheet.
struct SheetUnderTest
{
    // Appears in failure messages, and ClosedWhileSaving compares it with "product" to decide
    // whether to type a number or a town.
    const char *name;
    QString route;
    // Serves twice: as the argument pushed with the route to open the sheet, and as the key by
    // which stored() reads the record back.
    QString code;
    QString savePath;
    QString deletePath;
    // Callers also compare its result with the page they opened, so a sheet that was closed and
    // opened anew would not pass for the one that stayed.
    std::function<QWidget *(QWidget *window)> find;       // the open sheet, if any
    std::function<bool(QWidget *sheet)> ready;            // loaded and idle
    std::function<void(QWidget *sheet, const QString &)> edit;
    std::function<QString(QWidget *sheet)> shown;         // the edited field's text
    std::function<bool(QWidget *sheet)> modified;
    // Asks through the service and not the page, so it still works once the sheet or the window
    // has closed.
    std::function<QString(const QString &code)> stored;   // the field on the server; "" when gone
    // Starts the save but does not finish it: the sheet first asks for a confirmation, so
    // answerYes() has to follow. The same holds for remove.
    std::function<void(QWidget *sheet)> save;
    std::function<void(QWidget *sheet)> remove;
};

// Gives null while no sheet of that type is under the window, which lets open() poll it until the
// route has built the page.
template<class Page>
Page *pageIn(QWidget *window)
{
    return window->findChild<Page *>();
}

// Replaces the text of a field as typed (ASCII), then leaves it.
void typeOver(ZavoTextForm *field, const QString &text, Qt::Key leaveWith = Qt::Key_Tab)
{
    // A fatal assertion leaves just this helper, not the test that called it, so the caller's
    // later checks still run.
    ASSERT_NE(field, nullptr);
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    // Backspace on the selection empties the field first, so the typed text replaces the old
    // value. With "12" in the field, typing "13" gives "13" and not "1213".
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(field->lineEdit(), text);
    // Leaving the field makes the line edit report that editing is finished. Tab does it by moving
    // the focus away, Return does it with the focus still in place.
    QTest::keyClick(field->lineEdit(), leaveWith);
}

void typeCity(QWidget *general, const QString &text)
{
    typeOver(general->findChild<ZavoTextForm *>("city"), text);
}

QString cityOf(QWidget *general)
{
    auto *field = general->findChild<ZavoTextForm *>("city");
    // A missing field reads as an empty text here, while typeCity() fails the test on it.
    return field ? field->text() : QString();
}

// The lambdas cast the widget to this page type without a check, so they may be given just what
// this entry's own find returned. They capture nothing, so the table can be copied and kept
// freely.
SheetUnderTest customerSheet()
{
    using Page = CustomerDetailPage;
    return {"customer",
            "/customer/detail",
            "C0004",
            "/Customer/Update",
            "/Customer/Delete",
            [](QWidget *w) { return pageIn<Page>(w); },
            [](QWidget *s) {
                auto *p = static_cast<Page *>(s);
                // Both flags have to be down: a sheet that has loaded may still be busy with a
                // request, and an edit or a save started then would not meet an idle sheet.
                return !p->frame()->isLoading() && !p->frame()->isBusy();
            },
            [](QWidget *s, const QString &t) { typeCity(static_cast<Page *>(s)->generalView(), t); },
            [](QWidget *s) { return cityOf(static_cast<Page *>(s)->generalView()); },
            [](QWidget *s) { return static_cast<Page *>(s)->notifier().isModified(); },
            [](const QString &code) {
                const auto answer = awaited(CustomerService::getCustomerByCode(code));
                // No response gives an empty text, which runDeleteFaults() takes to mean that the
                // record is gone.
                return answer.response ? answer.response->city : QString();
            },
            [](QWidget *s) { click(static_cast<Page *>(s)->frame()->saveButton()); },
            [](QWidget *s) { static_cast<Page *>(s)->onDeleteCustomer(); }};
}

SheetUnderTest supplierSheet()
{
    using Page = SupplierDetailPage;
    return {"supplier",
            "/supplier/detail",
            "F0004",
            "/Supplier/Update",
            "/Supplier/Delete",
            [](QWidget *w) { return pageIn<Page>(w); },
            [](QWidget *s) {
                auto *p = static_cast<Page *>(s);
                return !p->frame()->isLoading() && !p->frame()->isBusy();
            },
            [](QWidget *s, const QString &t) { typeCity(static_cast<Page *>(s)->generalView(), t); },
            [](QWidget *s) { return cityOf(static_cast<Page *>(s)->generalView()); },
            [](QWidget *s) { return static_cast<Page *>(s)->notifier().isModified(); },
            [](const QString &code) {
                const auto answer = awaited(SupplierService::getSupplierByCode(code));
                return answer.response ? answer.response->city : QString();
            },
            [](QWidget *s) { click(static_cast<Page *>(s)->frame()->saveButton()); },
            [](QWidget *s) { static_cast<Page *>(s)->onDeleteSupplier(); }};
}

// Differs from the other two sheets in its edited field, a number instead of a town, so its edits
// must be digits.
SheetUnderTest productSheet()
{
    using Page = ProductDetailPage;
    return {"product",
            "/product/detail",
            "SARD01",
            "/Product/Update",
            "/Product/Delete",
            [](QWidget *w) { return pageIn<Page>(w); },
            [](QWidget *s) {
                auto *p = static_cast<Page *>(s);
                return !p->frame()->isLoading() && !p->frame()->isBusy();
            },
            [](QWidget *s, const QString &t) {
                typeOver(static_cast<Page *>(s)->generalView()->numberField(
                             QStringLiteral("unitPerBox")),
                         t,
                         Qt::Key_Return);
            },
            [](QWidget *s) {
                const ZavoNumberForm *pieces = static_cast<Page *>(s)->generalView()->numberField(
                    QStringLiteral("unitPerBox"));
                return pieces->text();
            },
            [](QWidget *s) { return static_cast<Page *>(s)->notifier().isModified(); },
            [](const QString &code) {
                const auto answer = awaited(ProductService::getProduct(code));
                // A product without a value reads as "0", which keeps it apart from a product that
                // could not be read, whose text is empty.
                return answer.response ? QString::number(answer.response->unitPerBox.value_or(0))
                                       : QString();
            },
            [](QWidget *s) { click(static_cast<Page *>(s)->frame()->saveButton()); },
            [](QWidget *s) { static_cast<Page *>(s)->deleteProduct(); }};
}

class RecordSheetFaults : public SignedInShellTest
{
protected:
    void TearDown() override
    {
        // The scale belongs to the client as a whole and not to this fixture. An assertion that
        // leaves a run early skips the reset there, and later tests would inherit the shortened
        // time limits.
        ApiHelpers::setTimeoutScale(1.0);
        SignedInShellTest::TearDown();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    int dialogCount() const { return int(ModalLayer::layers(window.get()).size()); }
    QList<ZavoToast *> toasts() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        // No host means that no toast is there to list, so the answer is an empty list.
        return host ? host->toasts() : QList<ZavoToast *>();
    }
    // The toasts shown since `before` was taken, plus the open dialogs.
    int messagesSince(const QList<ZavoToast *> &before) const
    {
        // Toasts are told apart by pointer, so one from an earlier fault that is still showing
        // does not count. With one old toast and one new one, `fresh` ends at 1.
        const QSet<ZavoToast *> old(before.cbegin(), before.cend());
        int fresh = 0;
        for (ZavoToast *toast : toasts())
            fresh += old.contains(toast) ? 0 : 1;
        // Open dialogs are counted whatever their age. The sum is right only if no dialog was open
        // when `before` was taken and the confirmation has closed since.
        return fresh + dialogCount();
    }

    QWidget *open(const SheetUnderTest &sheet)
    {
        router()->push(sheet.route, sheet.code);
        QWidget *page = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        // After a time-out the caller gets null, or a page that is not ready yet, with the failure
        // already recorded.
        EXPECT_TRUE(waitUntil(
            [&] {
                page = sheet.find(window.get());
                return page && sheet.ready(page);
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    void answerYes()
    {
        // The confirmation may open a few event loop turns after the click, so it is waited for
        // before its button is looked up.
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
        auto *button = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(button, nullptr);
        click(button);
    }

    void arm(const SheetFault &fault, const QString &path)
    {
        // For the customer's save and the server error this sends {"path": "/Customer/Update",
        // "status": 500}.
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + fault.rest + "}");
        // Shrinks the client's time limits so that it gives up before the 3000 ms delay of the
        // fault has passed. The scale touches other requests too, so callers set it back to 1.0
        // before they read the record again.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
    }

    // Waits for the one message of a failed request, then checks that no
    // second one follows.
    void expectOneMessage(const QList<ZavoToast *> &before)
    {
        EXPECT_TRUE(waitUntil([&] { return messagesSince(before) >= 1; }, 10s));
        // The first message ends the wait above at once. These 300 ms give a second one, such as a
        // toast behind a dialog, time to appear before the exact count.
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(messagesSince(before), 1)
            << "dialogs " << dialogCount() << ", toasts " << toasts().size();
    }

    // Runs the faults one after another on a single open sheet. The edit of a failed round stays
    // in the field, and the next round types over it.
    void runSaveFaults(const SheetUnderTest &sheet, const QStringList &edits)
    {
        QWidget *page = open(sheet);
        ASSERT_NE(page, nullptr) << sheet.name;
        const QString before = sheet.stored(sheet.code);
        int n = 0;
        for (const SheetFault &fault : sheetFaults()) {
            SCOPED_TRACE(fault.name);
            // Past the end of the list, value() gives an empty text instead of failing, so the
            // list needs one edit per fault.
            const QString edit = edits.value(n++);
            sheet.edit(page, edit);
            ASSERT_TRUE(waitUntil([&] { return sheet.modified(page); }));
            // Read back from the field and not taken from `edit`, since the field may format what
            // was typed.
            const QString shownBefore = sheet.shown(page);
            arm(fault, sheet.savePath);
            // Taken before the save starts, so that its message counts as new.
            const QList<ZavoToast *> toastsBefore = toasts();
            sheet.save(page);
            answerYes();
            expectOneMessage(toastsBefore);
            if (fault.unmade)
                EXPECT_TRUE(toldNotMade());
            // The message can show while the sheet is still finishing the request. The next
            // round's edit needs it idle again.
            ASSERT_TRUE(waitUntil([&] { return sheet.ready(page); }, 10s));
            ApiHelpers::setTimeoutScale(1.0);
            // Removed before the next round arms its own fault for the same path.
            deleteFaults();

            // Still the sheet, with the edit, and nothing of it on the server.
            EXPECT_EQ(sheet.find(window.get()), page);
            EXPECT_EQ(sheet.shown(page), shownBefore);
            EXPECT_TRUE(sheet.modified(page));
            EXPECT_EQ(sheet.stored(sheet.code), before);
            if (fault.sessionDialog)
                break; // the session is over
        }
    }

    void runDeleteFaults(const SheetUnderTest &sheet)
    {
        QWidget *page = open(sheet);
        ASSERT_NE(page, nullptr) << sheet.name;
        const QString before = sheet.stored(sheet.code);
        // A record that is gone reads as an empty text. If the field were empty from the start,
        // the comparison at the end of a round would hold even after the record had been deleted.
        ASSERT_FALSE(before.isEmpty());
        for (const SheetFault &fault : sheetFaults()) {
            SCOPED_TRACE(fault.name);
            arm(fault, sheet.deletePath);
            const QList<ZavoToast *> toastsBefore = toasts();
            sheet.remove(page);
            answerYes();
            expectOneMessage(toastsBefore);
            if (fault.unmade)
                EXPECT_TRUE(toldNotMade());
            ApiHelpers::setTimeoutScale(1.0);
            deleteFaults();

            EXPECT_EQ(sheet.find(window.get()), page) << "the sheet stays open";
            EXPECT_EQ(sheet.stored(sheet.code), before) << "the record is still there";
            if (fault.sessionDialog)
                break;
        }
    }
};

// The window closed while the sheet's save travels waits for its answer: a
// stored save closes it without a question; a refused one is told, then asks
// "Quitter sans sauvegarder ?", and "Annuler" keeps the sheet and its edit,
// which the next save stores once.
class ClosedWhileSaving : public RecordSheetFaults,
                          public ::testing::WithParamInterface<std::tuple<int, SaveAnswer>>
{
protected:
    static SheetUnderTest sheetOf(int index)
    {
        // The indexes match the Values(0, 1, 2) of the instantiation and the order of the names in
        // closedWhileSavingName(). A new sheet has to be added in all three places.
        return index == 0 ? customerSheet() : index == 1 ? supplierSheet() : productSheet();
    }
};

TEST_P(ClosedWhileSaving, TheWindowWaitsForTheSaveBeforeItAsksOrCloses)
{
    const SheetUnderTest sheet = sheetOf(std::get<0>(GetParam()));
    const SaveAnswer answer = std::get<1>(GetParam());
    SCOPED_TRACE(sheet.name);
    QWidget *page = open(sheet);
    ASSERT_NE(page, nullptr);
    const QString before = sheet.stored(sheet.code);
    // A value each run has not stored yet.
    static int runs = 0;
    // The counter lives across the parameter sets run in one process. The first run types
    // "Concarneau 1", or 13 for the product, the second "Concarneau 2" or 14, so a value stored by
    // an earlier run is not typed again.
    ++runs;
    const QString edit = sheet.name == std::string("product") ? QString::number(12 + runs)
                                                              : QStringLiteral("Concarneau %1").arg(runs);
    sheet.edit(page, edit);
    ASSERT_TRUE(waitUntil([&] { return sheet.modified(page); }));
    // The 900 ms keep the save on its way while the window is closed. Without a status the save
    // goes through late. The count of 1 spends the fault on the first save, so the second one
    // below is stored without a call to deleteFaults().
    const QByteArray late = answer.refused
                                ? R"("delayMs": 900, "status": 409, "count": 1, "body": ")" + kRefusalBody + R"(")"
                                : QByteArray(R"("delayMs": 900, "count": 1)");
    admin("/_Test/Fault", "{\"path\": \"" + sheet.savePath.toUtf8() + "\", " + late + "}");
    const QList<ZavoToast *> toastsBefore = toasts();
    sheet.save(page);
    answerYes();
    // Closing before the request has left would test an ordinary edited sheet, so the overlay has
    // to be up first.
    ASSERT_TRUE(waitUntil([] { return LoadingOverlay::isShown(); })) << "the save is on its way";

    EXPECT_FALSE(window->close()) << "closed with the save still travelling";
    // Shorter than the 900 ms delay, so the check below falls while the answer is still awaited.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the save travels";
    if (!answer.refused) {
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }, 10s))
            << "the window stays after its save was stored";
        EXPECT_FALSE(quitQuestionOnTop());
        // The window has closed by now, so the proof of the save comes from the server.
        EXPECT_EQ(sheet.stored(sheet.code), edit);
        return;
    }
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s)) << "no question";
    // The quit question is itself a dialog and messagesSince() would count it, so the refusal is
    // looked for among the toasts alone.
    EXPECT_GE(int(toasts().size()), int(toastsBefore.size()) + 1) << "the refusal was not told";
    EXPECT_FALSE(LoadingOverlay::isShown()) << "asked before the save's answer";
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(sheet.find(window.get()), page);
    EXPECT_EQ(sheet.shown(page), edit);
    EXPECT_TRUE(sheet.modified(page));
    EXPECT_EQ(sheet.stored(sheet.code), before);

    // The second save must start from an idle sheet, as the first did.
    ASSERT_TRUE(waitUntil([&] { return sheet.ready(page); }));
    sheet.save(page);
    answerYes();
    // The product sheet leaves once saved: only the server is read back.
    EXPECT_TRUE(waitUntil([&] { return sheet.stored(sheet.code) == edit; }, 10s));
}

std::string closedWhileSavingName(const ::testing::TestParamInfo<std::tuple<int, SaveAnswer>> &info)
{
    // Test names may hold just letters, digits and underscores and must be unique, so the sheet
    // and the answer are joined with an underscore.
    static const char *const sheets[] = {"customer", "supplier", "product"};
    return std::string(sheets[std::get<0>(info.param)]) + "_" + std::get<1>(info.param).what;
}

// Combine pairs each of the three sheets with each save answer, so a new entry in kSaveAnswers is
// tried on all three.
INSTANTIATE_TEST_SUITE_P(SheetsAndAnswers,
                         ClosedWhileSaving,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         closedWhileSavingName);

TEST_F(RecordSheetFaults, ACustomerSaveThatFailsKeepsTheEdits)
{
    // One town per fault, in the order of sheetFaults(): "Brest" meets the refusal, "Quimper" the
    // time-out, and "Lorient" the expired session.
    runSaveFaults(customerSheet(), {"Brest", "Quimper", "Vannes", "Morlaix", "Lorient"});
}

TEST_F(RecordSheetFaults, ACustomerDeleteThatFailsKeepsTheSheetAndTheRecord)
{
    runDeleteFaults(customerSheet());
}

TEST_F(RecordSheetFaults, ASupplierSaveThatFailsKeepsTheEdits)
{
    runSaveFaults(supplierSheet(), {"Brest", "Quimper", "Vannes", "Morlaix", "Rennes"});
}

TEST_F(RecordSheetFaults, ASupplierDeleteThatFailsKeepsTheSheetAndTheRecord)
{
    runDeleteFaults(supplierSheet());
}

TEST_F(RecordSheetFaults, AProductSaveThatFailsKeepsTheEdits)
{
    // Digits, because they go into the number field unitPerBox: 7 meets the refusal and 11 the
    // expired session.
    runSaveFaults(productSheet(), {"7", "8", "9", "10", "11"});
}

TEST_F(RecordSheetFaults, AProductDeleteThatFailsKeepsTheSheetAndTheRecord)
{
    runDeleteFaults(productSheet());
}

} // namespace
} // namespace zavo::testing
