// A delivery address's main round changed by a clerk at the keyboard, the
// rounds' list answering late: the address opened by Enter on its card, the
// main round reached by Tab, its code written over, Tab, and
// on at once to "Ok" by the presses of Tab the clerk learnt, Space. The
// look-up's answer finds Monday's own round on the old main round and asks
// whether the days' own rounds follow: the keys typed for the fields before
// that question showed answer none of it. The clerk reads it, answers "Oui"
// by Tab, Tab and Space, goes on to "Ok" and saves the sheet; the address is
// read back from the server with Monday's own round moved.
#include "clerk_pages_walk.h"
#include "components/cards/delivery_address_card_widget.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "models/common/sub_list_action.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_delivery_view.h"
#include "pages/customer/customer_detail_view/sub_page/address_page.h"
#include "services/customer/customer_service.h"

#include <QComboBox>
#include <QLabel>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

const QString kRoundsCustomer = QStringLiteral("C0003");
constexpr qint64 kRoundR1 = 24; // "R1"
constexpr qint64 kRoundR2 = 25; // "R2"
QString roundsQuestionText()
{
    return tx("Do you want to update the specific delivery round",
              "Voulez-vous mettre à jour les tournées spécifique");
}

Customer storedRoundsCustomer()
{
    const auto found = awaited(CustomerService::getCustomerByCode(kRoundsCustomer));
    EXPECT_TRUE(found.response) << found.getErrorMessage().toStdString();
    return found.response.value_or(Customer());
}

std::optional<qint64> ownRound(const CustomerAddress &address, int day)
{
    for (const CustomerDeliveryDay &each : address.deliveryDays)
        if (each.day == day)
            return each.deliveryRoundId;
    return std::nullopt;
}

// The question about the days' own rounds, open on top; null when none is.
QWidget *roundsQuestion(QWidget *window)
{
    ModalLayer *top = ModalLayer::topLayer(window);
    if (!top)
        return nullptr;
    for (const QLabel *label : top->findChildren<QLabel *>())
        if (label->text().startsWith(roundsQuestionText()))
            return top;
    return nullptr;
}

bool clerkToldOfDroppedKeys(QWidget *window)
{
    ToastHost *host = ToastHost::existing(window);
    const QList<ZavoToast *> toasts = host ? host->toasts() : QList<ZavoToast *>();
    return std::any_of(toasts.begin(), toasts.end(), [](const ZavoToast *toast) {
        return toast->kind() == ToastKind::warning;
    });
}

class ClerkAddressRoundWalk : public AdminClerkWalkTest
{
protected:
    // The customer's first address on the morning round, Monday on it too.
    void putMondayOnTheMorningRound()
    {
        Customer customer = storedRoundsCustomer();
        ASSERT_TRUE(customer.addresses && !customer.addresses->isEmpty());
        CustomerAddress &address = (*customer.addresses)[0];
        ASSERT_EQ(address.deliveryRoundId, kRoundR1);
        for (CustomerDeliveryDay &day : address.deliveryDays)
            if (day.day == 1)
                day.deliveryRoundId = kRoundR1;
        subList::markChanged(address);
        const auto updated = awaited(
            CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)));
        ASSERT_TRUE(updated.response) << updated.getErrorMessage().toStdString();
        ASSERT_EQ(ownRound((*storedRoundsCustomer().addresses)[0], 1), kRoundR1);
    }

    // The sheet on its delivery tab, its first address open; null when it never was.
    AddressPage *openFirstAddress()
    {
        router()->push(QStringLiteral("/customer/detail"), kRoundsCustomer);
        if (!waitUntil(
                [&] {
                    return (m_sheet = current<CustomerDetailPage>())
                           && !m_sheet->frame()->isLoading();
                },
                10s))
            return nullptr;
        auto *shell = window->findChild<ShellRouteWrapper *>();
        if (!shell || !shell->sideBar()->activate(QStringLiteral("Round")))
            return nullptr;
        if (!waitUntil([&] { return m_sheet->deliveryView()->isVisible() && atRest(); }, 10s))
            return nullptr;
        return openByEnter();
    }
    // Enter on the first address's card, as the clerk leaves it; the address
    // open and at rest, or null.
    AddressPage *openByEnter()
    {
        if (!focusFirstCard())
            return nullptr;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        AddressPage *address = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (address = window->findChild<AddressPage *>()) && atRest(); },
                      10s))
            << "not so within 10 s";
        return address;
    }
    bool focusFirstCard()
    {
        const auto cards = m_sheet->deliveryView()->findChildren<DeliveryAddressCardWidget *>();
        if (cards.isEmpty())
            return false;
        cards.first()->setFocus(Qt::TabFocusReason);
        return waitUntil([&] { return cards.first()->hasFocus() && atRest(); });
    }

    // "Sauvegarder" given the keys, Enter, and Enter on the question; the
    // sheet then left or at rest unmodified.
    ::testing::AssertionResult savedByTheKeys()
    {
        m_sheet->frame()->saveButton()->setFocus(Qt::TabFocusReason);
        ClerkTypist saving(*window);
        saving.key(Qt::Key_Return).pause(600ms).key(Qt::Key_Return).pause();
        ::testing::AssertionResult played_ = played(saving);
        deleteFaults();
        if (!played_)
            return played_ << "\n" << story(saving);
        if (!waitUntil([&] { return !m_sheet || !m_sheet->notifier().isModified(); }, 10s))
            return ::testing::AssertionFailure() << "the sheet is still modified\n"
                                                 << story(saving);
        return ::testing::AssertionSuccess();
    }

    QPointer<CustomerDetailPage> m_sheet;
};

