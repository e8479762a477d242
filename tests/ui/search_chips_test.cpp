/*
 * Checks how chips and the shared filter map follow each other when filters are added, replaced,
 * removed or restored. Most tests call addFilter with a sample field and a text, then compare the
 * chip labels with the value written under the field's name. The kind of field decides how the
 * text is converted and whether a new chip replaces the old one or joins it. Announcements come
 * after the change itself, so settle() precedes each look at `announced`.
 */
#include "components/calendar_overlay.h"
#include "core/client_clock.h"
#include "search_fixture.h"

#include <QCalendarWidget>

namespace zavo::test {
namespace {

using Mode = ZavoDataListSearchBox::Mode;

TEST_F(SearchBoxTest, ASingleValueFieldKeepsOneChipAndOneValue)
{
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    box->addFilter(supplierField(), QStringLiteral("ACME"));
    // A second value for the same field replaces the first. The new chip goes to the end, which is
    // why "Statut" now follows "Fournisseur".
    box->addFilter(statusField(), QStringLiteral("C"));
    EXPECT_EQ(value(QStringLiteral("status")).toString(), QStringLiteral("C"));
    EXPECT_EQ(chipLabels(),
              (QStringList{QStringLiteral("Fournisseur: ACME"), QStringLiteral("Statut: C")}));
}

TEST_F(SearchBoxTest, AMultiFieldCollectsTextsAndEachChipTakesBackItsOwn)
{
    makeBox();
    // "12" is added twice on purpose: duplicates are kept, one text in the list for each chip.
    for (const char *code : {"12", "15", "12"})
        box->addFilter(supplierField(), QString::fromLatin1(code));
    EXPECT_EQ(value(QStringLiteral("supplier_code")).toStringList(),
              (QStringList{QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("12")}));
    ASSERT_EQ(box->chipButtons().size(), 3);

    // Removing the first chip must take out one "12" only. Dropping all equal texts would leave
    // just "15", although a "12" chip is still shown.
    box->chipButtons().first()->remove();
    settle();
    // The second "12" chip still stands and still filters.
    EXPECT_EQ(value(QStringLiteral("supplier_code")).toStringList(),
              (QStringList{QStringLiteral("15"), QStringLiteral("12")}));
    // Removing from the end keeps the remaining index valid.
    box->removeFilterAt(1);
    box->removeFilterAt(0);
    // A multi field keeps its key with an empty list, whereas a single-value field loses its key
    // when its chip goes.
    EXPECT_TRUE(filters->contains(QStringLiteral("supplier_code"))) << "the list stays, empty";
    EXPECT_TRUE(value(QStringLiteral("supplier_code")).toStringList().isEmpty());
    EXPECT_TRUE(box->chipButtons().isEmpty());
    settle();
    // Three additions and three removals. The flag is false for a removal.
    ASSERT_EQ(announced.size(), 6);
    EXPECT_FALSE(announced.last().second);
}

TEST_F(SearchBoxTest, ValuesAreWrittenByTheKindOfTheirField)
{
    struct Case
    {
        SearchFilterField field;
        const char *query;
        QVariant written;
    };
    // A lone dot or comma is the decimal sign: "12.5" and "12,5" are both 12.5. In "1.234,50" the
    // dot comes before a comma and only groups thousands. The escapes are the no-break space, the
    // narrow no-break space and the true minus sign, and text that is no number gives 0.
    const QList<Case> cases{
        {paidField(), "Oui", QVariant(true)},
        {paidField(), "TRUE", QVariant(true)},
        {paidField(), "1", QVariant(true)},
        {paidField(), "non", QVariant(false)},
        {paidField(), "False", QVariant(false)},
        {paidField(), "0", QVariant(false)},
        {totalField(), "12.5", QVariant(12.5)},
        {totalField(), "12,5", QVariant(12.5)},
        {totalField(), "douze", QVariant(0.0)},
        // As a French clerk writes an amount, or pastes it from a bank's page.
        {totalField(), "1 234,50", QVariant(1234.5)},
        {totalField(), "1\u00a0234,50", QVariant(1234.5)},
        {totalField(), "1\u202f234,50", QVariant(1234.5)},
        {totalField(), "1.234,50", QVariant(1234.5)},
        {totalField(), "12,50 €", QVariant(12.5)},
        {totalField(), "\u221212,5", QVariant(-12.5)},
        {statusField(), "Q", QVariant(QStringLiteral("Q"))},
    };
    makeBox();
    for (const Case &c : cases) {
        // All cases share one box. Each chip replaces the earlier one of its field and moves to
        // the end, so last() is the chip of the current case.
        box->addFilter(c.field, QString::fromUtf8(c.query));
        const QVariant written = value(c.field.fieldName);
        // QVariant can find numbers of different types equal, such as 1 and true, so the type is
        // compared as well as the value.
        EXPECT_EQ(written.typeId(), c.written.typeId()) << c.query;
        EXPECT_EQ(written, c.written) << c.query;
        // The chip shows the text as entered: "12,5" stays "12,5" although the map holds 12.5.
        EXPECT_EQ(chipLabels().last(),
                  c.field.displayName + QStringLiteral(": ") + QString::fromUtf8(c.query));
    }
}

TEST_F(SearchBoxTest, AYesNoFieldRefusesOtherAnswersButStillAnnouncesThem)
{
    makeBox();
    box->addFilter(paidField(), QStringLiteral("oui"));
    settle();
    // Forgets the announcement of the valid "oui", so that only the refused answer is counted
    // below.
    announced.clear();
    box->addFilter(paidField(), QStringLiteral("peut-être"));
    EXPECT_EQ(value(QStringLiteral("paid")), QVariant(true)) << "the earlier chip still filters";
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Payé: oui")});
    settle();
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].first.query, QStringLiteral("peut-être"));
    // The flag is true even though no chip was made. It tells of an attempt to add, not of a
    // change in the chips.
    EXPECT_TRUE(announced[0].second);
}

