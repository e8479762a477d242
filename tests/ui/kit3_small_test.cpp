// Small components: avatar, image paths, switch, language chooser, period
// filter, delivery-note sort and its selector, drop-down keys, stepper, the
// panel of a read that failed, segmented choice, a drop-down field's caption.
#include "components/dropdown/delivery_note_sort_selector.h"
#include "components/dropdown/filter_dropdown_button.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/avatar_widget.h"
#include "components/small/image_type.h"
#include "components/small/language_dropdown_widget.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/small/zavo_segmented_choice.h"
#include "components/small/zavo_switch.h"
#include "components/stepper/zavo_stepper.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "text_fit.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(Kit3Avatar, InitialsOfAName)
{
    // The initials come from the first two words. In "anne  bernard le goff" the double space must
    // not count as an empty word, so the result is "AB", and "le goff" adds nothing. Lower case is
    // raised, accents included. A blank, empty or absent name gives "N/A".
    const std::pair<std::optional<QString>, const char *> cases[]
        = {{QString("anne  bernard le goff"), "AB"},
           {QString("émile"), "É"},
           {QString(""), "N/A"},
           {QString("   "), "N/A"},
           {std::nullopt, "N/A"},
           {QString("P"), "P"}};
    for (const auto &[name, initials] : cases)
        EXPECT_EQ(AvatarWidget::initialsOf(name), QString::fromUtf8(initials))
            << name.value_or("<none>").toStdString();
}

TEST(Kit3Avatar, ImageSourceOfAPath)
{
    using K = ImageSource::Kind;
    struct Case
    {
        std::optional<QString> path;
        bool some;
        K kind;
        bool network;
    };
    const Case cases[] = {
        {QString("https://cdn.example/logo.SVG"), true, K::vector, true},
        {QString("http://cdn.example/a.png"), true, K::raster, true},
        {QString("assets/images/logo.png"), true, K::raster, false},
        {QString("HTTPS://cdn.example/logo.svg"), true, K::vector, false},
        {QString("assets/icons/flag.svg"), true, K::vector, false},
        {QString("noextension"), true, K::raster, false},
        {QString(""), false, K::raster, false},
        {std::nullopt, false, K::raster, false},
    };
    for (const auto &c : cases) {
        const auto source = getImageType(c.path);
        // Stops on a mismatch, so that the fields below are compared just when a source was both
        // expected and returned.
        ASSERT_EQ(source.has_value(), c.some) << c.path.value_or("<none>").toStdString();
        if (source) {
            EXPECT_EQ(source->kind, c.kind) << c.path->toStdString();
            EXPECT_EQ(source->network, c.network) << c.path->toStdString();
        }
    }
}

TEST(Kit3Switch, WithoutCallbackItIsGreyAndFixed)
{
    // Built as on but without a callback: the greys must win over the colours for on and off, and
    // the click must leave the value at true.
    ZavoSwitch fixed("Désactivé", true);
    fixed.resize(fixed.sizeHint());
    EXPECT_EQ(fixed.thumbColour(), QColor(0xFF9E9E9E));
    EXPECT_EQ(fixed.trackColour(), QColor(0xFFE0E0E0));
    QTest::mouseClick(&fixed, Qt::LeftButton);
    EXPECT_TRUE(fixed.value());

    QList<bool> changes;
    ZavoSwitch live("Impression directe", false, [&](bool v) { changes << v; });
    live.resize(live.sizeHint());
    EXPECT_EQ(live.trackColour(), QColor(0xFFE53935));
    // The callback just records the change and writes nothing back, so the green track afterwards
    // shows that the switch flips its own value.
    QTest::mouseClick(&live, Qt::LeftButton);
    EXPECT_EQ(changes, QList<bool>{true});
    EXPECT_EQ(live.trackColour(), QColor(0xFF4CAF50));
    EXPECT_EQ(live.thumbColour(), QColor(Qt::white));
}

