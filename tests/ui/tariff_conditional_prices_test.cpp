// The tariff pages' conditional prices against a fake server: the bodies keep
// what the form does not show, values show their shortest decimal, and a
// refused change, save or deletion is told and leaves the form as it was.
#include "components/zavo_date_form_field.h"
#include "paris_stored_days.h"
#include "tariff_pages_fixture.h"
#include "time_zone_guard.h"

namespace zavo::test {
namespace {

// The record goes into a draft and comes back as an update body. The stored record is handed to
// update a second time, so the body can carry values such as the minimum quantity of 5 beside the
// edited ones.
TEST_F(TariffPagesTest, ConditionalPriceBodiesKeepWhatTheFormDoesNotShow)
{
    TariffConditionalPrice record;
    record.id = 5;
    record.code = "C5";
    record.name = "Five";
    record.type = "ADDITIONAL";
    record.priority = 2;
    record.customerApplicationType = "CUSTOMER";
    record.customerId = 44;
    record.customerApplicationExcluding = true;
    record.productApplicationType = "PRODUCT_FAMILY";
    record.productFamilyId = 9;
    // The category is reached through the family's dependance: family 9 points at category 3,
    // which is where the draft's productCategoryId comes from.
    ValueItem category;
    category.id = 3;
    ValueItem family;
    family.id = 9;
    family.dependance = Indirect<ValueItem>(category);
    record.productFamily = family;
    record.priceType = "DISCOUNT_PERCENT";
    record.discountPercent = 10;
    record.minQuantity = 5;

    // The draft holds one id for each side and one value, picked by the type codes: customerId 44
    // for CUSTOMER, productFamilyId 9 for PRODUCT_FAMILY and discountPercent 10 for
    // DISCOUNT_PERCENT.
    TariffConditionalDraft draft = TariffConditionalDraft::fromRecord(record);
    EXPECT_EQ(draft.customerSideId, 44);
    EXPECT_EQ(draft.productSideId, 9);
    EXPECT_EQ(draft.productCategoryId, 3);
    EXPECT_EQ(draft.value, 10.0);
    const auto update = draft.update(record);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->customerApplicationId, 44);
    EXPECT_TRUE(update->customerApplicationExcluding);
    EXPECT_EQ(update->minQuantity, 5.0);
    EXPECT_EQ(update->priceValue, 10.0);

    // The draft still holds customer 44 here, as just the type was changed. ALL names no single
    // customer, so the id must be left out of the body.
    draft.customerType = QStringLiteral("ALL");
    EXPECT_EQ(draft.update(record)->customerApplicationId, std::nullopt);
    draft.productType = QStringLiteral("PRODUCT");
    draft.productSideId.reset();
    EXPECT_FALSE(draft.update(record).has_value()); // a side without its record
    EXPECT_FALSE(draft.create().has_value());

