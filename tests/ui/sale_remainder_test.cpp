// The remainder dialog of one sale line: what it opens on, the quantities it
// derives and what its save and delete buttons give back.
#include "pages/sale/sale_detail_view/remainder/sale_remainder_form.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// The name is derived from the code, "J7" giving "Type J7". By default a type is active and not
// final, so callers spell out only the exceptions.
RemainderType typeOf(qint64 id, const char *code, qint64 days, bool isFinal = false, bool active = true)
{
    RemainderType type;
    type.id = id;
    type.code = QString::fromLatin1(code);
    type.name = QStringLiteral("Type ") + type.code;
    type.daysToAdd = days;
    type.isFinal = isFinal;
    type.actif = active;
    return type;
}

// The code is the name in capitals, "Rupture" giving "RUPTURE", so a test that expects "Rupture"
// also shows that the name is used and not the code.
ValueItem motifOf(const char *name, bool active = true)
{
    ValueItem item;
    item.code = QString::fromLatin1(name).toUpper();
    item.name = QString::fromLatin1(name);
    item.actif = active;
    return item;
}

// Tests pick these by position: 0 is an ordinary type of 7 days, 1 a final type, 2 an inactive one
// of 3 days. Add new types at the end, and adjust the counts of offered types.
const QList<RemainderType> kTypes{typeOf(1, "J7", 7), typeOf(2, "ABD", 0, true), typeOf(3, "OLD", 3, false, false)};
const QList<ValueItem> kMotifs{motifOf("Rupture"), motifOf("Retard"), motifOf("Ancien", false)};

// A saved confirmed line of a product packed 6 pieces / 1.5 kg per box:
// ordered 10 boxes, 60 pieces, 15 kg, 1 kg of tare; 6 boxes, 36 pieces, 9 kg
// and 0.6 kg of tare delivered.
SaleDetail orderedLine()
{
    SaleDetail line;
    line.id = 70;
    line.status = "C";
    // The decimals set how each quantity is written: none for boxes and pieces, three for weight
    // and tare, so 4 boxes read "4" and 6 kg "6.000".
    line.boxDecimal = 0;
    line.unitDecimal = 0;
    line.weightDecimal = 3;
    line.tareDecimal = 3;
    line.box = 6;
    line.unit = 36;
    line.weight = 9;
    line.tare = 0.6;
    SaleOrderDetail ordered;
    ordered.box = 10;
    ordered.unit = 60;
    ordered.weight = 15;
    ordered.tare = 1;
    line.orderDetail = ordered;
    SaleDetailExtension extension;
    // The ratios agree with each other: 6 pieces of 0.25 kg make the 1.5 kg of a box. Keep them
    // so, or boxes and pieces would lead to different weights.
    extension.unitPerBox = 6;
    extension.weightPerBox = 1.5;
    extension.weightPerUnit = 0.25;
    line.detailExtension = extension;
    return line;
}

// Its 2 boxes, 12 pieces and 3 kg differ from the 4, 24 and 6 left to deliver on the line, so a
// test can tell which source the form opened on. The tare is left unset to cover a missing value,
// and detailId matches the id of orderedLine.
SaleRemainderDetail storedRemainder(qint64 typeId, const char *generated = "PLANNED")
{
    SaleRemainderDetail stored;
    stored.id = 5;
    stored.detailId = 70;
    stored.remainderTypeId = typeId;
    stored.motif = "Retard";
    stored.box = 2;
    stored.unit = 12;
    stored.weight = 3;
    stored.tare = std::nullopt;
    stored.generated = QString::fromLatin1(generated);
    return stored;
}

SaleRemainderViewInputs inputsFor(SaleDetail line, std::optional<SaleRemainder> pending = std::nullopt)
{
    SaleRemainderViewInputs inputs;
    inputs.line = std::move(line);
    inputs.pending = std::move(pending);
    // The date that the days of a type are counted from: 7 days after 10 March gives the
    // 17/03/2026 expected below.
    inputs.deliveryDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    return inputs;
}