TEST(Kit3Language, SelectedEntryAndFlag)
{
    const auto languages = LanguageDropdownWidget::defaultLanguages();
    struct Case
    {
        std::optional<QLocale> current;
        int index;
    };
    // The default list has French at index 0 and English at index 1. German matches neither and
    // falls back to 0, and so does having no current language.
    for (const Case &c : {Case{QLocale(QLocale::English), 1},
                          Case{QLocale(QLocale::French), 0},
                          Case{QLocale(QLocale::English, QLocale::UnitedStates), 1},
                          Case{QLocale(QLocale::German, QLocale::Germany), 0},
                          Case{std::nullopt, 0}})
        EXPECT_EQ(LanguageDropdownWidget::selectedIndex(languages, c.current), c.index)
            << (c.current ? c.current->name().toStdString() : "none");
    // The flag follows the country of the locale, not its language: English of the United States
    // gives "US".
    EXPECT_EQ(LanguageDropdownWidget::flagCountry(QLocale(QLocale::French, QLocale::France)), "FR");
    EXPECT_EQ(LanguageDropdownWidget::flagCountry(QLocale(QLocale::English, QLocale::UnitedStates)),
              "US");
    QLocale chosen;
    LanguageDropdownWidget widget(QLocale(QLocale::French, QLocale::France),
                                  [&](const QLocale &l) { chosen = l; });
    EXPECT_EQ(widget.button()->selectedIndex(), 0);
    // choose() takes an index into the entries. The callback receives the complete locale of that
    // entry, country included, and not just a language.
    widget.button()->choose(1);
    EXPECT_EQ(chosen, QLocale(QLocale::English, QLocale::UnitedStates));
}

// The language's name in the top bar is sized for the window, before and
// after the window is resized: a window opened small and then enlarged kept
// the small name.
TEST(Kit3Language, TheNameFollowsTheWindowsSize)
{
    QWidget window;
    window.resize(1366, 768);
    // The window is the parent and deletes the widget. The empty callback is enough here, since
    // nothing is chosen.
    auto *widget = new LanguageDropdownWidget(QLocale(QLocale::French, QLocale::France),
                                              {},
                                              LanguageDropdownWidget::defaultLanguages(),
                                              &window);
    window.show();
    QApplication::processEvents();
    // The first size is the one the window opened with. The next enlarges it and the last shrinks
    // it, so the name has to follow in both directions.
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1024, 768)}) {
        window.resize(size);
        QApplication::processEvents();
        QLabel *name = nullptr;
        // More than one label below the button may carry this text, so the search keeps one that
        // is visible within the window.
        for (QLabel *label : widget->button()->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Français") && label->isVisibleTo(&window))
                name = label;
        ASSERT_NE(name, nullptr) << size.width();
        // QFontInfo gives the size of the font really used. Passing both sides through it compares
        // like with like, even if the font system adjusts the requested size.
        EXPECT_EQ(QFontInfo(name->font()).pixelSize(),
                  QFontInfo(ZavoTheme::font(TextStyle::bodyMedium, Scale(QSizeF(size)))).pixelSize())
            << size.width() << "x" << size.height();
    }
}

TEST(Kit3ReadFailurePanel, ItsWarningAndRetryFollowALanguageChangeWhileShown)
{
    // The locale must be in place before the panel is made, because the first checks expect its
    // French texts.
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    QWidget window;
    // The panel is given both languages at once, English first, which lets it change its warning
    // later without being told the text again.
    auto *panel = new ReadFailurePanel({"The numbering could not be read.",
                                        "La numérotation n'a pas pu être lue."},
                                       &window);
    window.show();
    EXPECT_EQ(panel->message(), QString::fromUtf8("La numérotation n'a pas pu être lue."));
    EXPECT_EQ(panel->retryButton()->text(), QString::fromUtf8("Réessayer"));
    // No events are processed between this call and the checks, and nothing is called on the panel
    // to refresh it: the English texts must be there as soon as the call returns.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(panel->message(), QStringLiteral("The numbering could not be read."));
    EXPECT_EQ(panel->retryButton()->text(), QStringLiteral("Retry"));
    // The interface locale outlives this test, so English is not left set for the tests that
    // follow.
    applyUiLocale(std::nullopt);
}

