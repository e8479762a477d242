/*
 * Checks the themed widgets in three ways: through the values they resolve, such as colours,
 * padding and shadows, through the pixels they paint, and through the mouse and key events they
 * are sent. Cases about focus, clicks or layout put the widget in a shown window first, while
 * those about a resolved value mostly use a widget that is never shown. ZavoTheme::apply changes
 * the whole application, so a case that switches to dark goes back to light before it ends.
 * Widgets made with new are given a parent or handed to a layout or panel, so the cases hold plain
 * pointers to them.
 */
#include "styles/zavo_palette.h"
#include "text_fit.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_circle.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// A shown 1920×1080 window so every scaled size is its design value.
struct DesignWindow
{
    DesignWindow()
    {
        // Sized before a child is added, so that a child reading its window's size finds the
        // design size from the start.
        window.resize(1920, 1080);
        layout = new QVBoxLayout(&window);
    }
    // The layout makes the window the widget's parent, so the window deletes it. The pointer comes
    // back with its own type, so a widget can be created, added and kept in one expression.
    template<class W>
    W *add(W *w)
    {
        layout->addWidget(w);
        return w;
    }
    // Activation is a request to the window system and may not be granted by the time this
    // returns. A case that depends on the window being active also waits with
    // qWaitForWindowActive.
    void show()
    {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    QWidget window;
    // A child object of the window and deleted with it; tests reach it to add a stretch.
    QVBoxLayout *layout;
};

TEST(ZavoCard, ExplicitShadowsWinOverTheStyleAndNoneMeansNoShadow)
{
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1920, 1080)));
    ZavoCard card;
    EXPECT_TRUE(card.effectiveShadows().isEmpty());
    card.setShadowStyle(BoxShadowStyleEnum::style1);
    const auto styled = card.effectiveShadows();
    // An assert and not an expect, since the next lines index both entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(styled.size(), 2);
    EXPECT_EQ(styled[0].blurRadius, 5);
    EXPECT_EQ(styled[1].blurRadius, 1);
    // rgb() reports full opacity whatever the alpha is, so the colour and its alpha are compared
    // apart. QColor stores alpha as an integer, which is why 0.1 needs a tolerance.
    EXPECT_EQ(styled[0].color.rgb(), QColor(Qt::black).rgb());
    EXPECT_NEAR(styled[0].color.alphaF(), 0.1, 0.005);
    EXPECT_EQ(styled[0].offset, QPointF());
    const QList<BoxShadow> mine{BoxShadow{Qt::red, {2, 2}, 3}};
    // The style is still set here, so the equality below shows that the explicit list takes
    // precedence and is not merely a fallback.
    card.setShadows(mine);
    EXPECT_EQ(card.effectiveShadows(), mine);
    EXPECT_EQ(card.effectiveBackground(), QColor(Qt::white));
    ZavoTheme::apply(ThemeMode::dark, Scale(QSizeF(1920, 1080)));
    EXPECT_EQ(card.effectiveBackground().rgb(), 0xFF1E293Bu);
    ZavoTheme::apply(ThemeMode::light, Scale(QSizeF(1920, 1080)));
    // Applying a theme leaves its style sheet on the application; clearing it keeps it off the
    // widgets of later cases.
    qApp->setStyleSheet({});
}

TEST(ShadowPixmap, IsCachedAndCoversTheShadowExtent)
{
    const auto shadows = ZavoCard::shadowsFromStyle();
    const QPixmap a = shadowPixmap(QSizeF(100, 50), 8, shadows);
    const QPixmap b = shadowPixmap(QSizeF(100, 50), 8, shadows);
    // Equal cache keys mean that both pixmaps share the same pixel data. A second rendering would
    // have a key of its own, even with identical pixels.
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    // The 100×50 box has grown by 10 in each direction. Split evenly that is 5 pixels a side, so
    // the pixel at (2, 30) below lies 3 pixels to the left of the box, where only blur can leave
    // ink.
    EXPECT_EQ(a.size(), QSize(110, 60));
    const QImage image = a.toImage();
    EXPECT_GT(qAlpha(image.pixel(2, 30)), 0) << "blur reaches outside the box";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corner stays clear";
}