// The form gets its lists after construction, through fill. Tests that need other lists build the
// form themselves instead of calling this.
SaleRemainderForm filled(SaleRemainderViewInputs inputs)
{
    SaleRemainderForm form(std::move(inputs));
    form.fill(kMotifs, kTypes);
    return form;
}

// The order is tare, box, unit, weight; each expected list below follows it.
QStringList quantities(const SaleRemainderForm &form)
{
    return {form.tare, form.box, form.unit, form.weight};
}

// The default locale belongs to the whole process and decides how the form writes dates, hence the
// French setting before each test. TearDown also runs after a failed assertion, so neither this
// locale nor one set inside a test reaches the next test.
class RemainderForm : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(RemainderForm, aNewRemainderOpensPartialOnWhatIsLeftToDeliver)
{
    SaleRemainderForm form = filled(inputsFor(orderedLine()));
    EXPECT_FALSE(form.isLoading());
    EXPECT_TRUE(form.isCreating());
    EXPECT_TRUE(form.isPartial());
    EXPECT_FALSE(form.isLocked());
    // Ordered less delivered: 1 - 0.6 of tare, 10 - 6 boxes, 60 - 36 pieces and 15 - 9 kg.
    EXPECT_EQ(quantities(form), QStringList({"0.400", "4", "24", "6.000"}));
    EXPECT_FALSE(form.selectedType());
    EXPECT_EQ(form.types().size(), 2) << "inactive types are not offered";
    EXPECT_EQ(form.motifs().size(), 2);

    form.setPartial(false); // "Total": the whole ordered quantities
    EXPECT_EQ(quantities(form), QStringList({"1.000", "10", "60", "15.000"}));
    form.setPartial(true);
    EXPECT_EQ(quantities(form), QStringList({"0.400", "4", "24", "6.000"}));
}

TEST_F(RemainderForm, aLineNotSavedYetOpensOnZeroAndAsksForQuantities)
{
    SaleDetail line = orderedLine();
    // An id of 0 stands for a line not saved yet; the form then ignores the ordered and delivered
    // quantities, which are still set here.
    line.id = 0;
    line.boxDecimal.reset(); // three decimals when the line has none
    SaleRemainderForm form = filled(inputsFor(line));
    // Boxes take three decimals because their setting was cleared, while pieces keep their setting
    // of none and show "0".
    EXPECT_EQ(quantities(form), QStringList({"0.000", "0.000", "0", "0.000"}));
    // The type and the quantities are both missing at this point, and the type is reported first;
    // missingQuantities appears only once a type is chosen.
    EXPECT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::invalid) << "the type is required";
    EXPECT_TRUE(form.typeError());
    form.chooseType(kTypes[0]);
    EXPECT_FALSE(form.typeError());
    EXPECT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::missingQuantities);
}

TEST_F(RemainderForm, aLineOfStatusROpensInTotalMode)
{
    SaleDetail line = orderedLine();
    // The status is the only change from the line that opens in partial mode.
    line.status = "R";
    EXPECT_FALSE(filled(inputsFor(line)).isPartial());
}

TEST_F(RemainderForm, typedBoxesAndPiecesFillTheDependentQuantities)
{
    SaleRemainderForm form = filled(inputsFor(orderedLine()));
    // 2 boxes of 6 pieces give 12, and 2 boxes of 1.5 kg give 3.000. The tare keeps the 0.400 it
    // opened with.
    form.onBoxSubmitted("2");
    EXPECT_EQ(form.unit, "12");
    EXPECT_EQ(form.weight, "3.000");
    EXPECT_EQ(form.tare, "0.400") << "the tare is never derived";
    // From pieces the weight uses the weight per piece: 8 × 0.25 is 2.000.
    form.onUnitSubmitted("8");
    EXPECT_EQ(form.weight, "2.000");
    form.onBoxSubmitted(""); // nothing typed: nothing follows
    EXPECT_EQ(form.unit, "8");
}

