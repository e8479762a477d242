// The arrival editor in fast entry mode against the local server, driven by
// keys as an operator keys a long order: three new rows typed in (code,
// Enter, designation, quantity, price, discount, Enter on the button), three
// listed rows taken with the arrow keys and changed, and a change the server
// refuses. The requests sent and the lines read back show that each row is
// stored once with its own warehouse, tare and customs status, and that a
// refused change stays in the row with its error shown until it goes through.
//
// With ZAVO_SCREENSHOT_DIR set, the grid is saved in both themes.
#include "clerk_typist.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/json/json_fwd.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/settings_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_fast_detail_view.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_entry_row.h"
#include "pages/arrival/arrival_detail_view/fast_view/arrival_fast_header_panel.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace zavo::testing {
namespace arrival_fast_grid {

using zavo::test::waitUntil;
using namespace std::chrono_literals;
namespace fastKeys = arrival_fast_keys;

// Goes into the header body in SetUp, so the order of each test belongs to this supplier.
constexpr qint64 kGridSupplier = 9;

// One row as the operator types it, next to what the server must hold afterwards. The first three
// texts are keyed in; the last three members are compared with the stored line and are never
// typed.
struct KeyedRow
{
    const char *code;
    // Typed with a decimal comma: "12,5" has to come back from the server as 12.5.
    const char *quantity;
    const char *price;
    qint64 warehouseId; // the product's own
    // Where the typed quantity must land. A row bought by weight puts it in weight and leaves box
    // at 0 ("12,5" gives 0 and 12.5); one bought by the carton or case does the reverse ("3" gives
    // 3 and 0).
    double box, weight;
};

// Each test gets its own new order from SetUp. A test stores lines through the service if it needs
// some, calls open() to show the order in the fast editor, then works through the focused widget
// and reads the result back with serverLines(). The helpers use ASSERT, which returns from the
// helper alone, so a caller has to check HasFatalFailure() before it goes on.
class ArrivalFastGrid : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it is tested here before
        // anything uses the shell.
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        ASSERT_FALSE(HasFatalFailure());
        // Chosen before any detail page exists; open() then asserts that the page did come up in
        // fast mode.
        AppContext::current()->settings().setArrivalDetailSeizure(QStringLiteral("fast"));
        // Logs requests as verb, space and path, such as "PUT /Arrival/Detail/Update". The path
        // carries no query string, so count() can compare whole strings.
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kGridSupplier;
        // The order is made through the service, not through the pages, so a test starts directly
        // at its lines.
        const auto created = awaited(ArrivalService::createArrival(body));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        order = *created.response;
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is taken out first: a request reported after
        // the fixture is gone would write into a dead list.
        ApiHelpers::setRequestListener({});
        // Without a context, as when SetUp stopped early, there is no setting to put back.
        // Otherwise the mode returns to "normal" so that fast entry does not carry over into
        // another test.
        if (AppContext *context = AppContext::current())
            context->settings().setArrivalDetailSeizure(QStringLiteral("normal"));
        HostedAppTest::TearDown();
        ZavoTheme::apply(ThemeMode::light);
    }

    // Shows the order and fills page, view and row, which are null until then. Lines meant to be
    // listed from the start must be stored before this call.
    void open()
    {
        router()->push(QStringLiteral("/arrival/detail"), order);
        ASSERT_TRUE(waitUntil(
            [&] {
                // Looked up again at each poll, because the page may not exist yet right after the
                // push.
                page = window->findChild<ArrivalDetailPage *>();
                return page && !page->isLoading();
            },
            10s));
        ASSERT_TRUE(page->isFastMode());
        view = qobject_cast<ArrivalFastDetailView *>(page->linesView());
        ASSERT_NE(view, nullptr);
        // The rows must be in before a test presses an arrow key; on a list still loading there
        // would be nothing to take.
        ASSERT_TRUE(waitUntil([this] { return view->list()->isInitialized() && !view->list()->isLoading(); }, 10s));
        row = view->entryRow();
        // Drops what was logged while lines were stored and the page loaded, so the counts in the
        // tests start at zero.
        requests.clear();
    }

    // Null when no widget of the application has the focus, which is why key() and typeText()
    // assert on it.
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Compares the entry row's own name for the focused field, so the tests need not know which
    // widget sits behind it. Needs row, hence open() first.
    bool focusIn(const QString &key) const { return row->focusedKey() == key; }
    // The target is looked up for each key, so a series of Enters follows the focus from field to
    // field as each one moves it. Events are processed before returning, which lets a caller check
    // the new focus straight away.
    static void key(int code)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
        QApplication::processEvents();
    }
    // The target is taken once, so the whole text goes to the widget focused at the start.
    static void typeText(const QString &text)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, text);
    }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    // All label texts of the top dialog joined by a bar, for searching with contains(). With no
    // dialog the result is empty, so a search for a message simply fails.
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    // One "title|subtitle" entry per toast, with nothing after the bar if there is no subtitle. No
    // toast host gives an empty list.
    QStringList toastTitles() const
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                titles << toast->title() + QLatin1Char('|') + toast->subtitle().value_or(QString());
        return titles;
    }
    int count(const QString &request) const { return int(requests.count(request)); }
    // True also before a save has begun, so it is no proof on its own that an answer came. The
    // waits pair it with a request count or with the state of the entry row.
    bool settled() const { return !view->isSaving() && !view->list()->isLoading(); }

    // From the code field to the stored line: code, Enter; designation kept,
    // Enter; quantity, Enter; price, Enter; discount kept, Enter; Enter on
    // the button. The focus is back in the code field, the row empty.
    // With `twice`, Enter is pressed again on the button before the answer.
    void keyRow(const KeyedRow &line, bool twice = false)
    {
        fillRow(line);
        ASSERT_FALSE(HasFatalFailure()) << line.code;
        key(Qt::Key_Return);
        // Pressed only while the button still has the focus; once the focus has moved on, this
        // Enter would act on another field.
        if (twice && focusIn(fastKeys::addButton))
            key(Qt::Key_Return);
        // The row empties once its line has been accepted, so both conditions together mark the
        // end of the save.
        ASSERT_TRUE(waitUntil([this] { return settled() && !view->entry().hasLine(); }, 10s)) << line.code;
        ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); }));
    }
    // The row typed up to its button, which has the focus.
    void fillRow(const KeyedRow &line)
    {
        // Guards the typing that follows: while the focus is still on its way back from the
        // previous row, the code would go into another widget.
        ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); })) << row->focusedKey().toStdString();
        typeText(QString::fromLatin1(line.code));
        key(Qt::Key_Return);
        // Enter on the code starts a look-up on the server, so the line and the move to the
        // designation are waited for. The later steps are local and are asserted at once.
        ASSERT_TRUE(waitUntil([this] { return view->entry().hasLine() && focusIn(fastKeys::label1); }, 10s))
            << line.code;
        key(Qt::Key_Return);
        ASSERT_TRUE(focusIn(fastKeys::quantity));
        // Typed without selecting anything first, unlike in changeListedRow(): a new row's
        // quantity reads back exactly as keyed.
        typeText(QString::fromLatin1(line.quantity));
        key(Qt::Key_Return);
        ASSERT_TRUE(focusIn(fastKeys::unitPrice));
        typeText(QString::fromLatin1(line.price));
        key(Qt::Key_Return);
        ASSERT_TRUE(focusIn(fastKeys::discount));
        key(Qt::Key_Return);
        ASSERT_TRUE(focusIn(fastKeys::addButton));
    }

    // A listed row changed: taken with an arrow key, its quantity typed over,
    // Enter through price and discount to the button, Enter.
    void changeListedRow(int arrow, const QString &quantity)
    {
        key(arrow);
        // A line that is present but not new is a listed one, so submitting it sends an update
        // instead of a creation.
        ASSERT_TRUE(waitUntil([this] { return view->entry().hasLine() && !view->entry().isNew(); }));
        ZavoTextForm *field = row->field(fastKeys::quantity);
        // Taking a line with an arrow leaves the focus outside the quantity field, so the field
        // has to be clicked before typing.
        click(field->lineEdit());
        ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::quantity); }));
        // The field already holds the line's quantity. Without the selection, typing 8 over a 2
        // would give 28 or 82.
        field->lineEdit()->selectAll();
        typeText(quantity);
        // Three Enters: quantity to price, price to discount, discount to button. Price and
        // discount keep their loaded values.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_TRUE(focusIn(fastKeys::addButton));
        // Returns without waiting for the answer, since the callers expect different ones: a
        // success dialog, a refusal or an answer for another line.
        key(Qt::Key_Return);
    }

    // Reads the lines from the server, independent of what the page shows. A failed read gives an
    // empty list, so tests that index into the result check its size first.
    QList<ArrivalDetail> serverLines() const
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        // Sorted by code so that positions can be relied on: FROM01, FRUI01, LEGU03 are 0, 1 and 2
        // whatever order they were stored in.
        filter.sortBy = {{"code", "ASC"}};
        return awaited(ArrivalService::getArrivalDetails(order.id, filter))
            .response.value_or(ZavoList<ArrivalDetail>())
            .dataList;
    }

    // The grid of an order of FROM01, FRUI01 and LEGU03, stored beforehand.
    void openWithThreeLines()
    {
        // Stored as FROM01, LEGU03, FRUI01 but listed by code, so FRUI01 is row 1 and LEGU03 row 2
        // on the screen.
        storeLine(18, 2, 10, 0.5, 3, QStringLiteral("E1"));
        storeLine(31, 5, 20, 1.5, 4, QStringLiteral("E2"));
        storeLine(25, 0, 8, 0.8, 2, QStringLiteral("STANDARD"));
        ASSERT_FALSE(HasFatalFailure());
        open();
    }
    // A line stored through the service, as the standard editor would have.
    void storeLine(qint64 productId, double box, double weight, double tare, qint64 warehouseId,
                   const QString &fiscalStatus)
    {
        // Tare, warehouse and customs status come from the caller so they can differ from what a
        // keyed row gets (tare 0, status STANDARD). A change that reset them to those defaults
        // would then show.
        NewArrivalDetail body;
        body.headerId = order.id;
        body.productId = productId;
        body.status = QStringLiteral("N");
        body.box = box;
        body.weight = weight;
        body.tare = tare;
        body.priceEntry = 2;
        body.warehouseId = warehouseId;
        body.fiscalStatus = fiscalStatus;
        const auto stored = awaited(ArrivalService::createArrivalDetail(body));
        ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    }

    // Saves the current window in light, then dark, and ends in light with the focus where it was,
    // so a test can go on keying afterwards.
    void bothThemes(const QString &name)
    {
        // A guarded pointer, because the widget could be destroyed while the theme changes; it is
        // then null and no focus is set.
        QPointer<QWidget> keep = focused();
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("%1_light.png").arg(name));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("%1_dark.png").arg(name));
        theme.toggleTheme(false);
        if (keep)
            keep->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // The header as the server returned it. Its id ties the stored lines to the order, and the
    // whole header is handed to the page as the route argument.
    ArrivalHeader order;
    // Set by open() and not owned here: the page is a child of the window, and the view and row
    // are reached through it.
    ArrivalDetailPage *page = nullptr;
    ArrivalFastDetailView *view = nullptr;
    ArrivalFastEntryRow *row = nullptr;
    QStringList requests;
};

