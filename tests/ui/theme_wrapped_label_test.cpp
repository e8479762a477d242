// The word-wrapped label that keeps its measured sizes: it measures as a
// plain QLabel does, and measures again whenever what the text is laid out
// with has changed.
#include "theme/widgets/wrapped_label.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace zavo;

const QString kMessage = QStringLiteral(
    "Impossible de se connecter, aucun dossier configuré pour cet environnement.");

void prepare(QLabel &label)
{
    label.setWordWrap(true);
    label.setAlignment(Qt::AlignCenter);
    label.setText(kMessage);
}

// Every size a layout asks, at widths that wrap the text differently.
void expectSameSizes(const QLabel &wrapped, const QLabel &plain)
{
    EXPECT_EQ(wrapped.sizeHint(), plain.sizeHint());
    EXPECT_EQ(wrapped.minimumSizeHint(), plain.minimumSizeHint());
    for (const int width : {40, 120, 180, 260, 400, 900})
        EXPECT_EQ(wrapped.heightForWidth(width), plain.heightForWidth(width)) << "width " << width;
}

struct Change
{
    const char *name;
    std::function<void(QLabel &)> apply;
};

TEST(WrappedLabel, MeasuresAsAPlainLabelAndFollowsEachChangeOfWhatItMeasures)
{
    const QList<Change> changes = {
        {"longer text",
         [](QLabel &l) { l.setText(kMessage + QStringLiteral(" Réessayez plus tard.")); }},
        {"shorter text", [](QLabel &l) { l.setText(QStringLiteral("Aucun dossier")); }},
        {"larger font",
         [](QLabel &l) {
             QFont font = l.font();
             font.setPixelSize(26);
             font.setBold(true);
             l.setFont(font);
         }},
        {"contents margins", [](QLabel &l) { l.setContentsMargins(30, 4, 30, 4); }},
        {"margin", [](QLabel &l) { l.setMargin(12); }},
        {"indent", [](QLabel &l) { l.setIndent(40); }},
        {"minimum width", [](QLabel &l) { l.setMinimumWidth(220); }},
        {"maximum width", [](QLabel &l) { l.setMaximumWidth(150); }},
        {"style sheet padding",
         [](QLabel &l) { l.setStyleSheet(QStringLiteral("padding: 0 25px;")); }},
        {"rich text",
         [](QLabel &l) {
             l.setTextFormat(Qt::RichText);
             l.setText(QStringLiteral("<b>Impossible</b> de se connecter, <i>aucun</i> dossier."));
         }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        WrappedLabel wrapped;
        QLabel plain;
        prepare(wrapped);
        prepare(plain);
        // Measured once before the change, so a size kept from then would show.
        expectSameSizes(wrapped, plain);
        change.apply(wrapped);
        change.apply(plain);
        expectSameSizes(wrapped, plain);
    }
}

TEST(WrappedLabel, WrapsItsTextFromTheStart)
{
    WrappedLabel label(kMessage);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_TRUE(label.hasHeightForWidth());
    EXPECT_GT(label.heightForWidth(120), label.heightForWidth(900));
}

} // namespace
