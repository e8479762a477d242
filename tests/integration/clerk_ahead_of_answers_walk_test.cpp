// Keys a clerk types before the screen has answered the keys before, on a
// server slowed down as one under load is: the next line typed at once behind
// the F10 that saves the line before, and the document left long before the
// screen is there; a search ended by Enter before its rows are there; the
// list's own key pressed as it opens; a code typed into the product list
// faster than it looks it up; the rows of the fast entry grids typed behind
// the row being saved; a line clicked and opened by Enter at once, its
// figures also typed each right after a Tab, or its boxes typed and
// "Enregistrer" clicked at once; a credit note's lines typed over one after
// the other; a line typed behind the editor's first read that fails. What the
// server stored is read back and compared with what was typed.
#include "app_route_kinds.h"
#include "clerk_walk.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "helpers/api_helpers.h"
#include "keyboard_ring_walk.h"
#include "models/arrival/arrival_filter.h"
#include "models/sale/sale_filters.h"
#include "models/sale/sale_requests.h"
#include "notifier/app_context.h"
#include "notifier/settings_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "services/arrival/arrival_service.h"

#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct Line
{
    QString code;
    double boxes = 0; // the boxes, or the weight of a product sold by weight
    std::optional<double> price;
};

// A line's quantity as typed: its boxes, or its weight when it has none.
template<class Detail>
Line typedLineOf(const Detail &line)
{
    const double boxes = line.box.value_or(0);
    return {line.productCode, boxes != 0 ? boxes : line.weight.value_or(0), line.priceEntry};
}

