// The fast-entry grid of the sale editor against the local server, driven as
// a user of the fast entry mode does: a new order of the bistro, three rows
// typed by keyboard (code, Enter through the cells, Enter past the last one;
// Up and Down between rows). The requests sent and the focused cell after
// each key are checked, each row is saved once, a reload keeps a row being
// edited, two quick commits of one row make one line, and the full line form
// (F3) validates before it saves. A code whose look-up fails stays typed,
// opens no product list and is looked up again by Enter, as does a product
// whose tariff line cannot be read.
//
// With ZAVO_SCREENSHOT_DIR set, the grid is saved in both themes.
#include "components/line_editing/line_field.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/settings_provider.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"
#include "pages/sale/sale_detail_view/fast_grid_view/sale_fast_grid_view.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_modal.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "sale_document_context.h"
#include "services/configuration/configuration_service.h"
#include "services/sale/sale_service.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class SaleFastGridTest : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(HasFatalFailure());
        // The folder's line-entry mode, as sign-in reads it.
        const auto mode = awaited(ConfigurationService::updateConfiguration("sale.input.type", "fast"));
        ASSERT_TRUE(mode.response) << mode.getErrorMessage().toStdString();
        AppContext::current()->settings().setSaleDetailSeizure(mode.response->value.value_or(QString()));
        SaleHeaderCreate body = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        body.customerId = kBistro;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
        const auto created = awaited(SaleService::createSale(body));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        document = *created.response;
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
    }
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        if (!IsSkipped()) {
            deleteFaults();
            awaited(ConfigurationService::updateConfiguration("sale.input.type", "normal"));
            AppContext::current()->settings().setSaleDetailSeizure(QStringLiteral("normal"));
        }
        SignedInShellTest::TearDown();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    static QWidget *focused() { return QApplication::focusWidget(); }

    static void key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code), modifiers);
        QApplication::processEvents();
    }
    static void typeText(const QString &text)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, text);
    }

    // The grid of the lines tab, reached with F6.
    SaleFastGridView *openGrid()
    {
        SaleHeader header;
        header.id = document.id;
        router()->push(QStringLiteral("/sale/detail"), header);
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        if (!page || page->isLoading())
            return nullptr;
        QTest::keyClick(focused(), Qt::Key_F6);
        EXPECT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }))
            << "not so within 5 s";
        grid = page->fastGridView();
        return grid;
    }

    // "row:field" of the focused cell, "grid" when the focus is on the grid
    // itself, "-" elsewhere.
    QString focusedCell() const
    {
        if (!grid)
            return QStringLiteral("-");
        static const char *names[] = {"code", "label1", "label2", "preparation", "lot",
                                      "warehouse", "quantity", "box", "unit", "weight",
                                      "tare", "netWeight", "grossWeight", "price",
                                      "grossPrice", "netPrice", "amount", "discount",
                                      "purchasePrice"};
        for (int row = 0; row <= SaleFastGridView::kPageSize; ++row) {
            SaleLineFields *fields = grid->rowFields(row);
            const QList<LineField *> all = fields->all();
            for (int f = 0; f < all.size(); ++f)
                if (all[f]->hasFocus())
                    return QStringLiteral("%1:%2").arg(row).arg(QString::fromLatin1(names[f]));
        }
        if (focused() == grid)
            return QStringLiteral("grid");
        QWidget *focus = focused();
        return focus ? QStringLiteral("-%1/%2").arg(QString::fromLatin1(focus->metaObject()->className()),
                                                   focus->parentWidget() ? focus->parentWidget()->objectName() : QString())
                     : QStringLiteral("-");
    }
    bool focusIs(const QString &cell) const { return focusedCell() == cell; }
    bool waitFocus(const QString &cell) const
    {
        return waitUntil([&] { return focusIs(cell); }, 10s);
    }
    bool waitIdle() const
    {
        return waitUntil([&] { return !grid->isBusy() && !topDialog(); }, 10s);
    }
    int count(const QString &request) const { return int(requests.count(request)); }

    // Types a product code in the blank row and Enter: the product is
    // attached and the focus goes to the first input after the code.
    void enterProduct(int row, const char *code)
    {
        ASSERT_TRUE(focusIs(QStringLiteral("%1:code").arg(row))) << focusedCell().toStdString();
        typeText(QString::fromLatin1(code));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] {
            SaleLineEditor *editor = grid->rowEditor(row);
            return editor && editor->detail().productId && !grid->isBusy();
        }, 10s)) << code;
        ASSERT_TRUE(waitFocus(QStringLiteral("%1:label1").arg(row))) << focusedCell().toStdString();
        keys << focusedCell();
    }
    // Enter until the focus is in `cell` (of the same row).
    void enterTo(const QString &cell)
    {
        for (int i = 0; i < 6 && !focusIs(cell); ++i) {
            key(Qt::Key_Return);
            keys << focusedCell();
        }
        ASSERT_TRUE(focusIs(cell)) << keys.join(", ").toStdString();
    }
    void replaceText(const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(focused());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    QList<SaleDetail> serverLines() const
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = document.id;
        filter.sortBy = {{"position", "ASC"}};
        return awaited(SaleService::getSaleDetails(filter)).response.value_or(ZavoList<SaleDetail>()).dataList;
    }

    void bothThemes(const QString &name)
    {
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

    SaleHeader document;
    SaleDetailPage *page = nullptr;
    SaleFastGridView *grid = nullptr;
    QStringList requests;
    QStringList keys; // the focused cell after each key
};

