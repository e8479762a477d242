// Icons drawn in a colour of the theme follow a theme switched while their
// page is open: the switch draws them again in the new theme's colour.
#include "components/dropdown/outlined_dropdown_button.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "hosted_app_fixture.h"
#include "notifier/app_theme_provider.h"
#include "pages/customer/customer_dashboard_page.h"
#include "theme/halvo_styles.h"
#include "theme/icons/kit_icons.h"
#include "wait_for.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The colour an icon is drawn in: that of its most opaque pixel.
std::optional<QColor> inkOfIconImage(const QImage &picture)
{
    // Format_ARGB32 keeps the channels apart from the alpha, so a half-transparent pixel still
    // gives the colour of the ink and not a darkened one.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Starts fully transparent: an empty or blank picture leaves it so and ends as "no colour". Of
    // equally opaque pixels the first one met is kept.
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
    // Below 200 of 255 there are only faint edges, too weak to tell a colour from. The test then
    // sees nothing shown yet and reads again.
    if (qAlpha(best) < 200)
        return std::nullopt;
    return QColor::fromRgb(qRed(best), qGreen(best), qBlue(best));
}

// Compares channel by channel with a tolerance of 12: a red of 100 matches 112 but not 113. No
// colour at all matches nothing, so a vanished icon fails the check.
bool sameInk(const std::optional<QColor> &shown, const QColor &expected)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 12; };
    return shown && near(shown->red(), expected.red()) && near(shown->green(), expected.green())
           && near(shown->blue(), expected.blue());
}

// The first visible child of that type and name, or null. A null name, as openCustomerWizard()
// passes, matches children whatever their name.
template<class T>
T *shownChild(QWidget *window, const QString &name)
{
    for (T *found : window->findChildren<T *>(name))
        if (found->isVisible())
            return found;
    return nullptr;
}

// One icon of a page: how to open the page, how to read the icon's colour
// once it is shown (nothing while it is not shown yet), and the colour the
// current theme draws it in.
struct ThemedIcon
{
    const char *what;
    // Called once for each icon, with the light theme already on, so that the icon is built in
    // light colours.
    std::function<void(Router &, QWidget *window)> open;
    // Read again and again by the waits below, so it looks the widgets up afresh each time and
    // holds on to none.
    std::function<std::optional<QColor>(QWidget *window)> ink;
    // Asked again after the switch to dark: its answer holds for the theme current at the call.
    std::function<QColor(QWidget *window)> expected;
};

// Captures the pointer and not the text, so the location has to outlive the function returned; the
// callers pass literals.
std::function<void(Router &, QWidget *)> goTo(const char *location)
{
    return [location](Router &router, QWidget *) { router.go(QString::fromLatin1(location)); };
}

// A value-list picker in a window of its own over the application's, which
// provides its notifiers; it stays open until the test ends.
void openAislePicker(Router &, QWidget *window)
{
    ValueListSelectorParams params;
    params.listIdentifier = QStringLiteral("STOCK_AISLE");
    params.parentId = 1; // the main warehouse
    params.canAdd = params.canEdit = params.canDelete = true;
    auto *picker = new ValueListSelectorPage(params);
    // Qt::Window gives the picker a window of its own while it stays a child of the application's:
    // findChildren() on that window still reaches its buttons, and it is deleted with its parent.
    // setParent() hides the widget, so show() has to come after.
    picker->setParent(window, Qt::Window);
    picker->resize(1000, 700);
    picker->show();
}

// The new-customer wizard, opened from its tile on the customers' dashboard.
void openCustomerWizard(Router &router, QWidget *window)
{
    router.go(QStringLiteral("/customer/dashboard"));
    OverviewTileWidget *tile = nullptr;
    // The tile is looked up anew at each try, as the dashboard may show before it. On a timeout
    // the failure is recorded and the null tile is not clicked; the test then stops where it waits
    // for the icon.
    EXPECT_TRUE(waitUntil(
        [&] {
            auto *dashboard = shownChild<CustomerDashboardPage>(window, QString());
            tile = dashboard ? dashboard->tile(QStringLiteral("New customer")) : nullptr;
            return tile != nullptr;
        },
        10s))
        << "not so within 10 s";
    if (tile)
        click(tile);
}

// Takes a pointer to the member rather than a colour: the list of icons is built once, and a
// colour read then would stay that of the theme of that moment.
std::function<QColor(QWidget *)> roleOfTheme(QColor ThemeSpec::*role)
{
    return [role](QWidget *) { return ZavoTheme::current().*role; };
}

// Reads the pixels of the button's icon. When several buttons of that name are visible, the last
// one counts; none visible, or one without an icon, gives no colour.
std::optional<QColor> buttonInk(QWidget *window, const char *name)
{
    QAbstractButton *button = nullptr;
    for (QAbstractButton *found : window->findChildren<QAbstractButton *>(QString::fromLatin1(name)))
        if (found->isVisible())
            button = found;
    return button && !button->icon().isNull()
               ? inkOfIconImage(button->icon().pixmap(24, 24).toImage())
               : std::nullopt;
}