TEST_F(ClerkAddressRoundWalk, KeysTypedBeforeTheRoundsQuestionShowedAnswerNoneOfIt)
{
    putMondayOnTheMorningRound();
    ASSERT_FALSE(HasFatalFailure());
    // The road learnt on the address opened once: from where it opens to the
    // main round's code, on to Monday's rule, on to "Ok".
    AddressPage *address = openFirstAddress();
    ASSERT_NE(address, nullptr);
    auto *round = address->findChild<ZavoTextFormSelector *>(QStringLiteral("deliveryRoundId"));
    auto *monday = address->findChild<QComboBox *>(QStringLiteral("dayRule1"));
    auto *ok = address->findChild<QAbstractButton *>(QStringLiteral("addressOk"));
    ASSERT_TRUE(round && monday && ok);
    QList<int> road;
    for (QWidget *stop : QList<QWidget *>{round->codeField()->lineEdit(), monday, ok}) {
        road << zavo::test::tabStopsTo(stop);
        ASSERT_GT(road.last(), 0);
        stop->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    DialogHelper::close(address);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<AddressPage *>() && atRest(); }));

    // The rounds' list read late: the code is left before it has come.
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 900})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    ASSERT_TRUE(focusFirstCard());
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return)
        .pause()
        .keys(Qt::Key_Tab, road[0])
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("R2"));
    clerk.keys(Qt::Key_Tab, road[1]).keys(Qt::Key_Tab, road[2]).key(Qt::Key_Space).pause();
    ::testing::AssertionResult played_ = played(clerk);
    ASSERT_TRUE(played_) << story(clerk);
    address = window->findChild<AddressPage *>();
    ASSERT_NE(address, nullptr) << story(clerk);
    ok = address->findChild<QAbstractButton *>(QStringLiteral("addressOk"));
    ASSERT_NE(roundsQuestion(window.get()), nullptr)
        << "the question was answered by keys typed for the fields\n"
        << story(clerk);
    EXPECT_EQ(address->dayRound(1), QString::number(kRoundR1)) << story(clerk);
    EXPECT_TRUE(clerkToldOfDroppedKeys(window.get()))
        << "the clerk was not told his keys were not taken";

    // Read, then answered "Oui"; the days' own rounds follow the main one.
    ClerkTypist reading(*window);
    reading.keys(Qt::Key_Tab, 2).key(Qt::Key_Space).pause();
    played_ = played(reading);
    ASSERT_TRUE(played_) << story(reading);
    ASSERT_EQ(roundsQuestion(window.get()), nullptr) << story(reading);
    EXPECT_EQ(address->dayRound(1), QString::number(kRoundR2)) << story(reading);
    // On to "Ok" from where the clerk finds the keys.
    const int toOk = zavo::test::tabStopsTo(ok);
    ASSERT_GT(toOk, 0);
    ClerkTypist closing(*window);
    closing.keys(Qt::Key_Tab, toOk).key(Qt::Key_Space).pause();
    played_ = played(closing);
    ASSERT_TRUE(played_) << story(closing);
    ASSERT_EQ(window->findChild<AddressPage *>(), nullptr) << "the address is still open\n"
                                                           << story(closing);

    ASSERT_TRUE(savedByTheKeys());

    const Customer stored = storedRoundsCustomer();
    ASSERT_TRUE(stored.addresses && !stored.addresses->isEmpty());
    const CustomerAddress &saved = (*stored.addresses)[0];
    EXPECT_EQ(saved.deliveryRoundId, kRoundR2);
    EXPECT_EQ(ownRound(saved, 1), kRoundR2);
    EXPECT_EQ(ownRound(saved, 5), kRoundR2);
    EXPECT_EQ(ownRound(saved, 2), std::nullopt);
}

