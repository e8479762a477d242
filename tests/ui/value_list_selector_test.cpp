// The value-list field: typed codes, keys, parents, languages, validation,
// the shared cache and the picker choice.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "l10n/tx.h"
#include "notifier/value_list_change_notifier.h"
#include "text_fit.h"
#include "value_list_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace zavo::test {
namespace {

constexpr qint64 kEnglishLanguage = 2;

class ValueListSelectorTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        // Each test gets a cache of its own, as the settings dialogs do.
        cache = ValueListChangeNotifier::provideFor(window.get());
        lists.add("COUNTRY",
                  valueItem(1,
                            "FR",
                            "France",
                            std::nullopt,
                            {trad(kEnglishLanguage, "France (en)")}));
        lists.add("COUNTRY",
                  valueItem(2, "BE", "Belgique", std::nullopt, {trad(kEnglishLanguage, "Belgium")}));
        lists.add("COUNTRY", valueItem(3, "DE", "Allemagne"));
        lists.add("CUSTOMER_SUB_FAMILY", valueItem(19, "FISHMONGER", "Poissonnier", 17));
        lists.add("CUSTOMER_SUB_FAMILY", valueItem(20, "BUTCHER", "Boucher", 17));
        lists.add("CUSTOMER_SUB_FAMILY", valueItem(21, "IMPORTER", "Importateur", 18));
    }

    // `code` typed and resolved, then the field left, as its row shows it.
    bool chosenAndLeft(ZavoTextFormSelector *selector, const char *code)
    {
        type(selector, code);
        if (!waitUntil([selector] { return selector->currentItem().has_value(); }))
            return false;
        selector->codeField()->lineEdit()->clearFocus();
        QApplication::processEvents();
        QTest::qWait(50);
        return true;
    }
    ZavoTextFormSelector *make(ZavoTextFormSelectorOptions options)
    {
        options.backend = lists.backend();
        if (!options.idController)
            options.idController = new QLineEdit(window.get());
        options.idController->hide();
        options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
            events << (item ? QStringLiteral("submit:") + item->code
                            : QStringLiteral("submit:none"));
        };
        auto *selector = new ZavoTextFormSelector(options, window.get());
        selector->setResolveDelay(60);
        window->layout()->addWidget(selector);
        selector->show();
        EXPECT_TRUE(waitUntil([selector] { return !selector->isLoading(); }));
        QApplication::processEvents();
        return selector;
    }

    // A country field whose page holds `storedId`.
    ZavoTextFormSelector *countryHolding(const QString &storedId)
    {
        auto *id = new QLineEdit(window.get());
        id->setText(storedId);
        ZavoTextFormSelectorOptions options = country();
        options.idController = id;
        return make(options);
    }

    static ZavoTextFormSelectorOptions country()
    {
        ZavoTextFormSelectorOptions options;
        options.label = QStringLiteral("Country");
        options.listType = ETypeList::country;
        return options;
    }

    static void type(ZavoTextFormSelector *selector, const QString &text)
    {
        selector->codeField()->lineEdit()->setFocus();
        QTest::keyClicks(selector->codeField()->lineEdit(), text);
    }

    QString idOf(ZavoTextFormSelector *selector) const
    {
        return selector->options().idController->text();
    }

    FakeValueLists lists;
    ValueListChangeNotifier *cache = nullptr;
    QStringList events;
};

TEST_F(ValueListSelectorTest, TypedCodeResolvesAfterThePauseWithoutConfirming)
{
    auto *selector = make(country());
    type(selector, "fr");
    EXPECT_EQ(selector->codeText(), "FR"); // typed in capitals
    EXPECT_FALSE(selector->currentItem());
    ASSERT_TRUE(waitUntil([selector] { return selector->currentItem().has_value(); }));
    EXPECT_EQ(selector->currentItem()->id, 1);
    EXPECT_EQ(selector->nameText(), "France");
    EXPECT_EQ(idOf(selector), "1");
    EXPECT_TRUE(events.isEmpty()); // the pause confirms nothing to the page
}

TEST_F(ValueListSelectorTest, UnknownCodeAfterThePauseEmptiesCodeNameAndIdentifier)
{
    auto *selector = make(country());
    type(selector, "be");
    ASSERT_TRUE(waitUntil([selector] { return selector->currentItem().has_value(); }));
    selector->codeField()->lineEdit()->selectAll();
    QTest::keyClicks(selector->codeField()->lineEdit(), "ZZ");
    ASSERT_TRUE(waitUntil([selector] { return !selector->currentItem().has_value(); }));
    EXPECT_EQ(selector->codeText(), "");
    EXPECT_EQ(selector->nameText(), "");
    EXPECT_EQ(idOf(selector), "");
}

