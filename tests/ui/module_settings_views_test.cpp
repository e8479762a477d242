// The module settings views, the supply status editor and the purchasing
// team page against a scripted server: what they load, what they send, and
// the rules of their fields.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "module_fixture.h"
#include "pages/module/module_alcohol_view.h"
#include "pages/module/module_customs_view.h"
#include "pages/module/module_quadra_view.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/module_traceability_view.h"
#include "pages/module/supply_status_detail_page.h"
#include "pages/module/team_detail_page.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QSignalSpy>

namespace zavo::test {

namespace {

// Shows each settings view, the status editor and the team page alone, types and clicks in them,
// and compares the JSON they send with what was loaded and entered. Replies are consumed in the
// order of the requests, so each test queues them in the order in which its view reads: a wrong
// order would feed one read with another's data. Saving is checked twice where it matters, in the
// request body and in the shared module provider, which is updated after the reply. The team page
// tests build on the same helpers and add a page with one supplier and two users.
class ModuleSettingsViewsTest : public ModuleFixture
{
protected:
    // Suits only loads that succeed. A view whose load fails stays in its loading state, so tests
    // of failures call show directly and wait for the notification instead.
    template<class View>
    View *loaded(View *view)
    {
        show(view);
        EXPECT_TRUE(waitUntil([view] { return !view->isLoading(); }));
        return view;
    }
    // Gives a null JSON value when nothing was sent to that path, so callers wait for the request
    // before they read keys from the result.
    nlohmann::json lastBody(const QByteArray &method, const QString &path) const
    {
        const auto sent = requestsTo(method, path);
        return sent.isEmpty() ? nlohmann::json() : body(sent.last());
    }
    // Selecting everything first makes the typed text replace the old one. An empty text presses
    // no key and therefore leaves the field as it was; clear the line edit first to empty it.
    static void type(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Derives the name and the position from the arguments: id 2 with code LOOK becomes "Status
    // LOOK" at position 20.
    static nlohmann::json statusJson(int id,
                                     const char *code,
                                     const char *category,
                                     const char *color = "")
    {
        return {{"id", id},
                {"code", code},
                {"name", std::string("Status ") + code},
                {"complements", ""},
                {"actif", true},
                {"category", category},
                {"color", color},
                {"position", id * 10},
                {"quickAction", false},
                {"askReceivedQuantity", false}};
    }
    // The supply-input view loaded with two pending and one to-receive status.
    ModuleSupplyInputView *supplyInputView(nlohmann::json parameters)
    {
        // The three replies follow the order of the view's reads: the module record, the teams,
        // then the statuses with their two roles.
        answer(moduleRecord("SUPPLY_INPUT", true, std::move(parameters)));
        answer(nlohmann::json::array(
            {{{"id", 41}, {"code", "FRAIS"}, {"name", "Frais"}, {"actif", true}}}));
        answer({{"statuses",
                 {statusJson(1, "NEW", "PENDING"),
                  statusJson(2, "LOOK", "PENDING", "#3d9b57"),
                  statusJson(3, "ORD", "TO_RECEIVE")}},
                {"defaultStatusId", 1},
                {"orderedStatusId", 3}});
        return loaded(new ModuleSupplyInputView(*context));
    }
};

TEST_F(ModuleSettingsViewsTest, TheAnalyticCentreKeepsPrintableAsciiTenCharactersAndIsSavedTrimmed)
{
    // The formatter is called directly, without a field, so the cases show the filtering alone,
    // apart from the limit of ten characters.
    const PrintableAsciiFormatter filter;
    struct Case
    {
        QString typed, kept;
    };
    // Accented letters are dropped, not replaced by their plain form: "CÉNTRÈ1" loses two
    // characters and becomes "CNTR1". Tabs and line breaks go too, while an ordinary space stays.
    for (const Case &c : {Case{"CA-RUNGIS", "CA-RUNGIS"},
                          Case{"CÉNTRÈ1", "CNTR1"},
                          Case{"A\tB\nC", "ABC"},
                          Case{"ça va", "a va"}}) {
        SCOPED_TRACE(c.typed.toStdString());
        const auto out = filter.formatEditUpdate({}, ZavoTextEditValue::caretAtEnd(c.typed));
        EXPECT_EQ(out.text, c.kept);
        // The caret must follow the shortened text. For "CÉNTRÈ1" it starts at 7 and has to end at
        // 5, since 7 would lie beyond the text.
        EXPECT_EQ(out.selectionBase, c.kept.size());
    }

    answer(moduleRecord("QUADRA", true, {{"analyticCenter", nullptr}}));
    auto *view = loaded(new ModuleQuadraView(*context));
    EXPECT_EQ(view->analyticCenterField()->text(), "");
    // Eleven letters are typed and the K is refused, which leaves ten.
    type(view->analyticCenterField(), "ABCDEFGHIJK");
    EXPECT_EQ(view->analyticCenterField()->text(), "ABCDEFGHIJ");
    type(view->analyticCenterField(), "   ");
    answer(moduleRecord("QUADRA", true, {{"analyticCenter", ""}}));
    QSignalSpy changed(&modules(), &ModuleProvider::changed);
    click(view->saveButton());
    // Waits for the provider's signal and not for the request, because the provider changes only
    // once the reply has been handled.
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 1; }));
    EXPECT_EQ(lastBody("PUT", "/Module/Quadra/Update")["analyticCenter"], "");
    EXPECT_EQ(modules().modules().quadra->parameters.analyticCenter, QStringLiteral(""));
}

