// The tariff pages against a fake server: what the detail page sends for a
// line (the line alone, with the stored settings), inline fixed prices saved
// one after another and kept as typed when refused, a line's specific pricing
// cleared on the server, the new-tariff body, the base tariff forecasts and
// who a mass edition mails, prints and saves.
#include "helpers/tariff_helper.h"
#include "tariff_pages_fixture.h"

namespace zavo::test {
namespace {

TEST_F(TariffPagesTest, InlineFixedPricesGoOneAtATimeAndARefusedOneStaysAsTyped)
{
    TariffDetailPage *page = openDetail("FIX");
    EXPECT_EQ(page->columnHeaders(),
              (QStringList{"Code", "Label", "Unité", "Décimal", "Prix fixe"}));
    // A fixed tariff is priced in the rows themselves, so the page has no panel for a line's
    // specific pricing.
    EXPECT_EQ(page->specificPanel(), nullptr);
    // The price fields may come after the rows are loaded, so the field of the last row is awaited
    // before either is used.
    ASSERT_TRUE(waitUntil([page] { return page->fixedField(1) != nullptr; }));
    // The served price of 15.5 is written with the three decimals of its product.
    EXPECT_EQ(page->fixedField(0)->text(), "15,500");

    // A name typed and left is not saved: no line change may carry it.
    page->nameField()->lineEdit()->setFocus();
    QTest::keyClicks(page->nameField()->lineEdit(), " edited");
    QTest::keyClick(page->nameField()->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(page->hasInfoChanges());

    // Product 1 alone is refused, so the two saves end differently and the test can tell which
    // answer belongs to which row.
    refusedProducts = {1};
    QSignalSpy answered(page, &TariffDetailPage::inlineSaveAnswered);
    page->fixedField(0)->lineEdit()->setFocus();
    page->fixedField(0)->lineEdit()->selectAll();
    QTest::keyClicks(page->fixedField(0)->lineEdit(), "16");
    QTest::keyClick(page->fixedField(0)->lineEdit(), Qt::Key_Return); // next row, saves row 0
    ASSERT_TRUE(page->fixedField(1)->lineEdit()->hasFocus());
    // The refusal of row 0 may arrive at any moment from here on; it must not disturb the typing
    // in row 1.
    page->fixedField(1)->lineEdit()->selectAll();
    QTest::keyClicks(page->fixedField(1)->lineEdit(), "5,25");
    QTest::keyClick(page->fixedField(1)->lineEdit(), Qt::Key_Tab);
    // The second save waits for the first answer.
    EXPECT_LE(updates().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 2; }));
    // The second argument of the signal tells whether the price was saved. The refusal of the
    // first does not hold back the second.
    EXPECT_FALSE(answered.at(0).at(1).toBool());
    EXPECT_TRUE(answered.at(1).at(1).toBool());

    const QList<nlohmann::json> bodies = updates();
    ASSERT_EQ(bodies.size(), 2);
    // Each body carries one line and the settings as the server holds them. "Stored name" shows
    // that the edited name was not sent along with a price.
    for (const nlohmann::json &body : bodies) {
        EXPECT_EQ(body["name"], "Stored name");
        EXPECT_EQ(body["productTariffs"].size(), 1u);
        EXPECT_EQ(body["productTariffs"][0]["specificType"], "FIX");
        EXPECT_EQ(body["productTariffs"][0]["action"], "UPDATE");
    }
    EXPECT_EQ(bodies[0]["productTariffs"][0]["productId"], 1);
    EXPECT_EQ(bodies[0]["productTariffs"][0]["fixedTariff"], 16.0);
    // The typed comma becomes a plain number in the body: 5,25 is sent as 5.25, and the field then
    // shows it as 5,250.
    EXPECT_EQ(bodies[1]["productTariffs"][0]["productId"], 2);
    EXPECT_EQ(bodies[1]["productTariffs"][0]["fixedTariff"], 5.25);
    // The refused price stays as typed, to be sent again.
    EXPECT_EQ(page->fixedField(0)->text(), "16,000");
    EXPECT_EQ(page->fixedField(1)->text(), "5,250");

