// Change tracking of one record: dotted paths, state, per-field changes.
#include "form_test_models.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// A notifier with the standard record loaded and a spy that starts at zero. The spy is declared
// after the notifier because it connects to it while being constructed.
struct Loaded
{
    FormTestNotifier notifier;
    QSignalSpy changed{&notifier, &FormChangeNotifierBase::changed};

    Loaded()
    {
        notifier.updateBaseObject(formTestRecord());
        // Loading a record emits changed() too. Without this, the counts in the tests would be one
        // too high.
        changed.clear();
    }
};

TEST(FormChangeNotifier, WithoutObjectEverythingIsEmptyAndUnchanged)
{
    FormTestNotifier notifier;
    QSignalSpy changed(&notifier, &FormChangeNotifierBase::changed);
    EXPECT_EQ(notifier.state(), EState::none);
    EXPECT_TRUE(notifier.getValue("code").isNull());
    EXPECT_FALSE(notifier.exist("code"));
    EXPECT_FALSE(notifier.isFieldChanged("code"));
    // With no record to write to, the write is refused and nobody is notified.
    EXPECT_FALSE(notifier.updateField(QStringLiteral("X"), "code"));
    EXPECT_EQ(changed.count(), 0);
}

TEST(FormChangeNotifier, ConstructedWithObjectIsUnmodifiedAndSilent)
{
    FormTestNotifier notifier(formTestRecord());
    EXPECT_EQ(notifier.state(), EState::none);
    EXPECT_EQ(notifier.getText("code"), QStringLiteral("P-001"));
    EXPECT_EQ(notifier.getInteger("quantity"), 12);
    EXPECT_EQ(notifier.getReal("price"), 2.0);
    EXPECT_EQ(notifier.getBool("active"), true);
    EXPECT_EQ(notifier.getText("contact.email"), QStringLiteral("vente@zavo.fr"));
    EXPECT_TRUE(notifier.exist("contact.phone")); // present, holding none
    EXPECT_TRUE(notifier.getValue("contact.phone").isNull());
    // exist() tells a key that holds none from a key that is not there: "phone" is in the map with
    // no value, "fax" is not in it. getValue() alone could not show the difference, as it is null
    // for both.
    EXPECT_FALSE(notifier.exist("contact.fax"));
}

TEST(FormChangeNotifier, ModifiedAfterAChangeAndNoneWhenTheLoadedValueIsBack)
{
    Loaded f;
    EXPECT_TRUE(f.notifier.updateField(QStringLiteral("Poires"), "name"));
    EXPECT_EQ(f.notifier.state(), EState::modified);
    EXPECT_EQ(f.notifier.object()->name, QStringLiteral("Poires"));
    EXPECT_EQ(f.notifier.memory()->name, QStringLiteral("Pommes"));
    EXPECT_EQ(f.changed.count(), 1);

    // The state is not a flag that stays set: it compares the record with the memory taken at
    // load, so writing "Pommes" back gives none. The way back is still a change and notifies a
    // second time.
    EXPECT_TRUE(f.notifier.updateField(QStringLiteral("Pommes"), "name"));
    EXPECT_EQ(f.notifier.state(), EState::none);
    EXPECT_EQ(f.changed.count(), 2);
}

// True from updateField() means the write was accepted, not that something changed. Writing an
// equal value returns true, emits nothing and leaves the state alone.
TEST(FormChangeNotifier, WritingTheHeldValueDoesNothing)
{
    struct Case
    {
        const char *path;
        FormValue value;
    };
    const Case cases[] = {
        {"name", QStringLiteral("Pommes")},
        {"price", 2},        // 2 over 2.0
        {"quantity", 12.0},  // 12.0 over 12
        {"weight", nullptr}, // none over none
        {"active", true},
        {"contact.email", QStringLiteral("vente@zavo.fr")},
        {"contact.phone", std::nullopt},
        {"contact.fax.number", nullptr}, // no parent map, none written: equal
    };
    for (const Case &c : cases) {
        // A new notifier for each case, so that no write can influence the next one.
        Loaded f;
        EXPECT_TRUE(f.notifier.updateField(c.value, c.path)) << c.path;
        EXPECT_EQ(f.changed.count(), 0) << c.path;
        EXPECT_EQ(f.notifier.state(), EState::none) << c.path;
    }
}

