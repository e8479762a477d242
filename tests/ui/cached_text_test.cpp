/*
 * Compares text drawn through drawCachedText with the same text drawn by QPainter, pixel by pixel,
 * on a first paint and again once the text is kept. The cache is shared by the whole process, so
 * the tests empty it with clearCachedTexts where they need a known start. The later tests go
 * through real widgets: they switch the theme or the language, grab the window, empty the cache
 * and grab again, and the two pictures must be equal.
 */
#include "styles/cached_text.h"

#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::test {
namespace {

// One placement of a text. The font is a function, so each painting builds it anew from the
// application font of that moment.
struct TextCase
{
    const char *name;
    QString text;
    QRectF rect;
    int flags;
    std::function<QFont()> font;
    QTransform transform;
};

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QFont pointFont(double points, bool italic = false)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setItalic(italic);
    return font;
}

// `draw` on a fresh image of a plain light ground.
QImage painted(const TextCase &c, QColor ink, const std::function<void(QPainter &)> &draw)
{
    // Large enough for the scaled case too: its box of 150 by 40 at (2, 2), doubled, ends at (304,
    // 84).
    QImage image(320, 96, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is compared.
    image.fill(QColor(250, 248, 240));
    QPainter painter(&image);
    painter.setTransform(c.transform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(c.font());
    painter.setPen(ink);
    draw(painter);
    return image;
}

QImage byQPainter(const TextCase &c, QColor ink = QColor(20, 30, 40))
{
    return painted(c, ink, [&c](QPainter &p) { p.drawText(c.rect, c.flags, c.text); });
}

// Shares painted() with byQPainter, so the draw call is the one thing that can make the two
// pictures differ.
QImage cached(const TextCase &c, QColor ink = QColor(20, 30, 40))
{
    return painted(c, ink, [&c](QPainter &p) { drawCachedText(p, c.rect, c.flags, c.text); });
}

// Counts exact mismatches with no tolerance. The loops follow the size of `a`, so `b` must be at
// least as large.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return count;
}

QList<TextCase> textCases()
{
    const int vLeft = Qt::AlignVCenter | Qt::AlignLeft;
    const QTransform none;
    // A shift by fractions of a pixel, so glyphs do not start on whole pixels.
    const QTransform moved = QTransform::fromTranslate(3.37, 1.71);
    const QTransform doubled = QTransform::fromScale(2, 2);
    const auto body = [] { return pixelFont(13); };
    const auto bold = [] { return pixelFont(14, QFont::Bold); };
    const auto points = [] { return pointFont(9.5, true); };
    // The cases marked as handed on hold a tab, a mnemonic, a line break, right-to-left text or
    // word wrap; they are held to the same equality as the plain ones.
    return {
        {"left, centred vertically", "Quantité 12,500", {4, 2, 150, 30}, vLeft, body, none},
        {"fractional box", "Préparation", {4.4, 2.3, 120.6, 27.7}, vLeft, body, moved},
        {"centred both ways", "F10", {10.5, 4.25, 61.3, 21.9}, Qt::AlignCenter, bold, none},
        {"right and bottom",
         "1 234,56 €",
         {0, 0, 140.2, 40.6},
         Qt::AlignRight | Qt::AlignBottom,
         body,
         moved},
        {"centred in a box it nearly fills",
         "Enregistrer",
         {3.3, 2.6, 71.9, 19.7},
         Qt::AlignCenter,
         bold,
         moved},
        {"clipped to a narrow box", "Stock disponible", {6, 6, 41.5, 20}, vLeft, bold, none},
        {"narrow box left unclipped",
         "Stock disponible",
         {6, 6, 41.5, 20},
         vLeft | Qt::TextDontClip,
         bold,
         none},
        {"scaled painter", "Ajouter un produit", {2, 2, 150, 40}, Qt::AlignCenter, body, doubled},
        {"point-sized italic font", "Lot 2026-12", {2, 2, 150, 40}, vLeft, points, none},
        {"a label's flags, no tab in the text",
         "Préparation",
         {2, 2, 150, 40},
         vLeft | Qt::TextExpandTabs,
         body,
         none},
        {"a tab (handed on)", "Colis\t12", {2, 2, 150, 40}, vLeft | Qt::TextExpandTabs, body, none},
        {"single-line flag", "Colis", {2, 2, 150, 40}, vLeft | Qt::TextSingleLine, body, none},
        {"ampersand without mnemonics", "Stock & préparation", {2, 2, 156, 40}, vLeft, body, none},
        {"ampersand as a mnemonic (handed on)",
         "&Enregistrer",
         {2, 2, 150, 40},
         vLeft | Qt::TextShowMnemonic,
         body,
         none},
        {"two lines (handed on)", "Ligne\nsuivante", {2, 2, 150, 44}, vLeft, body, none},
        {"right to left (handed on)", "שלום עולם", {2, 2, 150, 40}, vLeft, body, none},
        {"word wrap (handed on)",
         "Un libellé assez long pour passer à la ligne",
         {2, 2, 90, 44},
         Qt::AlignLeft | Qt::TextWordWrap,
         body,
         none},
    };
}

// The kept shaping paints what QPainter paints, the first time and from the
// cache, however the text is placed, clipped, scaled or moved.
TEST(CachedText, PaintsTheSamePixelsAsQPainter)
{
    // Emptied once and not per case, so cases also meet what earlier ones left: "Stock disponible"
    // comes in bold first clipped to 41.5 and then unclipped, and the second must not show the cut
    // of the first.
    clearCachedTexts();
    for (const TextCase &c : textCases()) {
        SCOPED_TRACE(c.name);
        const QImage expected = byQPainter(c);
        EXPECT_EQ(differingPixels(expected, cached(c)), 0) << "first paint";
        EXPECT_EQ(differingPixels(expected, cached(c)), 0) << "painted from the cache";
    }
    // Without this the test would pass even if nothing were ever kept.
    EXPECT_GT(cachedTextCount(), 0u);
}

TEST(CachedText, AShapedLineIsKeptAndReused)
{
    clearCachedTexts();
    const TextCase c = textCases().front();
    cached(c);
    const std::size_t kept = cachedTextCount();
    EXPECT_EQ(kept, 1u);
    cached(c);
    EXPECT_EQ(cachedTextCount(), kept) << "the same text in the same font is not shaped again";
}

// A text, a font or a pen that changes after a paint shows as it is now,
// never as it was kept.
TEST(CachedText, FollowsANewTextFontOrInk)
{
    clearCachedTexts();
    TextCase c = textCases().front();
    const QImage before = cached(c);

    c.text = "Quantité 13,500";
    // Shows that the two texts differ in pixels at all, so the equality below means something.
    EXPECT_NE(differingPixels(before, cached(c)), 0);
    EXPECT_EQ(differingPixels(byQPainter(c), cached(c)), 0) << "new text";

    c.font = [] { return pixelFont(13, QFont::Bold); };
    EXPECT_EQ(differingPixels(byQPainter(c), cached(c)), 0) << "bold font";
    c.font = [] { return pixelFont(15); };
    EXPECT_EQ(differingPixels(byQPainter(c), cached(c)), 0) << "larger font";

    const QColor red(200, 20, 20);
    // The same text and font were just painted in the default ink, so a colour kept with the
    // shaping would show here.
    EXPECT_EQ(differingPixels(byQPainter(c, red), cached(c, red)), 0) << "other ink";
}

TEST(CachedText, ElidedTextsAreTheMetricsOwnForEveryWidth)
{
    clearCachedTexts();
    const QString text = "Filet de merlu sans peau, calibre 200/300";
    for (const QFont &font : {pixelFont(13), pixelFont(12, QFont::DemiBold), pointFont(10)}) {
        const QFontMetricsF metrics(font);
        for (double width : {500.0, 180.0, 97.5, 40.0, 5.0}) {
            // The first pass works the text out, the second asks again for the same font, text and
            // width.
            for (int pass = 0; pass < 2; ++pass)
                EXPECT_EQ(cachedElidedText(font, text, Qt::ElideRight, width),
                          metrics.elidedText(text, Qt::ElideRight, width))
                    << font.pixelSize() << " px, width " << width;
        }
    }
}

TEST(CachedText, IsDroppedWhenTheInstalledFontsChange)
{
    clearCachedTexts();
    cached(textCases().front());
    ASSERT_GT(cachedTextCount(), 0u);
    // The signal is sent by hand, with no font installed. The count is read with no event loop in
    // between, so the cache must be emptied during the emit.
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(cachedTextCount(), 0u);
}

// Widgets painted through the theme: after a theme or language switch they
// show what a first paint, with nothing kept, shows.
class CachedTextWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        window.resize(420, 160);
        auto *layout = new QVBoxLayout(&window);
        // Both children belong to the window, which deletes them; the fixture's pointers own
        // nothing.
        label = new QLabel(&window);
        button = new ZavoElevatedButton(QString(), &window);
        button->setBadgeText("F10");
        layout->addWidget(label);
        layout->addWidget(button);
        followLanguage(label, [this] {
            label->setText(tx("Stock and preparation", "Stock & préparation"));
        });
        followLanguage(button,
                       [this] { button->setText(tx("Save the line", "Enregistrer la ligne")); });
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Theme and default locale belong to the process, so later tests would inherit them.
        ZavoTheme::apply(ThemeMode::light);
        switchLanguage(m_language);
    }
    static void switchLanguage(QLocale::Language language)
    {
        // The default locale changes before the event is sent, so that handlers choosing a text
        // already read the new language.
        QLocale::setDefault(QLocale(language));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCoreApplication::processEvents();
    }
    // The window as painted now, and as painted with nothing kept.
    std::pair<QImage, QImage> keptAndFresh()
    {
        window.grab(); // a first paint fills the cache
        const QImage kept = window.grab().toImage();
        clearCachedTexts();
        const QImage fresh = window.grab().toImage();
        return {kept, fresh};
    }

    // Read when the fixture is built, before a test can switch the language.
    QLocale::Language m_language = QLocale().language();
    QWidget window;
    QLabel *label = nullptr;
    ZavoElevatedButton *button = nullptr;
};