TEST_F(ArrivalFastGrid, ThreeRowsKeyedInAreEachStoredOnceWithTheirProductsWarehouse)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    // The page opens on the code field, without the four tabs.
    EXPECT_EQ(page->generalView(), nullptr);
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); })) << row->focusedKey().toStdString();

    // Box and weight are the last two numbers. The three rows cover both ways of buying and two
    // different warehouses, so a single fixed warehouse for all rows would fail.
    const KeyedRow rows[] = {
        {"FRUI01", "12,5", "3,2", 1, 0, 12.5}, // bought by weight, main warehouse
        {"FROM01", "3", "41", 2, 3, 0},        // bought by the carton, cold room
        {"LEGU03", "4", "7,5", 1, 4, 0},       // bought by the case
    };
    // std::exchange hands out true for FRUI01 and false from then on, so the double Enter is tried
    // on the first row alone.
    bool first = true;
    for (const KeyedRow &line : rows) {
        // The first one is submitted twice in a row: it is still stored once.
        keyRow(line, std::exchange(first, false));
        ASSERT_FALSE(HasFatalFailure()) << line.code;
    }
    bothThemes(QStringLiteral("arrival_fast_grid"));

    // Three creations for three rows, although the first was submitted with a second Enter: that
    // one must not have sent a request.
    EXPECT_EQ(count("POST /Arrival/Detail/New"), 3) << requests.join(", ").toStdString();
    EXPECT_EQ(count("PUT /Arrival/Detail/Update"), 0);
    const QList<ArrivalDetail> stored = serverLines();
    ASSERT_EQ(stored.size(), 3);
    for (const KeyedRow &line : rows) {
        // Matched by code, because the rows were keyed as FRUI01, FROM01, LEGU03 while the server
        // list is sorted.
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const ArrivalDetail &detail) {
            return detail.productCode == QLatin1String(line.code);
        });
        // Has to be fatal: the checks below dereference the iterator.
        ASSERT_NE(found, stored.end()) << line.code;
        EXPECT_EQ(found->warehouseId, line.warehouseId) << line.code;
        // The fallback of -1 makes a missing value fail instead of passing for the expected 0.
        EXPECT_DOUBLE_EQ(found->tare.value_or(-1), 0) << line.code;
        EXPECT_EQ(found->fiscalStatus, "STANDARD") << line.code;
        EXPECT_DOUBLE_EQ(found->box.value_or(-1), line.box) << line.code;
        EXPECT_DOUBLE_EQ(found->weight.value_or(-1), line.weight) << line.code;
        EXPECT_EQ(found->status, "N") << line.code;
    }
}

