// The lists of the value lists tab on records held in memory: the search and
// sort on the client, the keyboard, Enter opening the selected row, the
// question before a delete, the day rules of the forms and the bodies they send.
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "extensions/scale.h"
#include "l10n/ui_language.h"
#include "models/json/json_fwd.h"
#include "pages/settings/value_lists/payment_condition_pages.h"
#include "pages/settings/value_lists/product_unit_pages.h"
#include "pages/settings/value_lists/remainder_type_pages.h"
#include "pages/settings/value_lists/value_list_settings_view.h"
#include "theme/components/zavo_shadow_container.h"
#include "wait_for.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <nlohmann/json.hpp>

namespace zavo::test {
namespace {

// Sets four fields only; the type and the day counts keep the defaults of PaymentCondition. Text
// goes through fromUtf8 because the names carry accents.
PaymentCondition condition(qint64 id, const char *code, const char *name, const char *complements = "")
{
    PaymentCondition c;
    c.id = id;
    c.code = QString::fromUtf8(code);
    c.name = QString::fromUtf8(name);
    c.complements = QString::fromUtf8(complements);
    return c;
}

// `base` may be an empty string, which gives a unit without a base, as the test of the required
// base needs.
Unit unit(qint64 id, const char *code, const char *name, const char *base, bool actif = true)
{
    Unit u;
    u.id = id;
    u.code = QString::fromUtf8(code);
    u.name = QString::fromUtf8(name);
    u.baseUnit = QString::fromLatin1(base);
    u.actif = actif;
    return u;
}

// GoogleTest builds a new fixture for each test, so `removed` and `closes` start empty and at zero
// every time. The window and `top()`, the dialog in front, are inherited from DialogWindowTest.
class ValueRecordListsTest : public DialogWindowTest
{
protected:
    // A list page on `records`, as the server would answer them, in the window.
    ValueRecordListPage *showList(ValueRecordListConfig config, QList<ValueRecord> records)
    {
        // The future is already finished and holds a copy of `records`, so every read answers the
        // same list. A deleted record is therefore still there on the next read: tests look at
        // `removed` and `readCount()`, not at the rows.
        config.readAll = [records](QWidget *) {
            return QtFuture::makeReadyFuture(std::optional<QList<ValueRecord>>(records));
        };
        // Only notes the id, so a test can tell which record was deleted and that nothing was
        // deleted too early.
        config.remove = [this](QWidget *, qint64 id) {
            removed.append(id);
            return QtFuture::makeReadyFuture();
        };
        // The second argument is what the page calls to close itself. Here it only counts, and the
        // page stays in the window.
        auto *page = new ValueRecordListPage(std::move(config), [this] { ++closes; }, window.get());
        window->layout()->addWidget(page);
        page->show();
        // The first read must have happened, the list must exist and must have finished loading;
        // before that the shown rows mean nothing. EXPECT is used because an ASSERT cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(waitUntil([page] {
            return page->readCount() > 0 && page->dataList() && !page->dataList()->isLoading();
        }));
        return page;
    }
    // The order 30FM, ECL, 15FQ, CASH is neither that of the codes nor that of the names, so the
    // server's order can be told apart from each sort. "comptant" in lower case and "Éclair" with
    // its accent are there to test case and accents.
    static QList<ValueRecord> conditions()
    {
        return {PaymentConditionListPage::listRecord(condition(1, "30FM", "Trente fin de mois")),
                PaymentConditionListPage::listRecord(condition(2, "ECL", "Éclair", "sous huit jours")),
                PaymentConditionListPage::listRecord(condition(3, "15FQ", "Quinzaine", "")),
                PaymentConditionListPage::listRecord(condition(4, "CASH", "comptant", "Q.S."))};
    }
    // Codes of the rows left after the search, in the order shown, so one comparison checks both
    // filter and sort.
    static QStringList codes(const ValueRecordListPage *page)
    {
        QStringList shown;
        for (const ValueRecord &record : page->shownRecords())
            shown.append(record.code);
        return shown;
    }
    static void search(ValueRecordListPage *page, const QString &text)
    {
        QLineEdit *box = page->dataList()->searchBox()->lineEdit();
        box->setFocus();
        // Typing the same text again would change nothing, and the wait below for a new request
        // could then run out.
        if (box->text() == text)
            return;
        // Read before the first key: the wait needs a request newer than this one, else it could
        // end at once on the rows of the previous search.
        const int before = page->dataList()->requestCounter();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Sent as text with an unknown key, because "É" has no plain ASCII key that keyClick could
        // press.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        EXPECT_TRUE(waitUntil([page, before] {
            return page->dataList()->requestCounter() > before && !page->dataList()->isLoading();
        })) << "not so within 5 s";
        QTest::qWait(20);
    }
    static void clickHeader(ValueRecordListPage *page, int column)
    {
        // A copy of the column, so its callback stays valid even if sorting rebuilds the columns.
        // No mouse is involved: the callback of the header is run directly.
        const ZavoDataColumn header = page->dataList()->columns().value(column);
        // A failure here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(header.onSort);
        header.onSort(*header.sortKey);
        QTest::qWait(30);
    }
    // The short wait lets the event loop handle what the key set off, such as a change of focus,
    // before the caller looks.
    static void key(QWidget *target, Qt::Key k)
    {
        QTest::keyClick(target, k);
        QTest::qWait(20);
    }

    QList<qint64> removed;
    int closes = 0;
};

