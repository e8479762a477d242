// The excise declaration page against a scripted server: the two-digit
// month, what "Ok" does to a line and to the change state, the body a save
// sends, the pending regularisations a recalculation leaves behind, and a
// validated declaration that only prints.
#include "api_test_fixture.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "pages/drm/drm_detail_page.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

namespace zavo {
namespace {

using DrmJson = nlohmann::json;
using test::waitUntil;

DrmJson drmLine(qint64 id, const char *code, double previous, double regularization = 0)
{
    return DrmJson{{"id", id},
                {"taxProductApplianceId", id + 100},
                {"taxProductApplianceCode", code},
                {"taxProductApplianceName", std::string("Regime ") + code},
                {"taxEntryId", 2},
                {"taxEntryValue", 4.2},
                {"previousBalance", previous},
                {"regularization", regularization},
                {"openingBalance", previous + regularization},
                {"entries", 20},
                {"exits", 30},
                {"closingBalance", previous + regularization - 10},
                {"volumeTaxable", 30},
                {"amount", 126}};
}

QByteArray answerOf(const DrmJson &declaration)
{
    return QByteArray::fromStdString(DrmJson{{"response", declaration}}.dump());
}

DrmJson march(const DrmJson &lines, const char *status = "DRAFT")
{
    return DrmJson{{"id", 7}, {"periodYear", 2025}, {"periodMonth", 3}, {"status", status},
                {"totalAmount", 126}, {"notes", "mars"}, {"lines", lines}};
}

class DrmDetailPageTest : public test::ApiTestFixture
{
protected:
    std::unique_ptr<DRMDetailPage> open(const DrmJson &declaration)
    {
        server.enqueueJson(200, answerOf(declaration));
        auto page = std::make_unique<DRMDetailPage>(2025, 3);
        page->resize(1400, 800);
        EXPECT_TRUE(waitUntil([&] { return page->declaration().has_value(); }));
        return page;
    }
    static void enter(DRMDetailPage &page, int line, const QString &text)
    {
        page.startRegularization(page.declaration()->lines[line]);
        page.regularizationField()->setText(text);
        page.commitRegularization();
    }
    static bool savable(DRMDetailPage &page) { return page.saveButton()->isEnabled(); }
    static bool settled(DRMDetailPage &page)
    {
        return !savable(page) && page.recalculateButton()->isEnabled()
               && page.validateButton()->isEnabled();
    }
};

TEST_F(DrmDetailPageTest, OkRecomputesTheLineAndTheChangeStateFollowsTheValue)
{
    auto page = open(march(DrmJson::array({drmLine(30, "VIN", 100), drmLine(31, "SPI", 5, 0.123456)})));
    EXPECT_EQ(server.requests().last().rawQuery, "year=2025&month=3");
    EXPECT_EQ(page->monthField()->text(), "03");
    EXPECT_EQ(page->yearField()->text(), "2025");
    EXPECT_TRUE(settled(*page));

    page->startRegularization(page->declaration()->lines[0]);
    EXPECT_EQ(page->regularizationField()->text(), "0,00000");
    EXPECT_TRUE(page->regularizationPanel()->isVisibleTo(page.get()));
    page->commitRegularization();
    EXPECT_TRUE(settled(*page)) << "an untouched value changes nothing";
    EXPECT_FALSE(page->regularizationPanel()->isVisibleTo(page.get()));

    enter(*page, 0, "-1,5");
    const DRMLine &wine = page->declaration()->lines[0];
    EXPECT_DOUBLE_EQ(wine.openingBalance, 98.5);
    EXPECT_DOUBLE_EQ(wine.closingBalance, 88.5);
    EXPECT_EQ(wine.regularization, 0) << "the server's value until saved";
    EXPECT_TRUE(page->isRowChanged(wine));
    EXPECT_TRUE(savable(*page));
    EXPECT_FALSE(page->recalculateButton()->isEnabled());
    EXPECT_FALSE(page->validateButton()->isEnabled());

    enter(*page, 0, "");
    EXPECT_TRUE(settled(*page)) << "an emptied field is 0, the stored value";
    page->startRegularization(page->declaration()->lines[1]);
    EXPECT_EQ(page->regularizationField()->text(), "0,12346");
    page->commitRegularization();
    EXPECT_TRUE(savable(*page)) << "more than 5 decimals comes back rounded: a change";

    // The remarks count once submitted.
    page->notesField()->setText("mars corrigé");
    EXPECT_TRUE(page->hasUnsavedEdits());
}

TEST_F(DrmDetailPageTest, SavesSendEveryPendingRegularisationInOrder)
{
    auto page = open(march(DrmJson::array({drmLine(30, "VIN", 100), drmLine(31, "SPI", 5)})));
    enter(*page, 1, "2");
    enter(*page, 0, "-1,5");
    server.enqueueJson(200, answerOf(march(DrmJson::array({drmLine(30, "VIN", 100, -1.5),
                                                         drmLine(31, "SPI", 5, 2)}))));
    page->save();
    ASSERT_TRUE(waitUntil([&] { return !savable(*page); }));
    EXPECT_EQ(server.requests().last().method, "PUT");
    EXPECT_EQ(server.requests().last().body.toStdString(),
              R"({"month":3,"year":2025,"notes":"mars","lines":[{"id":31,"regularization":2.0},{"id":30,"regularization":-1.5}]})");
    EXPECT_TRUE(settled(*page)) << "the stored values now equal the pending ones";

    server.enqueueJson(200, answerOf(march(DrmJson::array({drmLine(30, "VIN", 100, -1.5),
                                                         drmLine(31, "SPI", 5, 2)}))));
    page->save();
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 3; }));
    EXPECT_NE(server.requests().last().body.indexOf(R"({"id":30,"regularization":-1.5})"), -1)
        << "a second save sends them again";
}