struct ChipCase
{
    ZavoChipStyle style;
    // Without a value the fill is left to the style; with one, the flat style takes it.
    std::optional<QColor> background;
    QRgb fill, border; // with alpha
};

class ChipColours : public ::testing::TestWithParam<ChipCase>
{};

TEST_P(ChipColours, FollowTheStyle)
{
    const auto c = GetParam();
    // The label colour is opaque, so a lower alpha in an expected colour comes from the style and
    // not from this input.
    ZavoChip chip(QStringLiteral("Paid"), QColor::fromRgb(0xFF22C55E), c.style);
    chip.setBackgroundColor(c.background);
    EXPECT_EQ(chip.resolveBackground().rgba(), c.fill);
    EXPECT_EQ(chip.resolveBorder().rgba(), c.border);
}

// Tinted uses the label colour at alpha 0x33, which is 51 of 255 or one fifth, for both fill and
// border. Outlined has a fully transparent fill and an opaque border. Flat ignores the label
// colour: it has a fixed fill of its own until a background is given, and its border equals its
// fill.
INSTANTIATE_TEST_SUITE_P(
    Styles,
    ChipColours,
    ::testing::Values(ChipCase{ZavoChipStyle::tinted, std::nullopt, 0x3322C55E, 0x3322C55E},
                      ChipCase{ZavoChipStyle::outlined, std::nullopt, 0x00000000, 0xFF22C55E},
                      ChipCase{ZavoChipStyle::flat, std::nullopt, 0xFF5E81A2, 0xFF5E81A2},
                      ChipCase{ZavoChipStyle::flat, QColor(Qt::red), 0xFFFF0000, 0xFFFF0000}));

TEST(ZavoChip, DeleteButtonNarrowsTheRightPaddingAndCallsBack)
{
    DesignWindow w;
    auto *chip = w.add(new ZavoChip(QStringLiteral("Brussels"), Qt::blue));
    // The stretch takes up the spare height of the window, so that the chip is not pulled tall by
    // the layout.
    w.layout->addStretch();
    w.show();
    EXPECT_DOUBLE_EQ(chip->effectivePadding().right(), 16);
    int deleted = 0;
    chip->setDeletable(true);
    QObject::connect(chip, &ZavoChip::deleteClicked, [&] { ++deleted; });
    // The padding on the right drops from 16 to 8 as soon as the chip is deletable, before any
    // event is processed.
    EXPECT_DOUBLE_EQ(chip->effectivePadding().right(), 8);
    // Lets a pending relayout finish first, since the click below aims at the centre of the
    // button's rectangle as it is at that moment.
    QApplication::processEvents();
    QTest::mouseClick(chip, Qt::LeftButton, {}, chip->deleteButtonRect().center().toPoint());
    EXPECT_EQ(deleted, 1);
    // Four pixels from the left edge at mid-height, on the opposite end from the delete button.
    QTest::mouseClick(chip, Qt::LeftButton, {}, QPoint(4, chip->height() / 2));
    EXPECT_EQ(deleted, 1) << "a click on the label is not a delete";
}

TEST(ZavoCircle, RadiusAndHalfRegions)
{
    // 4.25 is 0.75 less than half of the size 10.
    EXPECT_DOUBLE_EQ(ZavoCircle::radiusFor(10), 4.25);
    const QSizeF s(10, 10);
    // The two points of a case mirror each other through the centre (5, 5), as (2, 5) and (8, 5)
    // do. A half drawn on the opposite side therefore fails both checks.
    struct Case
    {
        ZavoCircleHalfSide side;
        QPointF inside, outside;
    };
    const Case cases[] = {
        {ZavoCircleHalfSide::left, {2, 5}, {8, 5}},
        {ZavoCircleHalfSide::right, {8, 5}, {2, 5}},
        {ZavoCircleHalfSide::top, {5, 2}, {5, 8}},
        {ZavoCircleHalfSide::bottom, {5, 8}, {5, 2}},
        {ZavoCircleHalfSide::topLeft, {2, 2}, {8, 8}},
        {ZavoCircleHalfSide::topRight, {8, 2}, {2, 8}},
        {ZavoCircleHalfSide::bottomLeft, {2, 8}, {8, 2}},
        {ZavoCircleHalfSide::bottomRight, {8, 8}, {2, 2}},
    };
    for (const auto &c : cases) {
        const QPainterPath path = ZavoCircle::halfPath(s, c.side);
        EXPECT_TRUE(path.contains(c.inside)) << int(c.side);
        EXPECT_FALSE(path.contains(c.outside)) << int(c.side);
    }
}

