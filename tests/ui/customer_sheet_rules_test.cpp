// The customer sheet's rules that need no server: phone numbers, the marks of
// contacts and addresses, the sheet's modified state, outstanding limits,
// accounts and copies.
#include "components/phone/phone_number.h"
#include "models/common/sub_list_action.h"
#include "notifier/customer/customer_detail_change_notifier.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"
#include "pages/customer/customer_detail_view/customer_miscellaneous_view.h"
#include "pages/customer/customer_detail_view/customer_sub_lists.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Checks how the customer sheet reads typed text and how it edits its contact and address lists,
// on plain values with no page shown. The contact and address builders make records whose action
// mark drives the list cases: it decides which records are shown, which may be deleted and how a
// deletion is carried out. The sheet state case sends the same edits through the change notifier,
// where checkState has to run after a direct edit before isModified is read. Amount and copy
// fields turn unreadable text into no value, not into 0.
struct PhoneCase
{
    const char *typed;
    // The country assumed when the text has no international prefix: "0470123456" under BE becomes
    // +32 470 12 34 56.
    const char *region;
    const char *stored; // "" when the text is not a number
};

TEST(CustomerPhoneNumbers, ReadAndStoreInTheInternationalForm)
{
    // A leading 00 is read like a plus sign. The national leading 0 is dropped, also when written
    // as "(0)" after the country code, whereas the Spanish number has none and keeps all its
    // digits.
    const PhoneCase cases[] = {
        {"06 01 10 03 00", "FR", "+33 6 01 10 03 00"},
        {"0601100300", "FR", "+33 6 01 10 03 00"},
        {"+33 2 98 01 20 07", "FR", "+33 2 98 01 20 07"},
        {"+33 (0)2 98 01 20 07", "FR", "+33 2 98 01 20 07"},
        {"0033298012007", "FR", "+33 2 98 01 20 07"},
        // An international prefix keeps its own country whatever the region.
        {"+32 470 12 34 56", "FR", "+32 470 12 34 56"},
        {"+32 2 555 12 34", "FR", "+32 2 555 12 34"},
        {"0470123456", "BE", "+32 470 12 34 56"},
        {"912 34 56 78", "ES", "+34 912 34 56 78"},
        {"020 7946 0018", "GB", "+44 20 7946 0018"},
        {"07700 900123", "GB", "+44 7700 900123"},
        {"+49 30 12345678", "FR", "+49 30 12345678"},
        {"06.01.10.03.00", "FR", "+33 6 01 10 03 00"},
        {"+1 212 555 0100", "FR", "+1 212 555 0100"},
        // Not numbers: an unknown country, letters.
        {"+999 212 555 0100", "FR", ""},
        {"06 01 AB 03 00", "FR", ""},
        {"   ", "FR", ""},
    };
    for (const PhoneCase &c : cases) {
        const auto parsed = PhoneNumberFormat::parse(QString::fromUtf8(c.typed),
                                                     QString::fromLatin1(c.region));
        // A failed parse becomes a null string, which Qt compares as equal to "", so refused rows
        // need no branch of their own.
        const QString stored = parsed ? PhoneNumberFormat::international(*parsed) : QString();
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST(CustomerPhoneNumbers, CountriesByDiallingCodeAndTypingStaysWithinFifteenCharacters)
{
    const auto countries = PhoneNumberFormat::countries();
    // Codes are compared as numbers, since as text "33" would come before "7". Equal neighbours
    // are allowed because countries can share a code, as those under +1 do.
    for (qsizetype i = 1; i < countries.size(); ++i)
        EXPECT_LE(countries[i - 1].dialCode.toInt(), countries[i].dialCode.toInt());
    EXPECT_EQ(PhoneNumberFormat::asTyped("0601100300", "FR"), "06 01 10 03 00");
    // Fourteen digits plus the grouping spaces go over the limit, so the shown text is cut to
    // exactly kMaxLength.
    EXPECT_EQ(PhoneNumberFormat::asTyped("06011003009999", "FR").size(),
              PhoneNumberFormat::kMaxLength);
    // What is shown reads back as the same number.
    const auto again = PhoneNumberFormat::parse(PhoneNumberFormat::asTyped("0470123456", "BE"),
                                                "BE");
    ASSERT_TRUE(again);
    // The national part is held without its leading 0, although the shown text has one.
    EXPECT_EQ(again->national, "470123456");
}

// The last name is fixed, so searches tell contacts apart by first name. By default a contact is
// neither main nor marked, like a stored record nobody has edited.
CustomerContact contact(qint64 id, const char *first, bool main = false, const char *action = "")
{
    CustomerContact c = CustomerContact::create();
    c.id = id;
    c.firstname = QString::fromUtf8(first);
    c.lastname = QStringLiteral("Martin");
    c.mainContact = main;
    c.action = QString::fromLatin1(action);
    return c;
}

// Each address shares one name and one zipcode, so only a search on the city can single one out.
CustomerAddress address(qint64 id, const char *city, bool main = false, const char *action = "")
{
    CustomerAddress a = CustomerAddress::create();
    a.id = id;
    a.name = QStringLiteral("Dépôt");
    a.city = QString::fromUtf8(city);
    a.zipcode = QStringLiteral("27000");
    a.mainAddress = main;
    a.action = QString::fromLatin1(action);
    return a;
}

TEST(CustomerSubLists, SearchIgnoresAccentsAndCaseAndHidesDeletedRecords)
{
    const QList<CustomerContact> contacts{contact(1, "Hélène", true),
                                          contact(2, "Paul"),
                                          contact(3, "Helena", false, "DELETE")};
    // The results are positions in the full list, not ids. "Helena" at position 2 matches "ele" as
    // well and is held back only by its DELETE mark.
    EXPECT_EQ(customerSheet::shownContacts(contacts, "ele"), (QList<qsizetype>{0}));
    EXPECT_EQ(customerSheet::shownContacts(contacts, "HÉL"), (QList<qsizetype>{0}));
    // An empty search shows each record that is not marked as deleted.
    EXPECT_EQ(customerSheet::shownContacts(contacts, ""), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(customerSheet::shownContacts(contacts, "zzz"), QList<qsizetype>{});

    const QList<CustomerAddress> addresses{address(1, "Évreux", true), address(2, "Rouen")};
    EXPECT_EQ(customerSheet::shownAddresses(addresses, "evr"), (QList<qsizetype>{0}));
    EXPECT_EQ(customerSheet::shownAddresses(addresses, "ÉVR"), (QList<qsizetype>{0}));
    EXPECT_EQ(customerSheet::shownAddresses(addresses, "27000"), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(customerSheet::shownAddresses(addresses, "dépôt"), QList<qsizetype>{}); // not the name
}

TEST(CustomerSubLists, DeletionRemovesNewRecordsAndMarksStoredOnesWithoutTouchingThem)
{
    // Two stored addresses and a new one. The new one is last, so removing it leaves the positions
    // of the other two unchanged for the steps that follow.
    QList<CustomerAddress> addresses{address(1, "Rouen", true),
                                     address(2, "Évreux"),
                                     address(0, "Caen")};
    addresses[2].action = subList::kCreate;
    // The main address cannot go while another is shown.
    EXPECT_FALSE(customerSheet::canDeleteAddress(addresses, 0));
    // A record marked as created is taken out of the list at once, so the size drops from 3 to 2.
    customerSheet::deleteAddress(addresses, 2);
    ASSERT_EQ(addresses.size(), 2);
    // A stored record stays in the list and only gets the delete mark, so positions do not shift
    // and the deletion can still be sent.
    customerSheet::deleteAddress(addresses, 1);
    EXPECT_EQ(addresses[1].action, subList::kDelete);
    EXPECT_EQ(addresses[1].name, "Dépôt"); // deletions are tracked, names never changed
    // Once the other one is deleted, the main address may go too.
    EXPECT_TRUE(customerSheet::canDeleteAddress(addresses, 0));

    QList<CustomerContact> contacts{contact(1, "Anne", true), contact(2, "Paul")};
    // The main contact is held back as long as Paul is shown, while Paul, who is not main, can go
    // at any time.
    EXPECT_FALSE(customerSheet::canDeleteContact(contacts, 0));
    EXPECT_TRUE(customerSheet::canDeleteContact(contacts, 1));
}

TEST(CustomerSubLists, MakingOneMainKeepsCreateAndDeleteMarks)
{
    QList<CustomerContact> contacts{contact(1, "Anne", true),
                                    contact(0, "Nouveau", false, "CREATE"),
                                    contact(3, "Gone", true, "DELETE"),
                                    contact(4, "Paul")};
    contacts[1].mainContact = true; // a new contact made main before, then another one
    // The main flag moves to position 3 and is taken from the others still in use. Anne is a
    // stored record that loses it, so she is marked for update.
    customerSheet::makeMainContact(contacts, 3);
    EXPECT_TRUE(contacts[3].mainContact);
    EXPECT_FALSE(contacts[0].mainContact);
    EXPECT_EQ(contacts[0].action, subList::kUpdate);
    EXPECT_FALSE(contacts[1].mainContact);
    EXPECT_EQ(contacts[1].action, subList::kCreate); // a new record stays new
    EXPECT_EQ(contacts[2].action, subList::kDelete); // a deleted record is not brought back

    QList<CustomerAddress> addresses{address(1, "Rouen", true),
                                     address(0, "Caen", false, "CREATE"),
                                     address(2, "Évreux", false, "DELETE")};
    // A new address made main keeps its create mark, since an update mark would refer to a record
    // not stored yet. The stored one that loses the flag is marked for update.
    customerSheet::makeMainAddress(addresses, 1);
    EXPECT_TRUE(addresses[1].mainAddress);
    EXPECT_EQ(addresses[1].action, subList::kCreate);
    EXPECT_EQ(addresses[0].action, subList::kUpdate);
    EXPECT_EQ(addresses[2].action, subList::kDelete);
}

TEST(CustomerSheetState, ADeletionMarkAloneMakesTheSheetModified)
{
    Customer loaded;
    loaded.id = 4;
    loaded.contacts = QList<CustomerContact>{contact(1, "Anne", true), contact(2, "Paul")};
    loaded.addresses = QList<CustomerAddress>{address(7, "Rouen", true)};
    CustomerDetailChangeNotifier notifier;
    // Loading sets both the edited copy and the one it is compared with, so the sheet starts
    // unmodified.
    notifier.updateBaseObject(loaded);
    EXPECT_FALSE(notifier.isModified());

    // The list is edited directly, behind the notifier's back, so checkState has to compare again.
    // The list keeps its length and only the mark differs, so the comparison has to take marks
    // into account.
    customerSheet::deleteContact(*notifier.editObject()->contacts, 1);
    notifier.checkState();
    EXPECT_TRUE(notifier.isModified());

    // A record added and removed again leaves nothing to save.
    notifier.updateBaseObject(loaded);
    subList::add(*notifier.editObject()->addresses, address(0, "Caen"));
    notifier.checkState();
    EXPECT_TRUE(notifier.isModified());
    // The address just added is at position 1 and is removed outright, so the list equals the
    // loaded one again.
    customerSheet::deleteAddress(*notifier.editObject()->addresses, 1);
    notifier.checkState();
    EXPECT_FALSE(notifier.isModified());
}

TEST(CustomerAccountingRules, OutstandingStateAndLimits)
{
    struct Case
    {
        std::optional<double> limit;
        std::optional<double> balance;
        const char *state;
    };
    const Case cases[] = {
        {std::nullopt, 5000.0, "A"}, // no limit: never blocked
        {1000.0, 1000.0, "A"},       // equal is not over
        {1000.0, 1000.01, "B"},
        {0.0, 1.0, "B"},             // a limit of 0 is a limit
        {1000.0, std::nullopt, "A"}, // a missing balance counts as 0
    };
    for (const Case &c : cases) {
        Customer customer;
        customer.invoiceAccountingMaxBalance = c.limit;
        customer.invoiceAccountingBalance = c.balance;
        // The -1 only stands for an absent value in the failure message and takes no part in the
        // rule.
        EXPECT_EQ(CustomerAccountingView::outstandingState(customer), c.state)
            << c.limit.value_or(-1) << " " << c.balance.value_or(-1);
    }
    // A limit as its number field takes it; none is no limit, never 0.
    const struct
    {
        // Spaces of several kinds, and a dot before a comma, are read as thousands separators, so
        // "1.234,50" gives 1234.5. A third decimal is dropped: "12,345" gives 12.34.
        const char *text;
        std::optional<double> limit;
    } amounts[] = {
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12x", std::nullopt},
        {"1,5", 1.5},
        {"1 234,50", 1234.5},
        {"1\u00a0234,50", 1234.5},  // a no-break space, as a bank's page writes it
        {"1\u202f234,50", 1234.5},  // a narrow one, as Qt's French locale writes it
        {"1.234,50", 1234.5},
        {"\u2212150", -150.0},       // a typographic minus
        {"-150,25", -150.25},
        {"12,345", 12.34},           // the field keeps two decimals
    };
    for (const auto &amount : amounts)
        EXPECT_EQ(CustomerAccountingView::amountValue(QString::fromUtf8(amount.text)), amount.limit)
            << amount.text;
    // Written with a comma, two decimals and no thousands separator, a form that amountValue reads
    // back as 1234.5.
    EXPECT_EQ(CustomerAccountingView::amountText(1234.5), "1234,50");
    // An empty limit is never exceeded. A limit equal to the balance is not exceeded either, as
    // "10,00" against 10.0 shows.
    EXPECT_FALSE(CustomerAccountingView::isOverMax("", 10.0));
    EXPECT_TRUE(CustomerAccountingView::isOverMax("-", 10.0)); // unreadable counts as 0
    EXPECT_FALSE(CustomerAccountingView::isOverMax("10,00", 10.0));
    // An empty account passes only when no size is required. With a size of 8, both the empty text
    // and the 6 characters of "411C01" are refused, unlike in the creation wizard, where an empty
    // account becomes "<AUTO>".
    EXPECT_TRUE(CustomerAccountingView::accountAccepted("", std::nullopt));
    EXPECT_TRUE(CustomerAccountingView::accountAccepted("411C0001", 8));
    EXPECT_FALSE(CustomerAccountingView::accountAccepted("411C01", 8));
    EXPECT_FALSE(CustomerAccountingView::accountAccepted("", 8));
}

TEST(CustomerMiscellaneousRules, CopiesAreClampedAndEmptyMeansTheGeneralSetting)
{
    // Zero is raised to 1, the lowest number of copies, while 99 is still taken as typed.
    EXPECT_EQ(CustomerMiscellaneousView::copiesValue("0"), 1);
    EXPECT_EQ(CustomerMiscellaneousView::copiesValue("99"), 99);
    EXPECT_EQ(CustomerMiscellaneousView::copiesValue("7"), 7);
    // Empty and unreadable text both give no value, which must stay distinct from the 1 that a
    // typed "0" gives.
    EXPECT_FALSE(CustomerMiscellaneousView::copiesValue("").has_value());
    EXPECT_FALSE(CustomerMiscellaneousView::copiesValue("x").has_value());
}

} // namespace
} // namespace zavo
