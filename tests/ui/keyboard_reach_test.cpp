// What a keyboard user reaches in the shared kit: the tiles of the dashboards
// (Tab, the arrows, Enter), the page room that scrolls a page too large for
// the window instead of growing it, the document editors' title-bar buttons,
// the default buttons of question and date dialogs, and Enter on any button
// and on widgets worked by a tap.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/date_picker_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/key_tap.h"
#include "components/route_wrapper/shell_page_room.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "core/client_clock.h"
#include "dialog_fixture.h"
#include "helpers/button_keys.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/document_editor_shell.h"
#include "shell_fixture.h"
#include "styles/zavo_palette.h"
#include "theme/components/dashboard/zavo_home_button.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Focuses `target` as the widget it watches is shown, as a content that
// picks its own first control does.
class FocusOnShow : public QObject
{
public:
    // The parent owns the filter, but the caller still has to install it on the widget whose
    // showing is to be watched.
    FocusOnShow(QObject *parent, QWidget *target)
        : QObject(parent)
        , m_target(target)
    {}

protected:
    // Returning false lets the Show event go on to the watched widget, which is therefore shown as
    // usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_target->setFocus(Qt::OtherFocusReason);
        return false;
    }

private:
    // Not owned; it has to be alive whenever the watched widget is shown.
    QWidget *m_target;
};

// Sends the key to whatever holds the focus at that moment, so successive calls follow the focus
// as a user's keys would. The assertion leaves only this helper: the calling test records the
// failure and carries on.
void reachKey(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, code, modifiers);
    // Two rounds, so that work queued while the first one runs, such as a deferred focus change,
    // is also given its turn before the caller looks at the focus.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A focused widget without a name gives an empty string, so "(none)" stays distinct and a lost
// focus is readable in a compared list.
QString reachFocusName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// Six tiles in two rows of three, the fifth disabled, between two fields.
class ReachTilePage : public QWidget
{
public:
    // `opened` may be null, in which case a tap is simply not recorded. The tiles keep the
    // pointer, so a list that is passed in must outlive the page.
    explicit ReachTilePage(QList<QString> *opened = nullptr, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        before = new QLineEdit(this);
        before->setObjectName(QStringLiteral("before"));
        column->addWidget(before);
        auto *grid = new QGridLayout;
        for (int i = 0; i < 6; ++i) {
            const QString name = QStringLiteral("tile%1").arg(i);
            // The second argument is the active flag: false for i = 4 alone, which lands at row 1,
            // column 1, between tile3 and tile5. The name is captured by value because the loop
            // variable is gone when the tile is tapped.
            auto *tile = new OverviewTileWidget(name, i != 4, [opened, name] {
                if (opened)
                    opened->append(name);
            }, this);
            tile->setObjectName(name);
            grid->addWidget(tile, i / 3, i % 3);
            tiles << tile;
        }
        column->addLayout(grid);
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("after"));
        column->addWidget(after);
        column->addStretch(1);
    }
    QLineEdit *before;
    QLineEdit *after;
    // In creation order, with the disabled tile included, so the index matches the number in the
    // object name.
    QList<OverviewTileWidget *> tiles;
};

