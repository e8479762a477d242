// The lot pages against the local server, as a user reaches them: a demo lot
// opened from the lot list, its attribute and classification saved from its
// sheet and from its information, and every save the server does not make,
// or answers for another lot, told and kept to be saved; the information
// left by Escape while its save travels waits for the answer. With
// ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "lot_pages_walk.h"

#include "clerk_typist.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_text_form.h"
#include "dialog_save_ways_out_walk.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "models/json/json_fwd.h"
#include "notifier/lot/lot_detail_change_notifier.h"
#include "pages/lot/lot_list_modal.h"
#include "services/arrival/arrival_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace zavo::testing {
namespace {

// The caliber the server holds for the lot `lotId`.
QString storedCaliberOf(qint64 lotId)
{
    const auto stored = awaited(StockService::getLotById(lotId));
    for (const LotAttribute &attribute : stored.response->lotAttributes.value_or(QList<LotAttribute>()))
        if (attribute.code == u"CALIBRE")
            return attribute.valueText.value_or(QString());
    return QString();
}

using zavo::test::waitUntil;

TEST_F(LotPagesWalk, ALotFromTheListSavesExactlyWhatChangedAndOpensItsReceipt)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotFromTheList(wanted.lotCode, wanted.id);
    ASSERT_NE(page, nullptr);
    const auto receipt = awaited(ArrivalService::getArrivalByLotId(wanted.id));
    ASSERT_TRUE(receipt.response);
    EXPECT_EQ(page->field("origin")->text(), receipt.response->header);
    EXPECT_EQ(page->originLabel(), tx("Arrival", "Arrivage"));
    EXPECT_EQ(page->field("productCode")->text(), wanted.productCode);
    EXPECT_FALSE(page->frame()->saveButton()->isEnabled());
    screenshots("lot_detail", [] {});

    // An attribute alone: the lot update would fail, so a success proves
    // that only the attribute update went out.
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Update", "status": 500})");
    auto *caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "Extra");
    EXPECT_TRUE(page->notifier().attributesChanged());
    EXPECT_FALSE(page->notifier().lotChanged());
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    EXPECT_FALSE(page->notifier().isModified());
    const auto saved = awaited(StockService::getLotById(wanted.id));
    ASSERT_TRUE(saved.response);
    bool found = false;
    for (const LotAttribute &attribute : *saved.response->lotAttributes)
        if (attribute.code == u"CALIBRE") {
            found = true;
            EXPECT_EQ(attribute.valueText, QStringLiteral("Extra"));
        }
    EXPECT_TRUE(found);
    deleteFaults();

    // Another category empties family and sub-family.
    ASSERT_TRUE(page->lot()->lotExtension && page->lot()->lotExtension->familyId);
    const QString category = page->lot()->lotExtension->categoryId == 66 ? "FRESH" : "FROZEN";
    auto *selector = page->selector("categoryId");
    ASSERT_NE(selector, nullptr);
    typeAndEnter(selector->codeField()->lineEdit(), category);
    ASSERT_TRUE(waitUntil([&] { return page->lot()->lotExtension->categoryCode == category; },
                          std::chrono::seconds(5)));
    EXPECT_FALSE(page->lot()->lotExtension->familyId);
    EXPECT_FALSE(page->lot()->lotExtension->subFamilyId);
    EXPECT_TRUE(page->notifier().lotChanged());

    // "View" opens the purchase document that made the lot, over the sheet.
    click(page->originButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/arrival/detail"; }));
}

TEST_F(LotPagesWalk, TheListShowsWhatTheLotsSheetSavedOnceTheSheetIsLeft)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotFromTheList(wanted.lotCode, wanted.id);
    ASSERT_NE(page, nullptr);
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle relu");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));

    click(topBar()->backButton());
    LotListModal *list = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
            list = current<LotListModal>();
            if (!list || list->dataList()->isLoading())
                return false;
            for (const Lot &row : list->dataList()->getPageItems())
                if (row.id == wanted.id)
                    return row.label1 == u"Libelle relu";
            return false;
        },
        std::chrono::seconds(10)))
        << "the list read its page again";
}

// A refused attribute update ends the save without success and leaves the
// attribute typed on the sheet, still to be saved: the lot is not read again
// over it.
TEST_F(LotPagesWalk, AFailedAttributeUpdateEndsTheSaveWithoutSuccessAndKeepsTheTypedAttribute)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Attributes/Update", "status": 500, "count": 1})");
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle revu");
    auto *caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G2");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy() && !toasts().isEmpty(); },
                          std::chrono::seconds(10)));
    QTest::qWait(300);
    EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
    const auto storedCaliber = [&] { return storedCaliberOf(wanted.id); };
    EXPECT_EQ(awaited(StockService::getLotById(wanted.id)).response->label1, "Libelle revu")
        << "the lot update went through";
    EXPECT_NE(storedCaliber(), "G2");
    EXPECT_EQ(page->field("label1")->text(), "Libelle revu");
    caliber = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    EXPECT_EQ(caliber->text(), "G2") << "the refused attribute stays as typed";
    EXPECT_TRUE(page->notifier().attributesChanged());
    EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
    EXPECT_TRUE(
        toastTitled(tx("The lot is saved, its attributes are not: they stay to be saved.",
                       "Le lot est enregistré, ses attributs ne le sont pas : ils restent à "
                       "enregistrer.")));
    EXPECT_FALSE(page->notifier().lotChanged()) << "the stored label is not sent again";

    // The lot update would fail: a success proves only the attributes went.
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Update", "status": 500})");
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G2");
    EXPECT_FALSE(page->notifier().isModified());
}