// Integers and reals compare by numeric value, text never equals a number. The large pair is 2^53
// + 1 against 2^53: a double cannot hold the first and rounds it to the second, so comparing both
// as doubles would wrongly find them equal.
TEST(FormChangeNotifier, FiveEqualsFiveAsARealBothWays)
{
    EXPECT_EQ(FormValue(5), FormValue(5.0));
    EXPECT_EQ(FormValue(5.0), FormValue(5));
    EXPECT_NE(FormValue(5), FormValue(5.5));
    EXPECT_NE(FormValue(5), FormValue(QStringLiteral("5")));
    // Large integers compare exactly, not through a rounded double.
    EXPECT_NE(FormValue(qint64(9007199254740993)), FormValue(9007199254740992.0));

    Loaded f;
    ASSERT_TRUE(f.notifier.updateField(5, "price"));
    EXPECT_EQ(f.notifier.state(), EState::modified);
    ASSERT_TRUE(f.notifier.updateField(5.0, "price"));
    EXPECT_EQ(f.changed.count(), 1); // the second write was the same value
    EXPECT_FALSE(f.notifier.isFieldChanged("quantity"));
    ASSERT_TRUE(f.notifier.updateField(2.0, "price"));
    EXPECT_EQ(f.notifier.state(), EState::none);
}

// Text without characters is still a value, even when it comes from a null QString; none comes
// from nullptr or a default FormValue. A form that writes "" over none therefore modifies the
// record, and only writing none brings the state back.
TEST(FormChangeNotifier, EmptyTextDiffersFromNone)
{
    EXPECT_NE(FormValue(QString()), FormValue());
    EXPECT_NE(FormValue(""), FormValue(nullptr));

    FormTestRecord loaded = formTestRecord();
    loaded.name.reset();
    FormTestNotifier notifier;
    notifier.updateBaseObject(loaded);
    ASSERT_TRUE(notifier.updateField(QString(""), "name"));
    EXPECT_EQ(notifier.state(), EState::modified);
    EXPECT_EQ(notifier.object()->name, QString(""));
    EXPECT_TRUE(notifier.isFieldChanged("name"));
    ASSERT_TRUE(notifier.updateField(nullptr, "name"));
    EXPECT_EQ(notifier.state(), EState::none);
}

// A path goes through an optional record (contact) and a plain one (unit) in the same way. Only
// the written leaf counts as changed, not its siblings.
TEST(FormChangeNotifier, NestedPathsWriteIntoTheRecord)
{
    Loaded f;
    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("01 02 03 04 05"), "contact.phone"));
    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("L"), "unit.name"));
    EXPECT_EQ(f.notifier.object()->contact->phone, QStringLiteral("01 02 03 04 05"));
    EXPECT_EQ(f.notifier.object()->unit.name, QStringLiteral("L"));
    EXPECT_EQ(f.notifier.getText("unit.name"), QStringLiteral("L"));
    EXPECT_TRUE(f.notifier.isFieldChanged("contact.phone"));
    EXPECT_TRUE(f.notifier.isFieldChanged("unit.name"));
    EXPECT_FALSE(f.notifier.isFieldChanged("contact.email"));
    EXPECT_FALSE(f.notifier.isFieldChanged("unit.decimals"));
    EXPECT_EQ(f.notifier.state(), EState::modified);
}