TEST(ZavoCircle, HalfFillKeepsTheWholeOutline)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this fill the check for an empty right
    // half could read leftovers.
    image.fill(Qt::transparent);
    {
        // The inner scope destroys the painter, which ends the painting before the pixels are
        // read.
        QPainter p(&image);
        ZavoCircle::paint(p,
                          QSizeF(20, 20),
                          Qt::red,
                          ZavoCircleFill::half,
                          ZavoCircleHalfSide::left,
                          1.5);
    }
    // Row 10 crosses the middle of the circle. Column 5 lies in the filled half, column 14 in the
    // empty half but inside the outline, and column 19 is the last one, where only the outline can
    // leave ink.
    EXPECT_GT(qAlpha(image.pixel(5, 10)), 200) << "left half filled";
    EXPECT_EQ(qAlpha(image.pixel(14, 10)), 0) << "right half empty inside";
    EXPECT_GT(qAlpha(image.pixel(19, 10)), 0) << "right outline drawn";
}

// Each test starts with the button focused and a line edit beside it that can take the focus away.
// Presses are counted through clicked, so a key that presses the button counts like a mouse click.
struct ButtonFixture : ::testing::Test
{
    void SetUp() override
    {
        button = w.add(new ZavoElevatedButton(QStringLiteral("Save")));
        QObject::connect(button, &QAbstractButton::clicked, [this] { ++pressed; });
        field = w.add(new QLineEdit);
        w.show();
        // Focus is given once the window is shown, and the events are processed so that the tests
        // begin in a settled state.
        button->setFocus();
        QApplication::processEvents();
    }
    DesignWindow w;
    ZavoElevatedButton *button = nullptr;
    QLineEdit *field = nullptr;
    int pressed = 0;
};

TEST_F(ButtonFixture, EnterWithAListenerGoesToItInsteadOfPressing)
{
    int entered = 0;
    // Having a listener connected is itself what changes the meaning of Return: the signal is
    // emitted and the button is not clicked.
    QObject::connect(button, &ZavoElevatedButton::enterPressed, [&] { ++entered; });
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(ButtonFixture, EnterWithoutAListenerPressesAndEscapeBubbles)
{
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);

    // It needs no Q_OBJECT, as it declares no signals or slots and only overrides a virtual
    // method.
    struct EscapeCatcher : QObject
    {
        int seen = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++seen;
            // False lets the event go on, so that watching it does not change its path.
            return false;
        }
    } catcher;
    // The filter sees only events delivered to the window itself. The key is sent to the button,
    // so a count of one means the button ignored it and Qt passed it up to the parent.
    w.window.installEventFilter(&catcher);
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(catcher.seen, 1) << "Escape without a listener reaches the window";

    int escaped = 0;
    QObject::connect(button, &ZavoElevatedButton::escapePressed, [&] { ++escaped; });
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_EQ(escaped, 1);
    EXPECT_EQ(catcher.seen, 1) << "consumed for the listener";
}