class ClerkAheadOfAnswersWalk : public OperatorClerkWalkTest
{
protected:
    static std::string story(const ClerkTypist &clerk)
    {
        return clerk.journal().join(QLatin1Char('\n')).toStdString();
    }
    // Every document the editors open, in turn, followed while the clerk types.
    void followOpenedDocuments(bool sales)
    {
        m_opened.clear();
        m_watch.disconnect();
        QObject::connect(&m_watch, &QTimer::timeout, [this, sales] {
            qint64 id = 0;
            if (auto *sale = window->findChild<SaleDetailPage *>(); sales && sale)
                id = sale->provider().object() ? sale->provider().object()->id : 0;
            else if (auto *arrival = window->findChild<ArrivalDetailPage *>();
                     !sales && arrival && !arrival->isLoading())
                id = arrival->headerId();
            if (id != 0 && (m_opened.isEmpty() || m_opened.last() != id))
                m_opened << id;
        });
        m_watch.start(5);
    }
    // Every call answers after 350 ms; the first to `slowPath`, when named, after `slowMs`.
    ::testing::AssertionResult playedOnASlowServer(ClerkTypist &clerk,
                                                   const QString &slowPath = {},
                                                   int slowMs = 0)
    {
        if (!slowPath.isEmpty())
            admin("/_Test/Fault",
                  QStringLiteral(R"({"path": "%1", "delayMs": %2, "count": 1})")
                      .arg(slowPath)
                      .arg(slowMs)
                      .toUtf8());
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 350})");
        const ::testing::AssertionResult typed = played(clerk);
        deleteFaults();
        m_watch.stop();
        return typed;
    }
    static QList<SaleDetail> storedSaleDetails(qint64 id)
    {
        SaleDetailFilter filter;
        filter.headerId = id;
        filter.page = 1;
        filter.take = -1;
        const auto stored = awaited(SaleService::getSaleDetails(filter));
        return stored.response ? stored.response->dataList : QList<SaleDetail>();
    }
    static QList<Line> storedSaleLines(qint64 id)
    {
        QList<Line> lines;
        for (const SaleDetail &line : storedSaleDetails(id))
            lines << typedLineOf(line);
        return lines;
    }
    static QList<Line> storedArrivalLines(qint64 id)
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        QList<Line> lines;
        const auto stored = awaited(ArrivalService::getArrivalDetails(id, filter));
        for (const ArrivalDetail &line :
             stored.response ? stored.response->dataList : QList<ArrivalDetail>())
            lines << typedLineOf(line);
        return lines;
    }
    // What differs between the lines typed and those stored, nothing when they match.
    static QStringList differences(const QList<Line> &typed, const QList<Line> &stored)
    {
        QStringList out;
        if (typed.size() != stored.size())
            out << QStringLiteral("%1 lines stored for %2 typed").arg(stored.size()).arg(typed.size());
        for (qsizetype i = 0; i < std::min(typed.size(), stored.size()); ++i) {
            const Line &t = typed[i];
            const Line &s = stored[i];
            if (s.code != t.code || s.boxes != t.boxes || (t.price && s.price != t.price))
                out << QStringLiteral("line %1: %2 × %3 at %4 stored for %5 × %6 at %7")
                           .arg(i + 1)
                           .arg(s.code)
                           .arg(s.boxes)
                           .arg(s.price.value_or(0))
                           .arg(t.code)
                           .arg(t.boxes)
                           .arg(t.price.value_or(0));
        }
        return out;
    }

    struct Document
    {
        const char *dashboard;
        const char *partner;
        // The editor's first read, when it is to answer very late.
        const char *slowFirstRead;
        // The Enter presses from the code to the boxes, and from the boxes to the price.
        int toBoxes;
        QList<Line> lines;
    };
    // Each document started from its dashboard's "New order" tile, its lines
    // typed each at once behind the F10 that saves the one before, then left;
    // the lines stored are compared with those typed.
    void typeEachAndCompare(const QList<Document> &documents)
    {
        for (const Document &document : documents) {
            SCOPED_TRACE(document.dashboard);
            focusTile(QLatin1String(document.dashboard), QStringLiteral("New order"));
            ASSERT_FALSE(HasFatalFailure());
            const bool sale = QLatin1String(document.dashboard).startsWith(QLatin1String("/sale"));
            followOpenedDocuments(sale);
            ClerkTypist clerk(*window);
            clerk.key(Qt::Key_Return).type(QLatin1String(document.partner)).pause().key(Qt::Key_Return);
            clerk.pause().key(Qt::Key_F6).pause();
            for (const Line &line : document.lines) {
                clerk.type(line.code).key(Qt::Key_Return).pause().keys(Qt::Key_Return, document.toBoxes);
                clerk.pause().type(QString::number(line.boxes));
                if (line.price)
                    clerk.key(Qt::Key_Return).type(QString::number(*line.price).replace('.', ','));
                clerk.key(Qt::Key_F10); // no pause: the next code follows at once
            }
            clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
            ASSERT_TRUE(playedOnASlowServer(clerk, QLatin1String(document.slowFirstRead), 6500))
                << story(clerk);
            EXPECT_EQ(router()->location(), QLatin1String(document.dashboard))
                << "the order was left; on top: " << dialogText().toStdString();
            ASSERT_EQ(m_opened.size(), 1) << story(clerk);
            const QStringList wrong = differences(document.lines,
                                                  sale ? storedSaleLines(m_opened.first())
                                                       : storedArrivalLines(m_opened.first()));
            EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
        }
    }

    // The newest sale's id, 0 when there is none.
    static qint64 newestSaleId()
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = 1;
        filter.sortBy = {{"id", "DESC"}};
        const auto found = awaited(SaleService::getSales(filter));
        const QList<SaleHeader> sales = found.response ? found.response->dataList : QList<SaleHeader>();
        return sales.isEmpty() ? 0 : sales.first().id;
    }
    // A confirmed or invoiced sale of two lines or more whose line i sold
    // more than i + 1 boxes, so that each can be credited fewer, none alike;
    // 0 when there is none.
    static qint64 saleOfCreditableBoxes()
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto found = awaited(SaleService::getSales(filter));
        for (const SaleHeader &sale :
             found.response ? found.response->dataList : QList<SaleHeader>()) {
            if (sale.status != u"C" && sale.status != u"F")
                continue;
            const QList<Line> lines = storedSaleLines(sale.id);
            bool fewerEach = lines.size() >= 2;
            for (qsizetype i = 0; i < lines.size() && fewerEach; ++i)
                fewerEach = lines[i].boxes > double(i + 1);
            if (fewerEach)
                return sale.id;
        }
        return 0;
    }
    // Sale 3 opened on its lines by F6; the clerk's first act is a click on
    // its second line (one click of a list that also opens on a double click,
    // so the click's tap waits to tell them apart).
    void clickTheSecondLineOfSale3(ClerkTypist &clerk)
    {
        SaleDetailPage *page = open(3);
        ASSERT_NE(page, nullptr);
        ClerkTypist first(*window);
        first.key(Qt::Key_F6);
        ASSERT_TRUE(played(first));
        auto *list = page->findChild<ZavoDataListBase *>(QStringLiteral("saleDetailList"));
        ASSERT_TRUE(list && list->pageRowCount() >= 2) << focusName();
        ZavoDataListView *view = list->table();
        const QPoint row
            = view->visualRect(list->model()->index(list->model()->displayRowOfItem(1), 1)).center();
        clerk.act(QStringLiteral("the second line clicked"),
                  [view, row] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row); });
    }
    // Sale 3 stored as `before` but for its second line's boxes, now `boxes`.
    static void expectSecondLineOfSale3Stored(QList<Line> before,
                                              double boxes,
                                              const ClerkTypist &clerk)
    {
        before[1].boxes = boxes;
        before[1].price.reset();
        const QStringList wrong = differences(before, storedSaleLines(3));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
    }
    // A click where the middle of `widget` is drawn, as the mouse makes it:
    // to whatever shows there then.
    void clickOnScreen(QWidget *widget) const
    {
        const QPoint at = widget->mapTo(window.get(), widget->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // The visible fields of the window holding text.
    QStringList typedFields() const
    {
        QStringList out;
        for (QLineEdit *edit : window->findChildren<QLineEdit *>())
            if (edit->isVisible() && !edit->text().isEmpty())
                out << reachName(edit) + QStringLiteral(" holds \"") + edit->text() + '"';
        return out;
    }

    QTimer m_watch;
    QList<qint64> m_opened;
};

// An order started and its line typed at once while the editor's first read
// fails (a fault of the server, the connection lost twice, no answer in
// time): the editor closes with the error, and the keys typed for it are
// dropped, not typed into the dashboard left behind. The order made holds no
// line and no other order is made.
TEST_F(ClerkAheadOfAnswersWalk, ALineTypedBehindAFirstReadThatFailsIsDroppedNotTypedElsewhere)
{
    struct Failure
    {
        const char *name;
        const char *fault;
        double timeoutScale;
    };
    const QList<Failure> failures{
        {"a fault of the server", R"({"path": "/Sale/GetById", "delayMs": 3000, "status": 500, "count": 1})", 1},
        {"the connection lost",
         R"({"path": "/Sale/GetById", "delayMs": 3000, "closeConnection": true, "count": 2})",
         1},
        // 15 s -> 5 s
        {"no answer in time", R"({"path": "/Sale/GetById", "delayMs": 10000, "count": 1})", 1.0 / 3},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        focusTile(QStringLiteral("/sale/dashboard"), QStringLiteral("New order"));
        ASSERT_FALSE(HasFatalFailure());
        const qint64 before = newestSaleId();
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_Return).type(QStringLiteral("Lemoine")).pause().key(Qt::Key_Return);
        clerk.pause().key(Qt::Key_F6).type(QStringLiteral("LEGU01")).key(Qt::Key_Return);
        clerk.keys(Qt::Key_Return, 2).type(QStringLiteral("2")).key(Qt::Key_F10);
        clerk.keys(Qt::Key_Escape, 3).key(Qt::Key_Return);
        ApiHelpers::setTimeoutScale(failure.timeoutScale);
        admin("/_Test/Fault", failure.fault);
        const ::testing::AssertionResult typed = played(clerk);
        ApiHelpers::setTimeoutScale(1);
        deleteFaults();
        ASSERT_TRUE(typed) << story(clerk);
        EXPECT_EQ(router()->location(), QStringLiteral("/sale/dashboard"))
            << "on top: " << dialogText().toStdString();
        EXPECT_EQ(dialogCount(), 0) << dialogText().toStdString();
        const QStringList typedThere = typedFields();
        EXPECT_TRUE(typedThere.isEmpty()) << typedThere.join('\n').toStdString();
        const qint64 made = newestSaleId();
        EXPECT_EQ(made, before + 1) << story(clerk);
        EXPECT_TRUE(storedSaleLines(made).isEmpty()) << story(clerk);
    }
}