class ReachTiles : public ::testing::Test
{
protected:
    // Focus is given only within an active window, so the tests wait for the activation. A fatal
    // failure here keeps the test body from running.
    void SetUp() override
    {
        window = std::make_unique<ReachTilePage>(&opened);
        window->resize(900, 400);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Declared before the window, hence destroyed after it: the tiles hold a pointer to this list
    // for as long as they live.
    QList<QString> opened;
    std::unique_ptr<ReachTilePage> window;
};

TEST_F(ReachTiles, TabWalksEveryActiveTileThenGoesOnAndEnterOpensTheFocusedOne)
{
    window->tiles.first()->setFocus();
    QStringList seen{reachFocusName()};
    // Five Tabs from tile0 pass the four other active tiles and then leave the grid. tile4 is
    // missing from the expected names because it is disabled.
    for (int i = 0; i < 5; ++i) {
        reachKey(Qt::Key_Tab);
        seen << reachFocusName();
    }
    EXPECT_EQ(seen, (QStringList{"tile0", "tile1", "tile2", "tile3", "tile5", "after"}));
    // From "after", the first step back lands on tile5 and the second on tile3, so the disabled
    // tile is skipped in this direction too.
    reachKey(Qt::Key_Backtab);
    reachKey(Qt::Key_Backtab);
    EXPECT_EQ(reachFocusName(), QStringLiteral("tile3"));
    // Return and Space each open the tile once and leave the focus on it, which is why tile3 is
    // recorded twice.
    reachKey(Qt::Key_Return);
    reachKey(Qt::Key_Space);
    EXPECT_EQ(opened, (QList<QString>{"tile3", "tile3"}));
    window->tiles.first()->setFocus();
    reachKey(Qt::Key_Backtab);
    EXPECT_EQ(reachFocusName(), QStringLiteral("before"));
}

TEST_F(ReachTiles, ArrowsMoveToTheNearestTileOfTheirDirection)
{
    struct Move
    {
        Qt::Key key;
        const char *to;
    };
    // Tiles 0 to 2 form the upper row and 3 to 5 the lower one. The second Right reaches the end
    // of the upper row, and the third must not wrap round to tile3. Down then goes from tile2 to
    // tile5 right below it, Left passes the disabled tile4 to reach tile3, and Up returns to
    // tile0, where another Up changes nothing.
    window->tiles.first()->setFocus();
    // The disabled fifth tile is stepped over; at an edge the focus stays.
    for (const Move &move : {Move{Qt::Key_Right, "tile1"},
                             Move{Qt::Key_Right, "tile2"},
                             Move{Qt::Key_Right, "tile2"},
                             Move{Qt::Key_Down, "tile5"},
                             Move{Qt::Key_Left, "tile3"},
                             Move{Qt::Key_Up, "tile0"},
                             Move{Qt::Key_Up, "tile0"}}) {
        reachKey(move.key);
        EXPECT_EQ(reachFocusName(), QString::fromLatin1(move.to)) << move.to;
    }
}

// The window and the dialog each hold a full set of tiles, so a search for the nearest tile that
// looked beyond the dialog would find candidates on the page underneath.
TEST_F(ReachTiles, TheTilesOfAPageUnderADialogAreNotTheDialogs)
{
    auto *inside = new ReachTilePage;
    inside->setObjectName(QStringLiteral("dialogTiles"));
    // The prefix tells the two sets apart; without it "tile5" could be the tile of either one.
    for (OverviewTileWidget *tile : inside->tiles)
        tile->setObjectName(QStringLiteral("dialog_") + tile->objectName());
    inside->setMinimumSize(600, 200);
    DialogHelper::customDialog(window.get(), nullptr, inside);
    QCoreApplication::processEvents();
    // Index 2 is the right-hand tile of the upper row, so Down has to reach the dialog's own
    // tile5.
    inside->tiles.at(2)->setFocus();
    reachKey(Qt::Key_Down);
    EXPECT_EQ(reachFocusName(), QStringLiteral("dialog_tile5"));
    // The test asks only that Tab stays inside the top layer, not which control it lands on.
    reachKey(Qt::Key_Tab);
    EXPECT_TRUE(ModalLayer::topLayer(window.get())->isAncestorOf(QApplication::focusWidget()))
        << reachFocusName().toStdString();
    // Closed without an answer, so the layer does not remain open when the fixture tears the
    // window down.
    ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
}

TEST(HomeButtonKeys, TheOperatorShortcutsTakeTheFocusAndEnterTapsThem)
{
    // The border colours below are compared with the current theme, so a known one is applied
    // before the buttons are built.
    ZavoTheme::apply(ThemeMode::light);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    // One counter serves all three buttons: a total of 1 after Return shows that the key tapped a
    // single button.
    int taps = 0;
    QList<ZavoHomeButton *> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons << new ZavoHomeButton(QStringLiteral("Shortcut %1").arg(i),
                                      KitIcon::add,
                                      QColor(0xFF476F95),
                                      [&taps] { ++taps; },
                                      &window);
        buttons.last()->setObjectName(QStringLiteral("shortcut%1").arg(i));
        row->addWidget(buttons.last());
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    buttons.first()->setFocus();
    EXPECT_EQ(buttons.first()->borderColour(), ZavoTheme::current().primary) << "drawn focused";
    reachKey(Qt::Key_Tab);
    EXPECT_EQ(reachFocusName(), QStringLiteral("shortcut1"));
    // Tab and the arrows work on the same row: Tab went from the first shortcut to the second, and
    // Right goes on to the third.
    reachKey(Qt::Key_Right);
    EXPECT_EQ(reachFocusName(), QStringLiteral("shortcut2"));
    reachKey(Qt::Key_Return);
    EXPECT_EQ(taps, 1);
    // By now the focus has moved to the third button, so the first must have dropped its focus
    // colour for the plain divider colour.
    EXPECT_EQ(buttons.first()->borderColour(), ZavoTheme::current().divider);
}

TEST(OverviewTileKeys, ACounterThatOpensAListTakesTheFocusAndOnlyThen)
{
    ZavoTheme::apply(ThemeMode::light);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    int taps = 0;
    auto *opens = new ZavoOverviewTile(12, "Orders", KitIcon::add, QColor(0xFF476F95),
                                       ZavoOverviewTileStyle::outlined, [&taps] { ++taps; }, &window);
    // The empty callback is the sole difference in kind from the tile above; it is what makes this
    // one a counter that refuses the focus.
    auto *counts = new ZavoOverviewTile(3, "Lots", KitIcon::add, QColor(0xFF476F95),
                                        ZavoOverviewTileStyle::outlined, {}, &window);
    row->addWidget(opens);
    row->addWidget(counts);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(counts->focusPolicy(), Qt::NoFocus) << "a counter without a target is only read";
    EXPECT_EQ(opens->focusPolicy(), Qt::StrongFocus);
    opens->setFocus();
    // The shadow list stands for the lifted look, so it must hold something while the tile has the
    // focus.
    EXPECT_FALSE(opens->currentShadows().isEmpty()) << "lifted while focused";
    reachKey(Qt::Key_Return);
    EXPECT_EQ(taps, 1);
}

// ---- buttons and taps ------------------------------------------------------------

// Enter presses a focused button whatever its kind, as Space does; a check
// box keeps leaving Enter to its form, and a widget worked by a tap answers
// Enter and Space, never with a modifier held.
TEST(KitButtonKeys, EnterPressesToolAndPagerButtonsAndTapsTappedWidgets)
{
    // The buttons under test are children of `page`, not of `owner`, so the Enter handling must
    // reach buttons outside the widget it was set up with.
    QWidget owner;
    pressButtonsWithEnter(&owner);
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *menu = new QToolButton(&page);
    menu->setText(QStringLiteral("⋮"));
    reachByTab(menu);
    auto *next = new QPushButton(QStringLiteral("Suivant"), &page);
    auto *box = new QCheckBox(QStringLiteral("Gratuit"), &page);
    auto *card = new QLabel(QStringLiteral("Adresse"), &page);
    int taps = 0;
    // A label takes no focus by itself. This call gives it both the key handling and the Tab focus
    // policy checked at the end.
    tapByKeys(card, [&taps] { ++taps; });
    for (QWidget *w : QList<QWidget *>{menu, next, box, card})
        column->addWidget(w);
    int menuClicks = 0;
    int nextClicks = 0;
    QObject::connect(menu, &QToolButton::clicked, [&menuClicks] { ++menuClicks; });
    QObject::connect(next, &QPushButton::clicked, [&nextClicks] { ++nextClicks; });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();

    // The presses add up to the counts below: the tool button gets Return and keypad Enter (2),
    // the push button Return (1), the card Return and Space (2). Control+Return on the card must
    // add nothing, and Return on the check box must not tick it. Keypad Enter carries a modifier
    // of its own, which must not stop it from pressing the button.
    const struct
    {
        QWidget *target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{menu, Qt::Key_Return, Qt::NoModifier}, {menu, Qt::Key_Enter, Qt::KeypadModifier},
                   {next, Qt::Key_Return, Qt::NoModifier}, {box, Qt::Key_Return, Qt::NoModifier},
                   {card, Qt::Key_Return, Qt::NoModifier}, {card, Qt::Key_Space, Qt::NoModifier},
                   {card, Qt::Key_Return, Qt::ControlModifier}};
    for (const auto &press : presses) {
        press.target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Fatal, because reachKey types into whatever has the focus, and a press that went to the
        // wrong widget would spoil the counts.
        ASSERT_TRUE(press.target->hasFocus());
        reachKey(press.key, press.modifiers);
    }
    EXPECT_EQ(menuClicks, 2);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_FALSE(box->isChecked()) << "Enter is the form's, Space the box's";
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(card->focusPolicy(), Qt::TabFocus) << "a tap gives no focus: Tab does";
}

// ---- in the shell ------------------------------------------------------------

TEST(ShellKeyboardReach, OnASideBarPageTabGoesThroughTheTilesThenOnToTheTopBar)
{
    // Stands in for the page behind the dashboard route. It is declared before the shell, so the
    // registration is in place when the route is opened and is still there while the shell is torn
    // down.
    RegisteredPages pages{{QStringLiteral("StatListPage"),
                           [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                               auto *page = new ReachTilePage;
                               // Hidden fields drop out of the Tab order, which leaves the tiles
                               // as the page's only stops.
                               page->before->hide();
                               page->after->hide();
                               return page;
                           }}};
    ShellFixture f;
    f.go(QStringLiteral("/stat/dashboard"));
    QWidget *list = f.sideBar()->view();
    list->setFocus();
    QStringList seen;
    // Six Tabs: five for the active tiles and one to leave the page for the top bar.
    for (int i = 0; i < 6; ++i) {
        reachKey(Qt::Key_Tab);
        // The side bar's list is named by hand, so a focus that falls back to it shows up clearly
        // in the compared names.
        seen << (f.focused() == list ? QStringLiteral("sideBar") : reachFocusName());
    }
    EXPECT_EQ(seen, (QStringList{"tile0", "tile1", "tile2", "tile3", "tile5", "languageDropdown"}));
    // Shift+Tab goes back the same way: from the top bar to the last tile.
    reachKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(reachFocusName(), QStringLiteral("tile5"));
}

TEST(ShellKeyboardReach, APageLargerThanTheWindowScrollsAndTheWindowKeepsItsSize)
{
    RegisteredPages pages{{QStringLiteral("CustomerDetailPage"),
                           [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                               auto *page = new TwoFieldPage;
                               // Larger than the 1280 by 800 shell in both directions, so without
                               // a scrolling room this minimum size would push the window to grow.
                               page->setMinimumSize(2400, 1600);
                               return page;
                           }}};
    ShellFixture f(QStringLiteral("SALES"), {1280, 800});
    // Taken before the page is opened; the size is compared once with the page in place and again
    // after it has been left.
    const QSize before = f.router->size();
    f.push(QStringLiteral("/customer/detail"), std::any(QStringLiteral("C1")));
    auto *page = f.page<TwoFieldPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(f.router->size(), before);
    auto *room = f.shell()->findChild<ShellPageRoom *>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->isAncestorOf(page));
    // A maximum above zero means that part of the page lies beyond the visible area, here both
    // downwards and to the right.
    EXPECT_GT(room->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(room->horizontalScrollBar()->maximum(), 0);
    // With no focus policy, the room adds no Tab stop of its own between the page and the shell.
    EXPECT_EQ(room->focusPolicy(), Qt::NoFocus);

    // Keys the page leaves go on past the room: Escape still leaves the page.
    page->first->setFocus();
    // A scroll area normally scrolls on an arrow key that its content leaves unhandled. The bar
    // staying at 0 shows that this one does not.
    reachKey(Qt::Key_Down);
    EXPECT_EQ(room->verticalScrollBar()->value(), 0) << "the room takes no arrow";
    reachKey(Qt::Key_Escape);
    f.settle();
    // The lookup finds no page of this type any more, which is how the test sees that Escape left
    // it.
    EXPECT_EQ(f.page<TwoFieldPage>(), nullptr);
    EXPECT_EQ(f.router->size(), before);
}

// ---- document editors ----------------------------------------------------------

TEST(EditorTitleBarKeys, TabGoesThroughTheHeaderRowThenDeleteActionsAndSave)
{
    QWidget page;
    QStackedWidget *tabs = nullptr;
    // Filled by the title-bar builder while editorFrame runs, which is why that lambda captures by
    // reference and why the buttons can be used afterwards.
    DocumentEditorKit::TitleBar parts;
    QWidget *frame = DocumentEditorKit::editorFrame(
        &page,
        QStringLiteral("test"),
        [&] {
            parts = DocumentEditorKit::titleBar(&page, QStringLiteral("test"));
            return parts.bar;
        },
        [] {
            // Two named fields serve as the header row, so the walk below has a known start and a
            // known last stop before the buttons.
            auto *row = new QWidget;
            auto *layout = new QHBoxLayout(row);
            for (const char *name : {"number", "customer"}) {
                auto *field = new QLineEdit(row);
                field->setObjectName(QString::fromLatin1(name));
                layout->addWidget(field);
            }
            return row;
        },
        &tabs);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(frame);
    page.resize(1200, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

    page.findChild<QLineEdit *>(QStringLiteral("number"))->setFocus();
    QStringList seen{reachFocusName()};
    // The title bar is the first builder handed to the frame, yet its buttons come after the
    // header fields in the Tab order.
    for (int i = 0; i < 4; ++i) {
        reachKey(Qt::Key_Tab);
        seen << reachFocusName();
    }
    EXPECT_EQ(seen, (QStringList{"number", "customer", "testDelete", "testActions", "testSave"}));
    for (ZavoElevatedButton *button : {parts.remove, parts.actions, parts.save}) {
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << "a click leaves the focus in its field";
        // The ring depends on the focus, so each button is focused before its side is read. The
        // optional is checked first because it is dereferenced on the next line.
        button->setFocus();
        ASSERT_TRUE(button->resolveSide().has_value());
        EXPECT_EQ(button->resolveSide()->color, QColor::fromRgba(Palette::kConfirmFocus));
    }
    int presses = 0;
    QObject::connect(parts.actions, &QAbstractButton::clicked, [&presses] { ++presses; });
    // The loop above left the focus on the save button, so it is put back on the one whose clicks
    // are counted.
    parts.actions->setFocus();
    reachKey(Qt::Key_Return);
    EXPECT_EQ(presses, 1);
}

// ---- dialogs -------------------------------------------------------------------

TEST_F(DialogWindowTest, AQuestionOpensWithItsConfirmButtonFocusedAndRingedSoEnterAnswers)
{
    ConfirmOptions saving;
    saving.autofocusConfirm = true;
    auto future = DialogHelper::confirm(first, "Save changes ?", "Save", saving);
    auto *ok = child<QPushButton>(top(), "zavoDialogFilledButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(focus(), ok);
    // The ring is drawn at the button's edge, around its label.
    EXPECT_EQ(ok->grab().toImage().pixelColor(1, ok->height() / 2), QColor(0xaf, 0x52, 0xde));
    press(Qt::Key_Return);
    // Fatal, because result() on a future that has not finished would wait, and nothing further
    // would come to finish it.
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::optional<bool>(true));

    // A body that is only read may ask for the same.
    auto widget = DialogHelper::confirmWidget(first, new QLabel("2 lines"), "Deletion", std::nullopt, true);
    // Looked up again: the earlier pointer belongs to the dialog that has just been answered.
    ok = child<QPushButton>(top(), "zavoDialogFilledButton");
    EXPECT_EQ(focus(), ok);
    EXPECT_TRUE(ok->styleSheet().contains("3px solid"));
    // The keypad's Enter is a different key code from the Return used above, and both must
    // confirm.
    press(Qt::Key_Enter);
    ASSERT_TRUE(widget.isFinished());
    EXPECT_EQ(widget.result(), std::optional<bool>(true));
}

// An empty form's content and its column, opened from `page` holding the keys.
std::pair<QWidget *, QVBoxLayout *> formOpenedFrom(QWidget *page)
{
    // The page gets the focus first, so there is a known widget for it to return to once the
    // dialog closes.
    page->setFocus();
    QApplication::processEvents();
    // Made without a parent, since it is handed to the dialog afterwards. The layout belongs to
    // the content, and the caller fills it before opening.
    auto *content = new QWidget;
    return {content, new QVBoxLayout(content)};
}

// A form opened without a focus of its own puts the keys in its first field
// that takes typing, past buttons, read-only, disabled and hidden fields, or
// in a drop-down before it that waits for its choice (past one that holds a
// choice), so what is typed behind the click that opened it is kept; one that focused a
// control of its own as it was shown keeps that; one with nothing to type in
// holds the keys in its box.
TEST_F(DialogWindowTest, AFormOpensOnItsFirstFieldThatTakesTyping)
{
    struct Case
    {
        const char *what;
        // A null answer means that no particular control is expected and that the focus merely has
        // to stay in the dialog.
        std::function<QWidget *(QWidget *content, QVBoxLayout *column)> build; // answers the expected focus
        // The default fits both an empty field and one whose text is selected and typed over. A
        // field that keeps its text sets its own value, as the search box does with "FRAB".
        QString typed = QStringLiteral("AB"); // what the field holds once "AB" is typed
    };
    const Case cases[] = {
        {"past a button, a read-only and a disabled field",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             column->addWidget(new QPushButton("History", content));
             auto *readOnly = new QLineEdit(content);
             readOnly->setReadOnly(true);
             auto *disabled = new QLineEdit(content);
             disabled->setEnabled(false);
             auto *hidden = new QLineEdit(content);
             hidden->setVisible(false);
             auto *name = new QLineEdit(content);
             for (QWidget *w : {static_cast<QWidget *>(readOnly), static_cast<QWidget *>(disabled),
                                static_cast<QWidget *>(hidden), static_cast<QWidget *>(name)})
                 column->addWidget(w);
             // A second usable field, so a dialog that picked the last one instead of the first
             // would fail.
             column->addWidget(new QLineEdit(content));
             return name;
         }},
        {"a text area",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             // A check box can take the focus but no typing, so it must be passed over for the
             // text area.
             column->addWidget(new QCheckBox("Active", content));
             auto *note = new QPlainTextEdit(content);
             column->addWidget(note);
             return note;
         }},
        {"a control the content focused as it was shown",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             // Without the filter, this empty field would be the dialog's own choice; the one
             // focused on show has to win over it.
             column->addWidget(new QLineEdit(content));
             auto *chosen = new QLineEdit(content);
             column->addWidget(chosen);
             content->installEventFilter(new FocusOnShow(content, chosen));
             return chosen;
         }},
        {"a drop-down with nothing chosen before the first field",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             auto *regime = new ZavoDropdownButton(content);
             // No value is set, so the drop-down still waits for its choice and comes before the
             // field after it.
             regime->setEntries({{1, "France"}, {2, "Export"}});
             column->addWidget(regime);
             column->addWidget(new QLineEdit(content));
             return regime;
         }},
        {"past a drop-down already holding its choice",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             auto *month = new ZavoDropdownButton(content);
             month->setEntries({{1, "January"}, {2, "February"}});
             // Choosing February is the difference from the previous drop-down case, and it moves
             // the expected focus on to the notes field.
             month->setValue(2);
             auto *notes = new QLineEdit(content);
             column->addWidget(month);
             column->addWidget(notes);
             return notes;
         }},
        {"a field already holding a text, which the keys type over",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             auto *center = new QLineEdit("CENTRE1", content);
             column->addWidget(center);
             column->addWidget(new QLineEdit(content));
             return center;
         }},
        {"a list's search box holding the search it opens on, which the keys go on typing",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             auto *search = new ZavoDataListSearchBox(std::make_shared<QVariantMap>(), {}, content);
             search->lineEdit()->setText("FR");
             column->addWidget(search);
             // The inner line edit is expected rather than the box around it, since that is what
             // receives the keys.
             return search->lineEdit();
         },
         QStringLiteral("FRAB")},
        {"nothing to type in",
         [](QWidget *content, QVBoxLayout *column) -> QWidget * {
             column->addWidget(new QLabel("Printed.", content));
             // The button could hold the focus, but it takes no typing, so the case names no
             // expected control.
             column->addWidget(new QPushButton("Close", content));
             return nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto [content, column] = formOpenedFrom(first);
        QWidget *expected = c.build(content, column);
        auto closed = DialogHelper::customDialog(first, nullptr, content);
        ASSERT_NE(top(), nullptr);
        if (expected) {
            EXPECT_EQ(focus(), expected)
                << "focus on " << (focus() ? focus()->metaObject()->className() : "nothing");
            // Typed into the widget that really has the focus, not into the expected one, so a
            // wrong focus also shows in the text checked below.
            QTest::keyClicks(focus(), "AB");
        } else {
            EXPECT_TRUE(top()->isAncestorOf(focus()) || focus() == top()) << "the keys stay in the dialog";
        }
        // The cast gives null for the text area, the drop-down and the empty expectation, so the
        // text is compared for line edits alone.
        if (auto *line = qobject_cast<QLineEdit *>(expected))
            EXPECT_EQ(line->text(), c.typed);
        top()->closeWith(std::nullopt);
        ASSERT_TRUE(closed.isFinished());
        // Besides checking the return of the focus, this is the state from which the next case
        // opens its dialog.
        EXPECT_EQ(focus(), first) << "back on the page";
    }
}