TEST_F(ButtonFixture, PaddingBadgeAndFocusedSide)
{
    EXPECT_EQ(button->resolvePadding(), QMarginsF(14, 8, 14, 8));
    // Parented to the window but not added to the layout; the padding can be resolved without the
    // button being laid out or shown.
    auto *iconOnly = new ZavoElevatedButton(QString(), &w.window);
    EXPECT_EQ(iconOnly->resolvePadding(), QMarginsF(24, 12, 24, 12)) << "the style's own padding";
    // An empty text counts as no badge, so the width taken next is that of the bare button.
    button->setBadgeText(QString());
    EXPECT_FALSE(button->showsBadge());
    const int plain = button->sizeHint().width();
    button->setBadgeText(QStringLiteral("F2"));
    EXPECT_GT(button->sizeHint().width(), plain);

    // The button holds the focus from SetUp, so the missing side is due to no focused side having
    // been set, and not to a lack of focus.
    EXPECT_FALSE(button->resolveSide().has_value());
    const BorderSide focused{QColor::fromRgb(0xFF194A7A), 5};
    button->setFocusedBorderSide(focused);
    EXPECT_EQ(button->resolveSide(), focused);
    field->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(button->resolveSide().has_value()) << "no border side when not focused";
}

// A save button disabled by its own press while it holds the focus: the
// focus goes back to the page, never on to the delete button beside it.
TEST(ZavoElevatedButton, DisabledWhileFocusedHandsTheFocusToItsPageNotToTheNextButton)
{
    DesignWindow w;
    auto *page = w.add(new QWidget);
    // A plain QWidget accepts no focus by default, and the page has to be able to take it back.
    page->setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(page);
    auto *save = new ZavoElevatedButton(QStringLiteral("Save"), page);
    auto *remove = new ZavoElevatedButton(QStringLiteral("Delete"), page);
    row->addWidget(save);
    row->addWidget(remove);
    w.show();
    // hasFocus is true only in the active window, so the focus checks need the activation to have
    // happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    save->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(save->hasFocus());
    // Qt by itself moves the focus from a disabled widget to the next one in the tab order. That
    // would be the delete button, which a repeated key press would then trigger.
    save->setEnabled(false);
    EXPECT_EQ(QApplication::focusWidget(), page);

    // Tab from an enabled button still walks on to the next one.
    save->setEnabled(true);
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), remove);
}

// Every button shows where the focus is, whatever its fill: a ring in its
// label's colour unless it names its own focused side.
TEST(ZavoElevatedButton, AFocusedButtonIsDrawnWithARingOnEveryFill)
{
    DesignWindow w;
    auto *button = w.add(new ZavoElevatedButton(QStringLiteral("Delete")));
    auto *other = w.add(new QLineEdit);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    for (const QColor fill : {QColor(0xFF4CAF50), QColor(0xFFE53935), QColor(Palette::kBrandButton)}) {
        button->setBackgroundColor(fill);
        // Moves the focus off the button for each fill, so that the two pictures differ in nothing
        // but the focus.
        other->setFocus();
        QApplication::processEvents();
        const QImage plain = button->grab().toImage();
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage focused = button->grab().toImage();
        // Any difference in the picture satisfies this check; the pixel comparison below ties it
        // to the place of the ring.
        EXPECT_NE(focused, plain) << fill.name().toStdString();
        // The ring runs inside the outline, 3 pixels in, along the whole left edge.
        const int x = 3;
        const int y = button->height() / 2;
        EXPECT_NE(focused.pixel(x, y), plain.pixel(x, y)) << fill.name().toStdString();
    }
}

