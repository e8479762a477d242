// The header tab of the sale editor over an edit state held by the test: the
// delivery-day rules and their dialogs, the round a delivery address brings,
// the read-only invoiced document, the credit-note card, the delivery
// address choice and the map it moves (geocoded by a scripted server), the
// address picker and the tax sheet.
#include "components/data_list/zavo_data_list.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/zavo_tile_map.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "l10n/ui_language.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/general/sale_header_rules.h"
#include "pages/sale/sale_detail_view/sub_page/sale_delivery_address_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_tax_info_page.h"
#include "scripted_server.h"
#include "services/geo/delivery_point_locator.h"
#include "services/geo/geo_settings.h"
#include "theme/components/zavo_elevated_button.h"
#include "value_list_fixture.h"
#include "theme/components/zavo_shadow_container.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ScriptedAnswer;
using zavo::test::ScriptedServer;
using zavo::test::waitFor;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

using Rule = std::pair<int, const char *>;

// Monday 21 December 2026 ... Sunday 27 December 2026.
QDate dayOfWeek(int day)
{
    // Counting starts from the Sunday before that week, so day 3 adds three days and gives
    // Wednesday. Day 0 adds 7 and not 0, which puts Sunday at the end of the same week.
    return QDate(2026, 12, 20).addDays(day == 0 ? 7 : day);
}

// Builds a customer address with its own round and one rule per listed pair. The two rounds are
// separate arguments because the tests check which of them wins: 3 usually stands for the address
// and 7 for the rule.
CustomerAddress addressOf(qint64 id, std::optional<qint64> round, QList<Rule> rules,
                          std::optional<qint64> ruleRound = std::nullopt)
{
    CustomerAddress address;
    address.id = id;
    address.name = QStringLiteral("Dépôt %1").arg(id);
    address.address1 = QStringLiteral("5 rue du Gros-Horloge");
    address.address2 = QStringLiteral("Bâtiment B");
    address.zipcode = QStringLiteral("76000");
    address.city = QStringLiteral("Rouen");
    address.countryId = 1;
    ValueItem france;
    france.id = 1;
    france.code = QStringLiteral("FR");
    france.name = QStringLiteral("France");
    address.country = france;
    address.deliveryRoundId = round;
    for (const auto &[day, value] : rules) {
        CustomerDeliveryDay rule;
        rule.day = day;
        rule.value = QString::fromLatin1(value);
        // Only a delivering rule gets the rule round. A closed or undelivered day therefore has
        // none, and a lookup on such a day has to fall back to the address.
        if (rule.value == CustomerDeliveryDay::kDeliver)
            rule.deliveryRoundId = ruleRound;
        address.deliveryDays << rule;
    }
    return address;
}

// Delivered Monday to Friday on round 7, closed on Saturday, open but not
// delivered on Sunday.
QList<Rule> week()
{
    // The list runs from day 0, Sunday, to day 6, Saturday, which lets a test drop Saturday's rule
    // by cutting the last entry.
    return {{0, "NOT_DELIVER"}, {1, "DELIVER"}, {2, "DELIVER"}, {3, "DELIVER"},
            {4, "DELIVER"},     {5, "DELIVER"}, {6, "NO"}};
}

// Builds an open order that is valid as it stands; tests then remove or change the one thing they
// are about. The street differs from the one in addressOf(), so a copied address can be told from
// the original.
SaleHeader headerOf(qint64 deliveryId, const QDate &delivery)
{
    SaleHeader header;
    header.id = 3;
    header.header = QStringLiteral("VE000003");
    header.type = QStringLiteral("ORDER");
    header.status = QStringLiteral("O");
    header.customerId = 2;
    header.customerVatApplianceId = 4;
    header.deliveryId = deliveryId;
    // The delivery date is stored as local midnight, the same form in which the dialog tests pass
    // and expect their dates.
    header.deliveryDate = ZavoDateTime::fromQDateTime(QDateTime(delivery, QTime(0, 0)));
    header.deliveryAddress1 = QStringLiteral("2 place du Vieux-Marché");
    header.deliveryZipCode = QStringLiteral("76000");
    header.deliveryCity = QStringLiteral("Rouen");
    header.deliveryCountryId = 1;
    header.deliveryCountryName = QStringLiteral("France");
    return header;
}