// Asks the icon widget for its colour instead of reading pixels, looking only inside the visible
// holder of that name.
std::optional<QColor> kitIconInkIn(QWidget *window, const char *name)
{
    QWidget *holder = shownChild<QWidget>(window, QString::fromLatin1(name));
    auto *icon = holder ? holder->findChild<KitIconWidget *>() : nullptr;
    return icon ? std::optional<QColor>(icon->colour()) : std::nullopt;
}

// The search icon is a label's pixmap inside the field; labels that carry only text have a null
// pixmap and are passed over.
std::optional<QColor> searchBoxInk(QWidget *window)
{
    QWidget *field = shownChild<QWidget>(window, QStringLiteral("zavoSearchField"));
    if (!field)
        return std::nullopt;
    for (QLabel *label : field->findChildren<QLabel *>())
        if (!label->pixmap().isNull())
            return inkOfIconImage(label->pixmap().toImage());
    return std::nullopt;
}

// The arrow of the first visible drop-down that holds an icon widget; its own colour is read,
// without going through pixels.
std::optional<QColor> dropdownArrowInk(QWidget *window)
{
    for (OutlinedDropdownButton *dropdown : window->findChildren<OutlinedDropdownButton *>())
        if (dropdown->isVisible())
            if (auto *arrow = dropdown->findChild<KitIconWidget *>())
                return arrow->colour();
    return std::nullopt;
}

// Built at the first call and kept. Its entries hold functions and no colours or widgets, so they
// stay valid across pages and themes.
const std::vector<ThemedIcon> &themedIcons()
{
    static const std::vector<ThemedIcon> icons = {
        {"a list's search icon",
         goTo("/product/list"),
         searchBoxInk,
         roleOfTheme(&ThemeSpec::textFieldHint)},
        {"a drop-down's arrow",
         goTo("/lot/balance"),
         dropdownArrowInk,
         [](QWidget *window) { return HalvoDropdownStyle(window).iconStyle().color; }},
        {"the dashboard editor's drag handle",
         [](Router &router, QWidget *) {
             router.push(QStringLiteral("/stat/view"),
                         nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
         },
         [](QWidget *window) { return kitIconInkIn(window, "statEditToolbar"); },
         roleOfTheme(&ThemeSpec::onSurface)},
        {"a value list's history button",
         openAislePicker,
         [](QWidget *window) { return buttonInk(window, "valueListHistory"); },
         roleOfTheme(&ThemeSpec::onBackground)},
        {"the new-customer wizard's SIRET search",
         openCustomerWizard,
         [](QWidget *window) { return buttonInk(window, "customerNewSiretSearch"); },
         roleOfTheme(&ThemeSpec::onSurface)},
    };
    return icons;
}

using ThemeSwitchIconsWalk = HostedAppTest;

TEST_F(ThemeSwitchIconsWalk, IconsTakeTheColoursOfAThemeSwitchedWhileTheirPageIsOpen)
{
    startSignedInShell();
    // A fatal failure inside a helper only leaves that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    AppThemeProvider &theme = app()->context().theme();
    theme.toggleTheme(false);
    for (const ThemedIcon &icon : themedIcons()) {
        const std::string where = icon.what;
        theme.toggleTheme(false);
        icon.open(*router(), window.get());
        // Fatal, since without an icon there is nothing to compare; 15 s leave time for the page
        // and its data to load.
        ASSERT_TRUE(waitUntil([&] { return icon.ink(window.get()).has_value(); }, 15s))
            << where << ": not shown";
        // Kept for the whole turn: it is compared with the dark colour, then with the icon once
        // the theme is back to light.
        const QColor light = icon.expected(window.get());
        EXPECT_TRUE(sameInk(icon.ink(window.get()), light))
            << where << ", built in the light theme";

        theme.toggleTheme(true);
        const QColor dark = icon.expected(window.get());
        // With two colours within the tolerance, an icon that kept its old colour would pass the
        // check after the switch.
        ASSERT_FALSE(sameInk(light, dark))
            << where << ": the two themes share this colour, the check tells nothing";
        // The icon may be drawn again some time after the switch, so the colour is awaited; it is
        // then read once more so that the message can name what was shown.
        EXPECT_TRUE(waitUntil([&] { return sameInk(icon.ink(window.get()), dark); }, 5s))
            << "not so within 5 s";
        const std::optional<QColor> shown = icon.ink(window.get());
        EXPECT_TRUE(sameInk(shown, dark))
            << where
            << ", switched to dark: " << (shown ? shown->name().toStdString() : std::string("none"))
            << " where " << dark.name().toStdString() << " is expected";

        theme.toggleTheme(false);
        EXPECT_TRUE(waitUntil([&] { return sameInk(icon.ink(window.get()), light); }, 5s))
            << "not so within 5 s";
        EXPECT_TRUE(sameInk(icon.ink(window.get()), light)) << where << ", switched back to light";
    }
}

} // namespace
} // namespace zavo::testing