TEST(ZavoElevatedButton, TheCursorFollowsWhetherItIsEnabled)
{
    ZavoElevatedButton button(QStringLiteral("Print"));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    // QWidget keeps its cursor when it is disabled, so the change has to come from the button.
    button.setEnabled(false);
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
    button.setEnabled(true);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

// A button measures its label once: a new text, badge or boldness is measured
// and painted anew, as a button made with them from the start.
TEST(ZavoElevatedButton, ALabelChangedAfterAPaintIsMeasuredAndPaintedAnew)
{
    // Rendering into an image needs no shown window. The fixed 240×48 size and the transparent
    // start make two pictures comparable pixel by pixel, whatever the label's length.
    const auto picture = [](ZavoElevatedButton &button) {
        button.resize(240, 48);
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image);
        return image;
    };
    // Both are drawn at one size first, so that they are measured at one scale.
    ZavoElevatedButton changed(QStringLiteral("Print"));
    // Painting here makes the button measure its first label, so a measurement kept by mistake
    // would show in the comparisons below.
    const QImage before = picture(changed);
    const int shortWidth = changed.sizeHint().width();
    changed.setText(QStringLiteral("Print the delivery notes"));
    changed.setBadgeText(QStringLiteral("F9"));
    changed.setBoldLabel(false);
    ZavoElevatedButton fresh(QStringLiteral("Print the delivery notes"));
    fresh.setBadgeText(QStringLiteral("F9"));
    fresh.setBoldLabel(false);
    // The fresh button is painted before the size hints are compared, which puts both at the same
    // size by then.
    const QImage freshPicture = picture(fresh);
    EXPECT_GT(changed.sizeHint().width(), shortWidth);
    EXPECT_EQ(changed.sizeHint(), fresh.sizeHint());
    const QImage after = picture(changed);
    EXPECT_NE(after, before);
    // QImage compares size and content, so one differing pixel from a stale text layout fails
    // this.
    EXPECT_EQ(after, freshPicture);
}

// In both themes a disabled button's label must stay readable.
TEST(ZavoElevatedButton, DisabledLabelDiffersFromItsBackground)
{
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        // Made after the theme is applied, a new one for each mode, so that no state carries over
        // from the other.
        ZavoElevatedButton button(QStringLiteral("Print"));
        button.setEnabled(false);
        EXPECT_NE(button.foreground(), button.background()) << int(mode);
    }
    ZavoTheme::apply(ThemeMode::light);
}

// A red or green button that cannot be pressed takes the disabled fill like
// any other: it must not look armed.
TEST(ZavoElevatedButton, ADisabledButtonOfItsOwnColourLooksDisabled)
{
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        // The reference: a disabled button without colours of its own, in the same mode.
        ZavoElevatedButton plain(QStringLiteral("Print"));
        plain.setEnabled(false);
        ZavoElevatedButton red(QStringLiteral("Delete"));
        red.setBackgroundColor(QColor(0xFFE53935));
        red.setForegroundColor(Qt::white);
        // Checked while enabled, to show that the own fill was in force. Otherwise the equality
        // after disabling could hold merely because the colour was never taken.
        EXPECT_EQ(red.background(), QColor(0xFFE53935));
        red.setEnabled(false);
        EXPECT_EQ(red.background(), plain.background()) << int(mode);
        EXPECT_EQ(red.foreground(), plain.foreground()) << int(mode);
    }
    ZavoTheme::apply(ThemeMode::light);
}

// The bands of rows in which a button's label leaves ink on its fill.
int inkBands(QWidget &button)
{
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The fill is sampled at x 6, left of the scanned columns, so the label must not reach that
    // far.
    const QColor fill = image.pixelColor(6, image.height() / 2);
    int bands = 0;
    bool inBand = false;
    // Four rows and twelve columns at each edge are left out, so that the button's outline is not
    // taken for ink.
    for (int y = 4; y < image.height() - 4; ++y) {
        bool ink = false;
        for (int x = 12; x < image.width() - 12 && !ink; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up. A pixel off by 40 in each gives 120 and
            // does not count yet, which leaves out the faint edges of smoothed letters.
            ink = std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green())
                      + std::abs(c.blue() - fill.blue())
                  > 120;
        }
        bands += ink && !inBand ? 1 : 0;
        inBand = ink;
    }
    return bands;
}