// An initial value counts until the user chooses. After choose(0) the filter holds 0, and a later
// setInitialValue(1) must change neither the text nor the value.
TEST(Kit3Period, TheUserChoiceSurvivesARebuild)
{
    std::optional<int> reported;
    FilterDropdownButton filter(1, [&](std::optional<int> v) { reported = v; });
    EXPECT_EQ(filter.shownText(), tx("By year", "Par an"));
    filter.button()->choose(0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(filter.shownText(), tx("By month", "Par mois"));
    filter.setInitialValue(1); // the page rebuilds with its old value
    EXPECT_EQ(filter.shownText(), tx("By month", "Par mois"));
    EXPECT_EQ(filter.currentValue(), 0);
}

// Builds a sort from its leading levels, in order. Levels not given keep their default, so
// sortOf({round}) has level 0 set and the others empty. The list must not be longer than the
// sort's levels, since the index is not checked.
DeliveryNoteSort sortOf(std::initializer_list<std::optional<DeliveryNoteSortLevel>> levels)
{
    DeliveryNoteSort sort;
    int i = 0;
    for (const auto &level : levels)
        sort.levels[size_t(i++)] = level;
    return sort;
}

TEST(Kit3DeliveryNoteSort, CriteriaNeverRepeat)
{
    using C = DeliveryNoteSortCriterion;
    // The flag is the direction, true for ascending. The customer code is the descending one,
    // which lets the cases below tell a kept direction from a default one.
    const DeliveryNoteSortLevel round{C::deliveryRound, true}, code{C::customerCode, false},
        tariff{C::tariff, true};
    const auto base = sortOf({round, code, tariff});
    struct Case
    {
        const char *what;
        DeliveryNoteSort got, expected;
    };
    // withCriterion() and withDirection() return a changed sort and leave base as it was, so the
    // cases do not affect one another. In the first, tariff moves to level 0 and level 2 is
    // emptied, while the code stays at level 1. Emptying a level does not pull later ones up, and
    // a level may be set after an empty one. Giving a direction to an empty level changes nothing.
    const Case cases[] = {
        {"level 0 takes level 2's criterion",
         base.withCriterion(0, C::tariff),
         sortOf({DeliveryNoteSortLevel{C::tariff, true}, code, std::nullopt})},
        {"none empties level 1 only",
         base.withCriterion(1, std::nullopt),
         sortOf({round, std::nullopt, tariff})},
        {"an empty level gets ascending",
         sortOf({round}).withCriterion(2, C::saleSegment),
         sortOf({round, std::nullopt, DeliveryNoteSortLevel{C::saleSegment, true}})},
        {"the direction is kept",
         base.withCriterion(1, C::billingSegment),
         sortOf({round, DeliveryNoteSortLevel{C::billingSegment, false}, tariff})},
        {"direction of a set level",
         base.withDirection(0, false),
         sortOf({DeliveryNoteSortLevel{C::deliveryRound, false}, code, tariff})},
        {"direction of an empty level", sortOf({round}).withDirection(1, false), sortOf({round})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    // Counts the levels strictly before the given one: none for level 0, and for level 2 the round
    // and the code but not the tariff held by level 2 itself.
    EXPECT_EQ(base.criteriaUsedBefore(0), QSet<C>{});
    EXPECT_EQ(base.criteriaUsedBefore(2), (QSet<C>{C::deliveryRound, C::customerCode}));
}

TEST(Kit3DeliveryNoteSort, SelectorDisablesEarlierCriteriaAndEmptyDirections)
{
    using C = DeliveryNoteSortCriterion;
    DeliveryNoteSort sort = sortOf({DeliveryNoteSortLevel{C::deliveryRound, true}});
    // The selector reports the next sort through the callback, and the test keeps it in its own
    // variable, as the owner of the selector would. It is handed back through setSort() further
    // down.
    DeliveryNoteSortSelector selector(sort, [&](const DeliveryNoteSort &next) { sort = next; });
    // Looks an entry up by the criterion's number in its value, not by position. A criterion
    // missing from the list reads as disabled.
    const auto enabled = [&](int level, C criterion) {
        for (const auto &entry : selector.criterionDropdown(level)->entries())
            if (entry.value.toInt() == int(criterion))
                return entry.enabled;
        return false;
    };
    // A criterion stays available at the level that holds it, or the current choice would be
    // disabled in its own list. It is barred from the levels after it.
    EXPECT_TRUE(enabled(0, C::deliveryRound));
    EXPECT_FALSE(enabled(1, C::deliveryRound));
    EXPECT_FALSE(enabled(2, C::deliveryRound));
    EXPECT_TRUE(enabled(1, C::tariff));
    EXPECT_EQ(selector.criterionDropdown(1)->shownText(), tx("None", "Aucun"));
    EXPECT_FALSE(selector.directionDropdown(1)->isEnabled());
    EXPECT_EQ(selector.directionDropdown(1)->shownText(), "A → Z");
    // choose() takes an index, and entry 0 is "None", so a criterion sits at 1 plus its number. A
    // refused choice returns false.
    EXPECT_FALSE(
        selector.criterionDropdown(1)->choose(1 + int(C::deliveryRound))); // disabled entry refused
    EXPECT_TRUE(selector.criterionDropdown(1)->choose(1 + int(C::tariff)));
    ASSERT_TRUE(sort.level(1).has_value());
    EXPECT_EQ(sort.level(1)->criterion, C::tariff);
    // Completes the round trip: once the selector has the new sort, level 1 holds a criterion and
    // its direction can be changed.
    selector.setSort(sort);
    EXPECT_TRUE(selector.directionDropdown(1)->isEnabled());
    EXPECT_EQ(DeliveryNoteSortSelector::criterionLabel(C::deliveryRound),
              tx("Delivery round", "Tournée"));
}

// A drop-down alone in an active window, with the keys on it and each choice
// it sends kept in order.
class Kit3Dropdown : public ::testing::Test
{
protected:
    // Puts the button in the fixture's window, which becomes its parent and deletes it. Call it
    // once per test, as the window takes a single layout. The window has to be active before
    // setFocus(), otherwise the button may not hold the keyboard focus that the key tests rely on.
    ZavoDropdownButton *shown(QList<DropdownEntry> entries)
    {
        auto *layout = new QVBoxLayout(&window);
        auto *button = new ZavoDropdownButton(&window);
        button->setEntries(std::move(entries));
        layout->addWidget(button);
        layout->addStretch();
        window.resize(400, 300);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QObject::connect(button, &ZavoDropdownButton::chosen, [this](const QVariant &v) {
            chosen << v.toInt();
        });
        return button;
    }

    QList<int> chosen;
    QWidget window; // goes first, with the button that writes to the list
};

TEST_F(Kit3Dropdown, KeysDriveAMenuInsideTheWindow)
{
    // An entry is a value, a text and an optional enabled flag. The values start at 1 and the
    // indexes at 0, so a mix-up of the two would show in the checks.
    ZavoDropdownButton *button = shown({{1, "Un"}, {2, "Deux", false}, {3, "Trois"}});
    button->setValue(1);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(button->isMenuOpen());
    // The menu must be a child widget of the window, not a window of its own. The button then
    // keeps the focus, and the keys below go on being sent to it while the menu is open.
    EXPECT_EQ(button->menu()->parentWidget(), &window);
    EXPECT_FALSE(button->menu()->isWindow());
    QTest::keyClick(button, Qt::Key_Down); // skips the disabled "Deux"
    EXPECT_EQ(button->menu()->highlighted(), 2);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_FALSE(button->isMenuOpen());
    // The signal carries the entry's value, 3, while the highlight above was its index, 2.
    EXPECT_EQ(chosen, QList<int>{3});
    EXPECT_EQ(button->shownText(), "Trois");
    // Opening the menu again and leaving it with Escape must send nothing: the count stays at one.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_FALSE(button->isMenuOpen());
    EXPECT_EQ(chosen.size(), 1);
}

TEST_F(Kit3Dropdown, WithoutAValueTheMenuOpensOnTheFirstEntryThatCanBeChosen)
{
    ZavoDropdownButton *button = shown({{1, "Un", false}, {2, "Deux"}, {3, "Trois"}});
    // Down on a closed button opens the menu, and the same press must not also move the highlight,
    // which would put it on index 2 instead of 1.
    QTest::keyClick(button, Qt::Key_Down);
    ASSERT_TRUE(button->isMenuOpen());
    EXPECT_EQ(button->menu()->highlighted(), 1) << "the disabled first entry is passed";
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(chosen, QList<int>{2});
    // An unknown value is treated like none: Space opens on index 1 ("Deux"), Down moves to index
    // 2 ("Trois") and Return sends 3. Setting a value from code sends nothing, so 99 does not
    // appear in the list.
    button->setValue(99); // a value none of the entries holds
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Down);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(chosen, (QList<int>{2, 3}));
}

// A list whose first entry stands for none ("Aucun", "Tous") shows it while
// no value is chosen, on the face the user reads; a list without one shows
// nothing then.
TEST_F(Kit3Dropdown, TheEntryForNoneShowsWhileNoValueIsChosen)
{
    ZavoDropdownButton *button = shown({{QVariant(), "Aucun"}, {1, "Un"}});
    // The face is replaced when the shown entry changes, and the former one waits for a deferred
    // delete under the same object name. Flushing those deletes first keeps findChild() from
    // returning the old label. A missing label gives a text of its own, so it cannot pass for an
    // empty face.
    const auto face = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the former face
        auto *label = button->findChild<QLabel *>(QStringLiteral("dropdownFaceText"));
        return label ? label->text().toStdString() : std::string("(no face)");
    };
    // A null value is matched against the entries like another value, so it selects the entry that
    // holds a null one.
    button->setValue(QVariant());
    EXPECT_EQ(button->selectedIndex(), 0);
    EXPECT_EQ(face(), "Aucun");
    ASSERT_TRUE(button->choose(1));
    EXPECT_EQ(face(), "Un");
    ASSERT_TRUE(button->choose(0));
    EXPECT_EQ(face(), "Aucun");
    // The entry for none sends its null QVariant, which the fixture's toInt() records as 0.
    EXPECT_EQ(chosen, (QList<int>{1, 0}));
    // The value is still null, but no entry of the new list holds it, so the index is -1. The face
    // label stays and its text is empty.
    button->setEntries({{1, "Un"}, {2, "Deux"}});
    EXPECT_EQ(button->selectedIndex(), -1);
    EXPECT_EQ(face(), "");
}

// A chosen label longer than the field shows its start and an ellipsis, as
// far as the field goes, and a short one shows whole: neither is cut at the
// field's edge.
TEST_F(Kit3Dropdown, AChosenLabelLongerThanTheFieldEndsInAnEllipsis)
{
    const QString address = QStringLiteral("Boulangerie Lemoine — 5 rue du Gros-Horloge — 76000 Rouen");
    ZavoDropdownButton *button = shown({{1, "Un"}, {2, address}});
    window.resize(1920, 1080); // the design's size, the face's font at its size
    // A fixed width keeps the layout from widening the field to suit the address. At 300 pixels
    // the address has to be shortened, while "Un" fits whole.
    button->setFixedWidth(300);
    // The long label goes first, so the short one also proves that nothing of the shortened state
    // remains.
    for (const int value : {2, 1}) {
        button->setValue(value);
        QTest::qWait(20); // the former face goes, the new one is laid out
        const QString label = button->shownText();
        // Looks through the whole window and reports the cut texts one by one. ADD_FAILURE does
        // not end the test, so the face is still examined afterwards.
        for (const zavo::testing::CutText &cut : zavo::testing::cutTexts(&window))
            ADD_FAILURE() << zavo::testing::describe(cut).toStdString();
        // Here shownText() of the face is what is painted, ellipsis included, whereas shownText()
        // of the button is the full label. The cast gives null both for a missing label and for
        // one of another type, and the assertion below covers the two.
        auto *face = dynamic_cast<ElidedLabel *>(
            button->findChild<QLabel *>(QStringLiteral("dropdownFaceText")));
        ASSERT_NE(face, nullptr) << label.toStdString();
        if (value == 1)
            EXPECT_EQ(face->shownText(), label);
        else
            EXPECT_TRUE(face->shownText().startsWith(QStringLiteral("Boulangerie"))
                        && face->shownText().endsWith(QChar(0x2026)))
                << face->shownText().toStdString();
    }
}

// Makes a page with one line edit that tests find by the name "field". The page is returned
// without a parent, to be handed over as the content of a step.
QWidget *fieldPage(const QString &text)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *edit = new QLineEdit(text, page);
    edit->setObjectName("field");
    layout->addWidget(edit);
    return page;
}