TEST_F(SaleFastGridTest, ThreeRowsTypedByKeyboardAreEachSavedOnce)
{
    ASSERT_NE(openGrid(), nullptr);
    // A new document: the blank row alone, its code focused.
    ASSERT_TRUE(waitFocus("0:code")) << focusedCell().toStdString();
    EXPECT_EQ(grid->boundRowCount(), 1);

    // Row 1: code, Enter through designation, quantity and price, Enter past
    // the last cell saves it and goes on in the new blank row's code.
    requests.clear();
    enterProduct(0, "FRUI01");
    EXPECT_EQ(count("GET /Product/GetByCode"), 1);
    enterTo("0:quantity");
    replaceText("3");
    enterTo("0:price");
    replaceText("2,5");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFocus("1:code")) << focusedCell().toStdString() << " " << requests.join(", ").toStdString();
    keys << focusedCell();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 1) << requests.join(", ").toStdString();
    EXPECT_EQ(count("PUT /Sale/Detail/Update"), 0);
    EXPECT_EQ(grid->boundRowCount(), 2);

    // Row 2 the same way.
    enterProduct(1, "LEGU01");
    enterTo("1:quantity");
    replaceText("4");
    enterTo("1:price");
    replaceText("1,2");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFocus("2:code"));
    keys << focusedCell();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 2);

    // Up from the blank row's code: the row above, in its first cell (a saved
    // line offers no code); the clean blank row sends nothing.
    requests.clear();
    key(Qt::Key_Up);
    ASSERT_TRUE(waitFocus("1:label1")) << focusedCell().toStdString();
    keys << focusedCell();
    // Up again keeps the column; Enter moves to the quantity, which is changed.
    key(Qt::Key_Up);
    ASSERT_TRUE(waitFocus("0:label1"));
    keys << focusedCell();
    EXPECT_TRUE(requests.isEmpty()) << requests.join(", ").toStdString();
    enterTo("0:quantity");
    replaceText("5");
    // Down commits the changed row (one update) and keeps the column.
    key(Qt::Key_Down);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFocus("1:quantity")) << focusedCell().toStdString();
    keys << focusedCell();
    EXPECT_EQ(count("PUT /Sale/Detail/Update"), 1) << requests.join(", ").toStdString();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 0);
    // Down from a clean row sends nothing; on the blank row the quantity is
    // not an input yet, so the column is clamped to its last input.
    requests.clear();
    key(Qt::Key_Down);
    ASSERT_TRUE(waitFocus("2:code")) << focusedCell().toStdString();
    keys << focusedCell();
    EXPECT_TRUE(requests.isEmpty()) << requests.join(", ").toStdString();
    // Down on the blank row: nothing.
    key(Qt::Key_Down);
    EXPECT_TRUE(focusIs("2:code"));
    keys << focusedCell();

    // Row 3, then the grid with its three lines.
    enterProduct(2, "EPIC01");
    enterTo("2:quantity");
    replaceText("1");
    enterTo("2:price");
    replaceText("7");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFocus("3:code"));
    keys << focusedCell();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 1);
    bothThemes(QStringLiteral("sale_fast_grid"));

    const QList<SaleDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].productCode, "FRUI01");
    EXPECT_EQ(lines[1].productCode, "LEGU01");
    EXPECT_EQ(lines[2].productCode, "EPIC01");
    EXPECT_DOUBLE_EQ(lines[0].priceEntry.value_or(0), 2.5);
    EXPECT_DOUBLE_EQ(lines[1].priceEntry.value_or(0), 1.2);
    EXPECT_FALSE(grid->hasPendingEdit());

    // The focused cell after each key: a new row runs code, designation,
    // quantity, price (the lot is no input for these products), then the
    // new blank row's code; the arrows keep the column, clamped to the inputs
    // of the row they reach.
    const QStringList expected{
        "0:label1", "0:quantity", "0:price", "1:code",              // row 1
        "1:label1", "1:quantity", "1:price", "2:code",              // row 2
        "1:label1", "0:label1", "0:quantity", "1:quantity", "2:code", // Up, Up, Enter, Down, Down
        "2:code",                                                    // Down on the blank row
        "2:label1", "2:quantity", "2:price", "3:code",              // row 3
    };
    EXPECT_EQ(keys, expected) << keys.join(", ").toStdString();
}