TEST_F(ValueListSelectorTest, EnterResolvesAtOnceThenConfirmsThenCallsThePage)
{
    auto options = country();
    options.onEnterPressed = [this] { events << QStringLiteral("enter"); };
    auto *selector = make(options);
    type(selector, "de");
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(events, (QStringList{"submit:DE", "enter"}));
    EXPECT_EQ(selector->nameText(), "Allemagne");
}

// A form's selector whose page takes no Enter of its own (the user form's
// "Profil"): Enter resolves the code and moves on, as in every field.
TEST_F(ValueListSelectorTest, EnterWithoutAPageHandlerConfirmsOnceAndMovesOn)
{
    auto *selector = make(country());
    auto *after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    after->show();
    type(selector, "de");
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([after] { return after->hasFocus(); }));
    QApplication::processEvents();
    EXPECT_EQ(events, QStringList{"submit:DE"}) << "the focus loss adds nothing";
    EXPECT_EQ(selector->nameText(), "Allemagne");
}

TEST_F(ValueListSelectorTest, TabAndShiftTabConfirmOnceAndMoveTheFocus)
{
    for (const bool backwards : {false, true}) {
        events.clear();
        auto *selector = make(country());
        auto *after = new QLineEdit(window.get());
        window->layout()->addWidget(after);
        after->show();
        type(selector, "be");
        QTest::keyClick(selector->codeField()->lineEdit(),
                        Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(
            waitUntil([selector] { return !selector->codeField()->lineEdit()->hasFocus(); }));
        QApplication::processEvents();
        EXPECT_EQ(events, QStringList{"submit:BE"}) << backwards; // the focus loss adds nothing
        EXPECT_EQ(QApplication::focusWidget(), backwards ? static_cast<QWidget *>(second) : after);
        delete selector;
        delete after;
    }
}

TEST_F(ValueListSelectorTest, LeavingTheFieldOtherwiseConfirmsTheResolvedCode)
{
    auto *selector = make(country());
    type(selector, "fr");
    first->setFocus();
    ASSERT_TRUE(waitUntil([this] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QStringList{"submit:FR"});
}

// An item the page names that the list no longer holds: the field shows the
// identifier as it is, marked and valid, keeps it through a pass of Tab and a
// pause, and lets it go only for what the user types.
TEST_F(ValueListSelectorTest, AnIdentifierTheListNoLongerHoldsIsShownMarkedAndKept)
{
    auto *selector = countryHolding(QStringLiteral("57"));
    ASSERT_TRUE(waitUntil([selector] { return selector->keptId().has_value(); }));
    EXPECT_EQ(selector->codeText(), "#57");
    EXPECT_TRUE(selector->codeField()->isMarked());
    EXPECT_FALSE(selector->codeField()->validate().has_value()) << "kept, not refused";
    auto *after = new QLineEdit(window.get());
    window->layout()->addWidget(after);
    after->show();
    selector->codeField()->lineEdit()->setFocus();
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Tab);
    QTest::qWait(120); // past the resolve pause
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(idOf(selector), "57");
    EXPECT_EQ(selector->codeText(), "#57");

    selector->codeField()->lineEdit()->selectAll();
    type(selector, "be");
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(events, QStringList{"submit:BE"});
    EXPECT_EQ(idOf(selector), "2");
    EXPECT_FALSE(selector->codeField()->isMarked());
    EXPECT_FALSE(selector->keptId().has_value());
}

// A list that cannot be read keeps the stored identifier too, and the mark
// says the list was not read instead of calling the item gone from it.
TEST_F(ValueListSelectorTest, AnIdentifierOfAListThatCannotBeReadIsKeptAndMarkedUnread)
{
    lists.refuseLists = true;
    auto *selector = countryHolding(QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([selector] { return selector->keptId().has_value(); }));
    EXPECT_EQ(selector->codeText(), "#1");
    EXPECT_EQ(idOf(selector), "1");
    EXPECT_EQ(selector->codeField()->markText(),
              tx("The list could not be read: kept as stored",
                 "La liste n'a pas pu être lue : gardé tel qu'enregistré"));
}

// A visit is no choice: Tab through a field showing its item, or leaving
// it otherwise, confirms nothing to the page.
TEST_F(ValueListSelectorTest, PassingThroughAFieldConfirmsNothing)
{
    auto *id = new QLineEdit(window.get());
    id->setText(QStringLiteral("1"));
    ZavoTextFormSelectorOptions options = country();
    options.idController = id;
    auto *selector = make(options);
    ASSERT_TRUE(waitUntil([selector] { return selector->codeText() == "FR"; }));
    selector->codeField()->lineEdit()->setFocus();
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Tab);
    selector->codeField()->lineEdit()->setFocus();
    first->setFocus();
    QTest::qWait(120);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(idOf(selector), "1");
}