TEST_F(ModuleSettingsViewsTest, CustomsTextsAreSentAsTypedAndANullOneAsAnEmptyText)
{
    answer(moduleRecord("CUSTOMS",
                        true,
                        {{"competentAuthority", "Douane de Rungis"}, {"carrier", nullptr}}));
    auto *view = loaded(new ModuleCustomsView);
    ASSERT_EQ(view->fields().size(), 8);
    // The fields are reached by position: 0 is the competent authority, 1 the carrier and 6 the
    // excise number. A change of their order in the view has to be followed here.
    EXPECT_EQ(view->fields()[0]->text(), "Douane de Rungis");
    EXPECT_EQ(view->fields()[1]->text(), "");
    type(view->fields()[6], "  FR0123  ");
    answer(moduleRecord("CUSTOMS", true, nlohmann::json::object()));
    click(view->saveButton());
    ASSERT_TRUE(
        waitUntil([this] { return !requestsTo("PUT", "/Module/Customs/Update").isEmpty(); }));
    const nlohmann::json sent = lastBody("PUT", "/Module/Customs/Update");
    EXPECT_EQ(sent["competentAuthority"], "Douane de Rungis");
    EXPECT_EQ(sent["carrier"], "");
    // Spaces at both ends survive, unlike in the analytic centre and the supply address, which are
    // trimmed.
    EXPECT_EQ(sent["exciseNumber"], "  FR0123  ");
    EXPECT_EQ(sent["exciseGuarantee"], "");
    EXPECT_EQ(sent["id"], 1);
}

TEST_F(ModuleSettingsViewsTest, AFailedModuleLoadIsNotifiedAndShowsNoForm)
{
    answerError("NOT_FOUND", "This module is not installed.");
    // Uses show, since loaded would wait for an end of loading that never comes after this error.
    auto *view = show(new ModuleCustomsView);
    ASSERT_TRUE(waitUntil([this] { return spy.notifications.size() == 1; }));
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(view->fields().isEmpty());
}