    // Leaving a field without a change sends nothing.
    page->fixedField(1)->lineEdit()->setFocus();
    QTest::keyClick(page->fixedField(1)->lineEdit(), Qt::Key_Tab);
    // Nothing signals that a request was not made, so a stray one is given 50 ms to show up before
    // the count is read.
    QTest::qWait(50);
    EXPECT_EQ(updates().size(), 2);
}

// Every change of the tariff answered without an error but without the tariff
// was not made: each one is told, the settings typed stay to be saved, an
// inline price stays as typed and marked as a refused one does, and an added
// product is not counted as added.
TEST_F(TariffPagesTest, ChangesAnsweredWithoutTheTariffAreToldAndTheSettingsStayToBeSaved)
{
    // The notices are counted up to four, so the first must still be on screen at the end. The
    // timings are shared by all toasts, and the scope guard puts them back even when an ASSERT
    // leaves the test early.
    const ToastTimings saved = ToastHost::timings();
    ToastHost::setTimings({std::chrono::minutes(10), std::chrono::milliseconds(0)});
    const auto restore = qScopeGuard([saved] { ToastHost::setTimings(saved); });
    TariffDetailPage *page = openDetail("FIX");
    ASSERT_TRUE(waitUntil([page] { return page->fixedField(1) != nullptr; }));
    // It is set once the page has loaded; from here on every tariff update is answered with null
    // where the tariff should be.
    answerWithoutTariff = true;

    QSignalSpy inlineSaves(page, &TariffDetailPage::inlineSaveAnswered);
    page->fixedField(0)->lineEdit()->setFocus();
    page->fixedField(0)->lineEdit()->selectAll();
    QTest::keyClicks(page->fixedField(0)->lineEdit(), "16");
    QTest::keyClick(page->fixedField(0)->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return inlineSaves.count() == 1; }));
    // There was no error in the answer, yet the save counts as failed because the tariff did not
    // come back.
    EXPECT_FALSE(inlineSaves.first().at(1).toBool());
    EXPECT_EQ(notMadeNotices(), 1) << "the inline price not stored is told";
    EXPECT_EQ(page->fixedField(0)->text(), "16,000") << "and stays as typed";

    QSignalSpy line(page, &TariffDetailPage::lineUpdateAnswered);
    // Product 3 is not among the two lines served, so this is an addition and not a change of a
    // line.
    Product product;
    product.id = 3;
    page->addTariffProduct(product);
    ASSERT_TRUE(waitUntil([&] { return line.count() == 1; }));
    EXPECT_FALSE(line.first().first().toBool());
    EXPECT_EQ(notMadeNotices(), 2) << "the product not added is told";
    // The signal can come before the page has finished its work, so the next change waits until
    // the page is idle.
    ASSERT_TRUE(waitUntil([page] { return !page->isBusy(); }));

    // The bulk change reports through the same signal as the single one, hence a count of 2 and
    // the look at index 1.
    QFuture<void> all = page->updateTariffBulk(page->bulkPricing(), std::nullopt, std::nullopt);
    ASSERT_TRUE(waitFor(all));
    ASSERT_EQ(line.count(), 2);
    EXPECT_FALSE(line.at(1).first().toBool());
    EXPECT_EQ(notMadeNotices(), 3) << "the products not added are told";

    page->nameField()->lineEdit()->setFocus();
    page->nameField()->lineEdit()->selectAll();
    QTest::keyClicks(page->nameField()->lineEdit(), "Renamed");
    QTest::keyClick(page->nameField()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(page->hasInfoChanges());
    // The updates sent earlier in this test are in the list too, so the save is recognised as one
    // more than before the click.
    const int sent = int(updates().size());
    click(page->saveButton());
    // Both conditions are needed: the request is recorded before its answer is handled, and the
    // checks below look at the page after the answer.
    ASSERT_TRUE(waitUntil([&] { return updates().size() == sent + 1 && !page->isBusy(); }));
    EXPECT_TRUE(waitUntil([&] { return notMadeNotices() == 4; })) << "the settings not saved are told";
    EXPECT_EQ(page->nameField()->text(), "Renamed");
    // Had the page taken the typed name as stored, this would be false and the user could leave
    // without being asked.
    EXPECT_TRUE(page->hasInfoChanges()) << "still to be saved";
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

// A search answered after a click in a price field gives the rows other
// products: the price that was in the field is saved for its own product,
// and none is written over the product that takes its row.
TEST_F(TariffPagesTest, AFixedPriceInAFieldWhenTheRowsReloadIsSavedForItsOwnProduct)
{
    TariffDetailPage *page = openDetail("FIX");
    ASSERT_TRUE(waitUntil([page] { return page->fixedField(1) != nullptr; }));
    // A search finds product 2 alone.
    fake.on("POST", "/Tariff/TariffProduct/Search", [](const FakeRequest &request) {
        // The search is null when the body has no such key. Null or empty text means the whole
        // list, and product 1 is then put in front so that it takes row 0 and product 2 row 1.
        const nlohmann::json search = request.body.value("search", nlohmann::json());
        nlohmann::json lines = nlohmann::json::array(
            {tariffLineJson(2, 2, QStringLiteral("FIX"), 4.0)});
        if (!search.is_string() || search.get<std::string>().empty())
            lines.insert(lines.begin(), tariffLineJson(1, 1, QStringLiteral("FIX"), 15.5));
        return RoutedFakeServer::payload({{"totalListCount", lines.size()}, {"dataList", lines}});
    });
    // In the first case a price is typed and must reach product 1. In the second the field is just
    // clicked, and the change of rows must send nothing.
    const struct
    {
        const char *what;
        const char *typed; // over the price of product 1
        nlohmann::json saved; // what product 1 is sent; null: nothing
    } cases[] = {{"a price typed", "16", 16.0}, {"the price left as it was", "", nlohmann::json()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The list of updates grows over both cases, so the bodies after this count are those of
        // the current case.
        const qsizetype before = updates().size();
        // The search is sent; the price is typed before it answers.
        QTest::keyClicks(page->linesList()->searchBox()->lineEdit(), "P2");
        QTest::keyClick(page->linesList()->searchBox()->lineEdit(), Qt::Key_Return);
        // The search has not been answered, so row 0 still shows product 1 and this is its field.
        // Once the answer comes, row 0 belongs to product 2.
        ZavoNumberForm *price = page->fixedField(0);
        QTest::mouseClick(price->lineEdit(), Qt::LeftButton);
        // An empty text means that the field has the focus but keeps the price it showed.
        if (*c.typed) {
            price->lineEdit()->selectAll();
            QTest::keyClicks(price->lineEdit(), c.typed);
        }
        // The single row alone is not enough: its price field must exist again before it can be
        // read.
        ASSERT_TRUE(waitUntil([page] {
            return !page->linesList()->isLoading() && page->linesList()->items().size() == 1
                   && page->fixedField(0) != nullptr;
        }));
        // A save could follow the change of rows, so it gets 50 ms to be recorded before the
        // bodies are read.
        QTest::qWait(50);
        const QList<nlohmann::json> bodies = updates().mid(before);
        // This check comes first and names the price, so a value written to the wrong product is
        // told as such and not as a wrong count.
        for (const nlohmann::json &body : bodies)
            EXPECT_NE(body["productTariffs"][0]["productId"], 2)
                << "product 2 was sent " << body["productTariffs"][0]["fixedTariff"].dump();
        if (c.saved.is_null()) {
            EXPECT_TRUE(bodies.isEmpty()) << bodies.size() << " sent";
        } else {
            ASSERT_EQ(bodies.size(), 1);
            EXPECT_EQ(bodies[0]["productTariffs"][0]["productId"], 1);
            EXPECT_EQ(bodies[0]["productTariffs"][0]["fixedTariff"], c.saved);
        }
        // The served 4.0 with three decimals; 16,000 here would mean that the text of product 1
        // had stayed in the row.
        EXPECT_EQ(page->fixedField(0)->text(), "4,000") << "the row shows product 2's own price";

        // Clearing the search brings both rows back, so the next case also starts with product 1
        // in row 0. The fake server does not store the 16, so the price shown is 15.5 again.
        page->linesList()->searchBox()->clearSearch();
        ASSERT_TRUE(waitUntil([page] {
            return !page->linesList()->isLoading() && page->fixedField(1) != nullptr;
        }));
    }
}

// A specific rate typed in the panel for the selected line stays to be saved
// when the rows change under it (a search, another page): leaving asks.
TEST_F(TariffPagesTest, ASpecificRateTypedForALineTheRowsNoLongerShowStillAsksBeforeLeaving)
{
    TariffDetailPage *page = openDetail("COEF");
    page->keyboardSelectTariffProduct(0); // product 1, a coefficient of 1,05
    ASSERT_TRUE(page->selectedLine());
    // The rate is typed without Tab or Return after it, so it stays an edit that nothing has
    // saved.
    page->specificValueField()->lineEdit()->setFocus();
    page->specificValueField()->lineEdit()->selectAll();
    QTest::keyClicks(page->specificValueField()->lineEdit(), "1,2");
    // The new route is set after the page has loaded, so the first answer held both lines and the
    // next one leaves product 1 out.
    fake.on("POST", "/Tariff/TariffProduct/Search", [](const FakeRequest &) {
        return RoutedFakeServer::payload(
            {{"totalListCount", 1},
             {"dataList",
              nlohmann::json::array({tariffLineJson(2, 2, std::nullopt, std::nullopt)})}});
    });
    QTest::keyClicks(page->linesList()->searchBox()->lineEdit(), "P2");
    QTest::keyClick(page->linesList()->searchBox()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([page] {
        return !page->linesList()->isLoading() && page->linesList()->items().size() == 1;
    }));
    // The selection stays on product 1 although no row shows it. Without it the typed rate would
    // have no line to be saved for.
    ASSERT_EQ(page->selectedLine()->productId, 1);

    // The future stays unfinished while the question is open, so a finished one here means that
    // the page let go of the rate without asking.
    const QFuture<bool> leave = page->confirmLeave();
    EXPECT_FALSE(leave.isFinished()) << "left without a question";
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    // The text button is the one that declines; the filled one, which confirmDialog presses, would
    // confirm. The future then gives false and the page stays.
    QTest::mouseClick(ModalLayer::topLayer(window.get())->findChild<QPushButton *>("zavoDialogTextButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return leave.isFinished(); }));
    EXPECT_FALSE(leave.result());
    // The start alone is compared, because the field may pad the rate with further decimals.
    EXPECT_TRUE(page->specificValueField()->text().startsWith("1,2"))
        << page->specificValueField()->text().toStdString();
}

TEST_F(TariffPagesTest, UntickingASpecificPricingClearsItOnTheServer)
{
    TariffDetailPage *page = openDetail("COEF");
    EXPECT_TRUE(page->columnHeaders().contains("Tarif calculé"));
    // Row 0 is product 1, which has its own coefficient of 1.05, so the box is ticked as soon as
    // the line is selected.
    page->keyboardSelectTariffProduct(0);
    ASSERT_TRUE(page->selectedLine());
    EXPECT_TRUE(page->specificMode());
    EXPECT_EQ(page->specificBox()->value(), true);

    QSignalSpy saved(page, &TariffDetailPage::lineUpdateAnswered);
    // Unticking saves at once, with no press on a save button.
    click(page->specificBox());
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }));
    const QList<nlohmann::json> bodies = updates();
    ASSERT_EQ(bodies.size(), 1);
    // The line is updated and not removed: it stays in the tariff with kind and coefficient null,
    // and so falls back to the tariff's own rule.
    const nlohmann::json &line = bodies[0]["productTariffs"][0];
    EXPECT_EQ(line["productId"], 1);
    EXPECT_EQ(line["action"], "UPDATE");
    EXPECT_TRUE(line["specificType"].is_null());
    EXPECT_TRUE(line["specificCoefficient"].is_null());
    // This is the coefficient of the tariff itself, 1.5, which goes out unchanged; it was the
    // line's 1.05 that was cleared.
    EXPECT_EQ(bodies[0]["coefficient"], 1.5);

    // A line that has no kind on the server has nothing to clear.
    page->keyboardSelectTariffProduct(1);
    // Row 1 was served without a kind, so asking for its update must send nothing and the count
    // stays at the one update above.
    ASSERT_FALSE(page->selectedLine()->specificType);
    page->updateTariffProduct();
    QTest::qWait(50);
    EXPECT_EQ(updates().size(), 1);
}

// The lines table writes each specific kind in its own short words, in the
// user's language; a line without one says so.
TEST_F(TariffPagesTest, TheSpecificColumnNamesEveryKindOfLine)
{
    // One line is served for each case, in this order, so row n of the table is compared with case
    // n.
    const struct
    {
        std::optional<QString> kind;
        const char *french;
        const char *english;
    } cases[] = {
        {QStringLiteral("COEF"), "COEF", "COEF"},
        {QStringLiteral("FIX"), "FIXE", "FIX"},
        {QStringLiteral("AMOUNT"), "AJOUTÉ", "ADDED"},
        {std::nullopt, "NON", "NO"},
    };
    for (const bool french : {true, false}) {
        SCOPED_TRACE(french ? "French" : "English");
        // The language is set before the page is built, so the page's texts are made in it from
        // the start.
        applyUiLocale(french ? QLocale(QLocale::French, QLocale::France)
                             : QLocale(QLocale::English, QLocale::UnitedStates));
        // This also registers a search with two lines, so the route with four has to come after it
        // to take its place.
        serveTariff("COEF");
        fake.on("POST", "/Tariff/TariffProduct/Search", [&cases](const FakeRequest &) {
            nlohmann::json lines = nlohmann::json::array();
            qint64 id = 0;
            // Every line gets a fixed price of 2, even the one without a kind, so the word shown
            // must come from the kind and not from the presence of a price.
            for (const auto &c : cases)
                ++id, lines.push_back(tariffLineJson(id, id, c.kind, 2.0));
            return RoutedFakeServer::payload(
                {{"totalListCount", lines.size()}, {"dataList", lines}});
        });
        auto *page = show(new TariffDetailPage(7));
        ASSERT_TRUE(waitUntil([page] {
            return page->isLoaded() && page->linesList()->isInitialized()
                   && !page->linesList()->isLoading() && page->linesList()->items().size() == 4;
        }));
        const ZavoDataListModel *model = page->linesList()->model();
        int column = -1;
        // The column is found by its label, which is the French text in both turns: the page keeps
        // it as the key whatever the language. Searching by label also spares the test a fixed
        // position.
        for (int c = 0; c < model->columnCount(); ++c)
            if (const ZavoDataColumn *header = model->pageColumn(c);
                header && header->label == QStringLiteral("Tarif Spécifique"))
                column = c;
        // The column stays -1 when no label matches, and the test stops here instead of reading a
        // cell that does not exist.
        ASSERT_GE(column, 0);
        for (int row = 0; row < 4; ++row) {
            const ZavoDataCell *cell = model->cell(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text, QString::fromUtf8(french ? cases[row].french : cases[row].english))
                << "row " << row;
        }
        delete page;
    }
}

TEST_F(TariffPagesTest, TheComputedPriceFollowsTheTypedCoefficientBeforeAnythingIsSaved)
{
    TariffDetailPage *page = openDetail("COEF");
    // Row 1 has no kind and so follows the tariff. Row 0 would not do, since its own coefficient
    // of 1.05 does not move with the typed one.
    const TariffProduct line = page->linesList()->items().at(1).item; // the tariff's own rule
    const auto before = page->computedPrice(line);
    page->coefficientField()->lineEdit()->setFocus();
    page->coefficientField()->lineEdit()->selectAll();
    QTest::keyClicks(page->coefficientField()->lineEdit(), "2");
    const auto after = page->computedPrice(line);
    ASSERT_TRUE(before && after);
    // By hand, on a base price of 10, the price goes from 10 x 1.5 = 15 to 10 x 2 = 20.
    EXPECT_NE(*before, *after);
    // The preview tariff holds the typed coefficient, while the list of updates shows that the
    // server was not told.
    EXPECT_DOUBLE_EQ(page->previewTariff().coefficient.value_or(0), 2.0);
    EXPECT_TRUE(updates().isEmpty());
}

// "Tarif calculé" shows the price a sale line takes under the tariff: by hand,
// 1.1 x 14.45 = 15.895, which a sale rounds half away from zero to 15.90;
// the binary value nearest 15.895 lies just below it and wrote 15.89.
TEST_F(TariffPagesTest, TheComputedPriceReadsAsTheSaleLineIsPriced)
{
    // This tariff needs a coefficient of 1.1 and three lines of its own, so openDetail, which
    // serves 1.5 and two lines, is not used.
    const Tariff tariff = storedTariff(QStringLiteral("COEF"), 1.1);
    serveTariffRecord(tariff);
    const struct
    {
        double base;
        // The second case is a tie as well: 1.1 x 10.05 = 11.055, which becomes 11.06. The third,
        // 1.1 x 20 = 22, has nothing to round and shows that plain prices are left alone.
        const char *computed;
    } cases[] = {{14.45, "15.90"}, {10.05, "11.06"}, {20.0, "22.00"}};
    fake.on("POST", "/Tariff/TariffProduct/Search", [&cases](const FakeRequest &) {
        nlohmann::json lines = nlohmann::json::array();
        qint64 id = 0;
        for (const auto &c : cases) {
            nlohmann::json line = tariffLineJson(++id, id, std::nullopt, std::nullopt);
            // The shared helper gives three decimals and a base of 10. With three decimals 15.895
            // would be shown as it is, so the count is set to two to make the rounding happen.
            line["product"]["priceDecimal"] = 2;
            line["product"]["tariffBase"]["tariff"] = c.base;
            lines.push_back(line);
        }
        return RoutedFakeServer::payload({{"totalListCount", lines.size()}, {"dataList", lines}});
    });
    auto *page = show(new TariffDetailPage(7));
    ASSERT_TRUE(waitUntil([page] {
        return page->isLoaded() && page->linesList()->isInitialized()
               && !page->linesList()->isLoading() && page->linesList()->items().size() == 3;
    }));
    const ZavoDataListModel *model = page->linesList()->model();
    const int column = page->columnOf("Tarif calculé");
    ASSERT_GE(column, 0);
    for (int row = 0; row < 3; ++row) {
        const TariffProduct line = page->linesList()->items().at(row).item;
        // The price is computed again with the helper a sale uses, from the same line and tariff.
        // The fixed texts pin the rounding, and this ties the column to the helper, so one cannot
        // change without the other.
        const std::optional<double> sold
            = TariffHelper::computeTariff({}, *line.product, &line, &tariff).finalPrice;
        ASSERT_TRUE(sold);
        const ZavoDataCell *cell = model->cell(row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text.toStdString(), cases[row].computed) << "base " << cases[row].base;
        EXPECT_EQ(cell->text.toStdString(), QString::number(*sold, 'f', 2).toStdString())
            << "as a sale line takes it";
    }
}

TEST_F(TariffPagesTest, TheNewTariffBodySendsOnlyWhatItsModeShows)
{
    struct Case
    {
        const char *name;
        std::function<void(TariffView &)> fill;
        nlohmann::json expected; // the keys that matter
    };
    // The text goes in through key events, so the field's own filters, such as the one on the
    // code, are applied to it.
    const auto typeIn = [](ZavoTextForm *field, const char *text) {
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), text);
    };
    // The first choice of the type is FIX and the second COEF. The middle case fills the
    // coefficient fields and goes back to FIX, so values that are no longer shown must be sent as
    // null. A coefficient left empty is sent as 0 and not as null.
    const Case cases[] = {
        {"fixed without fees",
         [&](TariffView &view) { view.typeField()->button()->choose(0); },
         {{"type", "FIX"}, {"offCatalogMode", "ALLOWED"}, {"reference", nullptr},
          {"coefficient", nullptr}, {"unitId", nullptr}, {"transportValue", nullptr}}},
        {"coefficient back to fixed",
         [&](TariffView &view) {
             view.typeField()->button()->choose(1);
             view.referenceField()->button()->choose(1);
             typeIn(view.coefficientField(), "1,25");
             view.typeField()->button()->choose(0);
         },
         {{"type", "FIX"}, {"reference", nullptr}, {"coefficient", nullptr}}},
        {"coefficient left empty",
         [&](TariffView &view) {
             view.typeField()->button()->choose(1);
             view.referenceField()->button()->choose(0);
         },
         {{"type", "COEF"}, {"reference", "DYNAMIC"}, {"coefficient", 0.0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *view = show(new TariffView);
        // The code is put in capitals and loses its space as it is typed, so "ab-1 x" becomes
        // "AB-1X".
        typeIn(view->codeField(), "ab-1 x");
        EXPECT_EQ(view->codeField()->text(), "AB-1X");
        typeIn(view->nameField(), "Name");
        c.fill(*view);
        const auto body = view->validatedCreate();
        // validatedCreate gives nothing when a field fails its check, so an empty result must stop
        // the case before the body is read.
        ASSERT_TRUE(body.has_value());
        const nlohmann::json written = wireForm(*body);
        // Just the keys named by the case are compared; the body may hold others.
        for (const auto &[key, value] : c.expected.items())
            EXPECT_EQ(written[key], value) << key;
        delete view;
    }

    auto *view = show(new TariffView);
    typeIn(view->codeField(), "X");
    typeIn(view->nameField(), "Name");
    view->typeField()->button()->choose(0);
    // Ticking the fees makes the cost unit required. Nothing is chosen for it, so no body is given
    // and the error is put on the unit field.
    click(view->feesBox());
    EXPECT_FALSE(view->validatedCreate().has_value());
    EXPECT_EQ(view->unitField()->errorText(), "Please select a cost unit");
}

TEST_F(TariffPagesTest, ForecastsArePendingUntilSavedAndTheOnesToValidateLeaveThemOut)
{
    Product stored;
    stored.id = 1;
    stored.priceDecimal = 2;
    // The forecast of 13 differs from the current 12.5, so this product has a saved forecast to
    // validate. The other product has no base tariff at all, which leaves exactly one.
    stored.tariffBase = TariffBase{1, {}, {}, 1, 12.5, 13};
    Product none;
    none.id = 2;
    fake.on("POST", "/Product/Search", [stored, none](const FakeRequest &) {
        return RoutedFakeServer::payload(
            {{"totalListCount", 2},
             {"dataList", nlohmann::json::array({wireForm(stored), wireForm(none)})}});
    });
    auto *page = show(new TariffBaseListModal);
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() == 2; }));
    // The buttons follow a loaded page once the events of its arrival have run.
    EXPECT_TRUE(waitUntil([page] { return page->validateButton()->isEnabled(); }))
        << "not so within 5 s";
    EXPECT_EQ(page->columnHeaders().size(), 6);
    EXPECT_EQ(page->getTariffsToValidate().size(), 1);
    EXPECT_TRUE(page->validateButton()->isEnabled());
    EXPECT_FALSE(page->saveButton()->isEnabled());

    page->onSubmitTariffForecast(none, "3,5");
    ASSERT_EQ(page->pendingForecasts().size(), 1);
    // A product without a base tariff has no current price to send beside its forecast, so 0 is
    // used.
    EXPECT_EQ(page->pendingForecasts()[0].tariff, 0.0);
    // The saved 13 becomes a pending 14. The product then leaves the list to validate, as
    // validating it would apply a forecast the user has just replaced.
    page->onSubmitTariffForecast(stored, "14");
    EXPECT_EQ(page->pendingForecasts().size(), 2);
    // A pending forecast is never validated before it is saved.
    EXPECT_TRUE(page->getTariffsToValidate().isEmpty());
    EXPECT_FALSE(page->validateButton()->isEnabled());
    // Typing the stored value again, 13,00 for 13, withdraws the pending forecast, and so does
    // emptying the field of a product that had none. The list to validate is then back to one.
    page->onSubmitTariffForecast(stored, "13,00");
    page->onSubmitTariffForecast(none, "");
    EXPECT_TRUE(page->pendingForecasts().isEmpty());
    EXPECT_EQ(page->getTariffsToValidate().size(), 1);

    // Space on "Enregistrer" asks; left by Escape, the question gives the keys back to it.
    page->onSubmitTariffForecast(stored, "14");
    ASSERT_TRUE(waitUntil([page] { return page->saveButton()->isEnabled(); }));
    page->saveButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->saveButton(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    // The key goes to whichever widget has the focus, which is inside the dialog while it is open,
    // so Escape reaches the question and not the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The focus returns as the question closes, so it is checked only once no layer is left.
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    EXPECT_EQ(QApplication::focusWidget(), page->saveButton());
}

