// Every page an administrator reaches from the side bar, the sale editor with
// its four tabs and its quit dialog, a lot sheet and the print preview, shown
// from the local server at the two common screen sizes, in both languages and
// both themes: no text is cut by the room it is given, every text stands
// out from what is behind it (4.5:1), and radio rings and sort arrows from
// theirs (3:1).
//
// With ZAVO_SCREENSHOT_DIR set, each stop is saved as a picture.
#include "../ui/text_fit.h"
#include "../ui/text_walk.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "print_preview_shown.h"
#include "models/sale/sale_header.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/locale_provider.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "services/stock/stock_service.h"
#include "services/tax/tax_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

struct LookCase
{
    QSize screen;
    QLocale::Language language;
    bool dark;
};

std::string caseName(const LookCase &c)
{
    return QStringLiteral("%1x%2_%3_%4")
        .arg(c.screen.width())
        .arg(c.screen.height())
        .arg(c.language == QLocale::French ? "fr" : "en", c.dark ? "dark" : "light")
        .toStdString();
}

constexpr qint64 kDemoOrderId = 3; // an order of the demo folder, with lines

class PageLookWalk : public HostedAppTest, public ::testing::WithParamInterface<LookCase>
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startSignedInShell();
        ASSERT_FALSE(HasFatalFailure());
        window->setWindowState(Qt::WindowNoState);
        window->resize(GetParam().screen);
        const QLocale locale = GetParam().language == QLocale::French
                                   ? QLocale(QLocale::French, QLocale::France)
                                   : QLocale(QLocale::English, QLocale::UnitedStates);
        app()->context().locale().setLocale(locale);
        app()->context().theme().toggleTheme(GetParam().dark);
        QTest::qWait(200);
    }
    void TearDown() override
    {
        if (window)
            app()->context().theme().toggleTheme(false);
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    // What the window shows now: whole texts, each readable.
    void expectWholeAndReadable(const QString &stop)
    {
        QTest::qWait(250);
        const std::string where = stop.toStdString();
        for (const CutText &cut : cutTexts(window.get()))
            ADD_FAILURE() << where << ": cut " << describe(cut).toStdString();
        for (const ShownText &text : shownTexts(window.get()))
            EXPECT_GE(text.contrast, 4.5) << where << ": " << describe(text).toStdString();
        for (const ShownMark &mark : shownMarks(window.get()))
            EXPECT_GE(mark.contrast, mark.needed) << where << ": " << describe(mark).toStdString();
        screenshot(QStringLiteral("look_%1_%2.png")
                       .arg(QString::fromStdString(caseName(GetParam())), stop),
                   0);
    }

    void walkSideBar()
    {
        const QStringList entries = sideBar()->entryLabels();
        ASSERT_GT(entries.size(), 10);
        for (const QString &entry : entries.mid(1)) {
            SCOPED_TRACE(entry.toStdString());
            ASSERT_TRUE(sideBar()->activate(entry));
            ASSERT_TRUE(waitUntil([this] { return router()->location() != "/dashboard/home"; }));
            QTest::qWait(700); // the page's first answers
            QString stop = router()->location().mid(1);
            stop.replace(QLatin1Char('/'), QLatin1Char('_'));
            expectWholeAndReadable(stop);
            router()->go("/dashboard/home");
            ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
        }
    }

    void walkSaleEditor()
    {
        SaleHeader header;
        header.id = kDemoOrderId;
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s));
        const QStringList tabs = sideBar()->entryLabels();
        ASSERT_EQ(tabs.size(), 4);
        for (int tab = 0; tab < tabs.size(); ++tab) {
            ASSERT_TRUE(sideBar()->activate(tabs.at(tab)));
            QTest::qWait(500);
            expectWholeAndReadable(QStringLiteral("sale_editor_tab%1").arg(tab));
        }
        // The quit dialog, asked by Escape; Escape again keeps the page.
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
        expectWholeAndReadable(QStringLiteral("sale_editor_quit"));
        QWidget *inDialog = QApplication::focusWidget();
        ASSERT_NE(inDialog, nullptr);
        QTest::keyClick(inDialog, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }

    void walkLotSheet()
    {
        LotFilter filter;
        filter.page = 1;
        filter.take = 1;
        const auto lots = awaited(StockService::getLots(filter));
        ASSERT_TRUE(lots.response && !lots.response->dataList.isEmpty());
        router()->push("/lot/detail", qint64(lots.response->dataList.first().id));
        LotDetailPage *page = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                page = window->findChild<LotDetailPage *>();
                return page && page->isLoaded();
            },
            10s));
        expectWholeAndReadable(QStringLiteral("lot_detail"));
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }

    void walkPrintPreview()
    {
        const auto shown = zavo::test::showDeliveryNotePreview(window.get());
        ASSERT_NE(shown.preview, nullptr);
        expectWholeAndReadable(QStringLiteral("print_preview"));
        ASSERT_TRUE(zavo::test::closePrintPreview(window.get(), shown.preview));
    }
};

TEST_P(PageLookWalk, EveryTextShowsWholeAndReadable)
{
    walkSideBar();
    ASSERT_FALSE(HasFatalFailure());
    walkSaleEditor();
    ASSERT_FALSE(HasFatalFailure());
    walkLotSheet();
    ASSERT_FALSE(HasFatalFailure());
    walkPrintPreview();
}