// The keys change nothing but the quantity, so whatever else differs in the stored lines
// afterwards was altered by the editor itself.
TEST_F(ArrivalFastGrid, ListedRowsChangedByKeysKeepTheirOwnWarehouseTareAndCustomsStatus)
{
    // Lines entered beforehand with a tare, in a bonded or excise warehouse.
    storeLine(18, 2, 10, 0.5, 3, QStringLiteral("E1"));  // FROM01
    storeLine(31, 5, 20, 1.5, 4, QStringLiteral("E2"));  // LEGU03
    // With no boxes, this line's quantity is its weight: the 9,75 typed later must replace the 8
    // and leave box at 0.
    storeLine(25, 0, 8, 0.8, 2, QStringLiteral("STANDARD")); // FRUI01, by weight
    ASSERT_FALSE(HasFatalFailure());
    open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); }));

    // Listed by code: FROM01, FRUI01, LEGU03.
    const QString quantities[] = {QStringLiteral("6"), QStringLiteral("9,75"), QStringLiteral("7")};
    for (int i = 0; i < 3; ++i) {
        // One Down per round is enough, as the selection stays on the line just changed: from row
        // 0 the next Down takes row 1.
        changeListedRow(Qt::Key_Down, quantities[i]);
        ASSERT_FALSE(HasFatalFailure()) << i;
        ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s)) << i;
        EXPECT_TRUE(dialogText().contains("Update successful.")) << dialogText().toStdString();
        // The row is empty again, the listed line shows its new quantity.
        EXPECT_FALSE(view->entry().hasLine());
        // Enter closes the success dialog. The focus must be back in the code field before the
        // next arrow is pressed, or the key would not reach the grid.
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return !topDialog() && focusIn(fastKeys::code); })) << i;
        EXPECT_EQ(view->selectedIndex(), i);
    }

    EXPECT_EQ(count("PUT /Arrival/Detail/Update"), 3) << requests.join(", ").toStdString();
    EXPECT_EQ(count("POST /Arrival/Detail/New"), 0);
    const QList<ArrivalDetail> stored = serverLines();
    ASSERT_EQ(stored.size(), 3);
    // What each line must look like afterwards. Only the bought quantity moves: FROM01 goes from 2
    // to 6 boxes with its weight still 10, FRUI01 from 8 to 9.75 in weight, LEGU03 from 5 to 7
    // boxes with its weight still 20.
    struct Kept
    {
        const char *code;
        qint64 warehouseId;
        double tare;
        const char *fiscalStatus;
        double box, weight;
    } kept[] = {
        {"FROM01", 3, 0.5, "E1", 6, 10},
        {"FRUI01", 2, 0.8, "STANDARD", 0, 9.75},
        {"LEGU03", 4, 1.5, "E2", 7, 20},
    };
    // Positions match because both lists are in code order; the code is compared first to confirm
    // it.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kept[i].code);
        EXPECT_EQ(stored[i].productCode, kept[i].code);
        EXPECT_EQ(stored[i].warehouseId, kept[i].warehouseId);
        EXPECT_DOUBLE_EQ(stored[i].tare.value_or(-1), kept[i].tare);
        EXPECT_EQ(stored[i].fiscalStatus, kept[i].fiscalStatus);
        EXPECT_DOUBLE_EQ(stored[i].box.value_or(-1), kept[i].box);
        EXPECT_DOUBLE_EQ(stored[i].weight.value_or(-1), kept[i].weight);
    }
}