TEST_F(ValueListSelectorTest, ClearButtonTellsThePageThatNothingIsChosen)
{
    auto options = country();
    options.showClear = true;
    auto *selector = make(options);
    type(selector, "fr");
    QTest::keyClick(selector->codeField()->lineEdit(), Qt::Key_Return);
    events.clear();
    selector->codeField()->clearAndSubmit();
    EXPECT_EQ(events, QStringList{"submit:none"});
    EXPECT_EQ(idOf(selector), "");
}

TEST_F(ValueListSelectorTest, RequiredParentEnablesTheFieldAndReloadsItsChildren)
{
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::customerSubFamily;
    options.requiresParent = true;
    options.parentId = -1;
    auto *selector = make(options);
    EXPECT_FALSE(selector->codeField()->isEnabled());
    EXPECT_FALSE(selector->canOpenValueList());
    selector->openValueList();
    EXPECT_EQ(top(), nullptr);

    selector->setParentId(17);
    EXPECT_TRUE(selector->codeField()->isEnabled());
    ASSERT_TRUE(waitUntil([this] { return lists.listCalls.size() >= 2; }));
    EXPECT_EQ(lists.listCalls.last().code, "CUSTOMER_SUB_FAMILY");
    EXPECT_EQ(lists.listCalls.last().parentId, 17);
}

// The page's change is applied on the next turn, which reads the list again
// and replaces the item shown: the field counts as loading from the change.
TEST_F(ValueListSelectorTest, APageChangeCountsAsLoadingUntilItIsApplied)
{
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::customerSubFamily;
    options.parentId = 17;
    auto *selector = make(options);
    selector->options().idController->setText(QStringLiteral("19"));
    selector->idControllerChanged();
    EXPECT_TRUE(selector->isLoading()) << "a new identifier";
    ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }));
    ASSERT_TRUE(selector->currentItem());
    EXPECT_EQ(selector->currentItem()->code, "FISHMONGER");

    const qsizetype reads = lists.listCalls.size();
    selector->setParentId(18);
    EXPECT_TRUE(selector->isLoading()) << "another parent";
    ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }));
    ASSERT_GT(lists.listCalls.size(), reads);
    EXPECT_EQ(lists.listCalls.last().parentId, 18);

    const qsizetype readsForTheParent = lists.listCalls.size();
    selector->idControllerChanged(); // nothing changed: nothing to read
    EXPECT_TRUE(selector->isLoading());
    ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }));
    EXPECT_EQ(lists.listCalls.size(), readsForTheParent);
}

// The parent changed again while the list of the one before is on its way
// (a warehouse chosen, then another): the field reads the list of the parent
// it has now once that answer has come, so a code of that list typed next is
// taken instead of wiped as unknown.
TEST_F(ValueListSelectorTest, AParentChangedWhileTheListLoadsReadsTheNewParentsList)
{
    lists.add("CUSTOMER_SUB_FAMILY", valueItem(31, "CATERER", "Traiteur", 30));
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::customerSubFamily;
    options.parentId = 17;
    auto *selector = make(options);
    lists.delayMs = 300;
    selector->setParentId(18);
    ASSERT_TRUE(waitUntil([this] { return lists.listCalls.last().parentId == 18; }));
    selector->setParentId(30);
    ASSERT_TRUE(waitUntil([this] { return lists.listCalls.last().parentId == 30; }, std::chrono::seconds(5)))
        << "the new parent's list is read";
    ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }));
    type(selector, "caterer");
    ASSERT_TRUE(waitUntil([selector] { return selector->currentItem().has_value(); }));
    EXPECT_EQ(selector->currentItem()->code, "CATERER");
    EXPECT_EQ(idOf(selector), "31");
}

TEST_F(ValueListSelectorTest, ReadOnlyFieldOpensThePickerOnlyWithAParent)
{
    auto options = country();
    options.readOnly = true;
    auto *withoutParent = make(options);
    EXPECT_FALSE(withoutParent->canOpenValueList());
    options.listType = ETypeList::customerSubFamily;
    options.parentId = 17;
    options.idController = nullptr;
    auto *withParent = make(options);
    EXPECT_TRUE(withParent->canOpenValueList());
}