// Two lines of a sale order and two of a purchase, the second typed at once
// behind the F10 that saves the first.
TEST_F(ClerkAheadOfAnswersWalk, TheNextLineTypedWhileALineIsSavedIsStoredAsTyped)
{
    typeEachAndCompare({
        {"/sale/dashboard", "Lemoine", "", 2, {{"LEGU01", 2, {}}, {"FRUI01", 3, {}}}},
        {"/arrival/dashboard", "Provence", "", 3, {{"FRUI01", 4, 1.15}, {"LEGU01", 2, 0.6}}},
    });
}

// An order and a purchase typed while the editor's first read takes longer
// than a call usually does (a server under a heavy load): the keys wait for
// the editor and go into the fields they were typed for.
TEST_F(ClerkAheadOfAnswersWalk, KeysTypedWhileTheEditorsFirstReadIsVerySlowAreStoredAsTyped)
{
    typeEachAndCompare({
        {"/sale/dashboard", "Lemoine", "/Sale/GetById", 2, {{"LEGU01", 2, {}}}},
        {"/arrival/dashboard", "Provence", "/Arrival/GetById", 3, {{"FRUI01", 4, 1.15}}},
    });
}

// A list opened from its tile and searched at once: Enter ends the search
// before the list has even shown its first rows, Down and Enter follow. The
// document opened is one of that search.
TEST_F(ClerkAheadOfAnswersWalk, ASearchEnteredBeforeItsAnswerOpensARowOfThatSearch)
{
    struct Search
    {
        const char *dashboard;
        const char *typed;
        const char *partner;
    };
    for (const Search &search : {Search{"/sale/dashboard", "Lemoine", "C0001"},
                                 Search{"/arrival/dashboard", "Provence", "F0007"}}) {
        SCOPED_TRACE(search.dashboard);
        focusTile(QLatin1String(search.dashboard), QStringLiteral("Order list"));
        ASSERT_FALSE(HasFatalFailure());
        const bool sale = QLatin1String(search.dashboard).startsWith(QLatin1String("/sale"));
        followOpenedDocuments(sale);
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_Return).type(QLatin1String(search.typed)).key(Qt::Key_Return);
        clerk.key(Qt::Key_Down).key(Qt::Key_Return);
        ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
        ASSERT_EQ(m_opened.size(), 1) << story(clerk);
        const QString partner
            = sale ? stored(m_opened.first()).customerCode.value_or(QString())
                   : awaited(ArrivalService::getArrival(m_opened.first()))
                         .response.value_or(ArrivalHeader())
                         .supplierCode.value_or(QString());
        EXPECT_EQ(partner, QLatin1String(search.partner)) << story(clerk);
        router()->pop();
        router()->pop();
    }
}