// A change answered with another line is told and stays in the row, with no
// success announced; submitted again, it is stored in its own line.
TEST_F(ArrivalFastGrid, AChangeAnsweredWithAnotherLineStaysInTheRow)
{
    // Two lines of the same product, alike except for 2 and 5 boxes, so a mix-up between them
    // shows in the box count alone.
    storeLine(18, 2, 10, 0.5, 3, QStringLiteral("E1"));
    storeLine(18, 5, 10, 0.5, 3, QStringLiteral("E1"));
    ASSERT_FALSE(HasFatalFailure());
    open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); }));
    const auto keep = keepToastsUp();
    const QList<ArrivalDetail> stored = serverLines();
    ASSERT_EQ(stored.size(), 2);

    // The update of the first line is answered once with the second line, encoded as the server
    // would send it. The next update gets the normal answer.
    answerOnceWith("/Arrival/Detail/Update",
                   nlohmann::json::parse(zavo::json::encode(stored[1]).dump()));
    changeListedRow(Qt::Key_Down, QStringLiteral("8"));
    ASSERT_FALSE(HasFatalFailure());
    // No dialog is due here, so the end of the attempt is read from the request count and the
    // settled state.
    ASSERT_TRUE(
        waitUntil([this] { return count("PUT /Arrival/Detail/Update") == 1 && settled(); }, 10s));
    EXPECT_TRUE(
        waitUntil([this] { return toastTitles().join(" ").contains(otherRecordAnsweredText()); },
                  5s))
        << toastTitles().join(" / ").toStdString();
    ASSERT_TRUE(view->entry().hasLine());
    EXPECT_FALSE(view->entry().isNew());
    EXPECT_EQ(row->field(fastKeys::quantity)->text(), "8");
    EXPECT_EQ(topDialog(), nullptr) << "no success is announced";

    // The focus is put on the button directly, so that Enter submits the row exactly as it was
    // left.
    row->focusKey(fastKeys::addButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    EXPECT_TRUE(dialogText().contains("Update successful."));
    key(Qt::Key_Return);
    // The 8 must be in the first line and the second must still have its 5, so the retry did not
    // follow the id of the wrong answer.
    EXPECT_DOUBLE_EQ(serverLines().value(0).box.value_or(-1), 8);
    EXPECT_DOUBLE_EQ(serverLines().value(1).box.value_or(-1), 5);
}

