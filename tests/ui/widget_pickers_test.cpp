// The widget builder's pickers without a server: the field picker's content
// by source and mode, exclusions and the walk through joins; the values
// picker's ordered selection, its case-insensitive search and its error; both
// worked by the keys as by taps.
#include "pages/stat/stat_dashboards/widget_pickers.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// Keeps the field entries and removes their six-character "field:" prefix, leaving the full path.
// The row count has an empty path, so it comes out as an empty string.
QStringList fieldsOf(const WidgetFieldPicker &picker)
{
    QStringList out;
    for (const QString &entry : picker.entries())
        if (entry.startsWith("field:"))
            out.append(entry.mid(6));
    return out;
}

TEST(WidgetPickers, TheFieldPickerShowsEachModesSectionsAndWalksTheJoins)
{
    // The settings go by position: the source, the measures mode, the mode that shows dimensions
    // and measures together, the excluded paths, then the current value.
    WidgetFieldPicker grouping({QStringLiteral("sal_detail"), false, false, {QStringLiteral("lot")}, std::nullopt, std::nullopt});
    EXPECT_TRUE(grouping.entries().contains("CHAMPS"));
    EXPECT_TRUE(grouping.entries().contains("JOINTURES"));
    EXPECT_FALSE(grouping.entries().contains("MESURES"));
    EXPECT_FALSE(fieldsOf(grouping).contains("lot")) << "excluded by its full path";
    // Excluding the path "lot" removes that field but not the join of the same name, whose columns
    // can still be picked.
    EXPECT_TRUE(grouping.entries().contains("join:lot"));
    grouping.enterJoin("lot");
    EXPECT_TRUE(grouping.entries().contains("join:product")) << "two joins deep";
    grouping.enterJoin("product");
    EXPECT_EQ(grouping.joinPath(), (QStringList{"lot", "product"}));
    for (const QString &field : fieldsOf(grouping))
        EXPECT_TRUE(field.startsWith("lot.product.")) << field.toStdString();
    // One step back leaves one join, so two are needed to return from lot.product to the source
    // table.
    grouping.goBack();
    grouping.goBack();
    EXPECT_TRUE(grouping.joinPath().isEmpty());

    WidgetFieldPicker measures({QStringLiteral("sal_detail"), true, false, {}, QStringLiteral(""), std::nullopt});
    ASSERT_FALSE(fieldsOf(measures).isEmpty());
    EXPECT_EQ(fieldsOf(measures).first(), "") << "the row count first";
    EXPECT_TRUE(measures.entries().contains("MESURES"));
    // The row count is the first field but the second row of the list, since a row that is not a
    // field comes before it. Its empty path is a real current value here, unlike std::nullopt.
    EXPECT_TRUE(measures.list()->item(1)->text().startsWith("✓ ")) << "the current value marked";

    WidgetFieldPicker all({QStringLiteral("sal_detail"), false, true, {}, std::nullopt, std::nullopt});
    EXPECT_TRUE(all.entries().contains("DIMENSIONS"));
    EXPECT_TRUE(all.entries().contains("MESURES"));
}

TEST(WidgetPickers, TheValuesPickerKeepsTheOrderOfTheTicksAndSearchesWithoutCase)
{
    WidgetDistinctValuesPicker picker(QStringLiteral("sal_detail"), QStringLiteral("product.code"),
                                      {QStringLiteral("VOLA02"), QStringLiteral("VOLA02")});
    EXPECT_EQ(picker.selected(), QStringList{"VOLA02"}) << "an initial value once";
    // setValues() takes either the values or an error message. The selection made before the
    // values arrived must survive it.
    picker.setValues(QStringList{"BOEU01", "VOLA02", "volaille", "SARD01"}, std::nullopt);
    picker.toggle("SARD01");
    picker.toggle("BOEU01");
    EXPECT_EQ(picker.selected(), (QStringList{"VOLA02", "SARD01", "BOEU01"}));
    // Unticking removes that value alone, and the others keep the order in which they were ticked.
    picker.toggle("SARD01");
    EXPECT_EQ(picker.selected(), (QStringList{"VOLA02", "BOEU01"}));
    EXPECT_EQ(picker.countLabel()->text(), "2 sélectionné(s)");
    picker.setSearch("VOLA");
    QStringList shown;
    // The search hides rows instead of removing them, so row numbers stay valid: row 1 is still
    // VOLA02 in the check below.
    for (int i = 0; i < picker.list()->count(); ++i)
        if (!picker.list()->item(i)->isHidden())
            shown.append(picker.list()->item(i)->text());
    EXPECT_EQ(shown, (QStringList{"VOLA02", "volaille"}));
    EXPECT_EQ(picker.list()->item(1)->checkState(), Qt::Checked);

    picker.setValues(std::nullopt, QStringLiteral("Champ inconnu"));
    // This picker was never shown, so isVisible() would be false in any case; isHidden() tells
    // that the list itself was hidden.
    EXPECT_TRUE(picker.list()->isHidden());
    bool messageShown = false;
    for (QLabel *label : picker.findChildren<QLabel *>())
        messageShown = messageShown || label->text() == "Champ inconnu";
    EXPECT_TRUE(messageShown) << "the error stays in the picker";
}

// Enter on a join walks into it, Space and Enter on a value tick and untick
// it as taps do: a tick drawn is one the picker confirms.
TEST(WidgetPickers, TheKeysWalkIntoAJoinAndTickAValueAsTapsDo)
{
    WidgetFieldPicker fields({QStringLiteral("sal_detail"), false, false, {}, std::nullopt, std::nullopt});
    // Entries and list rows share their numbering, so the index can be used as the row. A missing
    // join gives -1 and stops the test.
    const int lot = int(fields.entries().indexOf("join:lot"));
    ASSERT_GE(lot, 0);
    fields.list()->setCurrentRow(lot);
    QTest::keyClick(fields.list(), Qt::Key_Return);
    EXPECT_EQ(fields.joinPath(), QStringList{"lot"});

    WidgetDistinctValuesPicker values(QStringLiteral("sal_detail"), QStringLiteral("product.code"), {});
    values.setValues(QStringList{"BOEU01", "VOLA02"}, std::nullopt);
    values.list()->setCurrentRow(1);
    // Qt's list view can flip the box of a checkable item by itself on Space. Checking both the
    // selection and the box shows that they stay in step.
    QTest::keyClick(values.list(), Qt::Key_Space);
    EXPECT_EQ(values.selected(), QStringList{"VOLA02"});
    EXPECT_EQ(values.list()->item(1)->checkState(), Qt::Checked);
    // Key_Enter is the keypad's key and Key_Return the main one; the pickers have to act on both.
    QTest::keyClick(values.list(), Qt::Key_Enter);
    EXPECT_TRUE(values.selected().isEmpty());
    EXPECT_EQ(values.list()->item(1)->checkState(), Qt::Unchecked);
}

} // namespace