TEST_F(CachedTextWidgetsTest, AThemeSwitchRepaintsInTheNewColours)
{
    const auto [light, lightFresh] = keptAndFresh();
    EXPECT_EQ(differingPixels(light, lightFresh), 0);
    // The fresh grab has filled the cache again under the light theme, so the dark one is painted
    // over kept texts.
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    const QImage dark = window.grab().toImage();
    EXPECT_NE(differingPixels(light, dark), 0);
    clearCachedTexts();
    EXPECT_EQ(differingPixels(dark, window.grab().toImage()), 0)
        << "the dark window shows what it shows with nothing kept";
}

TEST_F(CachedTextWidgetsTest, ALanguageSwitchRepaintsTheNewTexts)
{
    // English first, so that the switch to French is a real change whatever language the test
    // started in.
    switchLanguage(QLocale::English);
    const QImage english = window.grab().toImage();
    switchLanguage(QLocale::French);
    ASSERT_EQ(label->text(), "Stock & préparation");
    const QImage french = window.grab().toImage();
    EXPECT_NE(differingPixels(english, french), 0);
    clearCachedTexts();
    EXPECT_EQ(differingPixels(french, window.grab().toImage()), 0)
        << "the French window shows what it shows with nothing kept";
}

} // namespace
} // namespace zavo::test