TEST(Kit3Stepper, StatesConnectorsAndKeptValues)
{
    // Both orientations must behave alike, so the same checks run on a new stepper and new pages
    // for each.
    for (auto type : {ZavoStepperType::horizontal, ZavoStepperType::vertical}) {
        QList<ZavoStep> steps{{"Adresses", fieldPage("a"), ZavoStepState::indexed, true, false},
                              {"Administratif", fieldPage("b"), ZavoStepState::indexed, false, false},
                              {"Commercial", fieldPage("c"), ZavoStepState::indexed, false, false}};
        // Kept to reach the page again after the reconfigurations. They must keep this very
        // widget, since its text is read through this pointer at the end.
        QWidget *first = steps[0].content;
        ZavoStepper stepper(steps, type, 0, {}, 24);
        // Connectors lie between steps: three steps have two, and asking for one after the last
        // gives null.
        EXPECT_NE(stepper.connectorAfter(0), nullptr);
        EXPECT_NE(stepper.connectorAfter(1), nullptr);
        EXPECT_EQ(stepper.connectorAfter(2), nullptr);
        EXPECT_FALSE(stepper.indicator(0)->isCrossFading());

        first->findChild<QLineEdit *>("field")->setText("typed");
        // Moves the current step to 1 and puts step 0 in error, on the existing stepper. The first
        // indicator changes state and fades, while the second becomes current with its state
        // unchanged and so must not.
        stepper.setConfiguration(1,
                                 {ZavoStepState::error,
                                  ZavoStepState::indexed,
                                  ZavoStepState::indexed},
                                 {true, true, false});
        EXPECT_TRUE(stepper.indicator(0)->isCrossFading());
        EXPECT_TRUE(stepper.indicator(0)->showsTriangle());
        EXPECT_FALSE(stepper.indicator(1)->isCrossFading()); // unchanged state: no animation
        EXPECT_EQ(stepper.titleColour(0), QColor(Qt::red));
        // Comes while the first fade is still running, as no events have been processed.
        // showsTriangle() must already answer for the new state and not for the picture fading
        // out.
        stepper.setConfiguration(0,
                                 {ZavoStepState::indexed,
                                  ZavoStepState::indexed,
                                  ZavoStepState::indexed},
                                 {true, true, false});
        EXPECT_TRUE(stepper.indicator(0)->isCrossFading());
        EXPECT_FALSE(stepper.indicator(0)->showsTriangle());
        EXPECT_EQ(first->findChild<QLineEdit *>("field")->text(), "typed");
    }
}

