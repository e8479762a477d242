// The value lists of the settings typed into by a clerk, keys only, with the
// reads answering late: Enter on the list's tile, Tab on to "Ajouter" (as
// many as the clerk learnt) and Enter, all before the list has come; then
// the form by Enter from field to field, a choice by its own keys and Tab
// on, and Enter on the form's button. The record is read back from the
// server as typed, the form has closed and the keys are back on "Ajouter".
#include "clerk_pages_walk.h"
#include "pages/settings/value_lists/value_record_form.h"
#include "pages/settings/value_lists/value_record_list_page.h"
#include "services/payment_condition/payment_condition_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/unit/unit_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The record coded `code` of a whole list the server gives.
template<class Record>
std::optional<Record> storedByCode(QFuture<ZavoResponseDTO<ZavoList<Record>>> all, const QString &code)
{
    for (const Record &each : awaited(std::move(all)).response.value_or(ZavoList<Record>()).dataList)
        if (each.code == code)
            return each;
    return std::nullopt;
}

class ClerkValueRecordsWalk : public AdminClerkWalkTest
{
protected:
    // The value lists' tab shown, the tile of `listCode` holding the keys;
    // null when it never did.
    QWidget *focusListTile(const char *listCode)
    {
        const QString name = QStringLiteral("valueListTile_") + QLatin1String(listCode);
        return focusInSettings(5, [&name](GeneralSettingsPage &settings) {
            return settings.findChild<QWidget *>(name);
        });
    }

    // The presses of Tab from where the list puts the keys once it has come
    // (its search) to its "Ajouter", learnt by opening the list once and
    // closing it by Escape.
    int tabsToAdd(QWidget *tile)
    {
        QTest::keyClick(tile, Qt::Key_Return);
        ValueRecordListPage *list = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                list = window->findChild<ValueRecordListPage *>();
                if (!list || !list->addButton() || !atRest())
                    return false;
                zavo::test::processEventsFor(100ms);
                return atRest() && list->isAncestorOf(focused());
            },
            10s))
            << "not so within 10 s";
        if (!list || !list->addButton())
            return -1;
        const int tabs = zavo::test::tabStopsTo(list->addButton());
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] {
            return !window->findChild<ValueRecordListPage *>() && tile->hasFocus() && atRest();
        })) << "not so within 5 s";
        return tile->hasFocus() ? tabs : -1;
    }

    // The tile of `listCode` focused, then Enter on it and "Ajouter"
    // reached and pressed with every read slowed; false when the clerk
    // could not learn the way.
    bool openFormAhead(ClerkTypist &clerk, const char *listCode)
    {
        QWidget *tile = focusListTile(listCode);
        const int tabs = tile ? tabsToAdd(tile) : -1;
        if (tabs <= 0)
            return false;
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 250})");
        clerk.key(Qt::Key_Return).pause().keys(Qt::Key_Tab, tabs).key(Qt::Key_Return).pause();
        return true;
    }

    // The clerk done, the form closed and the keys back on "Ajouter".
    void expectBackOnAdd(ClerkTypist &clerk)
    {
        const ::testing::AssertionResult played_ = played(clerk);
        deleteFaults();
        ASSERT_TRUE(played_) << story(clerk);
        EXPECT_EQ(topDialog() ? topDialog()->findChild<ValueRecordForm *>() : nullptr, nullptr)
            << "the form is still open: " << dialogText().toStdString() << "\n" << story(clerk);
        auto *list = window->findChild<ValueRecordListPage *>();
        ASSERT_NE(list, nullptr) << story(clerk);
        QWidget *keys = focused();
        EXPECT_EQ(keys, list->addButton())
            << (keys ? keys->metaObject()->className() + std::string(" ") + keys->objectName().toStdString()
                     : std::string("nothing"))
            << "\n" << story(clerk);
    }
};

TEST_F(ClerkValueRecordsWalk, APaymentConditionTypedAtAClerksSpeedIsStoredAsTyped)
{
    ClerkTypist clerk(*window);
    ASSERT_TRUE(openFormAhead(clerk, "PAYMENT_CONDITION"));
    clerk.type(QStringLiteral("45fm")).key(Qt::Key_Return).type(QStringLiteral("45 jours fin de mois"));
    clerk.key(Qt::Key_Return).type(QStringLiteral("par virement")).key(Qt::Key_Return);
    clerk.type(QStringLiteral("15")).key(Qt::Key_Return).pause();
    clerk.key(Qt::Key_Space).keys(Qt::Key_Down, 3).key(Qt::Key_Return).key(Qt::Key_Tab).pause(); // "Mois"
    clerk.type(QStringLiteral("10")).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    expectBackOnAdd(clerk);
    ASSERT_FALSE(HasFatalFailure());

    const auto stored = storedByCode(PaymentConditionService::getAll(), QStringLiteral("45FM"));
    ASSERT_TRUE(stored) << dialogText().toStdString();
    EXPECT_EQ(stored->name, QStringLiteral("45 jours fin de mois"));
    EXPECT_EQ(stored->complements, QStringLiteral("par virement"));
    EXPECT_EQ(stored->daysToAddBefore, 15);
    EXPECT_EQ(stored->type, QStringLiteral("M"));
    EXPECT_EQ(stored->daysToAddAfter, 10);
}

// A unit: its base chosen one up from the units it counts by default.
TEST_F(ClerkValueRecordsWalk, AUnitTypedAtAClerksSpeedIsStoredAsTyped)
{
    ClerkTypist clerk(*window);
    ASSERT_TRUE(openFormAhead(clerk, "UNIT"));
    clerk.type(QStringLiteral("cag5")).key(Qt::Key_Return).type(QStringLiteral("Cagette 5 kg"));
    clerk.key(Qt::Key_Return).key(Qt::Key_Return).pause(); // no complements
    clerk.key(Qt::Key_Space).key(Qt::Key_Up).key(Qt::Key_Return).key(Qt::Key_Tab).pause(); // the weight
    clerk.key(Qt::Key_Return).pause();
    expectBackOnAdd(clerk);
    ASSERT_FALSE(HasFatalFailure());
    const auto stored = storedByCode(UnitService::getAll(), QStringLiteral("CAG5"));
    ASSERT_TRUE(stored) << dialogText().toStdString();
    EXPECT_EQ(stored->name, QStringLiteral("Cagette 5 kg"));
    EXPECT_EQ(stored->complements, QString());
    EXPECT_EQ(stored->baseUnit, QStringLiteral("W"));
}

// A remainder type: Enter from the complements goes to its days, past the
// switch that makes it final.
TEST_F(ClerkValueRecordsWalk, ARemainderTypeTypedAtAClerksSpeedIsStoredAsTyped)
{
    ClerkTypist clerk(*window);
    ASSERT_TRUE(openFormAhead(clerk, "REMAINDER_TYPE"));
    clerk.type(QStringLiteral("r12")).key(Qt::Key_Return).type(QStringLiteral("Reliquat à 12 jours"));
    clerk.key(Qt::Key_Return).type(QStringLiteral("quai")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("12")).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    expectBackOnAdd(clerk);
    ASSERT_FALSE(HasFatalFailure());
    const auto stored = storedByCode(RemainderTypeService::getAll(), QStringLiteral("R12"));
    ASSERT_TRUE(stored) << dialogText().toStdString();
    EXPECT_EQ(stored->name, QStringLiteral("Reliquat à 12 jours"));
    EXPECT_EQ(stored->complements, QStringLiteral("quai"));
    EXPECT_EQ(stored->daysToAdd, 12);
    EXPECT_FALSE(stored->isFinal);
}

} // namespace
} // namespace zavo::testing