// A batch the server answers listing only some of the forecasts sent: those
// it left out are told and stay to be saved, and saving again sends them alone.
TEST_F(TariffPagesTest, ForecastsTheBatchAnswerLeavesOutAreToldAndStayToBeSaved)
{
    QList<Product> products;
    for (const qint64 id : {1, 2}) {
        Product product;
        product.id = id;
        product.priceDecimal = 2;
        // Current price and forecast are both 10, so the 14 and the 5 typed below are real changes
        // and both become pending.
        product.tariffBase = TariffBase{id, {}, {}, id, 10, 10};
        products.append(product);
    }
    fake.on("POST", "/Product/Search", [products](const FakeRequest &) {
        return RoutedFakeServer::payload(
            {{"totalListCount", 2},
             {"dataList", nlohmann::json::array({wireForm(products[0]), wireForm(products[1])})}});
    });
    // The first batch stores the first product's forecast alone.
    int batches = 0;
    fake.on("POST", "/Tariff/Base/Set/Batch", [&batches](const FakeRequest &request) {
        nlohmann::json stored = nlohmann::json::array();
        // A forecast counts as stored when the answer lists it. The first batch lists product 1
        // alone, and later ones list whatever they were sent.
        for (const auto &set : request.body)
            if (batches > 0 || set["productId"] == 1)
                stored.push_back({{"id", set["productId"]},
                                  {"productId", set["productId"]},
                                  {"tariff", set["tariff"]},
                                  {"tariffForecast", set["tariffForecast"]}});
        ++batches;
        return RoutedFakeServer::payload({{"totalListCount", stored.size()}, {"dataList", stored}});
    });
    // This looks once and does not wait; the caller repeats it until the dialog is there.
    const auto dialogSays = [this](const QString &text) {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer)
            return false;
        for (const QLabel *label : layer->findChildren<QLabel *>())
            if (label->text() == text)
                return true;
        return false;
    };
    auto *page = show(new TariffBaseListModal);
    ASSERT_TRUE(waitUntil([page] { return page->list()->items().size() == 2; }));
    QSignalSpy answered(page, &TariffBaseListModal::batchAnswered);
    page->onSubmitTariffForecast(products[0], "14");
    page->onSubmitTariffForecast(products[1], "5");

    page->onSaveTariffForecast();
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 1; }));
    // A batch stored in part is reported as not made, although one of its two forecasts was kept.
    EXPECT_FALSE(answered[0][0].toBool());
    EXPECT_TRUE(waitUntil([&] {
        return dialogSays("1 of the 2 estimated rates were not saved: they are still to be saved.");
    }));
    // The forecast for product 1 was listed in the answer and is no longer pending. Product 2
    // keeps its typed 5, ready to be sent again.
    ASSERT_EQ(page->pendingForecasts().size(), 1);
    EXPECT_EQ(page->pendingForecasts()[0].productId, 2);
    EXPECT_EQ(page->pendingForecasts()[0].tariffForecast, 5.0);
    // The error dialog is closed here, or the next confirmDialog would press its button instead of
    // the one of the new question.
    ASSERT_TRUE(confirmDialog());

    page->onSaveTariffForecast();
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 2; }));
    EXPECT_TRUE(answered[1][0].toBool());
    EXPECT_TRUE(page->pendingForecasts().isEmpty());
    const QList<FakeRequest> sent = fake.requestsTo("POST", "/Tariff/Base/Set/Batch");
    ASSERT_EQ(sent.size(), 2);
    // One entry alone shows that the forecast already stored is not sent a second time.
    ASSERT_EQ(sent[1].body.size(), 1u);
    EXPECT_EQ(sent[1].body[0]["productId"], 2);
}