// A save stored whose lot cannot be read back is told as stored, with
// nothing left to save.
TEST_F(LotPagesWalk, ASaveStoredButNotReadBackIsToldAsStored)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    typeAndEnter(page->field("label1")->lineEdit(), "Libelle relu");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/GetById", "status": 500, "count": 1})");
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy() && !toasts().isEmpty(); },
                          std::chrono::seconds(10)));
    EXPECT_TRUE(toastTitled(tx("The lot is saved but could not be read again.",
                               "Le lot est enregistré mais n'a pas pu être relu.")));
    EXPECT_EQ(awaited(StockService::getLotById(wanted.id)).response->label1, "Libelle relu");
    EXPECT_EQ(page->field("label1")->text(), "Libelle relu");
    EXPECT_FALSE(page->notifier().isModified()) << "nothing left to save";
    EXPECT_FALSE(page->frame()->saveButton()->isEnabled());
}

// A save of the lot, or of its attributes, that the server answers without
// the record, refuses, fails on or is cut off from is told; what was typed
// stays on the sheet, still to be saved, and goes with the next save.
TEST_F(LotPagesWalk, ASaveTheServerDoesNotMakeIsToldAndStaysToBeSaved)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    struct Write
    {
        const char *route;
        const char *field;
    };
    const Write writes[] = {{"/Stock/Lot/Update", "lotField_label1"},
                            {"/Stock/Lot/Attributes/Update", "lotAttribute_CALIBRE"}};
    QMap<QString, QString> typed;
    int round = 0;
    for (const Write &write : writes) {
        for (const WriteFailure failure : {WriteFailure::unmade,
                                           WriteFailure::refused,
                                           WriteFailure::serverError,
                                           WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(write.route) + ", " + failureName(failure).toStdString());
            auto *field = page->findChild<ZavoTextForm *>(write.field);
            ASSERT_NE(field, nullptr);
            typed[write.field] = QStringLiteral("Essai %1").arg(++round);
            typeAndEnter(field->lineEdit(), typed[write.field]);
            ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
            failNextWrite(write.route, failure);
            click(page->frame()->saveButton());
            EXPECT_TRUE(toldWriteFailure(failure));
            ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy(); }, std::chrono::seconds(20)));
            deleteFaults();
            EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
            for (const auto &[name, text] : typed.asKeyValueRange()) {
                auto *kept = page->findChild<ZavoTextForm *>(name);
                ASSERT_NE(kept, nullptr);
                EXPECT_EQ(kept->text(), text);
            }
            EXPECT_TRUE(page->notifier().isModified());
            EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
            dismissToasts();
        }
    }
    click(page->frame()->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    const auto stored = awaited(StockService::getLotById(wanted.id));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->label1, typed.value("lotField_label1"));
    for (const LotAttribute &attribute : stored.response->lotAttributes.value_or(QList<LotAttribute>()))
        if (attribute.code == u"CALIBRE")
            EXPECT_EQ(attribute.valueText, typed.value("lotAttribute_CALIBRE"));
}

// The lot information's save of the attributes, answered without them, is
// told and keeps the value typed on its card.
TEST_F(LotPagesWalk, TheLotInformationTellsAnAttributeSaveTheServerDidNotMake)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G7");
    answerUnmadeOnce("/Stock/Lot/Attributes/Update", "null");
    click(view->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(tx("Success", "Succès")));
    EXPECT_EQ(caliber->text(), "G7");
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

using LotInfoSaving = DialogSaveWaysOut<LotPagesWalk>;

// The lot information's attributes saved, then Escape at once, the server
// answering late: stored, the dialog closes with nothing asked; refused, the
// refusal is told, then the question, whose "Annuler" keeps the value typed.
TEST_P(LotInfoSaving, EscapeWaitsForTheSaveThenClosesOrAsks)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto storedCaliber = [&] { return storedCaliberOf(wanted.id); };
    const QString before = storedCaliber();
    QPointer<LotInfoView> view = openLotInfo(wanted.id, true);
    ASSERT_TRUE(view && view->saveButton());
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    static int runs = 0;
    const QString typed = QStringLiteral("G%1").arg(10 + ++runs);
    typeAndEnter(caliber->lineEdit(), typed);
    const auto keep = keepToastsUp();
    answerLate(QStringLiteral("/Stock/Lot/Attributes/Update"), refused());
    click(view->saveButton());
    escapeWhileSaving(view.data());
    ASSERT_FALSE(HasFatalFailure());
    if (refused())
        EXPECT_EQ(caliber->text(), typed);
    EXPECT_EQ(storedCaliber(), refused() ? before : typed);
}

