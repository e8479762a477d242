// Names are shown as their characters are, not as their control characters
// draw them: a file name holding a right-to-left override and a customer
// name holding a NUL look, wherever the kit shows a name, exactly as their
// visible text ("⟦U+202E⟧", "⟦U+0000⟧"), and never as the name without them.

#include "components/files/attachment_row.h"
#include "components/zavo_line_edit.h"
#include "extensions/visible_text.h"
#include "styles/cached_text.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/widgets/word_breaking_label.h"
#include "theme/zavo_theme.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::test {
namespace {

// After the override a bidirectional layout draws the rest from right to left, so "gnp.exe" would
// look like "exe.png" and the whole executable's name like "fdpexe.png".
const QString kOverriddenFileName = QStringLiteral("fdp\u202Egnp.exe");
// The length is given because a search for the terminator would stop at the NUL and leave "ACME".
// The nine units are four letters, the NUL, a space and "Ltd".
const QString kNameWithNul = QString::fromUtf16(u"ACME\u0000 Ltd", 9);

TEST(VisibleText, ShowsControlAndFormatCharactersAndLeavesTheRest)
{
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
    };
    // The first six rows must change and the last four must come back as they went in. Joiners and
    // tags are format characters too, yet emoji and some scripts need them to be drawn properly,
    // so a rule that replaced the whole category would break those rows. The characters past the
    // first plane take two QChars each, which is why U+1D173 has to be read as one code point to
    // give one mark.
    const std::vector<Case> cases{
        {"a right-to-left override", kOverriddenFileName, QStringLiteral("fdp⟦U+202E⟧gnp.exe")},
        {"a NUL", kNameWithNul, QStringLiteral("ACME⟦U+0000⟧ Ltd")},
        {"isolates and marks",
         QStringLiteral("a\u2067b\u2069c\u200Fd\u061C"),
         QStringLiteral("a⟦U+2067⟧b⟦U+2069⟧c⟦U+200F⟧d⟦U+061C⟧")},
        {"a zero-width space and a byte order mark",
         QStringLiteral("AC\u200BME\uFEFF"),
         QStringLiteral("AC⟦U+200B⟧ME⟦U+FEFF⟧")},
        {"C0 and C1 controls",
         QStringLiteral("a\u0007b\u0085c\u007F"),
         QStringLiteral("a⟦U+0007⟧b⟦U+0085⟧c⟦U+007F⟧")},
        {"a format character past the first plane",
         QString::fromUcs4(U"x\U0001D173y"),
         QStringLiteral("x⟦U+1D173⟧y")},
        {"letters, accents and scripts",
         QStringLiteral("Zoë Ñandú שלום مرحبا"),
         QStringLiteral("Zoë Ñandú שלום مرحبا")},
        {"joiners of emoji and scripts",
         QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB \u0645\u200C\u06CC"),
         QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB \u0645\u200C\u06CC")},
        {"a flag emoji's tags",
         QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E007F"),
         QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E007F")},
        {"tabs and line breaks", QStringLiteral("a\tb\r\nc"), QStringLiteral("a\tb\r\nc")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(visibleText(c.text), c.shown) << c.name;
}

// One way the kit shows a name, painted on a fresh image.
struct NamePainter
{
    // Printed with each failed comparison, since every painter runs through the same two checks.
    const char *name;
    // Takes the raw name and builds its widget anew on each call, so no state of one painting
    // reaches the next.
    std::function<QImage(const QString &)> paint;
};

// In a window of the design's size, so that the kit's sizes are its own.
QImage grabbed(QWidget &widget, QSize size)
{
    // The window is never shown: grab() renders the widget without it, and the window only lends
    // its size.
    QWidget window;
    window.resize(1920, 1080);
    widget.setParent(&window);
    widget.setGeometry(QRect(QPoint(0, 0), size));
    const QImage image = widget.grab().toImage();
    // The callers' widgets live on the stack. One still parented when the window is destroyed
    // would be deleted by it, and then destroyed a second time by its own scope.
    widget.setParent(nullptr);
    return image;
}

std::vector<NamePainter> namePainters()
{
    return {
        {"a list cell's text (the kit's text painting)",
         [](const QString &text) {
             QImage image(320, 40, QImage::Format_ARGB32_Premultiplied);
             // A new QImage holds undefined pixels. Without the fill, two paintings of the same
             // text could differ and the comparison would mean nothing.
             image.fill(Qt::white);
             QPainter painter(&image);
             painter.setPen(Qt::black);
             drawCachedText(painter, QRectF(4, 0, 312, 40), Qt::AlignVCenter, text);
             return image;
         }},
        {"a label",
         [](const QString &text) {
             QLabel label(text);
             return grabbed(label, {320, 40});
         }},
        {"a field showing its record's value",
         [](const QString &text) {
             ZavoLineEdit field;
             field.refreshText(text);
             return grabbed(field, {320, 40});
         }},
        {"an attachment's row",
         [](const QString &text) {
             FileInformation file;
             file.filename = text;
             // The future is already finished and holds no path, so the row has nothing to wait
             // for and both paintings see it in the same state.
             AttachmentRow row(file, {}, QtFuture::makeReadyFuture(std::optional<QString>()));
             return grabbed(row, {420, 64});
         }},
        {"a dialog's message, which can be selected",
         [](const QString &text) {
             WordBreakingLabel label(text);
             label.setTextInteractionFlags(Qt::TextSelectableByMouse);
             return grabbed(label, {320, 40});
         }},
        {"a toast's message too narrow for its words",
         [](const QString &text) {
             WordBreakingLabel label(text);
             // At 40 pixels the words do not fit on a line, so the text goes through the label's
             // breaking of words as well.
             return grabbed(label, {40, 80});
         }},
        {"a line of an error list, which can be selected",
         [](const QString &text) {
             QLabel label(text);
             label.setWordWrap(true);
             label.setTextInteractionFlags(Qt::TextSelectableByMouse);
             return grabbed(label, {320, 40});
         }},
        {"a line of information, which can be selected, given its value once shown",
         [](const QString &text) {
             QLabel label;
             label.setTextInteractionFlags(Qt::TextSelectableByMouse);
             // This image is thrown away. It only makes the label paint once while empty, so that
             // the name arrives through setText on a label already used, not through the
             // constructor.
             grabbed(label, {320, 40});
             label.setText(text);
             return grabbed(label, {320, 40});
         }},
        {"a dialog's title",
         [](const QString &text) {
             ZavoDialogModalHeader header(text);
             return grabbed(header, {420, 56});
         }},
    };
}

TEST(VisibleNames, EveryWayTheKitShowsANameShowsItsControlCharacters)
{
    // The theme is set once before any painting, so colours and fonts are equal on both sides of
    // each comparison.
    ZavoTheme::apply(ThemeMode::light);
    for (const NamePainter &painter : namePainters())
        for (const QString &name : {kOverriddenFileName, kNameWithNul}) {
            const QString shown = visibleText(name);
            QString hidden = name;
            // Each name holds just one of the two characters, so the other removal changes nothing
            // and one line serves both names.
            hidden.remove(QChar(0x202E)).remove(QChar(0));
            const QImage painted = painter.paint(name);
            // Compared pixel for pixel. The same painter makes both images, so only the text can
            // make them differ: the raw name has to look like its marks spelled out.
            EXPECT_EQ(painted, painter.paint(shown)) << painter.name << ": " << shown.toStdString();
            // The first check alone would pass for a painter that draws nothing, or that cuts off
            // the text before the mark. This one demands that the mark leaves a trace in the
            // image.
            EXPECT_NE(painted, painter.paint(hidden))
                << painter.name << ": " << shown.toStdString();
        }
}

TEST(VisibleNames, AFieldShowsTheVisibleTextWithoutReportingAnEdit)
{
    ZavoLineEdit field;
    QStringList edits;
    QObject::connect(&field, &ZavoLineEdit::userEdited, [&](const QString &text) { edits << text; });
    field.refreshText(kOverriddenFileName);
    EXPECT_EQ(field.text(), QStringLiteral("fdp⟦U+202E⟧gnp.exe"));
    // The field now holds the marked text, which differs from the raw name passed in again. A
    // refresh that compared the two and took the difference for typing would report an edit here.
    field.refreshText(kOverriddenFileName);
    EXPECT_TRUE(edits.isEmpty()) << "showing a value is no edit of it";
}

} // namespace
} // namespace zavo::test