TEST_F(RemainderForm, aTypeGivesItsDaysAndDateAFinalTypeEmptiesThem)
{
    SaleRemainderForm form = filled(inputsFor(orderedLine()));
    form.chooseType(kTypes[0]);
    EXPECT_EQ(form.daysText(), "7");
    EXPECT_EQ(form.dateText(), "17/03/2026");
    // A final type must clear what the earlier choice left behind, the 7 days and their date.
    form.chooseType(kTypes[1]);
    EXPECT_EQ(form.daysText(), "");
    EXPECT_EQ(form.dateText(), "");
    // The locale is read when the date is written, so the existing form follows the change.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(form.dateAfter(7), "03/17/2026");
}

TEST_F(RemainderForm, aPartialRemainderComesBackAsACreation)
{
    SaleRemainderForm form = filled(inputsFor(orderedLine()));
    form.chooseType(kTypes[0]);
    // The surrounding spaces are there to be trimmed: the built remainder must carry "Rupture".
    form.setSelectedMotif("  Rupture ");
    ASSERT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::partial);
    // The quantities come back as numbers although the form holds them as text; they are compared
    // with a tolerance for floating point rounding.
    const SaleRemainder r = form.buildRemainder(form.saveAction(), false);
    EXPECT_EQ(r.action, "CREATE");
    EXPECT_EQ(r.detailId, 70);
    EXPECT_EQ(r.remainderTypeId, 1);
    EXPECT_EQ(r.motif, "Rupture");
    EXPECT_DOUBLE_EQ(r.box, 4);
    EXPECT_DOUBLE_EQ(r.unit, 24);
    EXPECT_DOUBLE_EQ(r.weight, 6);
    EXPECT_DOUBLE_EQ(r.tare, 0.4);
    EXPECT_DOUBLE_EQ(r.volume, 0);
    EXPECT_FALSE(r.isTotal);
}

TEST_F(RemainderForm, aStoredRemainderOpensOnItsValuesAndUpdates)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    line.remainderDetail = storedRemainder(1);
    SaleRemainderForm form = filled(inputsFor(line));
    EXPECT_FALSE(form.isCreating());
    EXPECT_FALSE(form.isLocked()) << "a planned remainder can change";
    ASSERT_TRUE(form.selectedType());
    EXPECT_EQ(form.selectedType()->id, 1);
    EXPECT_EQ(form.selectedMotif(), "Retard");
    // The missing tare shows as zero, and the other values are the stored ones rather than what is
    // left to deliver.
    EXPECT_EQ(quantities(form), QStringList({"0.000", "2", "12", "3.000"}));
    EXPECT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::unchanged) << "nothing changed: no result";

    // Set directly, not through onBoxSubmitted, so pieces and weight keep their stored values: a
    // difference in one quantity is enough to make the form worth saving.
    form.box = "3";
    ASSERT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::partial);
    const SaleRemainder r = form.buildRemainder(form.saveAction(), false);
    EXPECT_EQ(r.action, "UPDATE");
    EXPECT_DOUBLE_EQ(r.box, 3);

    form.setPartial(false);
    EXPECT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::total);
    EXPECT_TRUE(form.deletesTotal()) << "delete in total mode removes the total remainder";
}

TEST_F(RemainderForm, theDeleteOfAStoredRemainderKeepsItsTypeAndDropsTheReason)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    line.remainderDetail = storedRemainder(1);
    SaleRemainderForm form = filled(inputsFor(line));
    ASSERT_FALSE(form.deletesTotal());
    // The stored reason is "Retard", so its absence from the result shows that it was dropped on
    // purpose and was not just missing from the input.
    const SaleRemainder r = form.partialDelete();
    EXPECT_EQ(r.action, "DELETE");
    EXPECT_EQ(r.detailId, 70);
    EXPECT_EQ(r.remainderTypeId, 1);
    EXPECT_FALSE(r.motif);
    EXPECT_DOUBLE_EQ(r.box, 2);
    EXPECT_DOUBLE_EQ(r.unit, 12);
    EXPECT_FALSE(r.isTotal);
}