TEST(SaleHeaderRules, TheDeliveryAddressRuleOfTheChosenWeekdayDecides)
{
    using Check = SaleHeaderRules::DeliveryDayCheck;
    // Address 2 has the same week without its last entry, the "NO" of Saturday. That is why
    // Saturday is closed for address 1 and accepted for address 2.
    Customer customer;
    customer.addresses = QList<CustomerAddress>{addressOf(1, 3, week()),
                                                addressOf(2, 3, week().mid(0, 6))};
    struct Case
    {
        qint64 deliveryId;
        int day;
        Check check;
    };
    const Case cases[] = {
        {1, 1, Check::accept},   // "DELIVER"
        {1, 6, Check::closed},   // "NO"
        {1, 0, Check::askForce}, // a Sunday is day 0
        {2, 6, Check::accept},   // six rules say nothing
        {9, 6, Check::accept},   // no such address
    };
    // The header is dated Monday in every case, so the answer must come from the day passed as the
    // last argument and not from the stored date.
    for (const Case &c : cases)
        EXPECT_EQ(SaleHeaderRules::deliveryDayCheck(headerOf(c.deliveryId, dayOfWeek(1)),
                                                    customer,
                                                    dayOfWeek(c.day)),
                  c.check)
            << c.deliveryId << " day " << c.day;
    // Without a customer there are no rules to consult, and even the Saturday that address 1
    // refuses is accepted.
    EXPECT_EQ(SaleHeaderRules::deliveryDayCheck(headerOf(1, dayOfWeek(1)), std::nullopt, dayOfWeek(6)),
              Check::accept);
}

TEST(SaleHeaderRules, AnAddressBringsTheRoundOfItsDeliveredDayElseItsOwn)
{
    // The two addresses differ only in the round of their rules. On a Tuesday the first gives 7,
    // the second falls back to its own 3.
    const CustomerAddress withRuleRound = addressOf(1, 3, week(), 7);
    const CustomerAddress withoutRuleRound = addressOf(1, 3, week());
    SaleHeader undated = headerOf(1, dayOfWeek(1));
    undated.deliveryDate.reset();
    struct Case
    {
        SaleHeader header;
        // The case keeps a pointer, so both addresses must be declared before the table and live
        // as long as it does.
        const CustomerAddress *address;
        std::optional<qint64> round;
    };
    const Case cases[] = {
        {headerOf(1, dayOfWeek(2)), &withRuleRound, 7},    // "DELIVER" with its round
        {headerOf(1, dayOfWeek(0)), &withRuleRound, 3},    // a Sunday: "NOT_DELIVER"
        {headerOf(1, dayOfWeek(2)), &withoutRuleRound, 3}, // a rule without round
        {undated, &withRuleRound, 3},                      // no delivery date
    };
    for (const Case &c : cases)
        EXPECT_EQ(SaleHeaderRules::customerDeliveryRound(c.header, *c.address), c.round);
}