// The customers' and the products' lists opened from their tile and searched
// at once, before they have shown their first rows: Down and Enter typed
// right behind the search, while the list still waits for the typing to
// pause, or Enter to end the search and then Down and Enter. The record
// opened is one of that search, and only one is opened.
TEST_F(ClerkAheadOfAnswersWalk, ARecordSearchEnteredBeforeItsAnswerOpensARowOfThatSearch)
{
    struct Search
    {
        const char *dashboard;
        const char *tile;
        const char *typed;
        const char *detail;
        QStringList found;
    };
    const QList<Search> searches{
        {"/customer/dashboard", "Customer list", "Alpes", "/customer/detail", {"C0004", "C0019"}},
        {"/product/dashboard",
         "Product list",
         "FROM0",
         "/product/detail",
         {"FROM01", "FROM02", "FROM03", "FROM04"}},
    };
    for (const Search &search : searches) {
        for (const bool ended : {false, true}) {
            SCOPED_TRACE(std::string(search.dashboard)
                         + (ended ? ", Enter, Down and Enter" : ", Down and Enter"));
            focusTile(QLatin1String(search.dashboard), QLatin1String(search.tile));
            ASSERT_FALSE(HasFatalFailure());
            QStringList opened;
            const QMetaObject::Connection watch
                = QObject::connect(router(), &Router::locationChanged, [&](const QString &location) {
                      if (location == QLatin1String(search.detail))
                          opened << route_kinds::textOf(router()->state().extra)
                                        .value_or(QStringLiteral("?"));
                  });
            ClerkTypist clerk(*window);
            // The list opens on the search it was left with: typed over.
            clerk.key(Qt::Key_Return)
                .key(Qt::Key_A, Qt::ControlModifier)
                .type(QLatin1String(search.typed));
            if (ended)
                clerk.key(Qt::Key_Return);
            clerk.key(Qt::Key_Down).key(Qt::Key_Return);
            const ::testing::AssertionResult typed = playedOnASlowServer(clerk);
            QObject::disconnect(watch);
            ASSERT_TRUE(typed) << story(clerk);
            ASSERT_EQ(opened.size(), 1) << opened.join(' ').toStdString() << "\n" << story(clerk);
            EXPECT_TRUE(search.found.contains(opened.first()))
                << opened.first().toStdString() << " opened\n"
                << story(clerk);
            EXPECT_EQ(router()->location(), QLatin1String(search.detail));
            router()->pop();
            ASSERT_TRUE(waitUntil([this] { return atRest(); }, 20s));
            router()->pop();
        }
    }
}

