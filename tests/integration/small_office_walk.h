#pragma once

// A walk in a window a user made 1024x768, a small office screen, in French
// and in both themes: no text is cut without its ellipsis or runs into a
// control beside it, and every button and field shown (those of the dialog
// on top when one is open) can be scrolled to and shows whole, not cut by
// the window. What a scroll area of a card or of the dialog on top scrolls
// shows on that card's or dialog's own fill, and the greys of notes and
// figures read on theirs.
//
// With ZAVO_SCREENSHOT_DIR set, each stop is saved in both themes.
#include "../ui/reachable_controls.h"
#include "../ui/scrolled_band.h"
#include "../ui/text_fit.h"
#include "../ui/text_overlap.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "route_table_walk.h"
#include "theme/components/dashboard/zavo_animated_digit.h"

#include <chrono>
#include <functional>
#include <string>

namespace zavo::testing {

// The grey notes and headings of the settings' master-detail views and of an
// import task's run, a team member's second line, an empty multiple choice,
// the import dialog's file name, a product's stock figures, a warning banner's
// message, a warehouse choice's code and type, a document's tax details, a
// sale line's price detail, the figures of a line's dossier, a dialog bar's
// title and subtitle, a packaging count, a field's text, a stat column's
// rename button, the delegations' note and status tabs, a mail template's
// variables, the column settings' empty notes, the AI instructions' help and
// a production order's traceability:
// each reads on its fill in either theme.
inline bool isGreyNoteOrFigure(const ShownText &text)
{
    for (const char *name : {"SynthesisTaxesDialog",
                             "SalePriceDetailPage",
                             "SaleLineDetailInfoPage",
                             "ArrivalLineDetailInfoPage",
                             "ZavoDialogModalHeader",
                             "#saleHeaderPackagingCount",
                             "ZavoLineEdit",
                             "#widgetMeasureName",
                             "#bannerMessage",
                             "#warehouseChoice_",
                             "#settingsSectionHeading",
                             "#settingsEmptyDetail",
                             "#importRunHint",
                             "#teamMemberDetail",
                             "#multiSelectEmpty",
                             "#importFileName",
                             "#stockDetailMode",
                             "#stockDetailCard",
                             "#delegationNote",
                             "#delegationStatusTab",
                             "#documentVariable",
                             "#columnSettingsNo",
                             "#columnSettingsPreviewText",
                             "#aiInstructionsHelp",
                             "#productionTraceability"})
        if (text.where.contains(QLatin1String(name)))
            return true;
    return false;
}

class SmallOfficeWalk : public AdminLookWalk
{
protected:
    static void SetUpTestSuite() { startServerAt(demoDay()); }

    void SetUp() override
    {
        AdminLookWalk::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        window->setWindowState(Qt::WindowNoState);
        app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
        QTest::qWait(200);
    }

    QSize resizedTo(QSize size)
    {
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        return window->size();
    }

    // Opens the settings and shows each of their tabs past the first, which
    // the page lands on, calling `visit` with its index and view.
    void forEachSettingsTab(const std::function<void(int tab, QWidget *view)> &visit)
    {
        open(QStringLiteral("/settings/dashboard"));
        auto *settings = window->findChild<GeneralSettingsPage *>();
        ASSERT_NE(settings, nullptr);
        for (int tab = 1; tab < settings->tabs()->count(); ++tab) {
            click(settings->tabs()->tabHeader(tab));
            settle();
            visit(tab, settings->tabs()->currentView());
        }
    }

    // No value-list field shown still reads its list or the item it names.
    bool valueListsAnswered() const
    {
        for (const ZavoTextFormSelector *field : window->findChildren<ZavoTextFormSelector *>())
            if (field->isVisible() && field->isLoading())
                return false;
        return true;
    }

    // The stop's cut and covered texts, its controls out of reach and its
    // scrolled bands, in both themes, one failure each; `more` adds what the
    // stop must also hold, asked once before anything is scrolled.
    void expectUsable(const QString &stop,
                      QSize size = QSize(1024, 768),
                      const std::function<void(const std::string &where)> &more = {})
    {
        settle(300);
        const QSize shown = resizedTo(size);
        settle(150);
        const std::string where = stop.toStdString() + " at " + std::to_string(shown.width()) + "x"
                                  + std::to_string(shown.height());
        // A code that comes while the stop is read is laid out a turn later,
        // and would be read in between: a list still on its way is told as such.
        ASSERT_TRUE(zavo::test::waitUntil([this] { return valueListsAnswered(); },
                                          std::chrono::seconds(20)))
            << where << ": a value list shown was still loading after 20 s";
        if (more)
            more(where);
        AppThemeProvider &theme = app()->context().theme();
        for (const bool dark : {false, true}) {
            theme.toggleTheme(dark);
            QTest::qWait(150);
            const std::string shade = where + (dark ? ", dark" : ", light");
            EXPECT_TRUE(layoutsSettled(window.get())) << shade;
            for (const CutText &cut : cutTexts(window.get()))
                ADD_FAILURE() << shade << ": cut " << describe(cut).toStdString();
            for (const OverlappingText &overlap : overlappingTexts(window.get()))
                ADD_FAILURE() << shade << ": " << describe(overlap).toStdString();
            for (const UnreachableControl &control : unreachableControls(window.get()))
                ADD_FAILURE() << shade << ": out of reach " << describe(control).toStdString();
            for (const QString &band : scrolledBands(window.get()))
                ADD_FAILURE() << shade << ": " << band.toStdString();
            for (const ShownText &text : shownTexts(window.get()))
                if (isGreyNoteOrFigure(text))
                    EXPECT_GE(text.contrast, 4.5) << shade << ": " << describe(text).toStdString();
            screenshot(QStringLiteral("small_office_fr_%1_%2.png")
                           .arg(QString(stop)
                                    .remove(0, stop.startsWith(QLatin1Char('/')) ? 1 : 0)
                                    .replace(QLatin1Char('/'), QLatin1Char('_')),
                                dark ? "dark" : "light"),
                       0);
        }
        theme.toggleTheme(false);
        QApplication::processEvents();
    }
};

} // namespace zavo::testing