TEST(SaleHeaderRules, CreditNoteTextsAndPrintChips)
{
    // The locale applies beyond this test, so it is set back at the end; other tests here look for
    // the buttons "Yes" and "No" and for an English credit-note label. EXPECT failures do not
    // leave the function, so the reset is still reached after one.
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(SaleHeaderRules::creditNoteTypeLabel(QStringLiteral("RETURN")), "Avoir sur retour");
    EXPECT_EQ(SaleHeaderRules::creditNoteTypeLabel(QStringLiteral("PRICE")), "Avoir sur prix");
    EXPECT_EQ(SaleHeaderRules::creditNoteTypeLabel(QStringLiteral("OTHER")), "");
    SaleHeader header = headerOf(1, dayOfWeek(1));
    // The header starts without any print date, which must give an empty list and not chips
    // without a date.
    EXPECT_TRUE(SaleHeaderRules::printDateChips(header).isEmpty());
    header.printInvoiceDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 3), QTime(9, 0)));
    header.printQuoteDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 11, 30), QTime(9, 0)));
    // The invoice date was assigned first, yet the quote chip leads, and quote and invoice are the
    // only kinds shown because the others have no date.
    EXPECT_EQ(SaleHeaderRules::printDateChips(header),
              (QStringList{"Devis : 30/11/2026", "Facture : 03/12/2026"}));
    SaleHeader parent = headerOf(1, dayOfWeek(1));
    // The parent's reference differs from the header's own, VE000001 against VE000003, so the
    // origin text cannot be taken from the wrong document.
    parent.header = QStringLiteral("VE000001");
    InvoiceInformation invoice;
    invoice.invoiceReference = QStringLiteral("FA000012");
    invoice.invoiceDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    parent.invoice = invoice;
    header.parentDocument = Indirect<SaleHeader>(parent);
    EXPECT_EQ(SaleHeaderRules::originDocumentText(header), "VE000001");
    EXPECT_EQ(SaleHeaderRules::originInvoiceText(header), "FA000012 — 01/12/2026");
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A geocoding answer with one hit. The coordinates arrive as text and are later expected as
// numbers on the map marker.
const QByteArray kPlace = R"([{"lat":"49.44095","lon":"1.09225"}])";

// Holds what the tab needs around it: a scripted server for the map, a notifier with the edited
// document and its customer, and the view itself. A test calls open() with a header, acts on the
// view, and then reads the result from provider or from the requests the server received. Dialogs
// are found through top() and window, which come from the base class.
class SaleHeaderTab : public zavo::test::DialogWindowTest
{
protected:
    void SetUp() override
    {
        // The base part comes first here and last in TearDown(), so the window exists during the
        // whole life of the view.
        DialogWindowTest::SetUp();
        GeoSettings geo;
        geo.geocodingEnabled = true;
        // Geocoding and map tiles both point to the scripted server, which is why its request list
        // can be used to count lookups.
        geo.geocodingServer = server.baseUrl();
        geo.tileServer = server.baseUrl() + QStringLiteral("/tiles");
        geo.userAgent = QStringLiteral("Zavo ERP");
        geo.timeoutMs = 2000;
        // This must happen before a view is opened, as the view brings its own locator. The
        // override stays in force until TearDown() removes it.
        GeoSettings::setOverride(geo);
        // Every lookup finds the same place unless a test queues another answer first.
        server.setFallback(ScriptedAnswer::json(200, kPlace));
        Customer customer;
        customer.id = 2;
        // The second address has no delivery rules and no country. It shows that the round falls
        // back to the address's own 5 and that the country is left out of the lookup.
        CustomerAddress bare = addressOf(2, 5, {});
        bare.country.reset();
        bare.countryId.reset();
        bare.city = QStringLiteral("Le Havre");
        customer.addresses = QList<CustomerAddress>{addressOf(1, 3, week(), 7), bare};
        provider.customer = customer;
    }
    void TearDown() override
    {
        // The view works on provider and window, so it goes first, while both still exist.
        view.reset();
        GeoSettings::setOverride(std::nullopt);
        DialogWindowTest::TearDown();
    }