TEST_F(SearchBoxTest, AddingOrRemovingAChipKeepsThePage)
{
    filters->insert(QStringLiteral("_Page"), 3);
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    box->removeFilterAt(0);
    // Typing search text goes back to page one, but chips leave the page alone.
    EXPECT_EQ(value(QStringLiteral("_Page")).toInt(), 3);
    EXPECT_FALSE(filters->contains(QStringLiteral("status")));
}

TEST_F(SearchBoxTest, BackspaceInAnEmptyBoxRemovesChipsFromTheLastOrForgetsTheSelectedField)
{
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    box->addFilter(supplierField(), QStringLiteral("ACME"));

    type(QStringLiteral("ab"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("a")) << "with text, Backspace edits it";
    EXPECT_EQ(box->chipButtons().size(), 2);
    // This one deletes the "a" that is left. Only a Backspace pressed in a box already empty
    // reaches the chips.
    key(Qt::Key_Backspace);

    pickField(QStringLiteral("Statut"));
    // The selected field comes before the chips: it is forgotten first, and the next Backspace
    // takes the last chip, "Fournisseur".
    key(Qt::Key_Backspace);
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_EQ(box->selectedFieldChip(), nullptr);
    EXPECT_EQ(box->dropdown(), nullptr);
    EXPECT_EQ(box->chipButtons().size(), 2) << "forgetting the field removes no chip";

    key(Qt::Key_Backspace);
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Statut: Q")});
    EXPECT_TRUE(value(QStringLiteral("supplier_code")).toStringList().isEmpty());
    key(Qt::Key_Backspace);
    EXPECT_TRUE(chipLabels().isEmpty());
    EXPECT_FALSE(filters->contains(QStringLiteral("status")));
    key(Qt::Key_Backspace); // nothing left: no harm

    // While picking a field, Backspace removes chips and picking goes on.
    box->addFilter(statusField(), QStringLiteral("C"));
    type(QStringLiteral("/"));
    key(Qt::Key_Backspace);
    EXPECT_TRUE(chipLabels().isEmpty());
    EXPECT_EQ(box->mode(), Mode::pickingField);
}

TEST_F(SearchBoxTest, ADateFieldOpensThePickerAndItsChipSendsTheSameValueAfterARestore)
{
    // The picker takes today from this clock. At 23:30 on the last day of the year, a shift to a
    // time zone further ahead would show up as 1 January 2027.
    const ScopedClientClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 30)));
    makeBox();
    pickField(QStringLiteral("Date"));
    EXPECT_EQ(box->mode(), Mode::plain);
    EXPECT_EQ(box->dropdown(), nullptr);
    ZavoCalendarOverlay *picker = box->datePicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2026, 12, 31));
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2100, 1, 1));
    settle();
    EXPECT_EQ(focusLosses, 0) << "the picker taking the focus is no leaving of the box";

    // Day and month differ, so swapping them would be noticed: the map gets
    // "2026-03-05T00:00:00.000" and the chip "05/03/2026".
    picker->choose(QDate(2026, 3, 5));
    settle();
    const QVariant sent = value(QStringLiteral("invoice_date_from"));
    EXPECT_EQ(sent.toString(), QStringLiteral("2026-03-05T00:00:00.000"));
    ASSERT_EQ(box->filters().size(), 1);
    const SearchFilter chip = box->filters().first();
    EXPECT_EQ(chip.query, QStringLiteral("05/03/2026"));
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Date de facture: 05/03/2026")});
    EXPECT_TRUE(box->lineEdit()->hasFocus());

    // A saved position gives the chip back with its shown text.
    auto restoredMap = std::make_shared<QVariantMap>();
    // The second box has a map of its own, so its value can only come from reading the chip's text
    // back. That text must therefore hold the whole date.
    ZavoDataListSearchBox restored(restoredMap, allFields());
    restored.addFilter(dateField(), chip.query);
    EXPECT_EQ(restoredMap->value(QStringLiteral("invoice_date_from")), sent);
    EXPECT_EQ(restored.filters(), box->filters());

    // Cancelling the picker gives the focus back and adds nothing.
    pickField(QStringLiteral("Date"));
    ASSERT_TRUE(box->datePicker());
    box->datePicker()->cancel();
    settle();
    EXPECT_TRUE(box->lineEdit()->hasFocus());
    EXPECT_EQ(box->filters().size(), 1);
}

TEST_F(SearchBoxTest, ClickingAChipCloseIconRemovesThatChip)
{
    makeBox();
    box->addFilter(statusField(), QStringLiteral("Q"));
    box->addFilter(supplierField(), QStringLiteral("ACME"));
    // Lets the new chips get their layout before the close icon's place is read.
    settle();
    SelectedItemButton *first = box->chipButtons().first();
    QTest::mouseClick(first, Qt::LeftButton, {}, first->closeIconRect().center());
    settle();
    EXPECT_EQ(chipLabels(), QStringList{QStringLiteral("Fournisseur: ACME")});
    EXPECT_FALSE(filters->contains(QStringLiteral("status")));
}

} // namespace
} // namespace zavo::test