TEST_F(ValueListSelectorTest, SelectorsOfOneKindWithDifferentParentsKeepTheirOwnChildren)
{
    ZavoTextFormSelectorOptions options;
    options.listType = ETypeList::customerSubFamily;
    options.parentId = 17;
    auto *underFish = make(options);
    options.parentId = 18;
    options.idController = nullptr;
    auto *underImport = make(options);

    // The second load must not have replaced the first selector's children.
    type(underFish, "importer");
    ASSERT_TRUE(waitUntil([underFish] { return underFish->codeText().isEmpty(); }));
    EXPECT_FALSE(underFish->currentItem());
    type(underImport, "importer");
    ASSERT_TRUE(waitUntil([underImport] { return underImport->currentItem().has_value(); }));
    EXPECT_EQ(underImport->currentItem()->id, 21);
    EXPECT_EQ(cache->list(ETypeList::customerSubFamily, 17)->size(), 2);
    EXPECT_EQ(cache->list(ETypeList::customerSubFamily, 18)->size(), 1);
}

TEST_F(ValueListSelectorTest, SelectorsOfOneKindShareOneList)
{
    auto *a = make(country());
    auto options = country();
    options.idController = nullptr;
    auto *b = make(options);
    Q_UNUSED(a);
    Q_UNUSED(b);
    EXPECT_EQ(cache->list(ETypeList::country, std::nullopt).get(),
              cache->list(ETypeList::country, std::nullopt).get());
    EXPECT_EQ(cache->list(ETypeList::country, std::nullopt)->size(), 3);
    EXPECT_EQ(lists.listCalls.size(), 2); // every new selector reloads its kind once
}

TEST_F(ValueListSelectorTest, LanguageShowsTheTranslationAndNothingWithoutOne)
{
    auto options = country();
    options.langIdentifier = kEnglishLanguage;
    options.idController = new QLineEdit(window.get());
    options.idController->setText("2");
    auto *selector = make(options);
    ASSERT_TRUE(waitUntil([selector] { return selector->currentItem().has_value(); }));
    EXPECT_EQ(selector->nameText(), "Belgium");

    options.idController->setText("3");
    selector->idControllerChanged();
    ASSERT_TRUE(waitUntil([selector] { return selector->codeText() == "DE"; }));
    EXPECT_EQ(selector->nameText(), ""); // no fall-back to the base name
}

TEST_F(ValueListSelectorTest, CodeWithoutItemFailsValidationWithoutMessage)
{
    const struct
    {
        bool withValidator;
        const char *typed;
        std::optional<QString> expected;
    } cases[] = {
        {false, "X", QString()},
        {true, "X", QString()},
        {false, "", std::nullopt},
        {true, "", QStringLiteral("page says no")},
    };
    for (const auto &c : cases) {
        auto options = country();
        if (c.withValidator)
            options.validator = [](const std::optional<QString> &text) -> std::optional<QString> {
                return text && !text->isEmpty()
                           ? std::nullopt
                           : std::optional<QString>(QStringLiteral("page says no"));
            };
        auto *selector = make(options);
        if (*c.typed)
            type(selector, c.typed);
        EXPECT_EQ(selector->codeField()->validate(), c.expected) << c.withValidator << c.typed;
        delete selector;
    }
}

TEST_F(ValueListSelectorTest, DeletingAFocusedSelectorRunsNoneOfItsHandlers)
{
    int validations = 0;
    auto options = country();
    options.validator = [&validations](const std::optional<QString> &) {
        ++validations;
        return std::optional<QString>();
    };
    auto *selector = make(options);
    type(selector, QStringLiteral("F"));
    ASSERT_TRUE(selector->codeField()->lineEdit()->hasFocus());
    const int before = validations;
    delete selector;
    EXPECT_EQ(validations, before);
}

// A chosen code shows whole in a narrow row: the name beside it gives way.
TEST_F(ValueListSelectorTest, AChosenCodeShowsWholeBesideItsName)
{
    lists.add("COUNTRY", valueItem(4, "INTRACOMMUNAUTAIRE", "Livraison intracommunautaire"));
    window->resize(420, 160);
    auto options = country();
    options.codeFlex = 1;
    options.valueFlex = 3;
    auto *selector = make(options);
    ASSERT_TRUE(chosenAndLeft(selector, "INTRACOMMUNAUTAIRE"));
    const QList<zavo::testing::CutText> cut = zavo::testing::cutTexts(window.get());
    for (const zavo::testing::CutText &text : cut)
        EXPECT_NE(text.text, "INTRACOMMUNAUTAIRE") << zavo::testing::describe(text).toStdString();
    EXPECT_GT(selector->codeField()->width(),
              selector->codeField()->lineEdit()->fontMetrics().horizontalAdvance("INTRACOMMUNAUTAIRE"));
}