TEST_F(ModuleSettingsViewsTest, OnlyFiscalTaxesAreOfferedAndAStoredOtherOneIsSentBackUnchanged)
{
    // Uses the code as the name as well, which is why the label expected below reads "ACC - ACC".
    const auto tax = [](int id, const char *code, const char *type) {
        return nlohmann::json{{"id", id}, {"code", code}, {"name", code}, {"actif", true}, {"taxType", type}};
    };
    // Read order of this view: the taxes, the module record, then a list that is left empty here
    // and leaves the profile choice without entries.
    answer({{"totalListCount", 3},
            {"dataList",
             {tax(1, "TVA20", "STANDARD"), tax(3, "ACC", "FISCAL"), tax(4, "CSS", "FISCAL")}}});
    answer(moduleRecord("ALCOHOL",
                        true,
                        {{"drmStartDate", "2026-03-15T00:00:00.000"},
                         {"exciseTaxId", 1},
                         {"socialSecurityTaxId", 4},
                         {"taxProfile", nullptr},
                         {"baseTariffTaxIncluded", false}}));
    answer({{"totalListCount", 0}, {"dataList", nlohmann::json::array()}});
    auto *view = loaded(new ModuleAlcoholView(*context));
    // Of the three taxes, TVA20 is STANDARD and is filtered out, which leaves ACC at index 0 and
    // CSS at index 1.
    ASSERT_EQ(view->exciseTaxes().size(), 2);
    EXPECT_EQ(view->exciseTaxChoice()->entries().size(), 2);
    EXPECT_EQ(view->exciseTaxChoice()->entries()[0].label, "ACC - ACC");
    EXPECT_EQ(view->exciseTaxChoice()->selectedIndex(), -1)
        << "the stored standard tax is not offered";
    EXPECT_EQ(view->socialSecurityTaxChoice()->shownText(), "CSS - CSS");
    EXPECT_TRUE(view->profileChoice()->entries().isEmpty());

    // The same tax for both duties; the switch flips; nothing else is touched.
    ASSERT_TRUE(view->socialSecurityTaxChoice()->choose(0));
    click(view->taxesIncludedSwitch());
    answer(moduleRecord("ALCOHOL", true, {{"baseTariffTaxIncluded", true}}));
    QSignalSpy changed(&modules(), &ModuleProvider::changed);
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return changed.size() == 1; }));
    const nlohmann::json sent = lastBody("PUT", "/Module/Alcohol/Update");
    // Tax 1 could not be shown in the choice, yet it is sent back. Reading the id from the empty
    // selection alone would erase the stored tax on every save.
    EXPECT_EQ(sent["exciseTaxId"], 1);
    // Entry 0 is ACC, whose id is 3. The choice therefore sends the id of the tax and not its
    // index in the list.
    EXPECT_EQ(sent["socialSecurityTaxId"], 3);
    EXPECT_EQ(sent["taxProfile"], nullptr);
    EXPECT_EQ(sent["baseTariffTaxIncluded"], true);
    // Only the ten characters of the date are compared, so the form of the time part is left open.
    EXPECT_EQ(sent["drmStartDate"].get<std::string>().substr(0, 10), "2026-03-15");
    EXPECT_TRUE(modules().alcoholBaseTariffTaxIncluded());
}

TEST_F(ModuleSettingsViewsTest, ATaxListThatCannotBeReadStopsTheAlcoholSettingsBeforeTheModule)
{
    answerError("SERVICE_DOWN", "taxes unavailable");
    auto *view = show(new ModuleAlcoholView(*context));
    ASSERT_TRUE(waitUntil([this] { return spy.notifications.size() == 1; }));
    // The notification has already arrived; the pause leaves time for a module request that should
    // not follow it.
    QTest::qWait(20);
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(requestsTo("GET", "/Module/Alcohol/Get").isEmpty());
}