// The sales list's F2 ("New order") pressed as the list opens, before its
// rows are there: the order is started, its customer and a line typed at once.
TEST_F(ClerkAheadOfAnswersWalk, AListsOwnKeyPressedAsItOpensStartsTheDocumentTypedBehindIt)
{
    focusTile(QStringLiteral("/sale/dashboard"), QStringLiteral("Order list"));
    ASSERT_FALSE(HasFatalFailure());
    followOpenedDocuments(true);
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).key(Qt::Key_F2).type(QStringLiteral("Lemoine")).key(Qt::Key_Return);
    clerk.key(Qt::Key_F6).type(QStringLiteral("LEGU01")).key(Qt::Key_Return).keys(Qt::Key_Return, 2);
    clerk.type(QStringLiteral("2")).key(Qt::Key_F10);
    clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    ASSERT_EQ(m_opened.size(), 1) << story(clerk);
    EXPECT_EQ(stored(m_opened.first()).customerCode.value_or(QString()), QStringLiteral("C0001"));
    const QStringList wrong = differences({{"LEGU01", 2, {}}}, storedSaleLines(m_opened.first()));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
}

// The product list F4 opens on a new line's code, the code typed into its
// search faster than it looks it up, then Enter, or Down and Enter: the line
// stored is of that code.
TEST_F(ClerkAheadOfAnswersWalk, ACodeTypedIntoThePickerFasterThanItsLookUpTakesThatCode)
{
    for (const bool down : {false, true}) {
        SCOPED_TRACE(down ? "Down and Enter" : "Enter");
        focusTile(QStringLiteral("/sale/dashboard"), QStringLiteral("New order"));
        ASSERT_FALSE(HasFatalFailure());
        followOpenedDocuments(true);
        ClerkTypist clerk(*window);
        clerk.key(Qt::Key_Return).type(QStringLiteral("Lemoine")).key(Qt::Key_Return);
        clerk.key(Qt::Key_F6).key(Qt::Key_F4).type(QStringLiteral("FRUI01"));
        if (down)
            clerk.key(Qt::Key_Down);
        clerk.key(Qt::Key_Return).keys(Qt::Key_Return, 2).type(QStringLiteral("3")).key(Qt::Key_F10);
        clerk.pause().keys(Qt::Key_Escape, 3).pause().key(Qt::Key_Return);
        ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
        ASSERT_EQ(m_opened.size(), 1) << story(clerk);
        const QStringList wrong = differences({{"FRUI01", 3, {}}}, storedSaleLines(m_opened.first()));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
    }
}

