// The third-party reports a dashboard's tiles open and no other walk shows:
// the customers' ranking and the suppliers' fidelity and year-on-year
// comparison, in a small office's window of 1024x768 and a laptop's of
// 1366x768, in French and in both themes. Each lists the parties of its kind,
// whole and within reach, its ranking's headings whole beside their names,
// and each party's code and name, painted in one cell, whole.
//
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "pages/stat/reports/third_party_comparative_page.h"
#include "pages/stat/reports/third_party_fidelity_state_page.h"
#include "pages/stat/reports/third_party_palmares_page.h"
#include "painted_cell_fit.h"
#include "small_office_walk.h"

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;

// A party's cell: its code and the dash in bold, then its name.
std::optional<double> leadAndRestWidth(const ZavoDataCell &cell, const QFont &font)
{
    const qsizetype dash = cell.text.indexOf(QStringLiteral(" - "));
    if (dash < 0)
        return std::nullopt;
    QFont bold = font;
    bold.setBold(true);
    QFont normal = font;
    normal.setBold(false);
    return QFontMetricsF(bold).horizontalAdvance(cell.text.left(dash + 3))
           + QFontMetricsF(normal).horizontalAdvance(cell.text.mid(dash + 3));
}

class SmallOfficeReportsWalk : public SmallOfficeWalk
{};

struct ReportStop
{
    const char *location;
    // "C" for customers, "F" for suppliers: how the demo's codes begin.
    const char *codePrefix;
    // The codes of the parties the page lists once it has read its report;
    // none while it has not.
    std::function<QStringList(QWidget *window)> codes;
};

template<class Page, class Report, class Item>
std::function<QStringList(QWidget *)> codesOf(QList<Item> Report::*items)
{
    return [items](QWidget *window) {
        Page *page = window->findChild<Page *>();
        QStringList codes;
        if (page && page->loadsApplied() >= 1 && !page->isLoading() && page->report())
            for (const Item &item : (*page->report()).*items)
                codes << item.thirdPartyCode;
        return codes;
    };
}

TEST_F(SmallOfficeReportsWalk, TheReportsOfEachKindOfPartyAreWholeAndListThatKind)
{
    const ReportStop stops[] = {
        {"/customer/stat/palmares",
         "C",
         codesOf<ThirdPartyPalmaresPage>(&StatThirdPartyPalmares::topThirdPartys)},
        {"/supplier/stat/fidelity_state",
         "F",
         codesOf<ThirdPartyFidelityStatePage>(&StatThirdPartyFidelity::thirdPartyFidelityItems)},
        {"/supplier/stat/comparative_n_n1",
         "F",
         codesOf<ThirdPartyComparativeNN1Page>(&StatThirdPartyComparativeNN1::items)},
    };
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        resizedTo(size);
        const QString suffix = size.width() == 1024 ? QString() : QStringLiteral("_1366x768");
        for (const ReportStop &stop : stops) {
            const QString location = QString::fromLatin1(stop.location);
            open(location);
            QStringList codes;
            ASSERT_TRUE(
                zavo::test::waitUntil([&] { return !(codes = stop.codes(window.get())).isEmpty(); },
                                      10s))
                << stop.location << ": no party listed";
            for (const QString &code : codes)
                EXPECT_TRUE(code.startsWith(QLatin1String(stop.codePrefix)))
                    << stop.location << ": " << code.toStdString();
            expectUsable(location + suffix, size, [this, &codes](const std::string &where) {
                const PaintedFit fit = paintedCellFit(window.get(), leadAndRestWidth);
                EXPECT_GE(fit.measured, codes.size()) << where << ": the parties' cells";
                for (const QString &cut : fit.cut)
                    ADD_FAILURE() << where << ": cut " << cut.toStdString();
            });
        }
    }
}

// The other rankings and reports of a party or a product, which paint the
// same cell: each lists some, every code and name whole.
TEST_F(SmallOfficeReportsWalk, EveryPaintedCodeAndNameOfTheRankingsIsWhole)
{
    const char *const locations[] = {"/sale/stat/product/palmares",
                                     "/supplier/stat/palmares",
                                     "/customer/stat/fidelity_state",
                                     "/customer/stat/comparative_n_n1"};
    for (const QSize size : {QSize(1024, 768), QSize(1366, 768)}) {
        resizedTo(size);
        const QString suffix = size.width() == 1024 ? QString() : QStringLiteral("_1366x768");
        for (const char *stop : locations) {
            const QString location = QString::fromLatin1(stop);
            open(location);
            ASSERT_TRUE(zavo::test::waitUntil(
                [this] { return paintedCellFit(window.get(), leadAndRestWidth).measured > 0; }, 10s))
                << stop << ": nothing listed";
            expectUsable(location + suffix, size, [this](const std::string &where) {
                for (const QString &cut : paintedCellFit(window.get(), leadAndRestWidth).cut)
                    ADD_FAILURE() << where << ": cut " << cut.toStdString();
            });
        }
    }
}

} // namespace
} // namespace zavo::testing