TEST_F(ModuleSettingsViewsTest, TheTraceabilityViewsSendBackTheRowTheyLoaded)
{
    struct Case
    {
        ModuleCode code;
        const char *record, *path;
    };
    for (const Case &c : {Case{ModuleCode::fish, "FISH", "/Module/Fish/Update"},
                          Case{ModuleCode::meat, "MEAT", "/Module/Meat/Update"}}) {
        SCOPED_TRACE(c.record);
        nlohmann::json loadedRecord = moduleRecord(c.record, true, nlohmann::json::object());
        // These three values have no field to edit in the test, so they can reach the update only
        // if the view keeps the loaded row and sends it back.
        loadedRecord["parameters"]["id"] = 17;
        loadedRecord["parameters"]["createDate"] = "2026-01-05T08:00:00.000";
        loadedRecord["parameters"]["createUser"] = 2;
        answer(loadedRecord);
        auto *view = loaded(new ModuleTraceabilityView(c.code));
        answer(loadedRecord);
        click(view->saveButton());
        // Each module has its own update path, so the request of the first pass cannot satisfy the
        // wait of the second.
        ASSERT_TRUE(waitUntil([&] { return !requestsTo("PUT", c.path).isEmpty(); }));
        const nlohmann::json sent = lastBody("PUT", c.path);
        EXPECT_EQ(sent["id"], 17);
        EXPECT_EQ(sent["createUser"], 2);
        EXPECT_EQ(sent["createDate"].get<std::string>().substr(0, 19), "2026-01-05T08:00:00");
        // Exactly the id, the creation date and the creation user: an additional key in the update
        // would fail here.
        EXPECT_EQ(sent.size(), 3u);
    }
}

TEST_F(ModuleSettingsViewsTest, TheMarginReadsWithFiveDecimalsAndIsSentAsANumber)
{
    auto *view = supplyInputView({{"baseMargin", nullptr},
                                  {"defaultStatusId", 1},
                                  {"orderedStatusId", 3},
                                  {"appUrl", nullptr}});
    // A null margin is shown as zero, with a comma as the decimal sign.
    EXPECT_EQ(view->marginField()->text(), "0,00000");
    EXPECT_EQ(view->teamChips().size(), 1);
    EXPECT_EQ(view->statusChips().size(), 3);
    // Each role offers one category only: the two PENDING statuses for the default, the single
    // TO_RECEIVE one for the ordered status.
    EXPECT_EQ(view->defaultStatusChoice()->entries().size(), 2);
    EXPECT_EQ(view->defaultStatusChoice()->shownText(), "Status NEW");
    EXPECT_EQ(view->orderedStatusChoice()->entries().size(), 1);

    struct Case
    {
        QString margin, address;
        double sentMargin;
        nlohmann::json sentAddress;
    };
    // The second case follows the first in the same view, so it also shows that emptied fields
    // overwrite earlier values: the margin becomes 0 and the blank address becomes null, not an
    // empty text.
    const Case cases[] = {
        {"12,5", "  https://appro.example.com/  ", 12.5, "https://appro.example.com/"},
        {"", "   ", 0.0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.margin.toStdString());
        // Needed for the empty margin: type presses no key for it, so "12,5" would otherwise
        // remain from the first case.
        view->marginField()->lineEdit()->clear();
        type(view->marginField(), c.margin);
        type(view->addressField(), c.address);
        answer(moduleRecord("SUPPLY_INPUT", true, {{"baseMargin", c.sentMargin}}));
        // Both passes use the same path, so the wait needs a growing count; a plain check for any
        // request would be met at once by the first save.
        const auto before = requestsTo("PUT", "/Module/SupplyInput/Update").size();
        click(view->saveButton());
        ASSERT_TRUE(waitUntil(
            [&] { return requestsTo("PUT", "/Module/SupplyInput/Update").size() > before; }));
        const nlohmann::json sent = lastBody("PUT", "/Module/SupplyInput/Update");
        EXPECT_DOUBLE_EQ(sent["baseMargin"].get<double>(), c.sentMargin);
        EXPECT_EQ(sent["appUrl"], c.sentAddress);
        EXPECT_EQ(sent["defaultStatusId"], 1);
    }
    // The loop waits for the requests only, and the provider is filled after the reply, hence this
    // further wait.
    ASSERT_TRUE(waitUntil([this] { return modules().modules().supplyInput.has_value(); }));
}