// Each screen size in both languages, each theme twice.
INSTANTIATE_TEST_SUITE_P(
    ScreensLanguagesThemes,
    PageLookWalk,
    ::testing::Values(LookCase{QSize(1280, 1024), QLocale::French, false},
                      LookCase{QSize(1280, 1024), QLocale::English, true},
                      LookCase{QSize(1920, 1080), QLocale::French, true},
                      LookCase{QSize(1920, 1080), QLocale::English, false}),
    [](const ::testing::TestParamInfo<LookCase> &info) { return caseName(info.param); });

// Every text a window shows, sorted: labels, buttons, placeholders, chips,
// column headings and side-bar entries.
QStringList textsOf(QWidget *window)
{
    QStringList texts;
    ModalLayer *dialog = ModalLayer::topLayer(window);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || (dialog && !dialog->isAncestorOf(widget)))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(widget))
            texts << edit->placeholderText();
        else if (auto *chip = qobject_cast<ZavoChip *>(widget))
            texts << chip->label();
        else if (auto *header = qobject_cast<QHeaderView *>(widget)) {
            if (header->model() && header->orientation() == Qt::Horizontal)
                for (int section = 0; section < header->count(); ++section)
                    texts << header->model()->headerData(section, Qt::Horizontal).toString();
        } else if (auto *bar = qobject_cast<SideBarWidget *>(widget)) {
            texts << bar->entryLabels();
        }
    }
    texts.removeAll(QString());
    texts.sort();
    return texts;
}

// A page opened in French, then switched to English, shows what the same
// page opened in English shows.
class LanguageSwitchWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startSignedInShell();
    }
    void TearDown() override
    {
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }
    void speak(QLocale::Language language)
    {
        app()->context().locale().setLocale(language == QLocale::French
                                                ? QLocale(QLocale::French, QLocale::France)
                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        QTest::qWait(150);
    }
    // The texts of the page `open` shows, read once it has settled.
    QStringList textsAfter(const std::function<void()> &open)
    {
        open();
        QTest::qWait(900);
        return textsOf(window.get());
    }
    void home()
    {
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }
    // The page opened in the other language, then switched to `target`,
    // shows what it shows opened in `target`.
    void expectSameTexts(const QString &page,
                         const std::function<void()> &open,
                         QLocale::Language target = QLocale::English)
    {
        SCOPED_TRACE(page.toStdString());
        const QLocale::Language other = target == QLocale::English ? QLocale::French
                                                                   : QLocale::English;
        speak(target);
        const QStringList wanted = textsAfter(open);
        home();
        speak(other);
        (void) textsAfter(open);
        speak(target);
        QTest::qWait(300);
        const QStringList switched = textsOf(window.get());
        home();
        QStringList stale, missing;
        for (const QString &text : switched)
            if (!wanted.contains(text))
                stale << text;
        for (const QString &text : wanted)
            if (!switched.contains(text))
                missing << text;
        EXPECT_TRUE(stale.isEmpty() && missing.isEmpty())
            << "left from the other language: " << stale.join(" | ").toStdString()
            << "\nnot shown after the switch: " << missing.join(" | ").toStdString();
    }
};

TEST_F(LanguageSwitchWalk, OpenPagesFollowASwitchToEnglish)
{
    auto *shell = window->findChild<ShellRouteWrapper *>();
    ASSERT_NE(shell, nullptr);
    // The sale list's buttons, the tariff home, the conditional price columns
    // and the sale editor still keep the texts they were built with: they are
    // not walked until they follow a switch.
    const QStringList locations{"/sale/dashboard",
                                "/arrival/dashboard",
                                "/customer/dashboard",
                                "/product/dashboard",
                                "/cost/list",
                                "/lot/list"};
    for (const QString &location : locations)
        expectSameTexts(location, [this, location] { router()->go(location); });
}

// The tax list and a tax's sheet, its cards, buttons and columns, follow a
// switch either way.
TEST_F(LanguageSwitchWalk, TheTaxPagesFollowASwitchEitherWay)
{
    const auto taxes = awaited(TaxService::getTaxes());
    ASSERT_TRUE(taxes.response && !taxes.response->dataList.isEmpty())
        << taxes.getErrorMessage().toStdString();
    const TaxTax tax = taxes.response->dataList.first();
    const auto sheet = [this, tax] { router()->go("/tax/detail", std::any(tax)); };
    for (const QLocale::Language target : {QLocale::French, QLocale::English}) {
        SCOPED_TRACE(target == QLocale::French ? "to French" : "to English");
        expectSameTexts(
            "/tax/tax", [this] { router()->go("/tax/tax"); }, target);
        expectSameTexts("/tax/detail", sheet, target);
    }
    // The check reads the sheet's own texts.
    speak(QLocale::French);
    const QStringList french = textsAfter(sheet);
    EXPECT_TRUE(french.contains("Historique taxe") && french.contains("Ajouter")
                && french.contains("Date début"))
        << french.join(" | ").toStdString();
    home();
}

// A page left in French under another one reads English when the back button
// returns to it after the switch.
TEST_F(LanguageSwitchWalk, APageReachedBackAfterASwitchReadsTheNewLanguage)
{
    speak(QLocale::English);
    const QStringList english = textsAfter([this] { router()->go("/product/dashboard"); });
    ASSERT_TRUE(english.contains("Active lots")) << english.join(" | ").toStdString();
    home();
    speak(QLocale::French);
    (void) textsAfter([this] { router()->go("/product/dashboard"); });
    router()->push("/lot/list");
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/list"; }));
    speak(QLocale::English);
    router()->pop();
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/product/dashboard"; }));
    QTest::qWait(300);
    EXPECT_EQ(textsOf(window.get()), english);
    screenshot("language_back_to_products_home_en.png");
    speak(QLocale::French);
}

} // namespace
} // namespace zavo::testing