// Two buttons side by side in a card too narrow for their labels on one
// line: a label that may wrap shows whole on two lines, one that may not is
// cut, and the text checker tells the one from the other.
TEST(ZavoElevatedButton, ALabelThatMayWrapShowsWholeWhereOneLineWouldCutIt)
{
    for (const bool wraps : {false, true}) {
        QWidget window;
        window.resize(1920, 1080);
        auto *card = new QWidget(&window);
        // Two buttons with equal stretch share these 300 pixels, so each gets less than 150.
        card->setFixedWidth(300);
        auto *row = new QHBoxLayout(card);
        auto *remove = new ZavoElevatedButton(QStringLiteral("Retirer tous les articles"));
        auto *add = new ZavoElevatedButton(QStringLiteral("Ajouter tous les articles"));
        for (ZavoElevatedButton *button : {remove, add}) {
            button->setLabelWraps(wraps);
            row->addWidget(button, 1);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        // A precondition: if one line fitted, neither branch would prove anything about wrapping
        // or cutting.
        ASSERT_LT(remove->width(), remove->sizeHint().width())
            << "the card leaves no room for one line";
        const QList<zavo::testing::CutText> cut = zavo::testing::cutTexts(&window);
        if (wraps) {
            // Each cut text is reported as a failure of its own, so the output names the labels
            // and not just their number.
            for (const zavo::testing::CutText &text : cut)
                ADD_FAILURE() << zavo::testing::describe(text).toStdString();
            EXPECT_EQ(inkBands(*remove), 2) << "the label drawn on two lines";
        } else {
            EXPECT_EQ(cut.size(), 2) << "both one-line labels are cut";
        }
    }
}

TEST(ZavoDialogModalHeader, CloseButtonClosesItsDialogAndIsNeverFocused)
{
    QWidget owner;
    owner.resize(1920, 1080);
    owner.show();
    auto *outer = new QDialog(&owner);
    outer->resize(1000, 600);
    // The inner dialog is a child of the outer one, so a close that went too far up the parents
    // would show in outerDone.
    auto *inner = new QDialog(outer);
    auto *layout = new QVBoxLayout(inner);
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Customers"), inner);
    layout->addWidget(header);
    auto *first = new QLineEdit(inner);
    auto *second = new QLineEdit(inner);
    layout->addWidget(first);
    layout->addWidget(second);
    // QDialog uses 0 for Rejected and 1 for Accepted, so -1 can only mean that finished has not
    // been emitted.
    int outerDone = -1, innerDone = -1;
    QObject::connect(outer, &QDialog::finished, [&](int r) { outerDone = r; });
    QObject::connect(inner, &QDialog::finished, [&](int r) { innerDone = r; });
    // open() returns at once, unlike exec(), so the test can go on with both dialogs showing.
    outer->open();
    inner->open();
    inner->resize(800, 400);
    QApplication::processEvents();

    EXPECT_EQ(header->focusPolicy(), Qt::NoFocus);
    first->setFocus();
    // Four steps are more than the two line edits, so the walk wraps round past the header's place
    // in the chain.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), header);
    }
    QTest::mouseClick(header, Qt::LeftButton, {}, header->closeButtonRect().center().toPoint());
    EXPECT_EQ(innerDone, QDialog::Rejected);
    EXPECT_EQ(outerDone, -1) << "only the top-most dialog closes";
    EXPECT_TRUE(outer->isVisible());
}

TEST(ZavoShadowContainer, HeaderFlagAndReplacementHeader)
{
    ZavoShadowContainer panel;
    panel.setTitle(QStringLiteral("Addresses"));
    panel.setContent(new QLabel(QStringLiteral("body")));
    auto *built = qobject_cast<ZavoDialogHeader *>(panel.header());
    // The cast gives null for a header of another class, so this has to stop the test before built
    // is used.
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->title(), QStringLiteral("Addresses"));
    EXPECT_TRUE(built->drawsBottomLine());

    // Hiding the header leaves the panel without one and does not touch its content.
    panel.setHeaderShown(false);
    EXPECT_EQ(panel.header(), nullptr);
    EXPECT_NE(panel.content(), nullptr);

    panel.setHeaderShown(true);
    auto *replacement = new QLabel(QStringLiteral("custom"));
    panel.setReplacementHeader(replacement);
    EXPECT_EQ(panel.header(), replacement);
    // The built header must be gone from the panel's children, not just hidden behind the
    // replacement.
    EXPECT_EQ(panel.findChildren<ZavoDialogHeader *>().size(), 0);

    ZavoDialogHeader bordered(QStringLiteral("x"), ZavoDecoration{Qt::white, 0, QColor(Qt::red)});
    EXPECT_FALSE(bordered.drawsBottomLine()) << "an existing border is kept, no extra line";
}

} // namespace