// The weekdays' rules picked on their drop-downs by their first letters and
// an own round typed by its code, field after field by Tab, the rounds' list
// answering late: Monday "Deliver", Tuesday's own round R2, Wednesday
// "Closed"; then "Ok" by Tab and Space, and the sheet saved. The address is
// read back with each day as typed and the days not typed as they were.
TEST_F(ClerkAddressRoundWalk, DayRulesPickedByTheirLettersAndAnOwnRoundTypedAreStored)
{
    AddressPage *address = openFirstAddress();
    ASSERT_NE(address, nullptr);
    auto *monday = address->findChild<QComboBox *>(QStringLiteral("dayRule1"));
    auto *tuesdayRound = address->findChild<ZavoTextFormSelector *>(QStringLiteral("dayRound2"));
    auto *ok = address->findChild<QAbstractButton *>(QStringLiteral("addressOk"));
    ASSERT_TRUE(monday && tuesdayRound && ok);
    ASSERT_EQ(monday->currentData().toString(), CustomerDeliveryDay::kNotDeliver);
    const CustomerAddress before = (*storedRoundsCustomer().addresses)[0];
    // The road learnt on the address opened once: from where it opens to
    // Monday's rule, and from Wednesday's own round to "Ok".
    const int toMonday = zavo::test::tabStopsTo(monday);
    ASSERT_GT(toMonday, 0);
    auto *wednesdayRound = address->findChild<ZavoTextFormSelector *>(QStringLiteral("dayRound3"));
    ASSERT_NE(wednesdayRound, nullptr);
    wednesdayRound->codeField()->lineEdit()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const int toOk = zavo::test::tabStopsTo(ok);
    ASSERT_GT(toOk, 0);
    DialogHelper::close(address);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<AddressPage *>() && atRest(); }));

    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 500})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 150})");
    ASSERT_TRUE(focusFirstCard());
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Tab, toMonday);
    // Monday's rule, its own round and "Dupliquer" passed; Tuesday's rule
    // passed, its own round typed; Wednesday's rule.
    clerk.type(QStringLiteral("D")).keys(Qt::Key_Tab, 4).type(QStringLiteral("R2")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("C")).key(Qt::Key_Tab).pause();
    clerk.keys(Qt::Key_Tab, toOk).key(Qt::Key_Space).pause();
    const ::testing::AssertionResult played_ = played(clerk);
    ASSERT_TRUE(played_) << story(clerk);
    ASSERT_EQ(window->findChild<AddressPage *>(), nullptr) << "the address is still open\n"
                                                           << story(clerk);
    ASSERT_TRUE(savedByTheKeys());

    const CustomerAddress saved = (*storedRoundsCustomer().addresses)[0];
    const auto rule = [](const CustomerAddress &of, int day) {
        for (const CustomerDeliveryDay &each : of.deliveryDays)
            if (each.day == day)
                return each.value;
        return CustomerDeliveryDay::kDeliver;
    };
    EXPECT_EQ(rule(saved, 1), CustomerDeliveryDay::kDeliver) << story(clerk);
    EXPECT_EQ(rule(saved, 2), rule(before, 2)) << story(clerk);
    EXPECT_EQ(ownRound(saved, 2), kRoundR2) << story(clerk);
    EXPECT_EQ(rule(saved, 3), CustomerDeliveryDay::kClosed) << story(clerk);
    for (const int day : {4, 5, 6, 0}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(rule(saved, day), rule(before, day));
        EXPECT_EQ(ownRound(saved, day), ownRound(before, day));
    }
}

} // namespace
} // namespace zavo::testing