TEST_F(TariffPagesTest, AMassEditionPlanFollowsTheOptionsAndTheDestinations)
{
    Customer a, b, c;
    a.id = 1;
    b.id = 2;
    c.id = 3;
    const QList<Customer> selection{a, b, c};
    // Customer 2 is the one without a destination, so it cannot be reached by mail; 1 and 3 can.
    const QList<qint64> without{2};
    const auto ids = [](const QList<Customer> &customers) {
        QList<qint64> out;
        for (const Customer &customer : customers)
            out << customer.id;
        return out;
    };
    struct Case
    {
        PrintOption print;
        PdfOption pdf;
        QList<qint64> mail, printed, saved;
    };
    // With printUnique, customers 1 and 3 are mailed and 2 alone is printed. With printAll all
    // three are printed, and pdfNoEmail saves a file just for customer 2, who gets no mail.
    const Case cases[] = {
        {PrintOption::printUnique, PdfOption::noPdf, {1, 3}, {2}, {}},
        {PrintOption::printAll, PdfOption::pdfNoEmail, {1, 3}, {1, 2, 3}, {2}},
        {PrintOption::noPrint, PdfOption::pdfAll, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case &item : cases) {
        // The customers without a destination are passed only when the options call for them;
        // otherwise the plan is made from an empty optional.
        const bool asks = TariffEditionPlan::needsDestinations(item.print, item.pdf);
        const auto plan = TariffEditionPlan::make(selection,
                                                  item.print,
                                                  item.pdf,
                                                  asks ? std::optional(without) : std::nullopt);
        EXPECT_EQ(ids(plan.mail), item.mail);
        EXPECT_EQ(ids(plan.print), item.printed);
        EXPECT_EQ(ids(plan.pdf), item.saved);
    }
    // A failed mail is printed after the customers without destination.
    auto plan = TariffEditionPlan::make(selection, PrintOption::printUnique, PdfOption::pdfNoEmail, without);
    // Customer 3 had a destination and was to be mailed. Once its mail fails it is treated like
    // customer 2: it is added at the end of those to print and those to save, giving 2 then 3 in
    // both.
    plan.mailFailed(c, PrintOption::printUnique, PdfOption::pdfNoEmail);
    EXPECT_EQ(ids(plan.print), (QList<qint64>{2, 3}));
    EXPECT_EQ(ids(plan.pdf), (QList<qint64>{2, 3}));
}

TEST_F(TariffPagesTest, ProposedFileNamesKeepOnlyTheirLastPart)
{
    // What follows the last slash or backslash is kept, so a proposed name carries no folder. When
    // nothing is left, as with "/etc/" or an empty name, or when the rest is "..", which names a
    // folder, the fallback is used.
    const std::pair<const char *, const char *> cases[] = {
        {"tarif_C0001.pdf", "tarif_C0001.pdf"},
        {"../../.bashrc", ".bashrc"},
        {"C:\\Users\\x\\evil.pdf", "evil.pdf"},
        {"/etc/", "tariff.pdf"},
        {"..", "tariff.pdf"},
        {"", "tariff.pdf"},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(proposedFileName(QString::fromUtf8(given), "tariff.pdf"), expected) << given;
}

} // namespace
} // namespace zavo::test