// The next stop of Tab after `from` in the window's chain, as Qt walks it.
QWidget *nextTabStop(QWidget *from, bool forward = true)
{
    // Qt's focus chain is a ring, so the walk ends when it comes back to `from`, and null then
    // means there is no other stop. Widgets that Tab would pass over are skipped: those without
    // tab focus, hidden or disabled. The window therefore has to be shown before this is used.
    for (QWidget *w = forward ? from->nextInFocusChain() : from->previousInFocusChain(); w != from;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

// The one stop of Tab of a segmented choice is its chosen segment, however
// that was chosen (shown from a stored value, clicked, or moved by the
// arrows), in its place between the fields around it, even when its segments
// are made after them or change language.
TEST(Kit3SegmentedChoice, TabStopsOnceOnTheChosenSegmentInItsPlace)
{
    // Both lists use the same values in the same order, so changing language alters the texts
    // alone and the chosen value still has its segment.
    const QList<ZavoSegmentedChoice::Segment> english{{1, QStringLiteral("By item")},
                                                      {2, QStringLiteral("By supplier")},
                                                      {3, QStringLiteral("By family")}};
    const QList<ZavoSegmentedChoice::Segment> french{{1, QStringLiteral("Par article")},
                                                     {2, QStringLiteral("Par fournisseur")},
                                                     {3, QStringLiteral("Par famille")}};
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The order of creation sets the order in the focus chain: before, choice, after. Segments
    // created later would join at its end, behind `after`, unless the choice puts them in its own
    // place.
    auto *before = new QLineEdit(&window);
    auto *choice = new ZavoSegmentedChoice(&window);
    auto *after = new QLineEdit(&window);
    for (QWidget *w : std::initializer_list<QWidget *>{before, choice, after})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Made, as a page does on its first texts, after the fields around it.
    choice->setSegments(english);
    choice->setValue(2);
    QApplication::processEvents(); // the new segments are shown
    // The buttons come in the order they were made, so segments[1] stands for value 2. The same
    // pointers are used to the end of the test.
    const QList<QPushButton *> segments = choice->findChildren<QPushButton *>();
    ASSERT_EQ(segments.size(), 3);
    before->setFocus(Qt::TabFocusReason);
    // A real Tab key checks the first move. The later checks ask nextTabStop() instead, which
    // reads the chain without moving the focus.
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), segments[1]) << "the value shown";
    EXPECT_EQ(nextTabStop(segments[1]), after) << "one stop";
    QTest::mouseClick(segments[2], Qt::LeftButton);
    EXPECT_EQ(nextTabStop(before), segments[2]) << "the segment clicked";
    segments[2]->setFocus(Qt::TabFocusReason);
    // From value 3 the Left key goes to 2, and the tab stop must move along with the choice.
    QTest::keyClick(segments[2], Qt::Key_Left);
    EXPECT_EQ(choice->value(), 2) << "Left moves the choice";
    EXPECT_EQ(nextTabStop(before), segments[1]) << "the segment the arrow chose";
    // The focus leaves the choice first, so the tab stop has to follow a value set by code without
    // a focused segment to help it.
    after->setFocus(Qt::TabFocusReason);
    choice->setValue(1);
    // The new texts must go into the existing buttons: rebuilding them would leave the pointers in
    // `segments` dangling, and the focus chain would have to be arranged again.
    choice->setSegments(french);
    EXPECT_EQ(segments[0]->text(), QStringLiteral("Par article"));
    EXPECT_EQ(nextTabStop(before), segments[0]) << "a value set again, in the other language";
    EXPECT_EQ(nextTabStop(after, false), segments[0]) << "one stop backwards";
}

