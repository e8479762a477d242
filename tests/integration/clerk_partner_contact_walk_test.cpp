// A customer's new contact typed by a clerk from a business card, keys only,
// with the value lists answering late: Enter on the contacts' "Ajouter", the
// service's code typed before its list has come, the names, the position,
// the phone, the e-mail, the invoice's mail ticked by Space, "Ok" by Tab and
// Enter, each field reached by the presses of Tab the clerk learnt; then
// Shift+Tab back to "Sauvegarder", Enter, and Enter on the question. The
// contact is read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_text_form.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_sheet_tab.h"
#include "pages/customer/customer_detail_view/customer_contact_view.h"
#include "pages/customer/customer_detail_view/sub_page/contact_page.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

const QString kCustomer = QStringLiteral("C0002");

Customer storedCustomer()
{
    const auto found = awaited(CustomerService::getCustomerByCode(kCustomer));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response.value_or(Customer());
}

class ClerkPartnerContactWalk : public AdminClerkWalkTest
{
protected:
    // The sheet on its contacts, their "Ajouter" holding the keys; null when it never did.
    QWidget *focusAddContact()
    {
        router()->push(QStringLiteral("/customer/detail"), kCustomer);
        CustomerDetailPage *sheet = nullptr;
        if (!waitUntil([&] { return (sheet = current<CustomerDetailPage>()) && !sheet->frame()->isLoading(); },
                       10s))
            return nullptr;
        m_sheet = sheet;
        auto *shell = window->findChild<ShellRouteWrapper *>();
        if (!shell || !shell->sideBar()->activate(QStringLiteral("Contact")))
            return nullptr;
        QWidget *add = nullptr;
        const bool focused_ = waitUntil(
            [&] {
                add = sheet->contactView()->findChild<QAbstractButton *>(QStringLiteral("contactAdd"));
                if (!add || !add->isVisible())
                    return false;
                add->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(200ms);
                return add->hasFocus() && atRest();
            },
            10s);
        return focused_ ? add : nullptr;
    }

    // The presses of Tab between the stops of the contact's form, in the
    // clerk's order, from where it opens: learnt on the form opened once and
    // closed by Escape.
    QList<int> learnRoad(QWidget *add, const std::function<QList<QWidget *>(ContactPage &)> &stops)
    {
        QTest::keyClick(add, Qt::Key_Return);
        ContactPage *form = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (form = window->findChild<ContactPage *>()) && atRest(); }, 10s))
            << "not so within 10 s";
        if (!form)
            return {};
        QList<int> road;
        for (QWidget *stop : stops(*form)) {
            road << (stop ? zavo::test::tabStopsTo(stop) : -1);
            if (road.last() < 0)
                break;
            stop->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        QTest::keyClick(focused(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] {
            return !window->findChild<ContactPage *>() && add->hasFocus() && atRest();
        })) << "not so within 5 s";
        return add->hasFocus() ? road : QList<int>();
    }

    QPointer<CustomerDetailPage> m_sheet;
};

QWidget *lineOf(ContactPage &form, const char *name)
{
    auto *field = form.findChild<ZavoTextForm *>(QLatin1String(name));
    return field ? static_cast<QWidget *>(field->lineEdit()) : nullptr;
}

TEST_F(ClerkPartnerContactWalk, AContactTypedAtAClerksSpeedIsStoredAsTyped)
{
    const qsizetype contactsBefore = storedCustomer().contacts.value_or(QList<CustomerContact>()).size();
    QWidget *add = focusAddContact();
    ASSERT_NE(add, nullptr);
    const QList<int> road = learnRoad(add, [](ContactPage &form) -> QList<QWidget *> {
        auto *service = form.findChild<ZavoTextFormSelector *>(QStringLiteral("serviceId"));
        auto *phone = form.findChild<QWidget *>(QStringLiteral("phone"))->findChild<ZavoTextForm *>("phoneNumber");
        return {service ? static_cast<QWidget *>(service->codeField()->lineEdit()) : nullptr,
                lineOf(form, "firstname"),
                lineOf(form, "lastname"),
                lineOf(form, "job"),
                phone ? static_cast<QWidget *>(phone->lineEdit()) : nullptr,
                lineOf(form, "email"),
                form.findChild<ZavoCheckbox *>(QStringLiteral("emailInvoice")),
                form.findChild<QAbstractButton *>(QStringLiteral("contactOk"))};
    });
    ASSERT_EQ(road.size(), 8);
    for (int i = 0; i < road.size(); ++i)
        ASSERT_GT(road[i], 0) << "stop " << i;

    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Tab, road[0]);
    const QStringList typed{QStringLiteral("PUR"),     QStringLiteral("Hélène"),
                            QStringLiteral("Durand"),  QStringLiteral("Acheteuse"),
                            QStringLiteral("0601020304"), QStringLiteral("helene.durand@demo-zavo.example")};
    for (qsizetype i = 0; i < typed.size(); ++i)
        clerk.type(typed[i]).pause().keys(Qt::Key_Tab, road[i + 1]);
    clerk.key(Qt::Key_Space).pause().keys(Qt::Key_Tab, road[7]).key(Qt::Key_Return).pause();
    ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    ASSERT_EQ(window->findChild<ContactPage *>(), nullptr) << "the contact's form is still open\n"
                                                             << story(clerk);
    ASSERT_TRUE(add->hasFocus()) << story(clerk);

    // The sheet saved by the keys, its question answered by Enter.
    const int backToSave = zavo::test::backtabStopsTo(m_sheet->frame()->saveButton());
    ASSERT_GT(backToSave, 0);
    ClerkTypist saving(*window);
    saving.keys(Qt::Key_Backtab, backToSave).pause().key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
    played_ = played(saving);
    ASSERT_TRUE(played_) << story(saving);

    const QList<CustomerContact> contacts = storedCustomer().contacts.value_or(QList<CustomerContact>());
    ASSERT_EQ(contacts.size(), contactsBefore + 1) << story(clerk);
    const CustomerContact &made = contacts.last();
    EXPECT_EQ(made.firstname, QStringLiteral("Hélène"));
    EXPECT_EQ(made.lastname, QStringLiteral("Durand"));
    EXPECT_EQ(made.job, QStringLiteral("Acheteuse"));
    EXPECT_EQ(made.phone, QStringLiteral("+33 6 01 02 03 04"));
    EXPECT_EQ(made.email, QStringLiteral("helene.durand@demo-zavo.example"));
    EXPECT_TRUE(made.emailInvoice);
    EXPECT_FALSE(made.emailQuote || made.emailDeliveryNote || made.accountingContact);
    ASSERT_TRUE(made.service) << story(clerk);
    EXPECT_EQ(made.service->code, QStringLiteral("PUR"));
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

} // namespace
} // namespace zavo::testing