TEST_F(ValueRecordListsTest, TheSearchIgnoresCaseAndAccentsOnBothSidesAndUnitsMatchTheirBase)
{
    ValueRecordListPage *page = showList(PaymentConditionListPage::listConfig(), conditions());
    EXPECT_EQ(codes(page), (QStringList{"15FQ", "30FM", "CASH", "ECL"})) << "sorted by code at first";
    // The cases run in order on one page, each replacing the text of the one before. The last
    // clears the box after "zz" found nothing, so all four rows must come back.
    const struct
    {
        const char *search;
        QStringList codes;
    } cases[] = {
        {"ecl", {"ECL"}},
        {"ÉCL", {"ECL"}},
        {"q", {"15FQ", "CASH"}}, // a code and a complement
        {"huit", {"ECL"}},       // complements are searched too
        {"zz", {}},
        {"", {"15FQ", "30FM", "CASH", "ECL"}},
    };
    for (const auto &c : cases) {
        search(page, QString::fromUtf8(c.search));
        EXPECT_EQ(codes(page), c.codes) << c.search;
        // The total follows the filter: 1 for "ecl", 0 for "zz", not the four records read.
        EXPECT_EQ(page->dataList()->totalCount(), c.codes.size()) << c.search;
    }

    // No code or name here contains a "w", so a match can only come from the base. KG and G have
    // base W, P has U.
    ValueRecordListPage *units = showList(ProductUnitListPage::listConfig(),
                                          {ProductUnitListPage::listRecord(unit(1, "KG", "Kilogramme", "W")),
                                           ProductUnitListPage::listRecord(unit(2, "P", "Pièce", "U")),
                                           ProductUnitListPage::listRecord(unit(8, "G", "Gramme", "W"))});
    search(units, QStringLiteral("w"));
    EXPECT_EQ(codes(units), (QStringList{"G", "KG"})) << "the base letter is searched";
}

// A header goes through three states: ascending, descending, none. Code starts as ascending, so
// its first click already turns it round.
TEST_F(ValueRecordListsTest, NameSortsAscendingDescendingThenGoesBackToTheServersOrder)
{
    ValueRecordListPage *page = showList(PaymentConditionListPage::listConfig(), conditions());
    clickHeader(page, 0); // "Code" was ascending: now descending
    EXPECT_EQ(codes(page), (QStringList{"ECL", "CASH", "30FM", "15FQ"}));
    clickHeader(page, 1);
    // With case ignored, "comptant" comes before "Quinzaine" and "Trente"; by character codes it
    // would follow both. "Éclair" comes last, so the sort, unlike the search, does not treat É as
    // E.
    EXPECT_EQ(codes(page), (QStringList{"CASH", "15FQ", "30FM", "ECL"})) << "names ignore case";
    EXPECT_EQ(page->sortMap()->value("name"), "ASC");
    clickHeader(page, 1);
    EXPECT_EQ(codes(page), (QStringList{"ECL", "30FM", "15FQ", "CASH"}));
    clickHeader(page, 1);
    // The third click empties the map, and without a key the rows fall back to the order they were
    // read in.
    EXPECT_TRUE(page->sortMap()->isEmpty());
    EXPECT_EQ(codes(page), (QStringList{"30FM", "ECL", "15FQ", "CASH"})) << "the server's order";
    // Code starts again at ascending; the descending state it had before the sort by name is not
    // kept.
    clickHeader(page, 0);
    EXPECT_EQ(codes(page), (QStringList{"15FQ", "30FM", "CASH", "ECL"}));
    EXPECT_FALSE(page->dataList()->columns().value(2).sortKey) << "only code and name sort";
}

