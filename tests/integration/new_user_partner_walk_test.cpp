// The customer pages as a new user meets them against the demo folder: the
// operator's customers home offers no "Nouveau client" (the server would
// refuse the customer at the wizard's end); on a customer sheet a field
// changed, "Enregistrer", then Enter saves; a sheet whose customer is not
// found says so before it closes.
#include "components/record_sheet/record_sheet_frame.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "pages/customer/customer_detail_view/customer_header_view.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class NewUserPartnerWalk : public HostedAppTest
{
protected:
    CustomerDetailPage *openSheet(const QString &code)
    {
        return openRecordSheet<CustomerDetailPage>(QStringLiteral("/customer/detail"), code);
    }
    QString shownToasts() const
    {
        QStringList texts;
        for (ZavoToast *toast : toasts())
            texts << toast->title() + QStringLiteral(": ") + toast->subtitle().value_or(QString());
        return texts.join(QStringLiteral(" | "));
    }
};

TEST_F(NewUserPartnerWalk, TheOperatorsCustomersHomeOffersNoNewCustomer)
{
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    router()->go(QStringLiteral("/customer/dashboard"));
    CustomerDashboardPage *home = page<CustomerDashboardPage>();
    ASSERT_NE(home, nullptr);
    OverviewTileWidget *tile = home->tile(QStringLiteral("New customer"));
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->isActive()) << "the operator may not create customers";
    EXPECT_TRUE(home->tile(QStringLiteral("Customer list"))->isActive());
    click(tile);
    QApplication::processEvents();
    EXPECT_EQ(topLayer(), nullptr) << "no wizard opens";
    // The server refuses it indeed.
    CustomerCreate body;
    body.code = QStringLiteral("REFUSED1");
    body.companyName = QStringLiteral("Refusée");
    const auto answer = awaited(CustomerService::createCustomer(body));
    EXPECT_EQ(causeCode(answer), "ACCESS_DENIED");
}

TEST_F(NewUserPartnerWalk, OnACustomerSheetAChangeThenEnregistrerThenEnterSaves)
{
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    CustomerDetailPage *sheet = openSheet(QStringLiteral("C0004"));
    ASSERT_NE(sheet, nullptr);
    type(sheet->generalView(), "address2", QStringLiteral("Quai n° 4"));
    ASSERT_TRUE(waitUntil([sheet] { return sheet->notifier().isModified(); }));
    click(sheet->frame()->saveButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    // "Oui" loses nothing: it opens focused, and Enter answers it.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "zavoDialogFilledButton");
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }, 10s))
        << shownToasts().toStdString();
    const auto saved = awaited(CustomerService::getCustomerByCode(QStringLiteral("C0004")));
    ASSERT_TRUE(saved.response);
    EXPECT_EQ(saved.response->address2, QStringLiteral("Quai n° 4"));
}

// A field at the bottom of the sheet changed, the back arrow, "no" to the
// question: the field has the focus back and the header row stays in view
// whole, as it was before the question.
TEST_F(NewUserPartnerWalk, TheSheetsHeaderStaysInViewOnceTheLeaveQuestionIsCancelled)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    // The window as the program opens it: the sheet is higher than the room.
    window->resize(1280, 1024);
    QApplication::processEvents();
    CustomerDetailPage *sheet = openSheet(QStringLiteral("C0002"));
    ASSERT_NE(sheet, nullptr);
    auto *room = window->findChild<QScrollArea *>(QStringLiteral("shellPageRoom"));
    ASSERT_NE(room, nullptr);
    auto *header = sheet->findChild<CustomerHeaderView *>();
    ASSERT_NE(header, nullptr);
    const auto headerInView = [room, header] {
        const QRect shown(header->mapTo(room->viewport(), QPoint(0, 0)), header->size());
        return room->viewport()->rect().contains(shown);
    };
    auto *field = sheet->generalView()->findChild<ZavoTextForm *>("address1");
    ASSERT_NE(field, nullptr);
    typeInto(field, QStringLiteral("12 quai des Brumes"));
    const bool shownBefore = headerInView();
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([field] { return field->lineEdit()->hasFocus(); })) << focusName();
    QTest::qWait(100);
    EXPECT_EQ(headerInView(), shownBefore) << "the question moved the sheet under the header";
    EXPECT_TRUE(headerInView()) << "the header row is cut";
    screenshot(QStringLiteral("customer_sheet_leave_cancelled.png"));
}

// Whether the server explains why (a code no customer has) or answers no
// customer without a word, the sheet says why before it closes.
TEST_F(NewUserPartnerWalk, ACustomerSheetThatCannotOpenSaysWhy)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const auto shown = keepToastsUp();
    struct Case
    {
        const char *code;
        QByteArray fault; // empty: the server as it is
        const char *said;
    };
    const Case cases[] = {
        {"NOPE", {}, "The record does not exist."},
        {"C0001",
         R"({"path": "/Customer/GetByCode", "status": 200, "body": "{\"response\": null}", "count": 1})",
         "Customer not found: C0001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        if (!c.fault.isEmpty())
            admin("/_Test/Fault", c.fault);
        router()->push(QStringLiteral("/customer/detail"), QString::fromLatin1(c.code));
        ASSERT_TRUE(
            waitUntil([this] { return window->findChild<CustomerDetailPage *>() != nullptr; }));
        ASSERT_TRUE(
            waitUntil([this] { return window->findChild<CustomerDetailPage *>() == nullptr; }, 10s));
        EXPECT_TRUE(waitUntil([&] { return shownToasts().contains(QString::fromLatin1(c.said)); }))
            << shownToasts().toStdString();
        dismissToasts();
        deleteFaults();
    }
}

} // namespace
} // namespace zavo::testing
