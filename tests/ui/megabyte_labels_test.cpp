// The kit's labels given a text a server sent a megabyte long: a one-line
// label when it is made and when its text is set later (a dashboard card's
// folder path), an attachment's name and category, an analysis's headline
// and comment. Each holds the first characters a shown text is cut to, so it
// never shapes the megabyte at a layout or a paint.
#include "components/data_list/columns/ai_analysis_card.h"
#include "components/files/attachment_row.h"
#include "core/shown_text.h"
#include "pages/stat/stat_list_cards.h"
#include "theme/widgets/elided_label.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Its labels holding more than a shown text and the markup around it.
std::vector<std::string> uncutLabels(const QWidget &widget)
{
    std::vector<std::string> uncut;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        if (label->text().size() > kLongestShownText + 100)
            uncut.push_back(label->objectName().toStdString() + " of "
                            + std::to_string(label->text().size()));
    return uncut;
}

TEST(MegabyteLabels, AnAttachmentAndAnAnalysisShowTheFirstCharactersOfAMegabyte)
{
    FileInformation file;
    file.id = 7;
    file.filename = kMegabyte;
    file.fileCategory = kMegabyte;
    file.contentType = QStringLiteral("application/pdf");
    const AttachmentRow row(file, {}, QtFuture::makeReadyFuture(std::optional<QString>()));
    EXPECT_EQ(uncutLabels(row), std::vector<std::string>());

    AiAnalysisInputs inputs;
    inputs.status = QStringLiteral("TAGGED");
    inputs.shortComment = kMegabyte;
    inputs.longComment = kMegabyte;
    const AiAnalysisCard card(inputs);
    EXPECT_EQ(uncutLabels(card), std::vector<std::string>());
    ASSERT_NE(card.longComment(), nullptr);
    EXPECT_TRUE(card.longComment()->text().contains(cutToShown(kMegabyte)));
}

} // namespace
} // namespace zavo