// A first field named by the code that opens the dialog comes as the one the
// dialog finds itself: holding a text, it has it selected; a list's search
// box, named through the list that hands it the focus, keeps its caret
// after the search it opens on.
TEST_F(DialogWindowTest, ANamedFirstFieldTakesTheKeysAsTheDialogsOwnDoes)
{
    struct Case
    {
        const char *what;
        // Gives two results: the return value is the line edit expected to hold the keys, and
        // `named` is the widget handed to the dialog. They differ when the name goes through a
        // list.
        std::function<QLineEdit *(QWidget *content, QVBoxLayout *column, QWidget *&named)> build;
        QString typed;
    };
    const Case cases[] = {
        {"a field holding a text, named past an empty one",
         [](QWidget *content, QVBoxLayout *column, QWidget *&named) {
             // The empty field comes first, so the dialog would choose it if the named one were
             // ignored.
             column->addWidget(new QLineEdit(content));
             auto *code = new QLineEdit("FRUI01", content);
             column->addWidget(code);
             named = code;
             return code;
         },
         QStringLiteral("AB")},
        {"a list's search box holding its search, named through the list",
         [](QWidget *content, QVBoxLayout *column, QWidget *&named) {
             auto *list = new QWidget(content);
             auto *search = new ZavoDataListSearchBox(std::make_shared<QVariantMap>(), {}, list);
             search->lineEdit()->setText("FR");
             (new QVBoxLayout(list))->addWidget(search);
             // Focus given to the list passes to the search box, and from there it must arrive at
             // the line edit inside.
             list->setFocusProxy(search);
             column->addWidget(list);
             named = list;
             return search->lineEdit();
         },
         QStringLiteral("FRAB")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto [content, column] = formOpenedFrom(first);
        QWidget *named = nullptr;
        QLineEdit *expected = c.build(content, column, named);
        CustomDialogOptions options;
        // Set before the dialog is opened, with a widget that build has already placed inside the
        // content.
        options.initialFocus = named;
        auto closed = DialogHelper::customDialog(first, nullptr, content, options);
        ASSERT_NE(top(), nullptr);
        ASSERT_EQ(focus(), expected);
        QTest::keyClicks(focus(), "AB");
        EXPECT_EQ(expected->text().toStdString(), c.typed.toStdString());
        top()->closeWith(std::nullopt);
        ASSERT_TRUE(closed.isFinished());
    }
}

// A form that shows behind its loader, its field filled with what is stored,
// takes the keys typed on the dialog meanwhile in place of that text.
TEST_F(DialogWindowTest, AFormShownLateTypesOverWhatItsFirstFieldHolds)
{
    // The dialog opens while the stack holds just a label, so there is no field to focus at first.
    // The form joins later, already filled, as it would after loading.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *stack = new QStackedWidget(content);
    stack->addWidget(new QLabel("Loading", stack));
    column->addWidget(stack);
    auto closed = DialogHelper::customDialog(first, nullptr, content);
    ASSERT_NE(top(), nullptr);
    auto *form = new QWidget(stack);
    auto *center = new QLineEdit("CENTRE1", form);
    (new QVBoxLayout(form))->addWidget(center);
    stack->addWidget(form);
    // Adding the form does not bring it to the front, because the stack already has a current
    // page; this call shows it.
    stack->setCurrentWidget(form);
    QApplication::processEvents();
    // The focus is read anew for every key, because the first one may be what moves it into the
    // field. Sending both keys to one widget would miss that move.
    for (const char key : {'A', 'B'})
        QTest::keyClick(focus(), key); // each to what holds the focus then
    EXPECT_EQ(focus(), center);
    // The first key replaces the selected "CENTRE1" and the second is added after it. If the text
    // were selected again between the keys, "B" alone would be left.
    EXPECT_EQ(center->text(), "AB");
    top()->closeWith(std::nullopt);
    ASSERT_TRUE(closed.isFinished());
}

TEST_F(DialogWindowTest, TheDateDialogsOkIsRingedOnceEnterHasMovedToIt)
{
    // The fixed clock makes "today" predictable. At half past midnight, a shift of even one hour
    // back would turn 1 February into 31 January and fail the date check.
    const ScopedClientClock clock(QDateTime(QDate(2027, 2, 1), QTime(0, 30)));
    // Stays empty until the dialog's callback runs, so an answer that never came is distinct from
    // a wrong date.
    std::optional<QDateTime> reported;
    DatePickerView *view = DatePickerView::show(window.get(),
                                                "Billing",
                                                "Invoicing date",
                                                [&](const QDateTime &d) { reported = d; });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    view->dateField()->lineEdit()->setFocus();
    // The first Return, pressed in the date field, moves to the OK button without answering; the
    // second one, pressed on the button, reports the date.
    press(Qt::Key_Return);
    ASSERT_TRUE(view->okButton()->hasFocus());
    ASSERT_TRUE(view->okButton()->resolveSide().has_value());
    EXPECT_EQ(view->okButton()->resolveSide()->color, QColor::fromRgba(Palette::kConfirmFocus));
    EXPECT_EQ(view->okButton()->resolveSide()->width, 3);
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_TRUE(reported.has_value()) << "today's date answers the dialog";
    EXPECT_EQ(reported->date(), QDate(2027, 2, 1));
}

} // namespace
} // namespace zavo::test