TEST_F(ModuleSettingsViewsTest, AnAddressThatIsNotHttpOrHttpsIsNeverSaved)
{
    auto *view = supplyInputView({{"baseMargin", 10.0}, {"appUrl", "https://appro.example.com"}});
    // The last address has no scheme at all: it is refused like the others and is not completed
    // with https.
    for (const QString &address : {QStringLiteral("javascript:alert(1)"),
                                   QStringLiteral("file:///C:/Windows/system32/calc.exe"),
                                   QStringLiteral("appro.example.com")}) {
        SCOPED_TRACE(address.toStdString());
        type(view->addressField(), address);
        click(view->saveButton());
        QTest::qWait(20);
    }
    EXPECT_TRUE(requestsTo("PUT", "/Module/SupplyInput/Update").isEmpty());
    EXPECT_FALSE(modules().modules().supplyInput);
}

TEST_F(ModuleSettingsViewsTest, ADeletionIsBlockedForTheRolesAsTheyStandInTheView)
{
    auto *view = supplyInputView({{"defaultStatusId", 1}, {"orderedStatusId", 3}});
    // Only the ids are set, which shows that the block is decided by comparing ids with the two
    // roles chosen in the view.
    SupplyStatus pending;
    pending.id = 1;
    SupplyStatus other;
    other.id = 2;
    SupplyStatus ordered;
    ordered.id = 3;
    EXPECT_FALSE(view->deleteBlockedReason(std::nullopt));
    EXPECT_TRUE(view->deleteBlockedReason(pending)->startsWith(
        "Not possible: this is the module's default"));
    EXPECT_TRUE(view->deleteBlockedReason(ordered)->contains("mark as ordered"));
    EXPECT_FALSE(view->deleteBlockedReason(other));
    // Choosing another default, unsaved, moves the block at once.
    ASSERT_TRUE(view->defaultStatusChoice()->choose(1));
    EXPECT_FALSE(view->deleteBlockedReason(pending));
    EXPECT_TRUE(view->deleteBlockedReason(other)->contains("default status"));
    // The status built here has neither a name nor a category set, so the text starts with the
    // separator and shows the default category.
    EXPECT_EQ(ModuleSupplyInputView::statusTooltip(ordered), " · Pending");
}

TEST_F(ModuleSettingsViewsTest, ANewStatusStartsEmptyAndIsSentTrimmedInCapitals)
{
    // No status means a new one, and no reason means that nothing blocks a deletion. The editor
    // then has no delete button at all, instead of a disabled one.
    auto *editor = show(new SupplyStatusDetailPage(std::nullopt, std::nullopt));
    EXPECT_EQ(editor->codeField()->text(), "");
    EXPECT_FALSE(editor->codeField()->isReadOnly());
    EXPECT_EQ(editor->orderField()->text(), "0");
    EXPECT_EQ(editor->categoryChoice()->shownText(), "Pending");
    EXPECT_EQ(editor->activeBox()->value(), true);
    EXPECT_EQ(editor->quickActionBox()->value(), false);
    EXPECT_EQ(editor->askQuantityBox()->value(), false);
    EXPECT_EQ(editor->deleteButton(), nullptr);

    type(editor->codeField(), "  urgent ");
    type(editor->labelField(), " Urgent ");
    editor->orderField()->lineEdit()->clear();
    // Builds the status from the fields without sending it, so the trimming and the capitals can
    // be checked before the save. The cleared order counts as 0.
    SupplyStatus sent = editor->statusToSave();
    EXPECT_EQ(sent.code, "URGENT");
    EXPECT_EQ(sent.name, QStringLiteral("Urgent"));
    EXPECT_EQ(sent.position, 0);
    EXPECT_EQ(sent.id, 0);

    answer(statusJson(9, "URGENT", "PENDING"));
    click(editor->saveButton());
    ASSERT_TRUE(
        waitUntil([this] { return !requestsTo("POST", "/Provisioning/Status/New").isEmpty(); }));
    EXPECT_EQ(lastBody("POST", "/Provisioning/Status/New")["code"], "URGENT");
}