// The caption on a drop-down's outline is sized as the window's texts are:
// opened in a full-size window (its 11 pixels), then in a window made
// smaller and through a change of theme, which sets the application's sheet
// again, it shows whole in the room the field lays out for it.
TEST(Kit3DropdownFormField, TheCaptionFollowsTheWindowsScaleAndShowsWhole)
{
    const QString caption = QStringLiteral("Delivery day control");
    for (const QSize windowSize : {QSize(800, 600), QSize(1366, 768), QSize(1920, 1080)}) {
        QWidget window;
        // The window opens at full size and is resized once shown, so the field has to react to a
        // change of scale and cannot just take the right one when it is built.
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        auto *field = new ZavoDropdownButtonFormField(caption, {{1, "Warning"}}, 1, {}, &window);
        layout->addWidget(field);
        layout->addStretch();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(windowSize);
        // The width follows the window's scale, so the room for the caption shrinks along with its
        // font.
        field->setFixedWidth(int(Scale::of(&window).sw(200)));
        // Dark comes first, so the loop ends with the light theme applied.
        for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
            ZavoTheme::apply(mode);
            QApplication::processEvents();
            auto *label = field->findChild<QLabel *>(QStringLiteral("fieldLabel"));
            ASSERT_NE(label, nullptr);
            const QString where = QStringLiteral("%1 wide, %2, a field of %3 px")
                                      .arg(windowSize.width())
                                      .arg(mode == ThemeMode::dark ? "dark" : "light")
                                      .arg(field->width());
            const QFontMetricsF metrics(label->font());
            // The part of the label that can be seen, in the field's coordinates. What lies
            // outside the field is clipped, so it must not count: a label 14 pixels high placed at
            // y = -3 would leave 11. Adding pos() is enough because the label's position is
            // relative to the field.
            const QRect room
                = label->contentsRect().translated(label->pos()).intersected(field->rect());
            // The metrics are fractions of a pixel and the rectangles whole pixels, hence the
            // allowance of one pixel.
            EXPECT_LE(metrics.horizontalAdvance(caption), room.width() + 1.0)
                << where.toStdString();
            EXPECT_LE(metrics.height(), room.height() + 1.0) << where.toStdString();
            // Fitting is not sufficient, since a caption that is too small would fit as well. Its
            // size must also match the theme's label size for this window, within a pixel for
            // rounding.
            EXPECT_NEAR(QFontInfo(label->font()).pixelSize(),
                        ZavoTheme::fontPixelSize(TextStyle::labelSmall, Scale::of(&window)),
                        1.0)
                << where.toStdString();
        }
    }
}

} // namespace
