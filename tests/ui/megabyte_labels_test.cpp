// A one-line label of the kit given a text a server sent a megabyte long,
// when it is made and when its text is set later (a dashboard card's folder
// path): it holds the first characters a shown text is cut to, so it never
// shapes the megabyte at a layout or a paint.
#include "core/shown_text.h"
#include "pages/stat/stat_list_cards.h"
#include "theme/widgets/elided_label.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace zavo {
namespace {

const QString kMegabyte = QStringLiteral("Rayon ").repeated(170'000);

void expectCut(const QLabel *label, const char *where)
{
    ASSERT_NE(label, nullptr) << where;
    EXPECT_EQ(label->text().size(), kLongestShownText + 1) << where;
    EXPECT_TRUE(label->text() == cutToShown(kMegabyte)) << where;
}

TEST(MegabyteLabels, AnElidedLabelHoldsTheFirstCharactersOfAMegabyte)
{
    ElidedLabel made(kMegabyte);
    expectCut(&made, "made with it");
    made.resize(300, 20);
    EXPECT_LE(made.sizeHint().width(), made.fontMetrics().horizontalAdvance(made.text()) + 2);

    ElidedLabel set;
    set.setText(kMegabyte);
    expectCut(&set, "set later");

    StatListCard card(StatCardKind::dashboard, QStringLiteral("Ventes"));
    card.setPathLabel(kMegabyte);
    expectCut(card.findChild<QLabel *>(QStringLiteral("statCardPath")), "a card's folder path");
}

} // namespace
} // namespace zavo