TEST_F(ModuleSettingsViewsTest, AnExistingStatusKeepsItsCodeItsOrderWhenUnreadableAndItsOddCategory)
{
    SupplyStatus status;
    status.id = 7;
    status.code = "wait";
    status.name = "";
    status.category = "LEGACY";
    // Differs from the 0 of a new status, so falling back to 0 instead of the stored order would
    // be noticed below.
    status.position = 40;
    status.quickAction = true;
    status.askReceivedQuantity = true;
    auto *editor = show(new SupplyStatusDetailPage(status, QStringLiteral("Blocked for a reason")));
    EXPECT_TRUE(editor->codeField()->isReadOnly());
    // LEGACY matches no entry, so nothing is selected; the stored category is still what gets
    // sent.
    EXPECT_EQ(editor->categoryChoice()->selectedIndex(), -1);
    ASSERT_NE(editor->deleteButton(), nullptr);
    EXPECT_FALSE(editor->deleteButton()->isEnabled());
    EXPECT_EQ(editor->deleteButton()->toolTip(), "Blocked for a reason");

    // Unreadable as a number, so the stored 40 is kept. The 4 at its start is not taken alone.
    type(editor->orderField(), "4x");
    SupplyStatus sent = editor->statusToSave();
    EXPECT_EQ(sent.id, 7);
    EXPECT_EQ(sent.code, "WAIT");
    EXPECT_EQ(sent.position, 40);
    EXPECT_EQ(sent.category, "LEGACY");
    EXPECT_TRUE(sent.askReceivedQuantity);

    // Unticking the quick action unticks and locks the received quantity.
    click(editor->quickActionBox());
    EXPECT_EQ(editor->askQuantityBox()->value(), false);
    EXPECT_FALSE(editor->askQuantityBox()->isEnabled());
    EXPECT_FALSE(editor->statusToSave().askReceivedQuantity);
}