TEST_F(ValueRecordListsTest, ArrowsStopAtBothEndsPageKeysSelectTheFirstRowAndEscapeCloses)
{
    ValueRecordListPage *page = showList(PaymentConditionListPage::listConfig(), conditions());
    page->setFocus();
    key(page, Qt::Key_Down);
    EXPECT_EQ(page->selectedIndex(), 0) << "Down without a selection: the first row";
    // Later keys go to the widget that holds the focus after the first Down, as they would for a
    // user.
    QWidget *table = QApplication::focusWidget();
    key(table, Qt::Key_Up);
    EXPECT_EQ(page->selectedIndex(), 0) << "Up on the first row keeps it";
    // Six presses on four rows: three reach index 3, the other three must neither move on nor wrap
    // to the top.
    for (int i = 0; i < 6; ++i)
        key(table, Qt::Key_Down);
    EXPECT_EQ(page->selectedIndex(), 3) << "Down stops on the last row";
    key(table, Qt::Key_PageDown);
    EXPECT_TRUE(waitUntil([page] { return page->selectedIndex() == 0; }))
        << "one page only: Page Down selects its first row";
    // Moves to index 1 first; from index 0 the check after Page Up would hold even if the key did
    // nothing.
    key(table, Qt::Key_Down);
    key(table, Qt::Key_PageUp);
    EXPECT_TRUE(waitUntil([page] { return page->selectedIndex() == 0; }));
    // None of the keys so far may have closed the list, so the count of one below belongs to
    // Escape alone.
    EXPECT_EQ(closes, 0);
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(ValueRecordListsTest, EnterOpensTheSelectedRowInTheFormAndNothingWithoutOne)
{
    ValueRecordListPage *page = showList(PaymentConditionListPage::listConfig(), conditions());
    page->setFocus();
    key(page, Qt::Key_Return);
    EXPECT_EQ(top(), nullptr) << "no row selected: Enter is only consumed";
    // The first Down selects index 0, the second index 1. By code that is 30FM, while index 1 in
    // the server's order would be ECL, so the form must follow the rows as shown.
    key(page, Qt::Key_Down);
    key(QApplication::focusWidget(), Qt::Key_Down);
    key(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return top() != nullptr; }));
    auto *form = top()->findChild<PaymentConditionAddOrUpdatePage *>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isNew());
    EXPECT_EQ(form->codeField()->text(), "30FM");
    EXPECT_TRUE(form->codeField()->isReadOnly());
    // Taken while the form is open, so only the read caused by closing counts.
    const int reads = page->readCount();
    // Closes without a result, as a cancel would; the list is read again even then.
    top()->closeWith(std::nullopt);
    EXPECT_TRUE(waitUntil([page, reads] { return page->readCount() == reads + 1; }))
        << "read again when the form closes";
}

TEST_F(ValueRecordListsTest, DeletingAsksFirstAndOnlyYesDeletes)
{
    ValueRecordListPage *page = showList(PaymentConditionListPage::listConfig(), conditions());
    const ValueRecord first = page->shownRecords().first();
    // Calls the handler of the delete button directly, then works through the real dialog.
    page->onDeletePressed(first);
    ASSERT_TRUE(waitUntil([this] { return top() != nullptr; }));
    EXPECT_TRUE(removed.isEmpty()) << "nothing is deleted before the answer";
    // The text button is the answer that refuses, the filled one further down the answer that
    // confirms.
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogTextButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));
    EXPECT_TRUE(removed.isEmpty());

    const int reads = page->readCount();
    page->onDeletePressed(first);
    ASSERT_TRUE(waitUntil([this] { return top() != nullptr; }));
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([this] { return !removed.isEmpty(); }));
    // The first row shown is 15FQ with id 3, so neither the row index 0 nor the first id read, 1,
    // would pass.
    EXPECT_EQ(removed, (QList<qint64>{first.id}));
    EXPECT_TRUE(waitUntil([page, reads] { return page->readCount() == reads + 1; }));
}

// ---- forms ----------------------------------------------------------------------