    // Loads the header as the unchanged base document and shows a new view on it, so isModified()
    // later speaks only of what the test did. A test may call this again: the new view is built
    // first, and the assignment then destroys the old one.
    SaleGeneralView *open(SaleHeader header)
    {
        provider.updateBaseObject(header);
        view = std::make_unique<SaleGeneralView>(provider, nullptr, window.get());
        // The short delay keeps the tests fast. The fixed waits further down, 150 ms and 200 ms,
        // rely on being clearly longer than these 50 ms.
        view->locator()->setDebounceMs(50);
        window->layout()->addWidget(view.get());
        view->show();
        // Lets the window handle the show and the focus change before the test looks at the view.
        QApplication::processEvents();
        return view.get();
    }
    // Geocoding requests received so far.
    int lookups() const
    {
        int count = 0;
        // The server also receives tile requests, so only the geocoding path is counted; each
        // match adds 1 because the comparison is a bool.
        for (const auto &request : server.requests())
            count += request.path == QStringLiteral("/search");
        return count;
    }
    QString lastQuery() const
    {
        // The search runs from the newest request backwards and skips the tiles. With no lookup so
        // far the result is an empty string.
        for (auto it = server.requests().crbegin(); it != server.requests().crend(); ++it)
            if (it->path == QStringLiteral("/search"))
                return it->queryValue(QStringLiteral("q")).value_or(QString());
        return {};
    }
    // Replaces a field's text the way a user would: select all, delete, type, then Return to
    // commit. A failed ASSERT leaves only this helper, not the test that called it, and the return
    // type must stay void for it to compile.
    void retype(const char *name, const QString &text)
    {
        auto *field = view->findChild<ZavoTextForm *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    // Finds a button of the topmost dialog by its exact text, so it depends on the interface
    // language. Without a dialog it returns null, which allows it to be polled while a dialog is
    // still opening.
    QAbstractButton *dialogButton(const QString &text) const
    {
        if (!top())
            return nullptr;
        for (QAbstractButton *button : top()->findChildren<QAbstractButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the server and the notifier outlast the view even
    // without TearDown(). Keep the view last.
    ScriptedServer server;
    SaleDetailChangeNotifier provider;
    std::unique_ptr<SaleGeneralView> view;
};

// The check returns a future that is settled by the user's answer, so each part starts it, waits
// for the dialog, answers, and only then reads the date. Waiting for the future first would block,
// as nobody would have answered.
TEST_F(SaleHeaderTab, ANotDeliveredDayAsksAndAClosedDayIsRefused)
{
    const QDate monday = dayOfWeek(1);
    open(headerOf(1, monday));
    const QDateTime previous(monday, QTime(0, 0));

    // A Sunday ("NOT_DELIVER"): "No" keeps the previous date, "Yes" the new one.
    for (const auto &[answer, kept] : {std::pair{"No", previous},
                                       std::pair{"Yes", QDateTime(dayOfWeek(0), QTime(0, 0))}}) {
        auto future = view->checkDeliveryDateValidity(previous, QDateTime(dayOfWeek(0), QTime(0, 0)));
        // Waiting for the wanted button, not just for a dialog, makes sure that the click on the
        // next line does not go through a null pointer.
        ASSERT_TRUE(waitUntil([&] { return dialogButton(QString::fromLatin1(answer)) != nullptr; }));
        dialogButton(QString::fromLatin1(answer))->click();
        ASSERT_TRUE(waitFor(future));
        EXPECT_EQ(future.result(), kept) << answer;
        // The dialog has to be gone before the next round: both dialogs have the same buttons, and
        // the second search could otherwise find one in the first dialog.
        EXPECT_TRUE(waitUntil([&] { return top() == nullptr; })) << "not so within 5 s";
    }

    // A Saturday ("NO"): an error, then the previous date.
    auto closed = view->checkDeliveryDateValidity(previous, QDateTime(dayOfWeek(6), QTime(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    // The answer is already certain to be the previous date, but it is held back until the error
    // is dismissed.
    EXPECT_FALSE(closed.isFinished());
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(closed));
    EXPECT_EQ(closed.result(), previous);

    // A delivered day: no dialog at all.
    auto tuesday = view->checkDeliveryDateValidity(previous, QDateTime(dayOfWeek(2), QTime(0, 0)));
    // No events are processed in between, so the future must come back already finished.
    ASSERT_TRUE(tuesday.isFinished());
    EXPECT_EQ(tuesday.result(), QDateTime(dayOfWeek(2), QTime(0, 0)));
}

TEST_F(SaleHeaderTab, ADateTypedInTheFieldGoesThroughTheRuleBeforeTheDocument)
{
    open(headerOf(1, dayOfWeek(1)));
    ZavoLineEdit *edit = view->deliveryDateField()->lineEdit();
    // Typing over the selection replaces the old date, and Tab takes the focus away, which is what
    // sends the typed date to the check.
    const auto typeDate = [&](const QDate &date) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, date.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    // A closed Saturday: refused after the error, the field back on Monday.
    typeDate(dayOfWeek(6));
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    // The key goes to the dialog itself, since the keyboard focus was last moved by the Tab in the
    // date field.
    QTest::keyClick(top(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return top() == nullptr; }));
    // Closing the dialog only starts the way back; the field gets its old text while the pending
    // events are handled.
    QApplication::processEvents();
    EXPECT_EQ(provider.object()->deliveryDate->toLocal().toQDateTime().date(), dayOfWeek(1));
    // The refused date must never reach the document, not even for a moment that leaves a mark: a
    // date set and then put back could still count as a change.
    EXPECT_FALSE(provider.isModified());
    EXPECT_EQ(edit->text(), dayOfWeek(1).toString(QStringLiteral("dd/MM/yyyy")));

    // A delivered Tuesday is taken at once.
    typeDate(dayOfWeek(2));
    // Being marked as modified is the sign that the date has arrived in the document, so the test
    // waits for that before reading it.
    ASSERT_TRUE(waitUntil([&] { return provider.isModified(); }));
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(provider.object()->deliveryDate->toLocal().toQDateTime().date(), dayOfWeek(2));
}

TEST_F(SaleHeaderTab, AStoredDateOnAClosedDayIsNotQuestionedWhenTheFocusPassesBy)
{
    // Stored on a closed Saturday: opening the tab focuses the date, leaving
    // it unchanged asks nothing and changes nothing.
    open(headerOf(1, dayOfWeek(6)));
    ZavoLineEdit *edit = view->deliveryDateField()->lineEdit();
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    // The absence of a dialog cannot be waited for, so the test allows some time in which a late
    // one would show up.
    QTest::qWait(50);
    EXPECT_EQ(top(), nullptr);
    EXPECT_FALSE(provider.isModified());
    EXPECT_EQ(provider.object()->deliveryDate->toLocal().toQDateTime().date(), dayOfWeek(6));
}

TEST_F(SaleHeaderTab, ADocumentWithoutDeliveryDateOrCountryIsNotValid)
{
    SaleHeader header = headerOf(1, dayOfWeek(1));
    header.deliveryDate.reset();
    open(header);
    EXPECT_FALSE(view->validateTab());
    // The first invalid field is compared with the inner line edit, the widget that can take the
    // focus, not with the date field around it.
    EXPECT_EQ(view->firstInvalidField(), view->deliveryDateField()->lineEdit());

    // The header is built afresh so that the date is back and the country is the only thing
    // missing. The first invalid field must then be another one.
    header = headerOf(1, dayOfWeek(1));
    header.deliveryCountryId.reset();
    open(header);
    EXPECT_FALSE(view->validateTab());
    EXPECT_NE(view->firstInvalidField(), view->deliveryDateField()->lineEdit());

    // Without contact e-mail the header is valid; a wrong one is not.
    open(headerOf(1, dayOfWeek(1)));
    EXPECT_TRUE(view->validateTab());
    retype("contactEmail", QStringLiteral("not an address"));
    EXPECT_FALSE(view->validateTab());
}

// Setting an invoice id is enough to lock the tab; type and status are still those of an open
// order.
TEST_F(SaleHeaderTab, AnInvoicedDocumentIsReadOnlyButKeepsTheTaxButton)
{
    SaleHeader header = headerOf(1, dayOfWeek(1));
    header.invoiceId = 12;
    open(header);
    QApplication::processEvents();
    EXPECT_TRUE(view->isReadOnly());
    for (const char *name : {"orderReference", "contactLastname", "contactEmail", "deliveryCity",
                             "customerAddress1", "remark", "deliveryInstructions"}) {
        // The fields are looked up by object name, so renaming one in the view makes the ASSERT
        // fail and stops the test before a null pointer is used.
        auto *field = view->findChild<ZavoTextForm *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->isReadOnly()) << name;
    }
    EXPECT_FALSE(view->changeAddressButton()->isVisible());
    // The tax sheet stays reachable because it has a read-only form of its own, while changing the
    // address makes no sense on a locked document.
    EXPECT_TRUE(view->taxInfoButton()->isVisible());
    EXPECT_FALSE(view->deliveryDateField()->lineEdit()->hasFocus());
    // The card depends on the document type, not on the invoice: this header is still an order.
    EXPECT_FALSE(view->creditNoteCard()->isVisible());
}

TEST_F(SaleHeaderTab, ACreditNoteShowsItsOriginCard)
{
    SaleHeader header = headerOf(1, dayOfWeek(1));
    header.type = QStringLiteral("CREDIT_NOTE");
    header.creditNoteType = QStringLiteral("RETURN");
    open(header);
    EXPECT_TRUE(view->creditNoteCard()->isVisible());
    // The first text is the label of the credit-note type. No parent document is set, so the other
    // three are empty, but they keep their places in the list.
    EXPECT_EQ(view->creditNoteTexts(),
              (QStringList{"Return credit note", QString(), QString(), QString()}));
}

TEST_F(SaleHeaderTab, TheMapOpensOnTheDeliveryAddressAndAChangedCityLooksItUpOnce)
{
    open(headerOf(1, dayOfWeek(1)));
    // The map is shown only once a place was found, so after this wait the first lookup is
    // complete and the count of 1 is reliable.
    ASSERT_TRUE(waitUntil([&] { return view->showsMap(); }));
    EXPECT_EQ(lookups(), 1);
    EXPECT_EQ(lastQuery(), "2 place du Vieux-Marché, 76000, Rouen, France");
    // The map opens at zoom 15, and a lookup caused by an edit goes to 20. The two values tell the
    // opening apart from a change.
    EXPECT_EQ(view->map()->zoom(), 15);
    EXPECT_EQ(view->map()->marker(), (GeoPoint{49.44095, 1.09225}));

    // Address 2 does not move the map.
    retype("deliveryAddress2", QStringLiteral("Quai 4"));
    // Waits three times the delay of the locator, long enough for an unwanted lookup to be sent
    // and counted.
    zavo::test::processEventsFor(150ms);
    EXPECT_EQ(lookups(), 1);
    EXPECT_EQ(provider.object()->deliveryAddress2, "Quai 4");

    // A changed city: one lookup, with the new city, and the map moves closer.
    retype("deliveryCity", QStringLiteral("Le Havre"));
    ASSERT_TRUE(waitUntil([&] { return lookups() == 2; }));
    // The second lookup has already arrived; the extra time would reveal a third, for instance one
    // per typed letter.
    zavo::test::processEventsFor(200ms);
    EXPECT_EQ(lookups(), 2);
    EXPECT_EQ(lastQuery().toStdString(), "2 place du Vieux-Marché, 76000, Le Havre, France");
    EXPECT_EQ(provider.object()->deliveryCity, "Le Havre");
    // A request is counted when the server receives it, before the view has handled the answer.
    // The zoom can be read only when the locator is done.
    ASSERT_TRUE(waitUntil([&] { return !view->locator()->isPending(); }));
    EXPECT_EQ(view->map()->zoom(), 20);

    // An address that is not found gives way to the placeholder.
    server.enqueueJson(200, "[]");
    retype("deliveryCity", QStringLiteral("Nulle part"));
    ASSERT_TRUE(waitUntil([&] { return !view->showsMap(); }));
}

TEST_F(SaleHeaderTab, EmptyDeliveryAddressSendsNoLookup)
{
    SaleHeader header = headerOf(1, dayOfWeek(1));
    // Street, postcode, city and country name are emptied, but the country id stays. The id alone
    // must not start a lookup.
    header.deliveryAddress1.clear();
    header.deliveryZipCode.clear();
    header.deliveryCity.clear();
    header.deliveryCountryName.reset();
    open(header);
    zavo::test::processEventsFor(150ms);
    EXPECT_EQ(lookups(), 0);
    EXPECT_FALSE(view->showsMap());
}

TEST_F(SaleHeaderTab, AChosenAddressIsCopiedWithItsRoundAndPlacedOnTheMap)
{
    // No address has id 9, so the id and the round checked below can only come from the address
    // that is applied. The Tuesday date selects a rule with round 7, not the address's own 3.
    open(headerOf(9, dayOfWeek(2)));
    // The lookup for the original address is finished first, so that a later query belongs to the
    // chosen address.
    ASSERT_TRUE(waitUntil([&] { return !view->locator()->isPending(); }));
    view->applyDeliveryAddress(provider.customer->addresses->at(0));
    const SaleHeader &header = *provider.object();
    EXPECT_EQ(header.deliveryId, 1);
    EXPECT_EQ(header.deliveryRoundId, 7); // the Tuesday rule's round
    EXPECT_EQ(header.deliveryName, "Dépôt 1");
    EXPECT_EQ(header.deliveryAddress2, "Bâtiment B");
    EXPECT_EQ(header.deliveryCountryCode, "FR");
    EXPECT_EQ(header.deliveryCountryName, "France");
    // The address has no instructions, so the document gets none either; the field stays absent
    // and does not become an empty text.
    EXPECT_FALSE(header.deliveryInstructions.has_value());
    EXPECT_TRUE(provider.isModified());
    ASSERT_TRUE(waitUntil([&] { return lastQuery() == "5 rue du Gros-Horloge, 76000, Rouen, France"; }));

    // An address without country: no country code or name, none looked up.
    view->applyDeliveryAddress(provider.customer->addresses->at(1));
    EXPECT_EQ(provider.object()->deliveryCountryCode, std::nullopt);
    EXPECT_EQ(provider.object()->deliveryCountryName, std::nullopt);
    // This address has no rule for Tuesday or any other day, so its own round 5 replaces the 7
    // left by the first address.
    EXPECT_EQ(provider.object()->deliveryRoundId, 5);
    // Without a country the query ends with the city, with no empty part or comma after it.
    ASSERT_TRUE(waitUntil([&] { return lastQuery() == "5 rue du Gros-Horloge, 76000, Le Havre"; }));
}

TEST_F(SaleHeaderTab, ThePickerListsTheAddressesInOrderAndReturnsTheOneChosen)
{
    // The picker returns a future that stays open until an address is tapped or the dialog is
    // dismissed.
    auto chosen = SaleDeliveryAddressPage::open(window.get(), provider.customer);
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    auto *page = top()->findChild<SaleDeliveryAddressPage *>();
    ASSERT_NE(page, nullptr);
    // The list fills only after the page has opened, so its entries may not be read before both
    // have arrived.
    ASSERT_TRUE(waitUntil([&] { return page->list()->items().size() == 2; }));
    EXPECT_EQ(page->list()->items()[0].item.id, 1);
    EXPECT_EQ(page->list()->items()[1].item.id, 2);
    // Calls the list's tap handler directly with the entry and its index, so the test does not
    // depend on where the row is drawn.
    page->list()->config().onTap(page->list()->items()[1].item, 1);
    ASSERT_TRUE(waitFor(chosen));
    ASSERT_TRUE(chosen.result().has_value());
    EXPECT_EQ(chosen.result()->id, 2);

    // No address: an empty list, and Escape returns nothing.
    Customer none;
    // This page is never shown; it only checks that a customer whose addresses were never set
    // loads as zero entries.
    SaleDeliveryAddressPage empty(none);
    EXPECT_EQ(empty.loadAddresses().totalListCount, 0);
    // The first picker must have disappeared, or the next wait would take it for the second one
    // and Escape would go to the wrong dialog.
    EXPECT_TRUE(waitUntil([&] { return top() == nullptr; })) << "not so within 5 s";
    auto dismissed = SaleDeliveryAddressPage::open(window.get(), none);
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(dismissed));
    // A dismissed picker gives a result without an address, which the caller can tell from a
    // choice.
    EXPECT_FALSE(dismissed.result().has_value());
}

TEST_F(SaleHeaderTab, TheTaxSheetStartsFromTheDocumentAndNeedsAVatRegime)
{
    // The choices come from these lists in place of the server, through the backend passed to each
    // sheet.
    zavo::test::FakeValueLists lists;
    lists.add(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"), zavo::test::valueItem(4, "FR", "France"));
    lists.add(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"), zavo::test::valueItem(5, "EXP", "Export"));
    lists.add(QStringLiteral("TAX_CUSTOMER_PROFILE"), zavo::test::valueItem(8, "STD", "Standard"));
    SaleHeader header = headerOf(1, dayOfWeek(1));
    provider.updateBaseObject(header);

    SaleTaxInfoPage sheet(provider, false, window.get(), lists.backend());
    // The controller holds the id as text: the header's regime 4 appears as "4", not as the code
    // or the name of the entry.
    EXPECT_EQ(sheet.vatController()->text(), "4");
    EXPECT_EQ(sheet.taxProfileController()->text(), ""); // no tax profile
    // An emptied regime changes nothing in the document and keeps the sheet open.
    sheet.vatController()->setText(QString());
    // confirm() refuses before it writes, which is why the document still has regime 4 afterwards.
    EXPECT_FALSE(sheet.confirm());
    EXPECT_EQ(provider.object()->customerVatApplianceId, 4);

    // The second argument makes the sheet read-only, and it must reach both selectors, not just
    // the one for the required regime.
    SaleTaxInfoPage readOnly(provider, true, window.get(), lists.backend());
    EXPECT_TRUE(readOnly.vatSelector()->options().readOnly);
    EXPECT_TRUE(readOnly.taxProfileSelector()->options().readOnly);
}

TEST_F(SaleHeaderTab, TheTaxSheetClosesByOkOnceAVatRegimeIsSet)
{
    zavo::test::FakeValueLists lists;
    lists.add(QStringLiteral("VAT_THIRD_PARTY_APPLIANCE"), zavo::test::valueItem(4, "FR", "France"));
    SaleHeader header = headerOf(1, dayOfWeek(1));
    header.invoiceId = 12; // read-only: "Ok" still closes
    provider.updateBaseObject(header);
    // The pointer is used up to the click and not after it, since closing the dialog may end the
    // life of the sheet.
    auto *sheet = new SaleTaxInfoPage(provider, true, window.get(), lists.backend());
    auto done = DialogHelper::customDialog(window.get(), nullptr, sheet);
    ASSERT_TRUE(waitUntil([&] { return top() != nullptr; }));
    sheet->okButton()->click();
    // The future finishes when the dialog closes, so this wait is the actual check; regime 4 from
    // the header is what lets "Ok" through.
    ASSERT_TRUE(waitFor(done));
}

} // namespace
} // namespace zavo::testing