// Three attempts on one line: a server error, an answer without the line, then a success. After
// each of the first two, the row must still hold 8 while the server still holds 2.
TEST_F(ArrivalFastGrid, ARefusedChangeStaysInTheRowWithItsErrorUntilItGoesThrough)
{
    storeLine(18, 2, 10, 0.5, 3, QStringLiteral("E1"));
    ASSERT_FALSE(HasFatalFailure());
    open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); }));

    // With a count of 1 the fault is used up by the first update, and the later attempts are not
    // touched by it.
    admin("/_Test/Fault", R"({"path": "/Arrival/Detail/Update", "status": 500, "count": 1})");
    changeListedRow(Qt::Key_Down, QStringLiteral("8"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return count("PUT /Arrival/Detail/Update") == 1 && settled(); }, 10s));
    ASSERT_TRUE(waitUntil([this] { return toastTitles().join(" ").contains("Injected failure."); }, 5s))
        << toastTitles().join(" / ").toStdString();
    // The row still holds the change as typed; no success was announced.
    ASSERT_TRUE(view->entry().hasLine());
    // Still a listed line, so the next submit is another update and not a second creation.
    EXPECT_FALSE(view->entry().isNew());
    EXPECT_EQ(row->field(fastKeys::quantity)->text(), "8");
    EXPECT_EQ(topDialog(), nullptr);
    bothThemes(QStringLiteral("arrival_fast_grid_refused"));
    EXPECT_DOUBLE_EQ(serverLines().first().box.value_or(-1), 2);

    // Answered without the line, the change was not made either: it is told
    // and stays in the row.
    const auto keep = keepToastsUp();
    // Also for one request only: the third attempt reaches the server normally.
    answerUnmadeOnce("/Arrival/Detail/Update", "null");
    row->focusKey(fastKeys::addButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return count("PUT /Arrival/Detail/Update") == 2 && settled(); }, 10s));
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(view->entry().hasLine());
    EXPECT_FALSE(view->entry().isNew());
    EXPECT_EQ(row->field(fastKeys::quantity)->text(), "8");
    EXPECT_EQ(topDialog(), nullptr) << "no success is announced";
    EXPECT_DOUBLE_EQ(serverLines().first().box.value_or(-1), 2);

    // Submitted again, the same row goes through.
    row->focusKey(fastKeys::addButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    EXPECT_TRUE(dialogText().contains("Update successful."));
    EXPECT_FALSE(view->entry().hasLine());
    key(Qt::Key_Return);
    // One request per Enter on the button: neither failure led the editor to send the change again
    // by itself.
    EXPECT_EQ(count("PUT /Arrival/Detail/Update"), 3);
    const ArrivalDetail line = serverLines().first();
    EXPECT_DOUBLE_EQ(line.box.value_or(-1), 8);
    // The warehouse, tare and customs status stored at the start must have survived both failed
    // attempts and the final update.
    EXPECT_EQ(line.warehouseId, 3);
    EXPECT_DOUBLE_EQ(line.tare.value_or(-1), 0.5);
    EXPECT_EQ(line.fiscalStatus, "E1");
}

