// The automatic-analysis cell of the document lists and its hover card: the
// icon colour, headline and percentage of each state, what the card shows and
// leaves out, and the card itself in a list: made only once the pointer has
// rested 250 ms on the cell, gone when the pointer moves to another cell.
#include "components/data_list/columns/ai_analysis_card.h"
#include "components/data_list/columns/ai_analysis_cell.h"
#include "components/data_list/data_list_hover_card.h"
#include "data_list_fixture.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

using namespace zavo;

AiAnalysisInputs inputsOf(std::optional<QString> status,
                          std::optional<double> score = std::nullopt,
                          std::optional<QString> shortComment = std::nullopt)
{
    AiAnalysisInputs inputs;
    inputs.status = std::move(status);
    inputs.score = score;
    inputs.shortComment = std::move(shortComment);
    return inputs;
}

class FrenchTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

using AiAnalysisStates = FrenchTexts;

TEST_F(AiAnalysisStates, ColourHeadlineAndPercentageOfEachState)
{
    constexpr QRgb red = 0xFFE40F0F, orange = 0xFFFD7F0B, green = 0xFF00B243, grey = 0xFF737373;
    const struct
    {
        const char *name;
        AiAnalysisInputs inputs;
        QRgb colour;
        const char *headline;
        std::optional<QString> percentage;
    } cases[] = {
        {"tagged at 0.95", inputsOf("TAGGED", 0.95, "Quantité x4"), red, "Quantité x4", "95 %"},
        {"tagged at 0.9499", inputsOf("TAGGED", 0.9499, "Prix bas"), orange, "Prix bas", "95 %"},
        {"tagged without score", inputsOf("TAGGED"), orange, "Commande inhabituelle", "0 %"},
        {"tagged, empty comment", inputsOf("TAGGED", 0.5, QString()), orange, "", "50 %"},
        {"analyzed 0.875", inputsOf("ANALYZED", 0.875), green, "Analysée — rien à signaler", "88 %"},
        {"analyzed 0.874", inputsOf("ANALYZED", 0.874), green, "Analysée — rien à signaler", "87 %"},
        {"in range", inputsOf("IN_RANGE", 0.7), green, "Analysée — dans la moyenne", std::nullopt},
        {"empty status", inputsOf(QString(), 0.9), grey, "Pas encore analysée", std::nullopt},
        {"unknown status", inputsOf("QUEUED"), grey, "Pas encore analysée", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AiAnalysisCell::colourOf(c.inputs), c.colour);
        EXPECT_EQ(AiAnalysisCell::headlineOf(c.inputs), QString::fromUtf8(c.headline));
        EXPECT_EQ(AiAnalysisCell::percentageOf(c.inputs), c.percentage);
        const ZavoDataCell cell = AiAnalysisCell::build(c.inputs, 16);
        EXPECT_TRUE(cell.hoverCard);
        EXPECT_EQ(cell.hoverDelayMs, 250);
        EXPECT_EQ(cell.text, c.percentage.value_or(QString()));
    }
    const ZavoDataCell none = AiAnalysisCell::build(inputsOf(std::nullopt, 0.99, "x"), 16);
    EXPECT_FALSE(none.hoverCard) << "no status: an empty cell without a card";
    EXPECT_TRUE(none.icon.isNull());
}

TEST_F(AiAnalysisStates, TheCardShowsTheCommentTheDateAndOneOutdatedNote)
{
    AiAnalysisInputs inputs = inputsOf("TAGGED", 0.97, "Quantité inhabituelle");
    inputs.longComment = QStringLiteral("Trois fois la quantité <habituelle>.");
    inputs.analysisDate = ZavoDateTime::parse(QStringLiteral("2026-03-05T10:00:00"));
    inputs.embeddingOutdated = true;
    inputs.commentOutdated = true;
    AiAnalysisCard card(inputs);
    EXPECT_EQ(card.headline()->text(), QStringLiteral("Quantité inhabituelle"));
    ASSERT_NE(card.percentage(), nullptr);
    EXPECT_EQ(card.percentage()->text(), QStringLiteral("97 %"));
    ASSERT_NE(card.longComment(), nullptr);
    EXPECT_TRUE(card.longComment()->text().contains("&lt;habituelle&gt;")) << "shown as text";
    EXPECT_EQ(card.analysisLine()->text(), QStringLiteral("IFC — analysé le 05/03/2026"));
    ASSERT_NE(card.outdatedNote(), nullptr);
    EXPECT_EQ(card.outdatedNote()->text(),
              QStringLiteral("Commande modifiée — réanalyse au prochain passage"));
    EXPECT_EQ(card.stateColour(), QColor::fromRgba(0xFFE40F0F));

    AiAnalysisInputs plain = inputsOf("IN_RANGE", 0.3);
    plain.longComment = QString();
    AiAnalysisCard quiet(plain);
    EXPECT_EQ(quiet.percentage(), nullptr);
    EXPECT_EQ(quiet.longComment(), nullptr) << "an empty comment adds no line";
    EXPECT_EQ(quiet.outdatedNote(), nullptr);
    EXPECT_EQ(quiet.analysisLine()->text(), QStringLiteral("IFC — analyse au prochain passage"));
}

class AiHoverInAList : public zavo::test::DataListTest
{
protected:
    void SetUp() override
    {
        DataListTest::SetUp();
        config.columns = {{QStringLiteral("Name")}, {QStringLiteral("IFC")}};
        config.rowBuilder = [](const SelectionItem<zavo::test::ListRecord> &item, int) {
            ZavoDataRow row;
            row.row.cells = {item.item.name,
                             AiAnalysisCell::build(inputsOf("ANALYZED", item.item.amount / 100.0), 16)};
            return row;
        };
    }

    // The pointer moved to the centre of the cell (row, column).
    void moveTo(int row, int column)
    {
        ZavoDataListView *view = list->table();
        const QPoint at = view->visualRect(list->model()->index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove,
                         QPointF(at),
                         QPointF(view->viewport()->mapToGlobal(at)),
                         Qt::NoButton,
                         Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }

    int columnOfCards() const
    {
        for (int c = 0; c < list->model()->columnCount(); ++c)
            if (const ZavoDataCell *cell = list->model()->cell(0, c); cell && cell->hoverCard)
                return c;
        return -1;
    }
};

TEST_F(AiHoverInAList, TheCardComesAfterTheRestAndGoesWithThePointer)
{
    createLoaded();
    const int cards = columnOfCards();
    ASSERT_GE(cards, 0);
    DataListHoverCard *hover = list->table()->hoverCard();
    moveTo(1, cards);
    zavo::test::processEventsFor(std::chrono::milliseconds(120));
    EXPECT_FALSE(hover->isShown()) << "not before 250 ms";
    ASSERT_TRUE(zavo::test::waitUntil([hover] { return hover->isShown(); }));
    auto *card = qobject_cast<AiAnalysisCard *>(hover->card());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parentWidget(), window.get()) << "an overlay of the window";
    EXPECT_EQ(card->percentage()->text(), QStringLiteral("20 %")) << "the hovered row's card";

    moveTo(1, cards == 0 ? 1 : 0); // a cell without a card
    QApplication::processEvents();
    EXPECT_FALSE(hover->isShown());
    moveTo(2, cards);
    zavo::test::processEventsFor(std::chrono::milliseconds(400));
    ASSERT_TRUE(hover->isShown());
    EXPECT_EQ(qobject_cast<AiAnalysisCard *>(hover->card())->percentage()->text(),
              QStringLiteral("30 %"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list->table()->viewport(), &leave);
    EXPECT_FALSE(hover->isShown());
}

} // namespace