    // FIX is not offered for an ADDITIONAL condition, which is why the change of type further down
    // has to drop it.
    EXPECT_EQ(TariffConditionalPriceView::offeredPriceTypes(QStringLiteral("ADDITIONAL")),
              (QStringList{"COEFFICIENT", "DISCOUNT_PERCENT", "DISCOUNT_AMOUNT"}));
    auto *view = show(new TariffConditionalPriceView(std::nullopt));
    // The order matters: a fixed price is chosen and typed under BASE, then the type becomes
    // ADDITIONAL. Price type and value must both go, or 12,50 would be taken as a percentage or a
    // coefficient.
    view->setType(QStringLiteral("BASE"));
    view->setPriceType(QStringLiteral("FIX"));
    view->valueField()->setText("12,50");
    view->setType(QStringLiteral("ADDITIONAL"));
    EXPECT_EQ(view->draft().priceType, std::nullopt);
    EXPECT_TRUE(view->valueField()->text().isEmpty());
    EXPECT_TRUE(view->priorityField()->isEnabled());
    // The priority can be edited for an ADDITIONAL condition and is locked again once the type
    // goes back to BASE.
    view->setType(QStringLiteral("BASE"));
    EXPECT_FALSE(view->priorityField()->isEnabled());
}

TEST_F(TariffPagesTest, ConditionalValuesShowTheirShortestDecimal)
{
    // A whole number keeps one decimal, so 10 reads 10.0, while a fraction keeps the digits it
    // needs, so 0.125 is not cut to two. The separator is a point, not the comma of the price
    // fields.
    const std::pair<double, const char *> cases[] = {
        {12.5, "12.5"}, {10, "10.0"}, {0, "0.0"}, {2, "2.0"}, {0.125, "0.125"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(shortestWithDecimal(value), text);
    // A code the list does not hold and a code that is absent both read N/A, so the label is not
    // left blank.
    EXPECT_EQ(labelOfCode(conditionalPriceTypes(), QString("UNKNOWN")), "N/A");
    EXPECT_EQ(labelOfCode(conditionalCustomerTypes(), std::nullopt), "N/A");
}

// A stored BASE condition of a fixed price for every customer and product.
TariffConditionalPrice storedFixedCondition()
{
    // Both sides are ALL, so the record needs no customer or product id to be sent by the form.
    // The validity days stay unset; the test that needs them adds them to its copy.
    TariffConditionalPrice record;
    record.id = 5;
    record.code = "C5";
    record.name = "Five";
    record.type = "BASE";
    record.customerApplicationType = "ALL";
    record.productApplicationType = "ALL";
    record.priceType = "FIX";
    record.fixedPrice = 12.5;
    return record;
}

TEST_F(TariffPagesTest, ARefusedConditionalPriceChangeOrDeletionIsShownAndTheFormKeepsItsEdits)
{
    fake.on("PUT", "/Tariff/ConditionalPrice/Update", [](const FakeRequest &) {
        return tariffRefusal("The period overlaps another price");
    });
    fake.on("DELETE", "/Tariff/ConditionalPrice/Delete", [](const FakeRequest &) {
        return tariffRefusal("Used by open orders");
    });
    const TariffConditionalPrice record = storedFixedCondition();
    struct Case
    {
        const char *name;
        std::function<void(TariffConditionalPriceView &)> run;
        const char *method;
    };
    // Each case holds one action and the HTTP method its request must have, which proves that the
    // refusal answered the intended call.
    const Case cases[] = {
        {"change", [](TariffConditionalPriceView &view) { click(view.saveButton()); }, "PUT"},
        {"deletion",
         [this](TariffConditionalPriceView &view) {
             click(view.deleteButton());
             // A failed ASSERT leaves this lambda alone and not the test. Without the dialog no
             // request goes out, and the wait for the answer below then ends the test.
             ASSERT_TRUE(confirmDialog());
         },
         "DELETE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *view = show(new TariffConditionalPriceView(record));
        // The spy is connected before the action, so an early answer is counted too.
        QSignalSpy answered(view, &TariffConditionalPriceView::answered);
        // The name is typed with real key events and left with Tab, as a user would do it.
        // Selecting all first makes "Typed" replace "Five" instead of joining it.
        view->nameField()->lineEdit()->setFocus();
        view->nameField()->lineEdit()->selectAll();
        QTest::keyClicks(view->nameField()->lineEdit(), "Typed");
        QTest::keyClick(view->nameField()->lineEdit(), Qt::Key_Tab);
        c.run(*view);
        ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }));
        // The first argument of answered tells whether the change was made.
        EXPECT_FALSE(answered.first().first().toBool());
        // The reason goes to the error dialog (the tariff walk reads one).
        EXPECT_EQ(fake.requests().last().method, c.method);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->nameField()->text(), "Typed");
        // The form is removed so that the next case starts from the stored record with no edited
        // form beside it.
        delete view;
    }
}

// Space on "Ajouter" of an empty conditional price: the fields are marked and
// the keys stay on the button, where the check left them nowhere; so do they
// on "Modifier" of a change the server refuses.
TEST_F(TariffPagesTest, ARefusedConditionalPriceSaveLeavesTheKeysOnItsButton)
{
    auto *created = show(new TariffConditionalPriceView(std::nullopt));
    created->saveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(created->saveButton(), Qt::Key_Space);
    // Events still queued are run first, so a focus change posted by the check would show in the
    // lines below.
    QApplication::processEvents();
    EXPECT_TRUE(created->codeField()->hasError()) << "the empty code is marked";
    EXPECT_EQ(QApplication::focusWidget(), created->saveButton());
    delete created;

    fake.on("PUT", "/Tariff/ConditionalPrice/Update", [](const FakeRequest &) {
        return tariffRefusal("The period overlaps another price");
    });
    const TariffConditionalPrice record = storedFixedCondition();
    auto *changed = show(new TariffConditionalPriceView(record));
    QSignalSpy answered(changed, &TariffConditionalPriceView::answered);
    changed->saveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(changed->saveButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }));
    EXPECT_FALSE(answered.first().first().toBool());
    EXPECT_EQ(QApplication::focusWidget(), changed->saveButton()) << "the refusal is told, the keys stay";
    delete changed;
}

