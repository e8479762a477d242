// A lot's sheet covered by the receipt it came from, against the local
// server's demo folder: the clerk changes an attribute, opens the lot's
// origin over the sheet, then takes a way out that drops every page (closing
// the window, signing out, the breadcrumb's home). After the receipt's own
// question, the sheet's "Quitter sans sauvegarder ?" is asked: "no" keeps the
// window, the session, the receipt with its menu and the sheet with the
// typed attribute; "yes" leaves. Either way the server keeps the lot as it
// was stored.
#include "clerk_typist.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "lot_list_walk.h"
#include "notifier/app_context.h"
#include "notifier/lot/lot_detail_change_notifier.h"
#include "notifier/side_bar_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;

// A way out of shellWaysOut, by its name, and the answer to the sheet's question.
struct CoveredSheetExitCase
{
    const char *way;
    const char *name;
    bool keep;
    const char *leftTo; // the location once left; none for the window's close
};

void PrintTo(const CoveredSheetExitCase &c, std::ostream *os)
{
    *os << c.way << (c.keep ? ", kept" : ", left");
}

constexpr auto kCoveredAttribute = "CALIBRE";

// The attribute's text; none when the lot has no such attribute.
std::optional<QString> coveredAttributeValue(const Lot &lot)
{
    for (const LotAttribute &attribute : lot.lotAttributes.value_or(QList<LotAttribute>()))
        if (attribute.code == QLatin1String(kCoveredAttribute))
            return attribute.valueText.value_or(QString());
    return std::nullopt;
}

class LotOriginWaysOut : public LotWalkTest, public ::testing::WithParamInterface<CoveredSheetExitCase>
{
protected:
    ArrivalDetailPage *arrivalShown() const
    {
        auto *page = current<ArrivalDetailPage>();
        return page && page->isVisible() && !page->isLoading() ? page : nullptr;
    }

    void takeWayOut(const char *name)
    {
        std::function<void()> take;
        for (const ShellWayOut &way : shellWaysOut(*window))
            if (QLatin1String(way.what) == QLatin1String(name))
                take = way.take;
        ASSERT_TRUE(take) << name;
        take();
    }

    // The receipt's own question, answered "Quitter la commande" with Enter.
    void quitTheReceipt()
    {
        ASSERT_TRUE(waitUntil([this] {
            ModalLayer *layer = topLayer();
            return layer && layer->findChild<QWidget *>("documentQuitContent");
        })) << "the receipt asked nothing";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // What the server stores, read in a session of its own once the clerk signed out.
    QString storedAttribute(qint64 lotId)
    {
        if (AppConfig::token().isEmpty())
            keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
        const auto stored = awaited(StockService::getLotById(lotId));
        EXPECT_TRUE(stored.response);
        return stored.response ? coveredAttributeValue(*stored.response).value_or(QString()) : QString();
    }
};

TEST_P(LotOriginWaysOut, TheSheetUnderTheReceiptAsksBeforeItsAttributeIsDropped)
{
    const CoveredSheetExitCase c = GetParam();
    const Lot lot = editableReceivedLot([](const Lot &candidate) {
        return coveredAttributeValue(candidate).has_value();
    });
    ASSERT_FALSE(HasFatalFailure());
    const QString stored = coveredAttributeValue(lot).value_or(QString());
    const QString typed = stored == u"Extra" ? QStringLiteral("Petit") : QStringLiteral("Extra");
    QPointer<LotDetailPage> sheet = openLotFromTheList(lot.lotCode, lot.id);
    ASSERT_NE(sheet, nullptr);
    auto *field = sheet->findChild<ZavoTextForm *>(QStringLiteral("lotAttribute_") + kCoveredAttribute);
    ASSERT_NE(field, nullptr);

    ClerkTypist clerk(*window);
    clerk.act("into the attribute", [field] { click(field->lineEdit()); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(typed)
        .key(Qt::Key_Return)
        .pause()
        .act("the lot's origin", [sheet] { click(sheet->originButton()); });
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([this] { return arrivalShown() != nullptr; }, std::chrono::seconds(10)));
    ASSERT_TRUE(sheet->notifier().attributesChanged());
    QPointer<ArrivalDetailPage> receipt = arrivalShown();

    takeWayOut(c.way);
    ASSERT_FALSE(HasFatalFailure());
    quitTheReceipt();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, !c.keep);
    ASSERT_FALSE(HasFatalFailure());

    if (c.keep) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(AppConfig::token().isEmpty()) << "signed out";
        EXPECT_EQ(router()->location(), "/arrival/detail");
        ASSERT_EQ(arrivalShown(), receipt.data());
        EXPECT_TRUE(app()->context().sideBar().onMenuSelected()) << "the receipt lost its menu";
        // Back from the receipt, the sheet shows what was typed, still to save.
        click(topBar()->backButton());
        quitTheReceipt();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([&sheet] { return sheet && sheet->isVisible(); }));
        EXPECT_EQ(field->text(), typed);
        EXPECT_TRUE(sheet->notifier().isModified());
        EXPECT_TRUE(sheet->frame()->saveButton()->isEnabled());
    } else if (!c.leftTo) {
        EXPECT_TRUE(waitUntil([this] { return !window->isVisible(); }));
    } else {
        EXPECT_TRUE(waitUntil([this, &c] { return router()->location() == c.leftTo; }));
        EXPECT_TRUE(waitUntil([&sheet] { return sheet.isNull(); }));
        if (QLatin1String(c.leftTo) == QLatin1String("/login"))
            EXPECT_TRUE(waitUntil([] { return AppConfig::token().isEmpty(); })) << "the session goes on";
    }
    EXPECT_EQ(storedAttribute(lot.id), stored);
}

INSTANTIATE_TEST_SUITE_P(
    ExitsAndAnswers,
    LotOriginWaysOut,
    ::testing::Values(CoveredSheetExitCase{"closing the window", "WindowClose", true, nullptr},
                      CoveredSheetExitCase{"closing the window", "WindowClose", false, nullptr},
                      CoveredSheetExitCase{"signing out", "SignOut", true, "/login"},
                      CoveredSheetExitCase{"signing out", "SignOut", false, "/login"},
                      CoveredSheetExitCase{"the breadcrumb's home", "Home", true, "/dashboard/home"},
                      CoveredSheetExitCase{"the breadcrumb's home", "Home", false, "/dashboard/home"}),
    [](const ::testing::TestParamInfo<CoveredSheetExitCase> &info) {
        return std::string(info.param.name) + (info.param.keep ? "Kept" : "Left");
    });

} // namespace
} // namespace zavo::testing
