// The cards of the dashboard list show the names users gave as they typed
// them: a name that looks like markup is drawn as its own characters.
#include "pages/stat/stat_list_cards.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// Wide enough for every character of `text`: markup would draw far fewer.
bool showsEveryCharacter(const QLabel *label, const QString &text)
{
    return label && label->text() == text
           && label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(text) - 2;
}

TEST(StatListCards, ANameThatLooksLikeMarkupShowsAsPlainText)
{
    const QString name = QStringLiteral("<b>Marée</b> &amp; <img src=\"x\"> 2026");
    for (const StatCardKind kind : {StatCardKind::folder, StatCardKind::dashboard, StatCardKind::chip}) {
        SCOPED_TRACE(int(kind));
        StatListCard card(kind, name);
        card.setCaption(name);
        EXPECT_TRUE(showsEveryCharacter(card.findChild<QLabel *>("statCardTitle"), name));
        if (kind == StatCardKind::dashboard) {
            card.setPathLabel(name);
            card.setDetail(name);
            EXPECT_TRUE(showsEveryCharacter(card.findChild<QLabel *>("statCardPath"), name));
            EXPECT_TRUE(showsEveryCharacter(card.findChild<QLabel *>("statCardDetail"), name));
        }
    }
}

} // namespace
