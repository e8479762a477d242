// A change of a tariff's detail page that the server refuses or that loses
// its connection: the edit stays on screen, marked or still to be saved, the
// server keeps what it held, and sending it again stores what was typed.
// Three edits, each under both faults: a line's specific rate from the panel,
// an inline fixed price (sent again by Enter), and the tariff's name. And a
// fixed price typed as the clerk takes one of the shell's ways out: the page
// goes only once the server has answered it.
#include "shell_ways_out.h"
#include "tariff_pages_walk.h"

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

constexpr qint64 kBase = 88;  // a coefficient tariff with a coefficient line of CABI01 (3)
constexpr qint64 kPromo = 90; // fixed prices, SAUM02 (2) on the first row

struct SaveFault
{
    const char *name;
    const char *fault;
};

void PrintTo(const SaveFault &fault, std::ostream *out)
{
    *out << fault.name;
}

const SaveFault kSaveFaults[] = {
    {"server error", R"({"path": "/Tariff/Update", "status": 500, "count": 1})"},
    {"closed connection", R"({"path": "/Tariff/Update", "closeConnection": true, "count": 1})"},
};

class TariffFailedSavesWalk : public TariffPagesWalk
{
protected:
    // Each case stores its retry: each starts on a server of its own.
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        startServer();
        TariffPagesWalk::SetUp();
    }
    void TearDown() override
    {
        if (m_server && !IsSkipped())
            deleteFaults();
        TariffPagesWalk::TearDown();
    }

    // Clicks into the field and types over it, a key every 20 ms.
    void typeOver(ZavoTextForm *field, const QString &text)
    {
        click(field->lineEdit());
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text, Qt::NoModifier, 20);
    }
};

class TariffFailedSaveCases : public TariffFailedSavesWalk, public ::testing::WithParamInterface<SaveFault>
{};

TEST_P(TariffFailedSaveCases, ASpecificRateRefusedStaysInThePanelAndGoesAgain)
{
    TariffDetailPage *detail = openDetail(kBase);
    ASSERT_NE(detail, nullptr);
    const int row = rowOfProduct(detail->linesList(), 3);
    ASSERT_GE(row, 0);
    const std::optional<double> stored = storedLines(kBase).value(3).specificCoefficient;
    ASSERT_NE(stored, 1.3);
    clickRow(detail->linesList(), row);
    ASSERT_TRUE(waitUntil([&] { return detail->selectedLine().has_value(); }));
    typeOver(detail->specificValueField(), "1,3");

    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    admin("/_Test/Fault", GetParam().fault);
    QSignalSpy answered(detail, &TariffDetailPage::lineUpdateAnswered);
    QSignalSpy reloaded(detail, &TariffDetailPage::tariffReloaded);
    click(detail->specificSubmit());
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1 && reloaded.count() == 1; }, 10s));
    ASSERT_TRUE(settled(detail->linesList()));
    EXPECT_FALSE(answered.first().first().toBool());
    EXPECT_GT(toastCount(), toastsBefore) << "the refusal is told";
    ASSERT_TRUE(detail->selectedLine().has_value());
    EXPECT_EQ(detail->selectedLine()->productId, 3);
    EXPECT_EQ(detail->selectedLine()->specificType, "COEF");
    EXPECT_TRUE(detail->specificValueField()->text().startsWith("1,3"))
        << "the rate typed is gone: " << detail->specificValueField()->text().toStdString();
    EXPECT_TRUE(detail->specificSubmit()->isEnabled());
    EXPECT_EQ(storedLines(kBase).value(3).specificCoefficient, stored);

    click(detail->specificSubmit());
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 2 && reloaded.count() == 2; }, 10s));
    EXPECT_TRUE(answered.last().first().toBool());
    EXPECT_EQ(storedLines(kBase).value(3).specificCoefficient, 1.3);
}

TEST_P(TariffFailedSaveCases, AFixedPriceRefusedStaysInItsRowAndGoesAgainOnEnter)
{
    TariffDetailPage *detail = openDetail(kPromo);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->fixedField(1) != nullptr; }));
    ASSERT_EQ(detail->linesList()->getPageItems().at(0).productId, 2);
    const std::optional<double> stored = storedLines(kPromo).value(2).fixedTariff;
    ASSERT_NE(stored, 3.1);

    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    admin("/_Test/Fault", GetParam().fault);
    QSignalSpy answered(detail, &TariffDetailPage::inlineSaveAnswered);
    typeOver(detail->fixedField(0), "3,1");
    QTest::keyClick(detail->fixedField(0)->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }, 10s));
    EXPECT_FALSE(answered.first().at(1).toBool());
    EXPECT_GT(toastCount(), toastsBefore) << "the refusal is told";
    EXPECT_EQ(detail->fixedField(0)->text(), "3,10") << "the price typed is gone";
    EXPECT_EQ(storedLines(kPromo).value(2).fixedTariff, stored);

    // Enter in the field, the price unchanged: it goes again.
    click(detail->fixedField(0)->lineEdit());
    QTest::keyClick(detail->fixedField(0)->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 2; }, 10s));
    EXPECT_TRUE(answered.last().at(1).toBool());
    EXPECT_EQ(storedLines(kPromo).value(2).fixedTariff, 3.1);
    EXPECT_EQ(detail->fixedField(0)->text(), "3,10");
}