TEST_F(RemainderForm, aGeneratedRemainderIsReadOnlyButCanBeDeleted)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    line.remainderDetail = storedRemainder(1, "GENERATED");
    SaleRemainderForm form = filled(inputsFor(line));
    EXPECT_TRUE(form.isLocked());
    EXPECT_FALSE(form.typeError()) << "a locked type is not validated";
    EXPECT_TRUE(form.canDelete());

    // Only the nested type changes; remainderTypeId still names type 1, which is not final. The
    // status stays GENERATED, so it is the final type that lifts the lock.
    line.remainderDetail->remainderType = kTypes[1]; // a final type stays editable
    EXPECT_FALSE(filled(inputsFor(line)).isLocked());
}

TEST_F(RemainderForm, aDeactivatedTypeAndAnUnknownReasonStillShowFirst)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    line.remainderDetail = storedRemainder(3);
    line.remainderDetail->remainderType = kTypes[2];
    line.remainderDetail->motif = "Grève";
    SaleRemainderForm form = filled(inputsFor(line));
    // The two active types plus the inactive one in use, which is added only because this
    // remainder refers to it.
    ASSERT_EQ(form.types().size(), 3);
    EXPECT_EQ(form.types().first().id, 3);
    EXPECT_EQ(form.selectedType()->id, 3);
    EXPECT_EQ(form.daysText(), "3");
    // An inactive type still counts its days: 10 March plus 3.
    EXPECT_EQ(form.dateText(), "13/03/2026");
    EXPECT_EQ(form.motifs().first().name, "Grève");
    EXPECT_EQ(form.selectedMotif(), "Grève");
}

TEST_F(RemainderForm, aStoredFinalTypeShowsItsDaysAtOpening)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    RemainderType finalType = kTypes[1];
    // The shared final type has 0 days, so a copy with 2 is used; this is also why the form is
    // filled with its own list below.
    finalType.daysToAdd = 2;
    line.remainderDetail = storedRemainder(2);
    SaleRemainderForm form(inputsFor(line));
    form.fill(kMotifs, {kTypes[0], finalType});
    // Opening on a final type keeps its days, giving 10 March plus 2, whereas choosing one by hand
    // empties them.
    EXPECT_EQ(form.daysText(), "2");
    EXPECT_EQ(form.dateText(), "12/03/2026");
}

TEST_F(RemainderForm, aPendingRemainderWinsOverTheStoredOne)
{
    SaleDetail line = orderedLine();
    line.haveRemainder = true;
    line.remainderDetail = storedRemainder(1);
    // Filled by position, so the order of the members matters: 5, 30 and 7.5 are boxes, pieces and
    // weight, and the closing true marks a total remainder. The type, reason and quantities all
    // differ from the stored ones, so a mix of the two sources would show.
    SaleRemainder pending{"UPDATE", 70, 2, QStringLiteral("Rupture"), 0, 5, 30, 7.5, 0, true};
    SaleRemainderForm form = filled(inputsFor(line, pending));
    EXPECT_EQ(form.selectedType()->id, 2);
    EXPECT_EQ(form.selectedMotif(), "Rupture");
    EXPECT_EQ(quantities(form), QStringList({"0.000", "5", "30", "7.500"}));
    EXPECT_FALSE(form.isPartial()) << "a pending total remainder opens in total mode";

    // Only the action changes, and a new form is built from it. The type and quantities of the
    // pending entry must now be ignored in favour of the stored type 1 and its 2 boxes.
    pending.action = "DELETE";
    SaleRemainderForm deleting = filled(inputsFor(line, pending));
    EXPECT_TRUE(deleting.hasPendingDelete());
    EXPECT_TRUE(deleting.isLocked());
    EXPECT_EQ(deleting.selectedType()->id, 1) << "a pending delete shows the stored values";
    EXPECT_EQ(quantities(deleting), QStringList({"0.000", "2", "12", "3.000"}));
}

TEST_F(RemainderForm, failedListsLeaveTheTypeRequired)
{
    SaleRemainderForm form(inputsFor(orderedLine()));
    // Empty lists stand for lists that could not be loaded. The quantities left to deliver are
    // there, but with no type to choose the save must stay refused.
    form.fill({}, {});
    EXPECT_TRUE(form.types().isEmpty());
    EXPECT_EQ(form.saveStep(), SaleRemainderForm::SaveStep::invalid);
}

} // namespace