TEST_F(SaleFastGridTest, ARowWithoutPriceIsRefusedBeforeAnythingIsSent)
{
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    enterProduct(0, "LEGU03");
    enterTo("0:quantity");
    replaceText("2");
    enterTo("0:price");
    replaceText("0");
    requests.clear();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 5s));
    QStringList texts;
    for (QLabel *label : topDialog()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.join('|').contains("Prix requis")) << texts.join('|').toStdString();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 0) << requests.join(", ").toStdString();
    // Closing the message leaves the row as it was, its price focused.
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }, 5s));
    EXPECT_TRUE(waitFocus("0:price")) << focusedCell().toStdString();
    EXPECT_TRUE(grid->hasPendingEdit());
    EXPECT_TRUE(serverLines().isEmpty());
}

TEST_F(SaleFastGridTest, TheFastModeOpensTheGridAndShiftF8SwitchesViews)
{
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    EXPECT_TRUE(page->showsFastGrid());
    EXPECT_EQ(page->productView(), nullptr);

    key(Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return !page->showsFastGrid() && page->productView(); }, 5s));
    key(Qt::Key_F8, Qt::ShiftModifier);
    ASSERT_TRUE(waitUntil([&] { return page->showsFastGrid(); }, 5s));
    EXPECT_TRUE(waitFocus("0:code")) << focusedCell().toStdString();
}

TEST_F(SaleFastGridTest, AReloadKeepsTheRowBeingEdited)
{
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    enterProduct(0, "FRUI02");
    enterTo("0:quantity");
    replaceText("6");
    SaleLineEditor *editing = grid->rowEditor(0);

    // The page re-reads the document and its lines (a header save does).
    requests.clear();
    page->reloadSale();
    grid->reloadLines();
    ASSERT_TRUE(waitUntil([&] { return count("POST /Sale/Detail/Search") >= 1 && !grid->list()->isLoading(); }, 10s));
    QTest::qWait(50);
    EXPECT_EQ(grid->rowEditor(0), editing);
    EXPECT_TRUE(grid->hasPendingEdit());
    EXPECT_EQ(grid->rowFields(0)->code.text(), "FRUI02");
    EXPECT_EQ(grid->rowFields(0)->targetQuantity.text().left(1), "6");
    EXPECT_TRUE(waitFocus("0:quantity")) << focusedCell().toStdString() << " " << requests.join(", ").toStdString();
    EXPECT_EQ(count("POST /Sale/Detail/New"), 0);
}

