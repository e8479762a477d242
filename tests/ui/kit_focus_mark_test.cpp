// The focus mark of the kit's fields, of a list's view, of a tool button and
// of the controls that paint their own ring (the language menu, the
// dashboard tiles, the file zone, the recipients field, the quit question's
// "Annuler"), on the dialog fill and on the raised panel of each theme: a Tab
// through a form shows where it is, the mark standing out (3:1) from what is
// around it.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/files/zavo_file_drop_zone.h"
#include "components/focus_frame.h"
#include "components/mail/mail_recipients_field.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "styles/readable_ink.h"
#include "text_walk.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::testing {
namespace {

struct Control
{
    QWidget *top;               // what the panel holds
    QWidget *marked;            // what draws the mark
    QWidget *focused = nullptr; // what takes the focus, when not what draws the mark
    int inset = 0;              // how far in from the left edge the mark is drawn
};

// A control that paints its ring on its own, given a size to paint it in.
Control sized(QWidget *control, QSize size, int inset = 0)
{
    control->setFixedSize(size);
    return Control{control, control, nullptr, inset};
}

struct FocusCase
{
    const char *name;
    std::function<Control(QWidget *panel)> make;
};

const FocusCase kCases[] = {
    {"text field",
     [](QWidget *panel) {
         auto *field = new ZavoTextForm(QStringLiteral("Code"), panel);
         return Control{field, field->lineEdit()};
     }},
    {"date field",
     [](QWidget *panel) {
         auto *field = new ZavoDateFormField(panel);
         return Control{field, field->findChild<QLineEdit *>()};
     }},
    {"list",
     [](QWidget *panel) {
         auto *list = new QListWidget(panel);
         list->addItems({QStringLiteral("C0001"), QStringLiteral("C0002")});
         new FocusFrame(list);
         return Control{list, list};
     }},
    {"tool button",
     [](QWidget *panel) {
         auto *button = new QToolButton(panel);
         button->setText(QStringLiteral("Aa"));
         button->setAutoRaise(true);
         button->setFocusPolicy(Qt::StrongFocus);
         return Control{button, button};
     }},
    {"language menu",
     [](QWidget *panel) {
         return sized(new ZavoDropdownButton(panel), {120, 36});
     }},
    {"overview tile",
     [](QWidget *panel) {
         return sized(new ZavoOverviewTile(
                          12,
                          QStringLiteral("Orders"),
                          KitIcon::add,
                          QColor(Qt::darkCyan),
                          ZavoOverviewTileStyle::outlined,
                          [] {},
                          panel),
                      {200, 90},
                      8); // inside the room kept for its hover shadow
     }},
    {"chart tile",
     [](QWidget *panel) {
         return sized(new OverviewTileWidget(KitIcon::add, QStringLiteral("Stock"), panel),
                      {200, 90});
     }},
    {"file zone",
     [](QWidget *panel) {
         return sized(new ZavoFileDropZone(
                          {QStringLiteral("pdf")},
                          [](const QList<FileHandle> &) { return QtFuture::makeReadyFuture(); },
                          QStringLiteral("Drop here"),
                          true,
                          panel),
                      {240, 90});
     }},
    {"recipients field",
     [](QWidget *panel) {
         auto *field = new MailRecipientsField(
             QStringLiteral("To"), [](const QString &) { return true; }, panel);
         return Control{field, field, field->findChild<QLineEdit *>()};
     }},
    {"quit question's cancel",
     [](QWidget *panel) {
         auto *content = new DocumentQuitContent(DocumentQuitOptions(), panel);
         return Control{content, content->cancelButton()};
     }},
};

class KitFocusMark : public ::testing::TestWithParam<ThemeMode>
{
protected:
    void SetUp() override { ZavoTheme::apply(GetParam(), Scale(QSizeF(1920, 1080))); }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }
};

// The mark along the left edge of `marked`, read against the panel's fill.
double markContrast(QWidget *window, const Control &control, const QColor &panelFill)
{
    QWidget *marked = control.marked;
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = shot.width() / double(window->width());
    const QPoint origin = marked->mapTo(window, QPoint(control.inset, 0));
    const QRect edge(QPointF(QPointF(origin) * ratio).toPoint(),
                     (QSizeF(3, marked->height() / 3.0) * ratio).toSize());
    const QRect middle = edge.translated(0, int(marked->height() / 3.0 * ratio));
    return contrastRatio(strongestInk(shot, middle, panelFill), panelFill);
}

TEST_P(KitFocusMark, AFocusedControlShowsAMarkThatStandsOutOnEachSurface)
{
    const ThemeSpec &theme = ZavoTheme::current();
    for (const QColor &fill : {theme.dialogBackground, theme.tertiaryContainer}) {
        for (const FocusCase &c : kCases) {
            QWidget window;
            window.resize(400, 200);
            auto *layout = new QVBoxLayout(&window);
            auto *panel = new QWidget(&window);
            panel->setAutoFillBackground(true);
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, fill);
            panel->setPalette(palette);
            auto *column = new QVBoxLayout(panel);
            column->setContentsMargins(12, 12, 12, 12);
            const Control control = c.make(panel);
            ASSERT_NE(control.marked, nullptr) << c.name;
            column->addWidget(control.top);
            auto *other = new QToolButton(panel);
            column->addWidget(other);
            layout->addWidget(panel);
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QWidget *focused = control.focused ? control.focused : control.marked;
            ASSERT_NE(focused, nullptr) << c.name;
            focused->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(focused->hasFocus()) << c.name;
            EXPECT_GE(markContrast(&window, control, fill), 3.0)
                << c.name << " on " << fill.name().toStdString() << " in the "
                << (GetParam() == ThemeMode::dark ? "dark" : "light") << " theme";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothThemes,
                         KitFocusMark,
                         ::testing::Values(ThemeMode::light, ThemeMode::dark),
                         [](const auto &info) {
                             return std::string(info.param == ThemeMode::dark ? "Dark" : "Light");
                         });

} // namespace
} // namespace zavo::testing
