// The dialogs a clerk opens from the pages, in a window a user made 1024x768,
// in French and in both themes: each stays within the window with the room
// its layout needs, its own buttons show without scrolling it, no text is cut
// or covered and every button and field it holds can be scrolled to whole.
// What a dialog scrolls shows on the dialog's own fill in either theme.
// The modules' settings are among them.
// The portal's settings at 1280x1024 show their three columns side by side
// with no scrolling sideways. A dialog opened in a window of 1920x1080 holds
// the same there and, once the user makes the window 1024x768, in the
// smaller window.
//
// With ZAVO_SCREENSHOT_DIR set, each dialog is saved in both themes.
#include "small_office_dialogs_walk.h"

#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "shown_list_cells.h"

namespace zavo::testing {
namespace small_office_dialogs_walk {

TEST_F(SmallOfficeDialogsWalk, EveryDialogIsWithinTheWindowWholeAndWithinReach)
{
    for (const DialogStop &stop : stops()) {
        SCOPED_TRACE(stop.name.toStdString());
        stop.open();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dialogShown()) << stop.name.toStdString() << " opens a dialog";
        expectUsable(stop.name, QSize(1024, 768), [this](const std::string &where) {
            expectDialogWhole(where);
        });
        closeDialogs();
    }
}

// The theme changed while an arrival or a sale line's dossier, or a line's
// additional information, is open: its cards take the new theme's fills and
// inks, their texts read on them and what they scroll shows on their fill.
TEST_F(SmallOfficeDialogsWalk, ALineDossierReadsInTheThemeChosenWhileItIsOpen)
{
    const struct
    {
        const char *name;
        std::function<void()> open;
        const char *content;
        // The band over the cards, in the brand's colour, which the theme leaves as it is.
        const char *header;
        std::function<bool(QWidget *)> loaded;
        int texts; // at least as many texts read
    } dossiers[] = {
        {"arrival_line_dossier",
         stopNamed("arrival_line_dossier"),
         "arrivalLineDossierContent",
         nullptr,
         [](QWidget *window) {
             auto *dossier = window->findChild<ArrivalLineDetailInfoPage *>();
             return dossier && dossier->isLoaded();
         },
         11},
        {"sale_line_dossier",
         stopNamed("sale_line_dossier"),
         "#saleLineDetailInfoPage",
         "#lineInfoHeader",
         [](QWidget *window) {
             auto *dossier = window->findChild<SaleLineDetailInfoPage *>();
             return dossier && dossier->isLoaded();
         },
         11},
        {"sale_additional_info",
         [this] { openAdditionalInfo(); },
         "#saleAdditionalInfoPage",
         nullptr,
         [](QWidget *window) {
             auto *sheet = window->findChild<ProductAdditionalInfoSheet *>();
             return sheet && sheet->isResolved();
         },
         8},
    };
    AppThemeProvider &theme = app()->context().theme();
    for (const auto &dossier : dossiers) {
        dossier.open();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dialogShown()) << dossier.name;
        ASSERT_TRUE(waitUntil([&] { return dossier.loaded(window.get()); })) << dossier.name;
        for (const bool dark : {true, false}) {
            theme.toggleTheme(dark);
            QTest::qWait(150);
            int read = 0;
            for (const ShownText &text : shownTexts(window.get()))
                if (text.where.contains(QLatin1String(dossier.content))
                    && !(dossier.header && text.where.contains(QLatin1String(dossier.header)))) {
                    ++read;
                    EXPECT_GE(text.contrast, 4.5)
                        << dossier.name << (dark ? ", dark: " : ", light: ")
                        << describe(text).toStdString();
                }
            EXPECT_GE(read, dossier.texts) << dossier.name << ": the cards' labels and values";
            for (const QString &band : scrolledBands(window.get()))
                ADD_FAILURE() << dossier.name << (dark ? ", dark: " : ", light: ")
                              << band.toStdString();
        }
        closeDialogs();
    }
}

// In both themes, the icons of the portal's settings and a section's
// editor, of an import, of the line dossiers, of the day's rounds, of a
// customer's portal tab, of a sale's costs, of the quit question and of a
// product's additional information stand out from the dialog or card they
// sit on, and the tags of that information read on their chips.
TEST_F(SmallOfficeDialogsWalk, TheIconsOfDialogsAndCardsReadOnTheirFillInBothThemes)
{
    const struct
    {
        const char *name;
        std::function<void()> open;
        const char *icon; // one of the icons the stop must show
        const char *text = nullptr; // a text drawn in a hue, which must read on its fill
    } stops[] = {
        {"b2b_settings", stopNamed("b2b_settings"), "b2bSectionAdd"},
        {"b2b_section", [this] { openPortalSection(); }, "b2bSubLevelDelete_"},
        {"import_file", stopNamed("import_file"), "importFileIcon"},
        {"arrival_line_dossier", stopNamed("arrival_line_dossier"), "lineDossierBandIcon"},
        {"sale_line_dossier", stopNamed("sale_line_dossier"), "lineDossierBandIcon"},
        {"delivery_today", [this] { openTodaysRounds(); }, "todayRunEdit"},
        {"sale_packagings", stopNamed("sale_packagings"), "saleHeaderPackagingPlus"},
        {"sale_price_detail", stopNamed("sale_price_detail"), "SalePriceDetailPage"},
        {"sale_costs", [this] { openSaleCosts(); }, "saleHeaderCostsAdd", "#saleHeaderCostsAdd"},
        {"sale_quit", [this] { DocumentQuitView::show(home(), {}); }, "quitCancel", "#quitTip"},
        {"sale_additional_info",
         [this] { openAdditionalInfo(); },
         "additionalInfoIcon",
         "QLabel#additionalInfoTag"},
        {"customer_b2b",
         [this] {
             open(QStringLiteral("/customer/detail"));
             auto *frame = window->findChild<RecordSheetFrame *>();
             ASSERT_TRUE(frame && waitUntil([frame] { return !frame->isLoading(); }));
             frame->selectTab(7);
         },
         "b2bAccessHistory"},
    };
    AppThemeProvider &theme = app()->context().theme();
    for (const auto &each : stops) {
        SCOPED_TRACE(each.name);
        each.open();
        if (HasFatalFailure())
            return;
        settle(300);
        for (const bool dark : {true, false}) {
            theme.toggleTheme(dark);
            QTest::qWait(150);
            const std::string where = std::string(each.name) + (dark ? ", dark" : ", light");
            bool named = false;
            for (const ShownMark &mark : iconsAtRest(window.get())) {
                named = named || mark.where.contains(QLatin1String(each.icon));
                EXPECT_GE(mark.contrast, mark.needed)
                    << where << ": " << describe(mark).toStdString();
            }
            EXPECT_TRUE(named) << where << " shows " << each.icon;
            bool read = !each.text;
            for (const ShownText &text : shownTexts(window.get()))
                if (each.text && text.where.contains(QLatin1String(each.text))) {
                    read = true;
                    EXPECT_GE(text.contrast, 4.5) << where << ": " << describe(text).toStdString();
                }
            EXPECT_TRUE(read) << where << " shows " << each.text;
            screenshot(QStringLiteral("small_office_fr_icons_%1_%2.png")
                           .arg(QLatin1String(each.name), dark ? "dark" : "light"),
                       0);
        }
        closeDialogs();
    }
}