// The fast entry grids, each row typed at once behind the Enter that saves
// the row before: code, Enter through the cells, Enter past the last one.
TEST_F(ClerkAheadOfAnswersWalk, FastGridRowsTypedWhileTheRowBeforeIsSavedAreStoredAsTyped)
{
    SettingsProvider &settings = AppContext::current()->settings();
    struct Grid
    {
        bool sale;
        // The Enter presses from the code to the quantity, the price, and past the last cell.
        int toQuantity, toPrice, pastTheRow;
        QList<Line> rows;
    };
    const QList<Grid> grids{
        {true, 2, 1, 1, {{"FRUI01", 3, 2.5}, {"LEGU01", 4, 1.2}, {"EPIC01", 1, 7}}},
        {false, 2, 1, 3, {{"FROM01", 3, 41}, {"LEGU03", 4, 7.5}, {"FROM01", 2, 40}}},
    };
    for (const Grid &grid : grids) {
        SCOPED_TRACE(grid.sale ? "sale" : "arrival");
        qint64 id = 0;
        if (grid.sale) {
            settings.setSaleDetailSeizure(QStringLiteral("fast"));
            SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
            body.customerId = 3;
            const auto created = awaited(SaleService::createSale(body));
            ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
            id = created.response->id;
            router()->push(QStringLiteral("/sale/detail"), *created.response);
        } else {
            settings.setArrivalDetailSeizure(QStringLiteral("fast"));
            ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
            body.supplierId = 9;
            const auto created = awaited(ArrivalService::createArrival(body));
            ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
            id = created.response->id;
            router()->push(QStringLiteral("/arrival/detail"), *created.response);
        }
        ASSERT_TRUE(waitUntil(
            [this] {
                auto *page = window->findChild<DocumentEditorPage *>();
                return page && !page->isLoading() && atRest();
            },
            20s))
            << router()->location().toStdString();
        ClerkTypist clerk(*window);
        if (grid.sale)
            clerk.key(Qt::Key_F6);
        for (const Line &row : grid.rows) {
            clerk.type(row.code).keys(Qt::Key_Return, grid.toQuantity).type(QString::number(row.boxes));
            clerk.keys(Qt::Key_Return, grid.toPrice).type(QString::number(*row.price).replace('.', ','));
            clerk.keys(Qt::Key_Return, grid.pastTheRow); // no pause: the next code follows at once
        }
        const ::testing::AssertionResult typed = playedOnASlowServer(clerk);
        if (grid.sale)
            settings.setSaleDetailSeizure(QStringLiteral("normal"));
        else
            settings.setArrivalDetailSeizure(QStringLiteral("normal"));
        ASSERT_TRUE(typed) << story(clerk);
        const QStringList wrong = differences(grid.rows,
                                              grid.sale ? storedSaleLines(id) : storedArrivalLines(id));
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return atRest() && !window->findChild<DocumentEditorPage *>(); }, 20s));
    }
}

// A line of an order clicked in the editor's list (which opens a line on a
// double click, so the click's tap waits to tell them apart), then Enter to
// open it, Enter on to the boxes, the boxes typed over and F10 at once: the
// boxes typed are stored on the line clicked.
TEST_F(ClerkAheadOfAnswersWalk, ALineClickedThenOpenedByEnterAtOnceTakesTheBoxesTyped)
{
    const QList<Line> before = storedSaleLines(3);
    ASSERT_GE(before.size(), 2);
    ClerkTypist clerk(*window);
    clickTheSecondLineOfSale3(clerk);
    ASSERT_FALSE(HasFatalFailure());
    clerk.keys(Qt::Key_Return, 3).type(QStringLiteral("5")).key(Qt::Key_F10);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    expectSecondLineOfSale3Stored(before, 5, clerk);
}