// A new row answered without an error but without its line was not stored:
// it is told, and the row keeps what was typed until it goes through.
TEST_F(ArrivalFastGrid, ANewRowAnsweredWithoutItsLineIsToldAndStaysInTheRow)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    // Only the code, quantity and price are used, by fillRow(); the other values just complete the
    // struct.
    const KeyedRow line{"FROM01", "3", "41", 2, 3, 0};
    // Not keyRow(), which waits for the row to empty: here it has to stay filled.
    fillRow(line);
    ASSERT_FALSE(HasFatalFailure());
    // Set once the row is complete, right before the Enter that sends it.
    answerUnmadeOnce("/Arrival/Detail/New", "null");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return count("POST /Arrival/Detail/New") == 1 && settled(); }, 10s));
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(view->entry().hasLine());
    // The row must still count as new. If it were taken for a listed line, the retry would send an
    // update for a line that was never stored.
    EXPECT_TRUE(view->entry().isNew());
    EXPECT_EQ(row->field(fastKeys::quantity)->text(), "3");
    EXPECT_TRUE(serverLines().isEmpty());

    row->focusKey(fastKeys::addButton);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return settled() && !view->entry().hasLine(); }, 10s));
    // Exactly one line after two submits: the first attempt left nothing behind.
    ASSERT_EQ(serverLines().size(), 1);
    EXPECT_DOUBLE_EQ(serverLines().first().box.value_or(-1), 3);
}

// A code whose look-up fails is not an unknown one: it stays typed, the
// failure is told, no product list opens, and Enter asks again.
TEST_F(ArrivalFastGrid, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    // Collects the query of every product list that would have opened; it has to stay empty
    // throughout the test.
    QStringList pickedFor;
    // Stands in for the real product list and answers at once with no product, so a wrong fallback
    // is recorded instead of holding the test up in a dialog.
    view->setProductPicker([&pickedFor](QWidget *, QString query) {
        pickedFor << query;
        return QtFuture::makeReadyFuture(std::optional<Product>());
    });
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); })) << row->focusedKey().toStdString();
    typeText(QStringLiteral("FROM01"));
    // Counts the toasts instead of reading them, since the wording may differ from one kind of
    // failure to another.
    const auto told = [this] {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->findChildren<ZavoToast *>().size()) : 0;
    };
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Product/GetByCode", failure);
        requests.clear();
        // Taken before the key: toasts of the previous rounds may still be up, so only an increase
        // shows that this failure was told.
        const int toldBefore = told();
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return told() > toldBefore; }, 10s))
            << "the failure is told";
        EXPECT_EQ(row->codeInput().toStdString(), "FROM01") << "the typed code stays";
        EXPECT_FALSE(view->entry().hasLine());
        EXPECT_TRUE(pickedFor.isEmpty()) << "a product list opened for " << pickedFor.join(", ").toStdString();
        EXPECT_EQ(topDialog(), nullptr);
        // Clears the fault before the next kind is set, and after the last round leaves the
        // look-up working for the final Enter.
        deleteFaults();
    }
    ASSERT_TRUE(focusIn(fastKeys::code)) << row->focusedKey().toStdString();
    // Nothing is typed again: the code kept in the field is enough for the look-up to succeed now.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return view->entry().hasLine() && focusIn(fastKeys::label1); }, 10s));
    EXPECT_TRUE(pickedFor.isEmpty());
}