void typeInto(ZavoTextForm *field, const QString &text)
{
    // Real key presses, one character at a time, so the field can refuse each one. This is why a
    // refused text leaves its beginning: "32" keeps "3".
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    for (const QChar c : text) {
        // keyClick with a char only knows ASCII keys; anything from 0x80 up, such as "é", is sent
        // as text instead.
        if (c.unicode() < 0x80)
            QTest::keyClick(field->lineEdit(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field->lineEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

TEST_F(ValueRecordListsTest, TheDayRulesRefuseWhatTheyMust)
{
    // Without a stored record both forms are for a new one. In this test `condition` is the form
    // and hides the helper of that name.
    auto *condition = new PaymentConditionAddOrUpdatePage(std::nullopt, window.get());
    auto *remainder = new RemainderTypeAddOrUpdatePage(std::nullopt, window.get());
    window->layout()->addWidget(condition);
    window->layout()->addWidget(remainder);
    // `kept` is what remains once the refused characters are dropped. For "366" the field takes 3,
    // then 36, and refuses the last 6 as above 365; for "-5" the minus is refused and the 5 stays.
    // A lone 0 is refused before the end of month but allowed for a remainder.
    const struct
    {
        ZavoNumberForm *field;
        const char *typed;
        const char *kept;
    } cases[] = {
        {condition->daysBeforeField(), "0", ""},   // a lone 0 is refused
        {condition->daysBeforeField(), "32", "3"}, // above 31
        {condition->daysBeforeField(), "31", "31"},
        {condition->daysAfterField(), "123", "12"}, // a third digit
        {condition->daysAfterField(), "-5", "5"},
        {remainder->daysField(), "366", "36"},
        {remainder->daysField(), "365", "365"},
        {remainder->daysField(), "0", "0"},
        {remainder->daysField(), "1000", "100"},
    };
    for (const auto &c : cases) {
        typeInto(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.kept)) << c.typed;
    }
    typeInto(condition->daysBeforeField(), QString());
    EXPECT_EQ(condition->createBody().daysToAddBefore, 0) << "an empty field sends 0";

    // The 12 is there to be cleared: being final must empty the field, disable it and send 0 days.
    typeInto(remainder->daysField(), QStringLiteral("12"));
    remainder->setFinal(true);
    EXPECT_EQ(remainder->daysField()->text(), QString());
    EXPECT_FALSE(remainder->daysField()->isEnabled());
    EXPECT_EQ(remainder->createBody().daysToAdd, 0);
    EXPECT_TRUE(remainder->createBody().isFinal);
    remainder->setFinal(false);
    EXPECT_TRUE(remainder->daysField()->isEnabled());

    // Typed as 6, 0, f, m, space, é: the letters become capitals, and the space and the é are
    // dropped.
    typeInto(condition->codeField(), QStringLiteral("60fm é"));
    EXPECT_EQ(condition->codeField()->text(), "60FM") << "upper-cased, other characters refused";
}

TEST_F(ValueRecordListsTest, TheThreeUpdateBodiesCarryWhatTheirServerExpects)
{
    // The body mixes stored and edited values: the name and the type are changed below, the
    // complement and both day counts must come through untouched.
    PaymentCondition stored = condition(7, "60FM", "Soixante", "net");
    stored.daysToAddBefore = 30;
    stored.type = QStringLiteral("  ");
    stored.daysToAddAfter = 10;
    auto *conditionForm = new PaymentConditionAddOrUpdatePage(stored, window.get());
    EXPECT_EQ(conditionForm->periodField()->shownText(), "Aucun") << "a blank type reads Aucun";
    typeInto(conditionForm->nameField(), QStringLiteral("Soixante jours"));
    // Entry 3 of the period list is the one sent as "M".
    conditionForm->periodField()->choose(3);
    const auto conditionBody = zavo::json::encode(conditionForm->updateBody());
    // Compares the whole text, so the order of the keys counts, and `valueItemTrads` must be
    // present as null rather than left out.
    EXPECT_EQ(conditionBody.dump(),
              R"({"name":"Soixante jours","complements":"net","daysToAddBefore":30,"type":"M",)"
              R"("daysToAddAfter":10,"valueItemTrads":null})")
        << "no code in the update";

    RemainderType inactive;
    inactive.id = 5;
    inactive.code = QStringLiteral("OLD");
    inactive.name = QStringLiteral("Ancien");
    // Stored as inactive on purpose: the body below must still say true, where a unit keeps its
    // stored value.
    inactive.actif = false;
    inactive.daysToAdd = 30;
    auto *remainderForm = new RemainderTypeAddOrUpdatePage(inactive, window.get());
    EXPECT_EQ(zavo::json::encode(remainderForm->updateBody()).dump(),
              R"({"name":"Ancien","complements":"","actif":true,"daysToAdd":30,"isFinal":false})")
        << "an update is always active";

    auto *unitForm = new ProductUnitAddOrUpdatePage(unit(8, "G", "Gramme", "W", false), window.get());
    EXPECT_EQ(zavo::json::encode(unitForm->updateBody()).dump(),
              R"({"unitId":8,"name":"Gramme","complements":"","actif":false,"baseUnit":"W"})")
        << "the id in the body, actif as stored";
    // A new unit starts with base U and active, so it never meets the missing base of the next
    // test.
    auto *newUnit = new ProductUnitAddOrUpdatePage(std::nullopt, window.get());
    EXPECT_EQ(newUnit->createBody().baseUnit, "U");
    EXPECT_TRUE(newUnit->createBody().actif);
}

TEST_F(ValueRecordListsTest, AUnitWithoutABaseIsNotSavedUntilOneIsChosen)
{
    auto *form = new ProductUnitAddOrUpdatePage(unit(9, "X", "Sans base", ""), window.get());
    window->layout()->addWidget(form);
    // An empty base matches no entry, so nothing is preselected and -1 stands for no choice.
    EXPECT_EQ(form->baseField()->selectedIndex(), -1);
    form->submit();
    EXPECT_FALSE(form->isSaving()) << "nothing sent";
    EXPECT_FALSE(form->baseError()->isHidden());
    EXPECT_EQ(form->baseError()->text(), "Veuillez sélectionner une unité de base");
    // Choosing hides the message at once, without a second submit, and entry 1 is sent as "W".
    form->baseField()->choose(1);
    EXPECT_TRUE(form->baseError()->isHidden());
    EXPECT_EQ(form->updateBody().baseUnit, "W");
}

TEST_F(ValueRecordListsTest, ARemainderTypeFieldShowsItsRequiredMessageWhenItLosesTheFocus)
{
    auto *form = new RemainderTypeAddOrUpdatePage(std::nullopt, window.get());
    window->layout()->addWidget(form);
    // A hidden widget cannot take the focus, so the form must be shown before the field can gain
    // and lose it.
    form->show();
    form->nameField()->lineEdit()->setFocus();
    QApplication::processEvents();
    // Tab leaves the field with nothing typed; the loss of focus alone must trigger the check,
    // without a submit.
    QTest::keyClick(form->nameField()->lineEdit(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(form->nameField()->hasError());
    // The expected text comes from the validator itself, so the test does not depend on the
    // language in use.
    EXPECT_EQ(form->nameField()->errorText(), ZavoValidators::isNullOrEmptyValidator(QString()).value_or(QString()));
}

TEST_F(ValueRecordListsTest, TheTabFollowsTheLanguageAndItsDialogsTakeTheirDesignSizes)
{
    // Runs however the test ends, so the language set here does not leak into the tests that
    // follow.
    const auto restoreLocale = qScopeGuard([] { applyUiLocale(std::nullopt); });
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto *view = new ValueListSettingsView(window.get());
    window->layout()->addWidget(view);
    // Reads the tiles afresh on each call, so the same check serves before and after the change of
    // language.
    const auto titles = [view] {
        QStringList shown;
        for (OverviewTileWidget *tile : view->tiles())
            shown << tile->title();
        return shown;
    };
    const auto sectionTitle = [view] {
        return qobject_cast<ZavoDialogHeader *>(view->section()->header())->title();
    };
    EXPECT_EQ(titles(),
              (QStringList{"Product unit", "Payment conditions", "Remainder type", "Remainder motif", "Packagings"}));
    EXPECT_EQ(sectionTitle(), "Special value lists configurations");
    // Changed while the view is alive: the same view must take the new texts without being built
    // again.
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    QApplication::processEvents();
    EXPECT_EQ(titles(),
              (QStringList{"Unité produit", "Conditions de règlement", "Type de reliquat",
                           "Motif de reliquat", "Emballages"}));
    EXPECT_EQ(sectionTitle(), "Configuration des listes de valeurs spéciales");

    // The dialog sizes depend on the scale taken from the view, so the window is first brought to
    // the size at which the expected numbers hold.
    window->resize(1920, 1080);
    QApplication::processEvents();
    EXPECT_EQ(ValueListSettingsView::listDialogSize(Scale::of(view)), QSize(840, 575));
    EXPECT_EQ(ValueListSettingsView::wideDialogSize(Scale::of(view)), QSize(900, 875));
}

} // namespace
} // namespace zavo::test