// Each load (save, recalculation, opening) keeps only the regularisations of
// lines it holds: one left for a regenerated line would be sent against a
// line that no longer exists.
TEST_F(DrmDetailPageTest, ALoadDropsTheRegularisationsOfVanishedLines)
{
    auto page = open(march(DrmJson::array({drmLine(30, "VIN", 100), drmLine(31, "SPI", 5)})));
    enter(*page, 1, "2");
    page->startRegularization(page->declaration()->lines[0]);
    page->regularizationField()->setText("-1,5");
    ASSERT_EQ(page->pending().size(), 2);
    ASSERT_NE(page->editedRegularization(), nullptr);
    // The wine regime comes back as a new line; the spirit line stays.
    server.enqueueJson(200, answerOf(march(DrmJson::array({drmLine(40, "VIN", 100),
                                                         drmLine(31, "SPI", 5, 2)}))));
    page->save();
    ASSERT_TRUE(waitUntil([&] { return page->declaration()->lines[0].id == 40; }));
    ASSERT_EQ(page->pending().size(), 1);
    EXPECT_EQ(page->pending()[0].update.id, 31);
    EXPECT_EQ(page->editedRegularization(), nullptr);
    EXPECT_FALSE(page->regularizationPanel()->isVisibleTo(page.get()));
    page->commitRegularization(); // nothing is edited any more
    EXPECT_EQ(page->declaration()->lines[0].openingBalance, 100);
    EXPECT_TRUE(settled(*page));
}

TEST_F(DrmDetailPageTest, AValidatedDeclarationOnlyPrintsAndShowsAllItsLines)
{
    DrmJson lines = DrmJson::array();
    for (int i = 0; i < 30; ++i)
        lines.push_back(drmLine(100 + i, ("R" + std::to_string(i)).c_str(), i));
    auto page = open(march(lines, "VALIDATED"));
    EXPECT_FALSE(page->isEditable());
    EXPECT_FALSE(page->recalculateButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->validateButton()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->printButton()->isVisibleTo(page.get()));
    EXPECT_TRUE(page->printButton()->isEnabled());
    EXPECT_TRUE(page->notesField()->isReadOnly());
    page->startRegularization(page->declaration()->lines[0]);
    EXPECT_TRUE(page->pending().isEmpty()) << "rows cannot be chosen";
    ASSERT_TRUE(waitUntil([&] { return page->lines()->items().size() == 30; }));
}

// Recalculating and validating cannot be taken back: their questions open
// with no button focused, so Enter typed by rhythm sends nothing; the user
// reaches "Oui" by Tab.
TEST_F(DrmDetailPageTest, TheRecalculationAndValidationQuestionsIgnoreEnterUntilAButtonIsChosen)
{
    auto page = open(march(DrmJson::array({drmLine(1, "A", 10)})));
    page->show();
    QApplication::setActiveWindow(page.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    for (ZavoElevatedButton *action : {page->recalculateButton(), page->validateButton()}) {
        SCOPED_TRACE(action->text().toStdString());
        const qsizetype sent = server.requests().size();
        QTest::mouseClick(action, Qt::LeftButton);
        ModalLayer *question = ModalLayer::topLayer(page.get());
        ASSERT_NE(question, nullptr);
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        EXPECT_EQ(focused, nullptr) << "no button answers Enter";
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(QApplication::focusWidget(), key);
        QTest::qWait(50);
        EXPECT_EQ(ModalLayer::topLayer(page.get()), question) << "the question stays";
        EXPECT_EQ(server.requests().size(), sent) << "nothing was sent";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), tx("Yes", "Oui")) << "Tab reaches the answer";
        QTest::keyClick(focused, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(page.get()) == nullptr; }));
        EXPECT_EQ(server.requests().size(), sent);
    }
}

TEST_F(DrmDetailPageTest, NothingLoadedLeavesEveryActionOff)
{
    server.enqueueJson(200, R"({"response": null})");
    DRMDetailPage page(2025, 11);
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.isEditable()) << "a draft until told otherwise";
    EXPECT_TRUE(page.pending().isEmpty());
    EXPECT_EQ(page.monthField()->text(), "");
    for (ZavoElevatedButton *button :
         {page.saveButton(), page.recalculateButton(), page.validateButton(), page.printButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_FALSE(page.hasUnsavedEdits());
}

} // namespace
} // namespace zavo