// The contact is none, so there is no record to receive the e-mail and none is created. The value
// differs from what is held, so the write notifies, but the record still equals its memory and the
// state stays none. Writing none under a missing parent, as in the cases above, is an equal value
// and stays silent.
TEST(FormChangeNotifier, WritingUnderAMissingRecordWritesNothingYetNotifies)
{
    FormTestRecord loaded = formTestRecord();
    loaded.contact.reset();
    FormTestNotifier notifier;
    notifier.updateBaseObject(loaded);
    QSignalSpy changed(&notifier, &FormChangeNotifierBase::changed);

    EXPECT_TRUE(notifier.updateField(QStringLiteral("a@b.fr"), "contact.email"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(notifier.object()->contact.has_value());
    EXPECT_FALSE(notifier.exist("contact.email"));
    EXPECT_EQ(notifier.state(), EState::none);
}

// The key lives in the map of values only. The state compares records, and the record has no
// member to carry "remark", so it stays none although the write notified.
TEST(FormChangeNotifier, WritingAnUnknownKeyAddsItToTheMap)
{
    Loaded f;
    EXPECT_FALSE(f.notifier.exist("remark"));
    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("fragile"), "remark"));
    EXPECT_TRUE(f.notifier.exist("remark"));
    EXPECT_EQ(f.notifier.getText("remark"), QStringLiteral("fragile"));
    EXPECT_EQ(f.changed.count(), 1);
    EXPECT_EQ(f.notifier.state(), EState::none); // the model has no such field
}

TEST(FormChangeNotifier, ReplacingTheObjectWithAndWithoutMemory)
{
    Loaded f;
    FormTestRecord other = formTestRecord();
    other.code = QStringLiteral("P-002");

    // With false the memory keeps the record loaded first, so "P-002" is compared with "P-001" and
    // counts as modified. The call below, without the argument, makes the same record the new
    // memory. Both calls notify.
    f.notifier.updateBaseObject(other, false);
    EXPECT_EQ(f.notifier.state(), EState::modified);
    EXPECT_TRUE(f.notifier.isFieldChanged("code"));
    EXPECT_EQ(f.notifier.getText("code"), QStringLiteral("P-002"));

    f.notifier.updateBaseObject(other);
    EXPECT_EQ(f.notifier.state(), EState::none);
    EXPECT_FALSE(f.notifier.isFieldChanged("code"));
    EXPECT_EQ(f.changed.count(), 2);
}

TEST(FormChangeNotifier, InPlaceChangesCountAtCheckStateAndReachTheMapAtTheNextWrite)
{
    Loaded f;
    // Editing in place goes past the notifier: it needs checkState() to recompute the state and
    // notify. The map read by getInteger() is left as it was, hence 12 below while the record
    // holds 40.
    f.notifier.editObject()->quantity = 40;
    f.notifier.checkState();
    EXPECT_EQ(f.notifier.state(), EState::modified);
    EXPECT_EQ(f.changed.count(), 1);
    EXPECT_EQ(f.notifier.getInteger("quantity"), 12); // map of the last write

    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("Poires"), "name"));
    // The write of "name" started from the record as edited, not from the old map, which would
    // have put the quantity back to 12.
    EXPECT_EQ(f.notifier.getInteger("quantity"), 40);
    EXPECT_EQ(f.notifier.object()->quantity, 40);

    // Both members must go back: with only the quantity restored, the name "Poires" would keep the
    // state modified.
    f.notifier.editObject()->quantity = 12;
    f.notifier.editObject()->name = QStringLiteral("Pommes");
    f.notifier.checkState();
    EXPECT_EQ(f.notifier.state(), EState::none);
}

// Text cannot be read into the integer member, so the write fails as a whole: record, map, state
// and signal count stay as they were.
TEST(FormChangeNotifier, AValueOfTheWrongKindIsRefusedAndChangesNothing)
{
    Loaded f;
    EXPECT_FALSE(f.notifier.updateField(QStringLiteral("douze"), "quantity"));
    EXPECT_EQ(f.notifier.object()->quantity, 12);
    EXPECT_EQ(f.notifier.getInteger("quantity"), 12);
    EXPECT_EQ(f.changed.count(), 0);
    EXPECT_EQ(f.notifier.state(), EState::none);
    // The notifier still works afterwards.
    EXPECT_TRUE(f.notifier.updateField(13, "quantity"));
    EXPECT_EQ(f.notifier.object()->quantity, 13);
}