// A credit note made from a confirmed sale, every line credited, its boxes
// then typed over line after line: the first line chosen, Enter on to its
// boxes (one stop more on a lot), the boxes typed and F10, which chooses the
// next line, typed at once behind the save. Each line keeps the boxes typed
// for it.
TEST_F(ClerkAheadOfAnswersWalk, ACreditNotesBoxesTypedOverLineAfterLineAreStoredEachOnItsLine)
{
    const qint64 credited = saleOfCreditableBoxes();
    ASSERT_NE(credited, 0);
    SaleNewCreditNoteFromSale credit;
    credit.headerId = credited;
    credit.creditNoteType = QStringLiteral("RETURN");
    credit.creditNoteReason = 46;
    credit.creditNoteDate = ZavoDateTime::fromQDateTime(demoDay());
    const auto made = awaited(SaleService::newCreditNoteFromSale(credit));
    ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
    const qint64 note = made.response->id;
    const QList<SaleDetail> lines = storedSaleDetails(note);
    ASSERT_GE(lines.size(), 2);
    SaleDetailPage *page = open(note);
    ASSERT_NE(page, nullptr);
    QList<Line> expected = storedSaleLines(note);
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_F6).pause().key(Qt::Key_Up).pause();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const SaleDetail &line = lines.at(i);
        const bool byLot = line.detailExtension && line.detailExtension->batchManagement;
        expected[i].boxes = double(i + 1);
        expected[i].price.reset();
        clerk.keys(Qt::Key_Return, byLot ? 4 : 3).type(QString::number(expected[i].boxes));
        clerk.key(Qt::Key_F10);
    }
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    const QStringList wrong = differences(expected, storedSaleLines(note));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString() << "\n" << story(clerk);
}

// The same line opened by Enter, its boxes, price and discount typed one
// after the other, Tab after each, and F10 at once: each figure typed is
// stored in its field, the price and discount where Tab took the keys.
TEST_F(ClerkAheadOfAnswersWalk, FiguresTypedRightAfterTabOnALineAreStoredInTheirFields)
{
    ClerkTypist clerk(*window);
    clickTheSecondLineOfSale3(clerk);
    ASSERT_FALSE(HasFatalFailure());
    clerk.keys(Qt::Key_Return, 3).type(QStringLiteral("6")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("2,35")).key(Qt::Key_Tab).type(QStringLiteral("4")).key(Qt::Key_F10);
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    const QList<SaleDetail> stored = storedSaleDetails(3);
    ASSERT_GE(stored.size(), 2);
    const SaleDetail &line = stored.at(1);
    EXPECT_EQ(line.box.value_or(0), 6) << story(clerk);
    EXPECT_EQ(line.priceEntry.value_or(0), 2.35) << story(clerk);
    EXPECT_EQ(line.discount.value_or(0), 4) << story(clerk);
}

// A line clicked, opened by Enter and its boxes typed over, then
// "Enregistrer" clicked right after, while those keys still wait for the
// reads the click on the line started: the click waits behind them, and the
// line is saved with the boxes typed.
TEST_F(ClerkAheadOfAnswersWalk, SaveClickedBehindBoxesStillWaitingSavesTheBoxesTyped)
{
    const QList<Line> before = storedSaleLines(3);
    ASSERT_GE(before.size(), 2);
    ClerkTypist clerk(*window);
    clickTheSecondLineOfSale3(clerk);
    ASSERT_FALSE(HasFatalFailure());
    auto *save = window->findChild<QWidget *>(QStringLiteral("saleLinePanelSave"));
    ASSERT_NE(save, nullptr);
    clerk.keys(Qt::Key_Return, 3).type(QStringLiteral("5")).pause();
    clerk.act(QStringLiteral("a click on Enregistrer"), [this, save] { clickOnScreen(save); });
    ASSERT_TRUE(playedOnASlowServer(clerk)) << story(clerk);
    expectSecondLineOfSale3Stored(before, 5, clerk);
}

} // namespace
} // namespace zavo::testing