INSTANTIATE_TEST_SUITE_P(Answers, LotInfoSaving, ::testing::ValuesIn(kSaveAnswers), answerName);

// The attributes of `lot` as another lot's, holding `value`: what a server
// answering for another lot would send back.
nlohmann::json anotherLotsAttributes(const Lot &lot, const QString &value)
{
    nlohmann::json attributes = nlohmann::json::array();
    for (LotAttribute attribute : lot.lotAttributes.value_or(QList<LotAttribute>())) {
        attribute.id += 1000;
        attribute.lotId = lot.id + 1;
        attribute.valueText = value;
        attributes.push_back(nlohmann::json::parse(zavo::json::encode(attribute).dump()));
    }
    return attributes;
}

// A save of the attributes answered with another lot's is told, on the lot's
// sheet and in its information, and taken for nothing: the card keeps what
// was typed, still to be saved, and the next save stores it for this lot.
TEST_F(LotPagesWalk, AnAttributeSaveAnsweredWithAnotherLotsAttributesIsToldAndStaysToBeSaved)
{
    const auto keep = keepToastsUp();
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto storedCaliber = [&] { return storedCaliberOf(wanted.id); };
    const QString success = tx("Success", "Succès");

    LotDetailPage *page = openLotSheet(wanted.id);
    ASSERT_NE(page, nullptr);
    auto *onSheet = page->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(onSheet, nullptr);
    typeAndEnter(onSheet->lineEdit(), "G5");
    ASSERT_TRUE(waitUntil([&] { return page->frame()->saveButton()->isEnabled(); }));
    answerOnceWith("/Stock/Lot/Attributes/Update", anotherLotsAttributes(wanted, "OTHER"));
    click(page->frame()->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([&] { return !page->frame()->isBusy(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(success));
    EXPECT_EQ(onSheet->text(), "G5");
    EXPECT_TRUE(page->frame()->saveButton()->isEnabled()) << "still to be saved";
    dismissToasts();
    click(page->frame()->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastTitled(success); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G5");
    dismissToasts();

    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *inInformation = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(inInformation, nullptr);
    typeAndEnter(inInformation->lineEdit(), "G7");
    answerOnceWith("/Stock/Lot/Attributes/Update", anotherLotsAttributes(wanted, "OTHER"));
    click(view->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(toastTitled(success));
    EXPECT_EQ(inInformation->text(), "G7");
    ASSERT_TRUE(view->lot() && view->lot()->lotAttributes);
    for (const LotAttribute &attribute : *view->lot()->lotAttributes)
        EXPECT_NE(attribute.lotId, wanted.id + 1) << attribute.code.toStdString();
    dismissToasts();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving() && toastTitled(success); },
                          std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G7");
}

TEST_F(LotPagesWalk, TheLotInformationViewSavesOnlyTheAttributesWhenAllowed)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    LotInfoView *view = openLotInfo(wanted.id, false);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->saveButton(), nullptr) << "read-only from a sales line";
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    EXPECT_TRUE(caliber->isReadOnly());
    screenshots("lot_info", [] {});
}

// A value typed at a clerk's pace while the lot information's save of the
// attributes runs stays on its card and goes with the next save: the answer
// does not put the value it saved back under the card.
TEST_F(LotPagesWalk, AnAttributeTypedWhileTheLotInformationSavesGoesWithTheNextSave)
{
    const Lot wanted = editableSoldLot();
    ASSERT_FALSE(HasFatalFailure());
    const auto storedCaliber = [&] { return storedCaliberOf(wanted.id); };
    LotInfoView *view = openLotInfo(wanted.id, true);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->saveButton(), nullptr);
    auto *caliber = view->findChild<ZavoTextForm *>("lotAttribute_CALIBRE");
    ASSERT_NE(caliber, nullptr);
    typeAndEnter(caliber->lineEdit(), "G2");
    admin("/_Test/Fault", R"({"path": "/Stock/Lot/Attributes/Update", "delayMs": 1500, "count": 1})");
    click(view->saveButton());
    ASSERT_TRUE(view->isSaving());
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("back in the caliber", [caliber] { caliber->lineEdit()->setFocus(Qt::MouseFocusReason); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("G3")
        .key(Qt::Key_Tab);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(view->isSaving()) << "typed while the save ran";
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving(); }, std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G2") << "the first save stored what it sent";
    EXPECT_EQ(caliber->text(), "G3");
    ASSERT_TRUE(waitUntil([&] { return toastTitled(tx("Success", "Succès")); }, std::chrono::seconds(10)));
    dismissToasts();
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !view->isSaving() && toastTitled(tx("Success", "Succès")); },
                          std::chrono::seconds(10)));
    EXPECT_EQ(storedCaliber(), "G3") << "the value typed during the first save went with the second";
    EXPECT_EQ(caliber->text(), "G3");
}

// A label answered without a PDF (an empty file, a proxy's page) is no blank
// label: the lot's sheet and its information say where the label stands that
// no readable document came, and show the label once the server draws it.

} // namespace
} // namespace zavo::testing