// Where the code's field keeps its title whole ("Température de
// conservation") the name beside it has too little room: it ends in an
// ellipsis, its tooltip holding it whole, and is never cut at its edge.
TEST_F(ValueListSelectorTest, ANameWithoutRoomBesideItsCodeEndsInAnEllipsis)
{
    lists.add("COUNTRY", valueItem(5, "0-2", "Entre 0 et 2 °C"));
    window->resize(250, 160);
    auto options = country();
    options.label = QStringLiteral("Température de conservation");
    auto *selector = make(options);
    ASSERT_TRUE(chosenAndLeft(selector, "0-2"));
    auto *name = selector->findChild<QLabel *>("valueListName");
    ASSERT_NE(name, nullptr);
    ASSERT_LT(name->width(), name->fontMetrics().horizontalAdvance(name->text()))
        << "the row leaves the name less room than it needs";
    for (const zavo::testing::CutText &text : zavo::testing::cutTexts(window.get()))
        ADD_FAILURE() << zavo::testing::describe(text).toStdString();
    auto *elided = dynamic_cast<ElidedLabel *>(name);
    ASSERT_NE(elided, nullptr) << "a plain label is cut at its edge";
    EXPECT_TRUE(elided->shownText().endsWith(QChar(0x2026))) << elided->shownText().toStdString();
    EXPECT_EQ(name->toolTip(), QStringLiteral("Entre 0 et 2 °C"));
}

TEST_F(ValueListSelectorTest, NameIsHiddenWithoutValueFlex)
{
    auto options = country();
    options.valueFlex = 0;
    auto *selector = make(options);
    auto *name = selector->findChild<QLabel *>("valueListName");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isVisible());
}

TEST_F(ValueListSelectorTest, PickerChoiceConfirmsOnlyAnotherItem)
{
    auto options = country();
    options.idController = new QLineEdit(window.get());
    options.idController->setText("1");
    auto *selector = make(options);
    ASSERT_TRUE(waitUntil([selector] { return selector->currentItem().has_value(); }));

    for (const auto &[choice, expected] :
         {std::pair{qint64(1), QStringList{}}, std::pair{qint64(2), QStringList{"submit:BE"}}}) {
        events.clear();
        selector->openValueList();
        // The picker of this opening: the one closed before may still await deletion.
        ASSERT_NE(top(), nullptr);
        auto *picker = top()->findChild<ValueListSelectorPage *>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitUntil([picker] { return picker->items().has_value(); }));
        std::optional<ValueItem> wanted;
        for (const ValueItem &item : *picker->items())
            if (item.id == choice)
                wanted = item;
        ASSERT_TRUE(wanted);
        picker->params().onSelect(*wanted, 0);
        ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));
        QApplication::processEvents();
        EXPECT_EQ(events, expected);
        EXPECT_EQ(selector->currentItem()->id, choice);
    }
}

// F4 on a field showing its chosen item opens the picker on that code,
// selected: what is typed there is a new search, which Down and Enter pick
// from. A code typed and not yet looked up is a search begun: the picker
// goes on with it.
TEST_F(ValueListSelectorTest, WhatIsTypedInThePickerReplacesTheChosenCodeAndGoesOnWithATypedOne)
{
    struct Opening
    {
        const char *field;  // the field's text at F4
        bool chosen;        // an item the page holds
        const char *typed;  // in the picker's search
        const char *search; // what it then searches
    };
    for (const Opening &opening :
         {Opening{"FR", true, "BE", "BE"}, Opening{"B", false, "E", "BE"}}) {
        SCOPED_TRACE(opening.field);
        auto options = country();
        options.idController = new QLineEdit(window.get());
        options.idController->setText(opening.chosen ? "1" : "");
        auto *selector = make(options);
        selector->setResolveDelay(5000);
        if (!opening.chosen)
            type(selector, opening.field);
        ASSERT_EQ(selector->codeText().toStdString(), opening.field);
        events.clear();
        selector->codeField()->lineEdit()->setFocus();
        press(Qt::Key_F4);
        ASSERT_NE(top(), nullptr);
        auto *picker = top()->findChild<ValueListSelectorPage *>();
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(waitUntil(
            [picker] { return picker->controller().hasFocusInSearch().value_or(false); }));
        QTest::keyClicks(QApplication::focusWidget(), opening.typed);
        EXPECT_EQ(picker->dataList()->searchBox()->lineEdit()->text().toStdString(), opening.search);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));
        QApplication::processEvents();
        EXPECT_EQ(events, QStringList{"submit:BE"});
        delete selector;
    }
}

} // namespace
} // namespace zavo::test