TEST_P(TariffFailedSaveCases, ANameWhoseSaveFailsStaysToBeSaved)
{
    TariffDetailPage *detail = openDetail(kBase);
    ASSERT_NE(detail, nullptr);
    const QString stored = awaited(TariffService::getTariff(kBase)).response->name;
    typeOver(detail->nameField(), "Tarif de base bis");
    QTest::keyClick(detail->nameField()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return detail->saveButton()->isEnabled(); }));

    const auto keptToasts = keepToastsUp();
    const int toastsBefore = toastCount();
    admin("/_Test/Fault", GetParam().fault);
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastCount() > toastsBefore && !detail->isBusy(); }, 10s));
    EXPECT_EQ(detail->nameField()->text(), "Tarif de base bis");
    EXPECT_TRUE(detail->hasInfoChanges());
    EXPECT_TRUE(detail->saveButton()->isEnabled());
    EXPECT_EQ(awaited(TariffService::getTariff(kBase)).response->name, stored);

    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !detail->hasInfoChanges() && !detail->isBusy(); }, 10s));
    EXPECT_EQ(awaited(TariffService::getTariff(kBase)).response->name, "Tarif de base bis");
}

// In the order of shellWaysOut.
std::string wayOutName(int way)
{
    const char *names[] = {"BackArrow", "BreadcrumbHome", "SigningOut", "ClosingTheWindow"};
    return names[way];
}

class TariffWayOutCases : public TariffFailedSavesWalk, public ::testing::WithParamInterface<int>
{
protected:
    ShellWayOut way() { return shellWaysOut(*window).at(GetParam()); }
};

// The field left by the way out sends the price; the server is slow to
// answer it. The window closes, the session ends or the page goes only once
// the price is stored.
TEST_P(TariffWayOutCases, APriceTypedAsThePageIsLeftIsStoredBeforeItGoes)
{
    TariffDetailPage *detail = openDetail(kPromo);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->fixedField(0) != nullptr; }));
    ASSERT_EQ(detail->linesList()->getPageItems().at(0).productId, 2);
    ASSERT_NE(storedLines(kPromo).value(2).fixedTariff, 3.1);
    QPointer<TariffDetailPage> page(detail);
    typeOver(detail->fixedField(0), "3,1");
    admin("/_Test/Fault", R"({"path": "/Tariff/Update", "delayMs": 800, "count": 1})");
    const ShellWayOut out = way();
    SCOPED_TRACE(out.what);
    const bool signingOut = QByteArray(out.what) == "signing out";
    const bool closing = QByteArray(out.what) == "closing the window";
    if (closing)
        window->close(); // held while the price travels: no question either way
    else
        out.take();
    ASSERT_TRUE(waitUntil(
        [&] {
            if (closing)
                return !window->isVisible();
            if (signingOut)
                return router()->location() == "/login" && AppConfig::token().isEmpty();
            return page.isNull() || !page->isVisible();
        },
        10s));
    if (signingOut)
        keepSession("admin", "admin");
    EXPECT_EQ(storedLines(kPromo).value(2).fixedTariff, 3.1) << "the page went before its price was stored";
}

// Refused as the back arrow left its field, the price is an edit still on
// screen: the arrow asks, "Annuler" keeps it typed, and Enter sends it again.
TEST_F(TariffFailedSavesWalk, APriceRefusedAsThePageIsLeftAsksBeforeItIsDropped)
{
    TariffDetailPage *detail = openDetail(kPromo);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->fixedField(0) != nullptr; }));
    typeOver(detail->fixedField(0), "3,1");
    admin("/_Test/Fault", R"({"path": "/Tariff/Update", "status": 500, "count": 1})");
    click(topBar()->backButton());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, false);
    ASSERT_EQ(page<TariffDetailPage>(), detail);
    EXPECT_EQ(detail->fixedField(0)->text(), "3,10");
    EXPECT_EQ(storedLines(kPromo).value(2).fixedTariff, 2.75);
    QSignalSpy answered(detail, &TariffDetailPage::inlineSaveAnswered);
    click(detail->fixedField(0)->lineEdit());
    QTest::keyClick(detail->fixedField(0)->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }, 10s));
    EXPECT_EQ(storedLines(kPromo).value(2).fixedTariff, 3.1);
}

INSTANTIATE_TEST_SUITE_P(WaysOut,
                         TariffWayOutCases,
                         ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int> &info) { return wayOutName(info.param); });

INSTANTIATE_TEST_SUITE_P(Faults,
                         TariffFailedSaveCases,
                         ::testing::ValuesIn(kSaveFaults),
                         [](const ::testing::TestParamInfo<SaveFault> &info) {
                             return info.param.name[0] == 's' ? std::string("ServerError")
                                                              : std::string("ClosedConnection");
                         });

} // namespace
} // namespace zavo::testing