TEST_F(ArrivalFastGrid, SelectedLinesAreDeletedInOneBatchAfterTheQuestionListingThem)
{
    openWithThreeLines();
    ASSERT_FALSE(HasFatalFailure());
    ZavoElevatedButton *selection = view->actionButton("selection");
    ZavoElevatedButton *remove = view->actionButton("deleteLines");
    // The delete button belongs to selection mode: hidden before it, then visible but disabled
    // until a line is ticked.
    EXPECT_FALSE(remove->isVisible());
    click(selection);
    ASSERT_TRUE(view->isSelectionMode());
    EXPECT_FALSE(view->actionButton("newLine")->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // The counts follow every check.
    QList<ArrivalDetail> listed = view->listController().getPageItems().value();
    ASSERT_EQ(listed.size(), 3);
    // Ticks rows 0 and 2, unticks 2, then ticks 1, so the label goes from 2 to 1 and back to 2.
    // Rows 0 and 1 end up ticked: FROM01 and FRUI01.
    view->list()->toggleSelection(0, true);
    view->list()->toggleSelection(2, true);
    EXPECT_EQ(remove->text(), "Delete 2 lines");
    view->list()->toggleSelection(2, false);
    EXPECT_EQ(remove->text(), "Delete 1 lines");
    view->list()->toggleSelection(1, true);
    EXPECT_EQ(remove->text(), "Delete 2 lines");
    EXPECT_EQ(view->actionButton("confirmLines")->text(), "Confirm 2 lines");
    EXPECT_TRUE(remove->isEnabled());
    bothThemes(QStringLiteral("arrival_fast_grid_selection"));

    click(remove);
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }, 10s));
    const QString question = dialogText();
    EXPECT_TRUE(question.contains("Are you sure you want to delete these lines:")) << question.toStdString();
    // The question must name the two ticked lines and leave out LEGU03, which was ticked and then
    // unticked.
    EXPECT_TRUE(question.contains("FROM01") && question.contains("FRUI01")) << question.toStdString();
    EXPECT_FALSE(question.contains("LEGU03"));
    auto *yes = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
    ASSERT_NE(yes, nullptr);
    click(yes);
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("Suppressions of 2 lines successful!"); }, 20s))
        << dialogText().toStdString();
    EXPECT_FALSE(view->isSelectionMode());
    // Closes the result dialog.
    key(Qt::Key_Return);
    const QList<ArrivalDetail> left = serverLines();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().productCode, "LEGU03");
    // The list on the screen must follow as well, not just the server.
    ASSERT_TRUE(waitUntil([this] { return view->list()->items().size() == 1; }, 10s));
}

TEST_F(ArrivalFastGrid, SelectedLinesAreTickedAndDeletedByTheKeys)
{
    openWithThreeLines();
    ASSERT_FALSE(HasFatalFailure());
    const QList<ArrivalDetail> listed = view->listController().getPageItems().value();
    ASSERT_EQ(listed.size(), 3);
    QLineEdit *code = row->field(QStringLiteral("code"))->lineEdit();
    // The focus is asked for again at each poll until the field really has it, because the Tab
    // stops below are counted from there.
    ASSERT_TRUE(waitUntil([&] {
        code->setFocus(Qt::TabFocusReason);
        return code->hasFocus();
    }));
    zavo::test::ClerkTypist clerk(*window);
    // Back from the code past "Ajouter un article" to "Mode sélection",
    // Space, which hands the keys to the lines: down them, Space ticking the
    // first and the third.
    clerk.keys(Qt::Key_Backtab, 2).key(Qt::Key_Space).pause();
    // Down reaches the first line and Space ticks it; two more Downs reach the third, ticked in
    // turn. The second line is passed over and must survive.
    clerk.key(Qt::Key_Down).key(Qt::Key_Space).keys(Qt::Key_Down, 2).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(view->isSelectionMode()) << clerk.journal().join('\n').toStdString();
    ZavoElevatedButton *remove = view->actionButton("deleteLines");
    ASSERT_EQ(remove->text(), "Delete 2 lines") << clerk.journal().join('\n').toStdString();
    // On to "Supprimer les 2 lignes", Enter; the question's "yes" after its cancel.
    const int tabs = zavo::test::tabStopsTo(remove);
    // The button must be reachable by Tab from where the focus is. The number of stops is
    // measured, so the test does not depend on how many controls lie between.
    ASSERT_GT(tabs, 0);
    zavo::test::ClerkTypist again(*window);
    // Enter on the button opens the question, and the pause gives it time to appear before the two
    // Tabs and the Space that accept it.
    again.keys(Qt::Key_Tab, tabs).key(Qt::Key_Return).pause().keys(Qt::Key_Tab, 2).key(Qt::Key_Space);
    ASSERT_TRUE(again.finish(30s)) << again.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([this] { return dialogText().contains("Suppressions of 2 lines successful!"); }, 20s))
        << again.journal().join('\n').toStdString();
    const QList<ArrivalDetail> left = serverLines();
    ASSERT_EQ(left.size(), 1);
    // Compared by id with the list read before the deletion: the line left is the very one that
    // was skipped.
    EXPECT_EQ(left.first().id, listed[1].id);
}