TEST_F(SaleFastGridTest, TwoQuickCommitsOfOneRowMakeOneLine)
{
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    enterProduct(0, "LEGU02");
    enterTo("0:quantity");
    replaceText("2");
    enterTo("0:price");
    replaceText("3");
    // The server takes its time: the second commit comes before its reply.
    admin("/_Test/Fault", R"({"path": "/Sale/Detail/New", "delayMs": 800, "count": 1})");
    requests.clear();
    grid->saveRow(0);
    SaleLineEditor *editor = grid->rowEditor(0);
    ASSERT_NE(editor, nullptr);
    editor->setTargetQuantity(QStringLiteral("9")); // typed while waiting
    grid->saveRow(0);
    ASSERT_TRUE(waitUntil([&] { return count("PUT /Sale/Detail/Update") == 1 && !grid->isBusy(); }, 10s))
        << requests.join(", ").toStdString();
    QTest::qWait(100);
    EXPECT_EQ(count("POST /Sale/Detail/New"), 1) << requests.join(", ").toStdString();
    const QList<SaleDetail> lines = serverLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].productCode, "LEGU02");
}

TEST_F(SaleFastGridTest, TheFullLineFormOfF3ValidatesBeforeSaving)
{
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    enterProduct(0, "FRUI03");
    enterTo("0:quantity");
    replaceText("2");
    enterTo("0:price");
    replaceText("4");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitFocus("1:code"));

    // F3 on the saved row opens its full form; a price of 0 on a line that
    // is not free is refused there, before anything is sent.
    key(Qt::Key_Up);
    ASSERT_TRUE(waitFocus("0:label1"));
    key(Qt::Key_F3);
    SaleLinePanelModal *modal = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        modal = window->findChild<SaleLinePanelModal *>();
        return modal && modal->editor();
    }, 10s));
    modal->editor()->onPriceEntrySubmitted(QStringLiteral("0"));
    requests.clear();
    modal->save();
    ASSERT_TRUE(waitUntil([&] {
        ModalLayer *top = topDialog();
        if (!top)
            return false;
        for (QLabel *label : top->findChildren<QLabel *>())
            if (label->text().contains("Prix requis") || label->text().contains(QStringLiteral("zéro")))
                return true;
        return false;
    }, 5s));
    EXPECT_EQ(count("PUT /Sale/Detail/Update"), 0) << requests.join(", ").toStdString();
}

// The product's own read, then its tariff line's and its last sold price's:
// no read failing empties the code, opens the product list or prices a line
// outside the tariff or as never sold to the customer.
TEST_F(SaleFastGridTest, ACodeWhoseLookUpFailsStaysTypedAndEnterAsksAgain)
{
    const auto keep = keepToastsUp();
    ASSERT_NE(openGrid(), nullptr);
    ASSERT_TRUE(waitFocus("0:code"));
    typeText(QStringLiteral("FRUI01"));
    for (const char *route : {"/Product/GetByCode", "/Tariff/TariffProduct/GetByProductId", "/Sale/Detail/LastPrice"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            requests.clear();
            const int toldBefore = int(window->findChildren<ZavoToast *>().size());
            key(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] {
                return count(QStringLiteral("GET ") + QString::fromLatin1(route)) >= 1 && !grid->isBusy();
            }, 10s)) << requests.join(", ").toStdString();
            QTest::qWait(50);
            EXPECT_EQ(grid->rowFields(0)->code.text().toStdString(), "FRUI01") << "the typed code stays";
            EXPECT_EQ(topDialog(), nullptr) << "no product list opens over an unread code";
            EXPECT_FALSE(grid->rowEditor(0)->detail().productId.has_value()) << "no line without its reads";
            EXPECT_GT(int(window->findChildren<ZavoToast *>().size()), toldBefore) << "the failure is told";
            EXPECT_TRUE(focusIs("0:code")) << focusedCell().toStdString();
            deleteFaults();
        }
    }
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        SaleLineEditor *editor = grid->rowEditor(0);
        return editor && editor->detail().productId && !grid->isBusy();
    }, 10s));
    EXPECT_EQ(grid->rowEditor(0)->detail().productCode, "FRUI01");
    EXPECT_TRUE(waitFocus("0:label1")) << focusedCell().toStdString();
}

} // namespace
} // namespace zavo::testing
