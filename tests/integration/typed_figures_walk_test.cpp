// Figures as a clerk enters them in a quote's lines, against the demo folder:
// a weight typed with the keypad's decimal key, a price pasted from a bank's
// page, a quantity pasted from a spreadsheet with its thousands space; each
// field left with Tab, the line saved with F10 and read back from the server.
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "sale_editor_walk.h"

#include <QClipboard>
#include <QSet>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kQuote = 1; // VE000251, a quote of C0001

enum class Entry { Keypad, Paste };

struct Figure
{
    Entry entry;
    const char *text;
};

class TypedFiguresWalk : public SaleEditorWalkTest
{
protected:
    void SetUp() override
    {
        SaleEditorWalkTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    }

    static void enterFigure(ZavoNumberForm *field, Entry entry, const QString &text)
    {
        ZavoLineEdit *edit = field->lineEdit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        if (entry == Entry::Keypad) {
            QTest::keyClicks(edit, text, Qt::KeypadModifier, 30);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier, 30);
        }
        QTest::keyClick(edit, Qt::Key_Tab, Qt::NoModifier, 30);
        QApplication::processEvents();
    }

    static QList<SaleDetail> storedLines(qint64 headerId)
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = headerId;
        const auto answer = awaited(SaleService::getSaleDetails(filter));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response ? answer.response->dataList : QList<SaleDetail>();
    }
};

TEST_F(TypedFiguresWalk, AQuotesLinesStoreTheFiguresTypedAndPasted)
{
    SaleDetailPage *page = open(kQuote);
    ASSERT_NE(page, nullptr);
    SaleProductView *lines = page->productView();
    SaleLinePanel *panel = lines->panel();
    ASSERT_TRUE(
        waitUntil([&] { return lines->list()->isInitialized() && !lines->list()->isLoading(); },
                  10s));
    QSet<qint64> before;
    for (const SaleDetail &line : storedLines(kQuote))
        before << line.id;

    struct Line
    {
        const char *code;
        Figure quantity, price;         // the quantity in boxes when `box`, else the weight
        double box, weight, priceEntry; // 0: not checked
    };
    const Line entered[] = {
        // By the kilo: the weight typed on the keypad, the price pasted as a bank writes it.
        {"SAUM02", {Entry::Keypad, "10.4"}, {Entry::Paste, "1.234,50"}, 0, 10.4, 1234.5},
        // By the carton: a spreadsheet's cell, then the price on the keypad.
        {"FROM01", {Entry::Paste, "1\u00a0200\n"}, {Entry::Keypad, "3.5"}, 1200, 0, 3.5},
    };
    page->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return hasFocusIn(lines); }, 5s)) << focusName();
    for (const Line &line : entered) {
        SCOPED_TRACE(line.code);
        key(Qt::Key_F2);
        ASSERT_TRUE(waitUntil([&] { return hasFocusIn(panel->codeInput()); }, 5s)) << focusName();
        QTest::keyClicks(focused(), QString::fromLatin1(line.code), Qt::NoModifier, 30);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        auto *quantity = line.box > 0 ? panel->boxInput() : panel->weightInput();
        ASSERT_NE(quantity, nullptr);
        // The product's price shown: the line is the product's, the figures go to it.
        auto *price = qobject_cast<ZavoNumberForm *>(panel->inputOf(SaleLinePanelInput::priceEntry));
        ASSERT_NE(price, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return quantity->isEnabled() && lines->editor()->detail().priceEntry; },
                      5s));
        // The page gives the line's first field the keys once the line has
        // settled; the figures are entered from there, as a clerk's keys are.
        ASSERT_TRUE(waitUntil(
            [&] { return hasFocusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 5s))
            << focusName();
        enterFigure(quantity, line.quantity.entry, QString::fromUtf8(line.quantity.text));
        enterFigure(price, line.price.entry, QString::fromUtf8(line.price.text));
        EXPECT_EQ(lines->editor()->detail().priceEntry, line.priceEntry);
        key(Qt::Key_F10);
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s))
            << dialogText().toStdString() << " | " << focusName() << " box "
            << lines->editor()->detail().box.value_or(-1) << " weight "
            << lines->editor()->detail().weight.value_or(-1);
    }

    const QList<SaleDetail> stored = storedLines(kQuote);
    ASSERT_EQ(stored.size(), before.size() + 2);
    for (const Line &line : entered) {
        SCOPED_TRACE(line.code);
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const SaleDetail &d) {
            return !before.contains(d.id) && d.productCode == QLatin1String(line.code);
        });
        ASSERT_NE(found, stored.end());
        if (line.weight > 0)
            EXPECT_NEAR(found->weight.value_or(0), line.weight, 1e-9);
        if (line.box > 0)
            EXPECT_NEAR(found->box.value_or(0), line.box, 1e-9);
        EXPECT_NEAR(found->priceEntry.value_or(0), line.priceEntry, 1e-9);
    }
}

} // namespace
} // namespace zavo::testing