TEST_F(ModuleSettingsViewsTest, TheColourTextDrawsThePreviewAndRingsItsSwatch)
{
    auto *editor = show(new SupplyStatusDetailPage(std::nullopt, std::nullopt));
    struct Case
    {
        QString typed;
        std::optional<QRgb> preview;
        int ringed; // -1: none
    };
    // The preview is more tolerant than the ring. Without the hash the colour is still drawn, but
    // no swatch is ringed; seven digits or letters outside the hexadecimal range give neither. The
    // leading FF in the expected values is full opacity.
    const Case cases[] = {
        {"#3d9b57", 0xFF3D9B57, 6},
        {"3D9B57", 0xFF3D9B57, -1},
        {"#3D9B57A", std::nullopt, -1},
        {"#GGGGGG", std::nullopt, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        type(editor->colourField(), c.typed);
        EXPECT_EQ(editor->preview()->colour(), c.preview);
        for (int i = 0; i < editor->swatchDots().size(); ++i)
            EXPECT_EQ(editor->swatchDots()[i]->isRinged(), i == c.ringed) << i;
        // The text is sent exactly as typed, even when it gives no preview.
        EXPECT_EQ(editor->statusToSave().color, c.typed);
    }
    click(editor->swatchDots()[0]);
    EXPECT_EQ(editor->colourField()->text(), "#C4483D");
    EXPECT_TRUE(editor->swatchDots()[0]->isRinged());
}

// Inherits the typing and request helpers and adds a loaded team page, together with items that
// carry just an id and a code, as a pick hands them over. The team of a picked person or supplier
// must therefore come from what the page has read.
class TeamPageTest : public ModuleSettingsViewsTest
{
protected:
    TeamDetailPage *openTeam()
    {
        ValueItem team;
        team.id = 41;
        team.code = "FRAIS";
        team.name = "Frais";
        // The suppliers are read before the users. User 5 belongs to team 42: the page keeps it
        // among its users but leaves it out of the team's own list, which holds user 4 alone.
        answer(nlohmann::json::array(
            {{{"id", 1}, {"code", "F001"}, {"companyName", "Marée du Nord"}, {"teamId", 41}}}));
        answer(nlohmann::json::array({{{"userId", 4},
                                       {"username", "jdoe"},
                                       {"firstname", "Jean"},
                                       {"lastname", "Doe"},
                                       {"teamId", 41}},
                                      {{"userId", 5},
                                       {"username", "mlee"},
                                       {"firstname", " "},
                                       {"lastname", ""},
                                       {"teamId", 42},
                                       {"teamCode", "SEC"},
                                       {"teamName", "Sec"}}}));
        auto *page = show(new TeamDetailPage(team));
        EXPECT_TRUE(waitUntil([page] { return !page->isLoading(); }));
        return page;
    }
    static ValueItem item(qint64 id, const char *code)
    {
        ValueItem value;
        value.id = id;
        value.code = code;
        return value;
    }
};

TEST_F(TeamPageTest, ASupplierWhoseTeamCannotBeReadIsNotMoved)
{
    TeamDetailPage *page = openTeam();
    ASSERT_EQ(page->suppliers().size(), 1);
    // The lookup fails; then it answers without that supplier.
    answerError("SERVICE_DOWN", "lookup failed");
    auto failed = page->onSupplierPicked(item(2, "F002"));
    ASSERT_TRUE(waitFor(failed));
    // F002B contains the searched text but has id 3, not 2, so a near match must not be taken for
    // the picked supplier.
    answer(nlohmann::json::array({{{"id", 3}, {"code", "F002B"}, {"teamId", nullptr}}}));
    auto missing = page->onSupplierPicked(item(2, "F002"));
    ASSERT_TRUE(waitFor(missing));
    EXPECT_TRUE(requestsTo("PUT", "/Provisioning/Team/AssignSupplier").isEmpty());
    // The notification comes from the failed lookup; the reply without the supplier adds none.
    EXPECT_EQ(spy.notifications.size(), 1);
    ASSERT_EQ(requestsTo("POST", "/Provisioning/Supplier/Search").size(), 2);
    EXPECT_EQ(body(requestsTo("POST", "/Provisioning/Supplier/Search")[0]),
              (nlohmann::json{{"search", "F002"}, {"take", 50}}));

    // A supplier of no team is assigned without a question, and the pane reloaded.
    answer(nlohmann::json::array({{{"id", 2}, {"code", "F002"}, {"teamId", nullptr}}}));
    answer(true);
    // Third reply of this pick, after the lookup and the assignment: the reloaded suppliers, whose
    // number is checked below.
    answer(nlohmann::json::array({{{"id", 1}, {"code", "F001"}}, {{"id", 2}, {"code", "F002"}}}));
    auto assigned = page->onSupplierPicked(item(2, "F002"));
    ASSERT_TRUE(waitFor(assigned));
    EXPECT_EQ(lastBody("PUT", "/Provisioning/Team/AssignSupplier"),
              (nlohmann::json{{"supplierId", 2}, {"teamId", 41}}));
    EXPECT_EQ(page->suppliers().size(), 2);
}

TEST_F(TeamPageTest, AUserOfAnotherTeamIsMovedOnlyOnAYes)
{
    TeamDetailPage *page = openTeam();
    ASSERT_EQ(page->teamUsers().size(), 1);
    // User 5 was read when the page opened, so the question is there at once and needs neither a
    // wait nor a reply.
    auto asked = page->onUserPicked(item(5, "mlee"));
    EXPECT_EQ(dialogMessage(),
              "This user is already assigned to team SEC - Sec. Reassign them to this team?");
    answerQuestion(false);
    ASSERT_TRUE(waitFor(asked));
    EXPECT_TRUE(requestsTo("PUT", "/Provisioning/Team/AssignUser").isEmpty());

    // Someone missing from the loaded users is assigned without a question.
    answer(true);
    answer(nlohmann::json::array({{{"userId", 4}, {"username", "jdoe"}, {"teamId", 41}},
                                  {{"userId", 9}, {"username", "new"}, {"teamId", 41}}}));
    auto direct = page->onUserPicked(item(9, "new"));
    ASSERT_TRUE(waitFor(direct));
    EXPECT_EQ(lastBody("PUT", "/Provisioning/Team/AssignUser"),
              (nlohmann::json{{"userId", 9}, {"teamId", 41}}));
    EXPECT_EQ(page->teamUsers().size(), 2);
}

// Users whose teams could not be read are read again before a pick assigns
// anyone, so a member of another team is still asked about; while they
// cannot be read, nobody is moved.
TEST_F(TeamPageTest, APickAfterAFailedReadOfTheUsersReadsThemBeforeMovingAnyone)
{
    ValueItem team;
    team.id = 41;
    team.code = "FRAIS";
    // The suppliers are read without error and only the users fail. Loading still ends, unlike in
    // the settings views, so the page can be used with an empty list of users.
    answer(nlohmann::json::array());
    answerError("SERVICE_DOWN", "users failed");
    auto *page = show(new TeamDetailPage(team));
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    ASSERT_TRUE(page->users().isEmpty());

    // Answers the second read, which the pick starts because the first one gave no users.
    answerError("SERVICE_DOWN", "users failed again");
    auto refused = page->onUserPicked(item(5, "mlee"));
    ASSERT_TRUE(waitFor(refused));
    EXPECT_TRUE(requestsTo("PUT", "/Provisioning/Team/AssignUser").isEmpty())
        << "nobody is moved while the users cannot be read";
    EXPECT_EQ(spy.notifications.size(), 2) << "each failed read is told";

    answer(nlohmann::json::array({{{"userId", 5},
                                   {"username", "mlee"},
                                   {"teamId", 42},
                                   {"teamCode", "SEC"},
                                   {"teamName", "Sec"}}}));
    auto asked = page->onUserPicked(item(5, "mlee"));
    // Here the users are read before the question appears, so the test has to wait for the dialog.
    ASSERT_TRUE(waitUntil([this] { return !dialogMessage().isEmpty(); }));
    EXPECT_EQ(dialogMessage(),
              "This user is already assigned to team SEC - Sec. Reassign them to this team?");
    answerQuestion(false);
    ASSERT_TRUE(waitFor(asked));
    EXPECT_TRUE(requestsTo("PUT", "/Provisioning/Team/AssignUser").isEmpty());
}

TEST_F(TeamPageTest, RemovingMembersChangesThePanesWithoutReloading)
{
    TeamDetailPage *page = openTeam();
    // Taken after the page has loaded, so the final count covers the two removals alone.
    const auto reads = server.requests().size();
    answer(true);
    auto removed = page->removeUser(page->teamUsers().first());
    ASSERT_TRUE(waitFor(removed));
    EXPECT_TRUE(page->teamUsers().isEmpty());
    EXPECT_NE(page->usersPane()->findChild<QLabel *>("teamEmptyText"), nullptr);
    // Removal uses the assignment request with a null team; it has no path of its own.
    EXPECT_EQ(lastBody("PUT", "/Provisioning/Team/AssignUser"),
              (nlohmann::json{{"userId", 4}, {"teamId", nullptr}}));

    answer(true);
    auto gone = page->removeSupplier(page->suppliers().first());
    ASSERT_TRUE(waitFor(gone));
    EXPECT_TRUE(page->suppliers().isEmpty());
    // Handles the events still pending, so that the pane is up to date before its empty text is
    // looked up.
    QApplication::processEvents();
    auto *empty = page->suppliersPane()->findChild<QLabel *>("teamEmptyText");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "No supplier associated with this team.");
    EXPECT_EQ(server.requests().size(), reads + 2) << "no reload after a removal";
}

} // namespace

} // namespace zavo::test