// A condition's days tabbed through untouched are saved as the days shown,
// the days in Paris of validity bounds the server keeps as UTC moments.
TEST_F(TariffPagesTest, ValidityDaysTabbedThroughAreSavedAsShown)
{
    // The day of a moment depends on the time zone: 22:00 UTC in summer is already midnight of the
    // next day in Paris. The zone is fixed so that the expected days hold on every machine.
    const TimeZoneGuard paris("Europe/Paris");
    // The answer does not matter to this test, which reads the body the fake server recorded; a
    // refusal is recorded like any other request.
    fake.on("PUT", "/Tariff/ConditionalPrice/Update", [](const FakeRequest &) {
        return tariffRefusal("Kept as it was");
    });
    for (const auto &form : kParisStoredDays) {
        SCOPED_TRACE(form.stored);
        TariffConditionalPrice record = storedFixedCondition();
        record.validFrom = ZavoDateTime::parse(QString::fromLatin1(form.stored));
        // Both bounds hold the same moment, so one expected day serves for the two of them.
        record.validTo = record.validFrom;
        auto *view = show(new TariffConditionalPriceView(record));
        QSignalSpy answered(view, &TariffConditionalPriceView::answered);
        // Focus passes through both date fields without a key typed. Leaving a field is the moment
        // when it could write its shown text back as another day.
        view->fromField()->lineEdit()->setFocus(Qt::TabFocusReason);
        view->toField()->lineEdit()->setFocus(Qt::TabFocusReason);
        view->saveButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view->saveButton(), Qt::Key_Space);
        ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }));
        const nlohmann::json sent
            = fake.requestsTo("PUT", "/Tariff/ConditionalPrice/Update").last().body;
        for (const char *bound : {"validFrom", "validTo"}) {
            // The sent text is parsed and read as a local day, so the check compares days and not
            // the way the moment was written.
            const auto day = ZavoDateTime::parse(QString::fromStdString(sent[bound].get<std::string>()));
            ASSERT_TRUE(day) << sent.dump();
            EXPECT_EQ(day->localDate().toString(Qt::ISODate).toStdString(), form.localDay) << bound;
        }
        delete view;
    }
}

// A deletion the server answers with false, without an error, was not made:
// an error dialog says so, and the tariff page or the condition's form stays
// as it was instead of closing as if the record were gone.
TEST_F(TariffPagesTest, ADeletionAnsweredFalseIsToldAndNothingCloses)
{
    for (const char *path : {"/Tariff/Delete", "/Tariff/ConditionalPrice/Delete"})
        fake.on("DELETE", path, [](const FakeRequest &) { return RoutedFakeServer::payload(false); });
    // Looks in the top dialog for a label with exactly this text, and keeps trying because the
    // dialog opens after the answer arrives. The layer is fetched again on each try, since the
    // question closes and the error takes its place.
    const auto dialogSays = [this](const QString &text) {
        return waitUntil([&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            if (!layer)
                return false;
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text() == text)
                    return true;
            return false;
        });
    };
    // The text goes through tx so that it is looked up in the language the dialog is written in.
    const QString notMade = tx("The server did not make the change.",
                               "Le serveur n'a pas effectué le changement.");

    TariffDetailPage *page = openDetail(QStringLiteral("FIX"));
    page->onDeleteTariff();
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(waitUntil([&] { return !fake.requestsTo("DELETE", "/Tariff/Delete").isEmpty(); }));
    EXPECT_TRUE(dialogSays(notMade)) << "the tariff deletion not made is told";
    EXPECT_TRUE(page->isVisible());
    // This closes the error dialog, which has the same confirm button as the question. Left open,
    // it would still be the top layer and could be taken for the dialog of the second half.
    ASSERT_TRUE(confirmDialog());
    delete page;

    TariffConditionalPrice record;
    record.id = 5;
    record.code = "C5";
    record.name = "Five";
    record.type = "BASE";
    auto *view = show(new TariffConditionalPriceView(record));
    QSignalSpy answered(view, &TariffConditionalPriceView::answered);
    click(view->deleteButton());
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }));
    // An answer without an error still counts as not made here, because its payload is false.
    EXPECT_FALSE(answered.first().first().toBool());
    EXPECT_TRUE(dialogSays(notMade)) << "the condition's deletion not made is told";
    EXPECT_TRUE(view->isVisible());
    delete view;
}

} // namespace
} // namespace zavo::test