TEST_F(ArrivalFastGrid, TheHeaderPanelShowsTheDocumentAndItsEditsAreSavedWithIt)
{
    open();
    ASSERT_FALSE(HasFatalFailure());
    ArrivalFastHeaderPanel *panel = view->headerPanel();
    // The header number and supplier code are shown but locked; the reference below can be edited.
    EXPECT_EQ(panel->field("header")->text(), order.header);
    EXPECT_TRUE(panel->field("header")->isReadOnly());
    EXPECT_EQ(panel->field("supplierCode")->text(), order.supplierCode.value_or(QString()));
    EXPECT_TRUE(panel->field("supplierCode")->isReadOnly());

    ZavoTextForm *reference = panel->field("orderReference");
    ASSERT_FALSE(reference->isReadOnly());
    type(panel, "orderReference", QStringLiteral("REF-FAST-7"));
    // Typing in the panel has to mark the page's own document as modified, since it is the page
    // that saves it.
    EXPECT_TRUE(page->notifier().isModified());
    QFuture<bool> saved = page->saveArrival();
    // The save runs asynchronously: first it must finish in time, then its result must be true. A
    // finished future alone does not mean the order was saved.
    ASSERT_TRUE(zavo::test::waitFor(saved, 10s));
    ASSERT_TRUE(saved.result());
    // Read again from the server, so the check does not rest on what the panel still displays.
    const auto header = awaited(ArrivalService::getArrival(order.id));
    ASSERT_TRUE(header.response);
    EXPECT_EQ(header.response->orderReference.value_or(QString()), "REF-FAST-7");
}

TEST_F(ArrivalFastGrid, EscapeClearsATakenLineAtOnceAndFromTheEmptyRowAsksToQuit)
{
    storeLine(18, 2, 10, 0.5, 3, QStringLiteral("E1"));
    ASSERT_FALSE(HasFatalFailure());
    open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([this] { return focusIn(fastKeys::code); }));
    key(Qt::Key_Down);
    ASSERT_TRUE(view->entry().hasLine());
    // The button's text tells the two states apart: "Update" with a listed line in the row,
    // "Submit" when the row is empty or new.
    EXPECT_EQ(row->submitButton()->text(), "Update");
    // The view holds the focus: Escape empties the row without a question.
    key(Qt::Key_Escape);
    EXPECT_FALSE(view->entry().hasLine());
    EXPECT_EQ(topDialog(), nullptr);
    ASSERT_TRUE(focusIn(fastKeys::code));
    EXPECT_EQ(row->submitButton()->text(), "Submit");

    // From the empty code field Escape goes to the view, then asks.
    key(Qt::Key_Escape);
    // The first Escape only moved the focus from the code field to the view; this second one
    // brings up the question.
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return topDialog() != nullptr; }));
    EXPECT_TRUE(dialogText().contains("Do you want to quit the order?")) << dialogText().toStdString();
    auto *yes = topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton");
    ASSERT_NE(yes, nullptr);
    click(yes);
    EXPECT_TRUE(waitUntil([this] { return router()->location() != "/arrival/detail"; }, 10s))
        << router()->location().toStdString();
    // Taking a line and dropping it with Escape must not send an update.
    EXPECT_TRUE(requests.filter("/Arrival/Detail/Update").isEmpty());
}

} // namespace arrival_fast_grid
} // namespace zavo::testing