// Pages and dialogs no other walk reads for their room: the day's rounds
// with a run chosen (its customers' names whole), a portal section's editor and a portal theme's editor,
// on a laptop's 1366x768 screen in both themes.
TEST_F(SmallOfficeDialogsWalk, TheDaysRoundsAndThePortalsEditorsAreWholeOnALaptop)
{
    const QSize laptop(1366, 768);
    resizedTo(laptop);
    openTodaysRounds();
    if (HasFatalFailure())
        return;
    // The customers' names are painted over their order numbers: read here,
    // whole in the room the list has beside them.
    expectUsable(QStringLiteral("delivery_today_1366x768"), laptop, [this](const std::string &where) {
        int names = 0;
        forEachShownListCell(window.get(), [&](const ShownListCell &shown) {
            const ZavoDataColumn *column = shown.model->pageColumn(shown.column);
            if (!column || column->label != tx("Customer", "Client"))
                return;
            QFont font = shown.view->font();
            font.setWeight(QFont::DemiBold);
            const QString name = shown.cell()->text;
            const QRect room = shown.delegate->contentRect(shown.rect(),
                                                           shown.column,
                                                           shown.model->columnCount());
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(name), room.width())
                << where << ": \"" << name.toStdString() << "\" in " << room.width() << " px";
            ++names;
        });
        EXPECT_GE(names, 3) << where << ": the run's customers";
    });
    const std::pair<const char *, std::function<void()>> editors[]
        = {{"b2b_section_1366x768", [this] { openPortalSection(); }},
           {"b2b_theme_1366x768", [this] { openPortalTheme(); }}};
    for (const auto &[name, openEditor] : editors) {
        SCOPED_TRACE(name);
        openEditor();
        if (HasFatalFailure())
            return;
        expectUsable(QString::fromLatin1(name), laptop, [this](const std::string &where) {
            expectDialogWhole(where);
        });
        closeDialogs();
    }
}

// Opened in a large window, each dialog is whole there and follows the
// window made smaller: its frame, margins and lists take the small window's
// sizes, not those it was built at.
class DialogShrinkWalk : public SmallOfficeDialogsWalk
{};

TEST_F(DialogShrinkWalk, EveryDialogOpenedLargeIsWholeThereAndOnceTheWindowIsMadeSmaller)
{
    for (const DialogStop &stop : stops()) {
        SCOPED_TRACE(stop.name.toStdString());
        resizedTo(QSize(1920, 1080));
        stop.open();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dialogShown()) << stop.name.toStdString() << " opens a dialog";
        expectUsable(stop.name + QStringLiteral("_1920"),
                     QSize(1920, 1080),
                     [this](const std::string &where) { expectDialogWhole(where); });
        expectUsable(stop.name + QStringLiteral("_shrunk"),
                     QSize(1024, 768),
                     [this](const std::string &where) { expectDialogWhole(where); });
        closeDialogs();
    }
}

// Its three columns share the dialog's width: the catalogue's sections show
// at its right, not past its edge for a scroll bar to bring.
TEST_F(SmallOfficeDialogsWalk, ThePortalSettingsShowTheirColumnsSideBySide)
{
    const qint64 section = long_texts::portalSection();
    resizedTo(QSize(1280, 1024));
    ModuleB2bView *portal = portalSettings();
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(portal->sectionEditButton(section), nullptr) << "the long-named section shows";
    settle();
    int columns = 0;
    for (const QScrollArea *area : portal->findChildren<QScrollArea *>()) {
        if (!area->isVisible() || !area->widget())
            continue;
        ++columns;
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0)
            << pathOf(area, window.get()).toStdString() << " scrolls sideways over "
            << area->widget()->width() << " px in " << area->viewport()->width();
    }
    EXPECT_EQ(columns, 1) << "the columns' one scroll area";
    expectUsable(QStringLiteral("b2b_settings_1280"),
                 QSize(1280, 1024),
                 [this](const std::string &where) { expectDialogWhole(where); });
}

} // namespace small_office_dialogs_walk
} // namespace zavo::testing