TEST(FormChangeNotifier, IsFieldChangedComparesAgainstTheMemory)
{
    Loaded f;
    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("Poires"), "name"));
    EXPECT_TRUE(f.notifier.isFieldChanged("name"));
    EXPECT_FALSE(f.notifier.isFieldChanged("code"));
    EXPECT_FALSE(f.notifier.isFieldChanged("nothing")); // absent from both
    EXPECT_FALSE(f.notifier.isFieldChanged("contact")); // whole records compare by value
    ASSERT_TRUE(f.notifier.updateField(QStringLiteral("x@y.fr"), "contact.email"));
    EXPECT_TRUE(f.notifier.isFieldChanged("contact"));

    // A value held now and absent from the memory (no memory taken yet).
    FormTestNotifier fresh;
    // With false on a first load there is no memory at all. "code" has a value now and none to
    // compare with, so it is changed; "weight" is none now, which equals an absent value.
    fresh.updateBaseObject(formTestRecord(), false);
    EXPECT_TRUE(fresh.isFieldChanged("code"));
    EXPECT_FALSE(fresh.isFieldChanged("weight")); // none on both sides
}

// A failure must not hide a change: it answers "changed".
TEST(FormChangeNotifier, IsFieldChangedCountsAFailureAsChanged)
{
    // These paths have an empty part or step into something that is no map: "code" and "unit.name"
    // are texts, "tags" is a list. A well-formed path that exists on neither side, such as
    // "nothing" above, is unchanged instead.
    Loaded f;
    for (const char *path :
         {"", ".", "name.", ".name", "contact..email", "code.first", "tags.0", "unit.name.x"})
        EXPECT_TRUE(f.notifier.isFieldChanged(QString::fromUtf8(path))) << path;

    // The failing encoder belongs to the member "fragile", yet the question about "code" is
    // affected, because the record is encoded as a whole. The flag is global, so the answer is
    // stored and the flag cleared before any expectation runs.
    formTestEncoderFails = true;
    const bool changed = f.notifier.isFieldChanged("code");
    formTestEncoderFails = false;
    EXPECT_TRUE(changed);
    // The failure is not remembered: the next call encodes again and answers correctly.
    EXPECT_FALSE(f.notifier.isFieldChanged("code"));
}

// Reading takes the other side from isFieldChanged(): a malformed path there means "changed", here
// it means absent and null.
TEST(FormChangeNotifier, MalformedPathsReadAsAbsent)
{
    Loaded f;
    for (const char *path : {"", "name.", "code.first", "tags.0"}) {
        EXPECT_FALSE(f.notifier.exist(QString::fromUtf8(path))) << path;
        EXPECT_TRUE(f.notifier.getValue(QString::fromUtf8(path)).isNull()) << path;
    }
}

// A real keeps its decimal point, so 2.0 gives "2.0" and not the "2" of an integer, and 0.1 is
// written in its short form without rounding digits.
TEST(FormValue, TextFormOfEachKind)
{
    struct Case
    {
        FormValue value;
        const char *text;
    };
    const Case cases[] = {
        {FormValue(), ""},
        {12, "12"},
        {-3, "-3"},
        {2.0, "2.0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {true, "true"},
        {false, "false"},
        {QStringLiteral("abc"), "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.textForm(), QString::fromUtf8(c.text)) << c.text;
}

// A value is read as another kind only when nothing is lost: 5.0 gives the integer 5, 5.5 gives
// nothing. Text is not parsed into a number, and 1 is not taken for true.
TEST(FormValue, ReadInTheCallersKind)
{
    EXPECT_EQ(FormValue(5.0).toInteger(), 5);
    EXPECT_FALSE(FormValue(5.5).toInteger().has_value());
    EXPECT_EQ(FormValue(5).toReal(), 5.0);
    EXPECT_FALSE(FormValue(QStringLiteral("5")).toInteger().has_value());
    EXPECT_FALSE(FormValue().toText().has_value());
    EXPECT_FALSE(FormValue(1).toBool().has_value());
}

} // namespace
} // namespace zavo
