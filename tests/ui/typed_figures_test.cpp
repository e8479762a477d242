// Figures as a clerk enters them in the kit's fields, keys and pastes alike:
// each case types or pastes into the real field, leaves it with Tab and checks
// the number (or date) the page receives and what the field then shows.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "theme/zavo_theme.h"
#include "window_activation.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <optional>

using namespace zavo;

namespace {

// Drives real number and date fields with simulated keys and clipboard pastes, then compares what
// the page is handed and what the field shows with tables of expected results. runNumberCases and
// the date test each build one field inside a FieldWindow and reuse it for their whole table, so a
// known value is put back before every case. enter() then types or pastes and leaves with Tab, and
// the result is read once the focus has moved. The signal handlers write into a local optional
// that has to be emptied between cases, or one case would be judged on the figure of another.
enum class Entry { Keys, Keypad, Paste, PasteInside };

struct FigureCase
{
    const char *name;
    Entry entry;
    const char *input; // UTF-8; may hold no-break spaces and a typographic minus
    // Empty when the resulting text holds no number, as with a lone minus. It is not used for a
    // refused entry, which reads as the stored figure: 7 when the field held 7,00.
    std::optional<double> read;
    const char *shown;
};

// A field as a page holds it: the page's value shown first, its text read
// on leaving with the field's own formatter.
class FieldWindow : public QWidget
{
public:
    // Takes the field over: the layout makes it a child of this window, so a field made with new
    // dies with the window and callers must not delete it.
    explicit FieldWindow(QWidget *field)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        // Gives Tab somewhere to go. Without a second widget that takes focus, the field would
        // have nothing to lose it to.
        after = new QLineEdit(this);
        layout->addWidget(after);
        resize(400, 200);
        show();
        // Key and focus handling needs an active window. EXPECT is used because the ASSERT macros
        // return from the function, which a constructor does not allow.
        EXPECT_TRUE(test::activateWindow(*this));
    }
    QLineEdit *after = nullptr;
};

// Each character as its key gives it, tens of milliseconds apart; one beyond
// ASCII (a no-break space, "€") as the key of that character.
void typeKeys(QWidget *edit, const QString &text, Qt::KeyboardModifiers modifiers)
{
    for (QChar c : text) {
        // The char overload of keyClick knows ASCII only, so other characters are sent as a key
        // event that carries both a key code and the text. The upper-case form is used for the
        // code because Qt names letter keys by their capitals.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()), modifiers, 20);
        else
            QTest::sendKeyEvent(QTest::Click,
                                edit,
                                Qt::Key(c.toUpper().unicode()),
                                QString(c),
                                modifiers,
                                20);
    }
}

// Types or pastes the entry into a focused field whose text is selected,
// as focusing it by the keyboard leaves it, then leaves with Tab.
void enter(ZavoLineEdit *edit, Entry entry, const QString &input)
{
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // Moving the cursor drops the selection made just above, so the paste lands inside the text.
    // With 12,000 in the field the cursor stands between the 1 and the 2.
    if (entry == Entry::PasteInside)
        edit->setCursorPosition(1);
    switch (entry) {
    case Entry::Keys:
        typeKeys(edit, input, Qt::NoModifier);
        break;
    case Entry::Keypad:
        typeKeys(edit, input, Qt::KeypadModifier);
        break;
    case Entry::Paste:
    case Entry::PasteInside:
        // The clipboard is shared by the whole application and keeps its text after the case, so
        // it is filled anew right before each Ctrl+V.
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    }
    QTest::keyClick(edit, Qt::Key_Tab);
    // Lets events queued by the change of focus run before the caller looks at the result.
    QCoreApplication::processEvents();
}

// Runs a table against one field using the given rule. Stored is the text put back before each
// case and also the figure expected when the entry is refused. The checks are EXPECTs, so a
// failing row is reported by name and the following rows still run.
void runNumberCases(const ZavoNumberTextInputFormatter &rule,
                    const QString &stored,
                    std::initializer_list<FigureCase> cases)
{
    auto *field = new ZavoNumberForm;
    // The field gets its own shared copy, so the caller may pass a temporary as the rule.
    field->setFormatter(std::make_shared<const ZavoNumberTextInputFormatter>(rule));
    // Makes leaving the field hand its text over; enter() never presses Enter, so Tab alone has to
    // do it.
    field->setSubmitOnFocusChange(true);
    FieldWindow window(field);
    std::optional<QString> received;
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &text) { received = text; });
    for (const FigureCase &c : cases) {
        field->lineEdit()->refreshText(stored);
        // Emptied after the stored text is put back, so that only what the entry itself submits is
        // counted.
        received.reset();
        enter(field->lineEdit(), c.entry, QString::fromUtf8(c.input));
        // A visit that changed nothing hands nothing: the page keeps the stored figure.
        EXPECT_EQ(field->formatter().formatToDouble(received.value_or(stored), true), c.read)
            << c.name;
        // The text is checked apart from the number, since an entry can read correctly and still
        // be shown without its padding: 1,5 has to become 1,50.
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.name;
        EXPECT_TRUE(window.after->hasFocus()) << c.name;
    }
}

} // namespace

// Typing and pasting are refused differently. Typed keys are judged one by one, so 12a3 loses its
// letter and gives 123, and 123456789 stops at 1234567. A paste is taken or refused whole, so 12a
// and 12345678 both leave 7,00. Extra decimals are cut, not rounded: 12,345 gives 12,34. A lone
// comma is therefore a decimal sign even before three digits, while 1,234.50 and 1.234.567 show
// separators read as grouping.
TEST(TypedFigures, AnAmountIsTheFigureTheClerkMeant)
{
    // Prices and amounts: 2 decimals, negatives allowed, 7 integer digits; the
    // field held 7,00 before each entry.
    runNumberCases(
        *ZavoTheme::priceFormatter(),
        QStringLiteral("7,00"),
        {
            {"decimal comma", Entry::Keys, "1,5", 1.5, "1,50"},
            {"decimal point", Entry::Keys, "1.5", 1.5, "1,50"},
            {"keypad decimal key", Entry::Keypad, "1.5", 1.5, "1,50"},
            {"space between thousands", Entry::Keys, "1 234,50", 1234.5, "1234,50"},
            {"no-break space between thousands", Entry::Keys, "1\u00a0234,50", 1234.5, "1234,50"},
            {"currency sign", Entry::Keys, "12 €", 12, "12,00"},
            {"minus", Entry::Keys, "-3", -3, "-3,00"},
            {"plus", Entry::Keys, "+2", 2, "2,00"},
            {"trailing separator", Entry::Keys, "0,", 0, "0,00"},
            {"leading separator", Entry::Keys, ",5", 0.5, "0,50"},
            {"decimals beyond the currency's are cut", Entry::Keys, "12,345", 12.34, "12,34"},
            {"a letter by mistake", Entry::Keys, "12a3", 123, "123,00"},
            {"an eighth integer digit is not taken", Entry::Keys, "123456789", 1234567, "1234567,00"},
            {"pasted plain", Entry::Paste, "1234,5", 1234.5, "1234,50"},
            {"pasted with a space", Entry::Paste, "1 234,50", 1234.5, "1234,50"},
            {"pasted with a no-break space", Entry::Paste, "1\u00a0234,50", 1234.5, "1234,50"},
            {"pasted with a narrow no-break space", Entry::Paste, "1\u202f234,50", 1234.5, "1234,50"},
            {"pasted from a bank's page", Entry::Paste, "1.234,50", 1234.5, "1234,50"},
            {"pasted in English", Entry::Paste, "1,234.50", 1234.5, "1234,50"},
            {"pasted millions", Entry::Paste, "1.234.567", 1234567, "1234567,00"},
            {"pasted spreadsheet cell", Entry::Paste, "1234,50\n", 1234.5, "1234,50"},
            {"pasted with its currency", Entry::Paste, "12,50 €", 12.5, "12,50"},
            {"pasted typographic minus", Entry::Paste, "\u221212,50", -12.5, "-12,50"},
            {"pasted plus", Entry::Paste, "+2", 2, "2,00"},
            {"pasted decimals beyond the currency's are cut", Entry::Paste, "12,345", 12.34, "12,34"},
            {"pasted letters leave the field as it was", Entry::Paste, "12a", 7, "7,00"},
            {"pasted badly grouped figure leaves it as it was", Entry::Paste, "1.23.4,5", 7, "7,00"},
            {"pasted too large leaves it as it was", Entry::Paste, "12345678", 7, "7,00"},
        });
}

// Covers the same entry rules with three decimals and then with none. Cutting holds in both:
// 1,23456 gives 1,234 and a pasted 3,7 gives 3, not 4. A lone minus is the odd case, as it stays
// in the field as -,000 yet reads as no number. The paste inside 12,000 has to give 4000,000, so
// the old digits around the cursor must not be mixed into the pasted figure.
TEST(TypedFigures, AQuantityIsTheFigureTheClerkMeant)
{
    const SaleLineFormatters rules = SaleLineFormatters::defaults();
    // Quantities: 3 decimals, negatives allowed (a return).
    runNumberCases(
        rules.weightFormatter,
        QStringLiteral("12,000"),
        {
            {"decimal comma", Entry::Keys, "2,5", 2.5, "2,500"},
            {"keypad decimal key", Entry::Keypad, "2.5", 2.5, "2,500"},
            {"more decimals than the unit's are cut", Entry::Keys, "1,23456", 1.234, "1,234"},
            {"a return", Entry::Keys, "-3", -3, "-3,000"},
            {"a lone minus reads as nothing", Entry::Keys, "-", std::nullopt, "-,000"},
            {"letters leave it as it was", Entry::Keys, "abc", 12, "12,000"},
            {"pasted with thousands", Entry::Paste, "1 250,125", 1250.125, "1250,125"},
            {"pasted return", Entry::Paste, "\u22123", -3, "-3,000"},
            {"pasted inside a figure replaces it", Entry::PasteInside, "4 000", 4000, "4000,000"},
        });
    // Boxes of a product counted in whole boxes.
    runNumberCases(ZavoNumberTextInputFormatter(0, ZavoNumberFormatterOptions{}.negatives()),
                   QStringLiteral("5"),
                   {
                       {"whole number", Entry::Keys, "12", 12, "12"},
                       {"a separator is dropped", Entry::Keys, "12,", 12, "12"},
                       {"pasted thousands", Entry::Paste, "1 200", 1200, "1200"},
                       {"pasted decimals are cut", Entry::Paste, "3,7", 3, "3"},
                   });
}

// The field starts empty here, so a refused paste of 150 leaves empty text and reads as no number
// rather than as an earlier figure. 100 is the highest value accepted, which the table checks from
// both sides. The percent sign is dropped with or without a space before it.
TEST(TypedFigures, APercentageIsTheFigureTheClerkMeant)
{
    // A line's discount: up to 100 %, no sign.
    runNumberCases(SaleLineFormatters::defaults().discountFormatter,
                   QString(),
                   {
                       {"with its sign", Entry::Keys, "15 %", 15, "15,000"},
                       {"decimal point", Entry::Keys, "12.5%", 12.5, "12,500"},
                       {"a hundred", Entry::Keys, "100", 100, "100,000"},
                       {"pasted with its sign", Entry::Paste, "15 %", 15, "15,000"},
                       {"pasted with a no-break space", Entry::Paste, "7,5\u00a0%", 7.5, "7,500"},
                       {"pasted above a hundred is not taken", Entry::Paste, "150", std::nullopt, ""},
                   });
}

namespace {

struct DateCase
{
    const char *name;
    Entry entry;
    const char *input;
    QDate read;
    // True for a typed 31/02 but false for the pasted words, although both put the earlier date
    // back.
    bool named; // the field names a text it could not read
    const char *shown;
};

} // namespace

// Checks that short forms, offsets and pastes all end as a full date. A date is committed in every
// case, even when the entry cannot be read; the date the field held before is then the one
// received.
TEST(TypedFigures, ADateIsTheDayTheClerkMeant)
{
    // A fixed clock makes the relative entries repeatable: +2 gives 4 January and -1 gives 1
    // January 2027.
    const QDateTime now(QDate(2027, 1, 2), QTime(10, 30));
    // Set in the year before the clock's, so the source of a missing part shows. 3/1 must take
    // 2027 from the clock, not 2026 from the field, and -1 counts from the clock's day, as from
    // this date it would give 23/12/2026.
    const QDate before(2026, 12, 24);
    const DateCase cases[] = {
        {"day and month", Entry::Keys, "3/1", QDate(2027, 1, 3), false, "03/01/2027"},
        {"digits only", Entry::Keys, "03012027", QDate(2027, 1, 3), false, "03/01/2027"},
        {"short year", Entry::Keys, "3/1/27", QDate(2027, 1, 3), false, "03/01/2027"},
        {"points", Entry::Keys, "3.1.27", QDate(2027, 1, 3), false, "03/01/2027"},
        {"points and a padded month", Entry::Keys, "3.01.27", QDate(2027, 1, 3), false, "03/01/2027"},
        {"keypad decimal key", Entry::Keypad, "3.1.2027", QDate(2027, 1, 3), false, "03/01/2027"},
        {"dashes", Entry::Keys, "3-1-27", QDate(2027, 1, 3), false, "03/01/2027"},
        {"commas", Entry::Keys, "3,1", QDate(2027, 1, 3), false, "03/01/2027"},
        {"an offset", Entry::Keys, "+2", QDate(2027, 1, 4), false, "04/01/2027"},
        {"a day back", Entry::Keys, "-1", QDate(2027, 1, 1), false, "01/01/2027"},
        {"no such day", Entry::Keys, "31/02", before, true, "24/12/2026"},
        {"pasted", Entry::Paste, "03/01/2027", QDate(2027, 1, 3), false, "03/01/2027"},
        {"pasted cell", Entry::Paste, " 03/01/2027\n", QDate(2027, 1, 3), false, "03/01/2027"},
        {"pasted with points", Entry::Paste, "3.1.2027", QDate(2027, 1, 3), false, "03/01/2027"},
        {"pasted words", Entry::Paste, "3 janvier", before, false, "24/12/2026"},
    };
    auto *field = new ZavoDateFormField;
    field->setClock([now] { return now; });
    FieldWindow window(field);
    // Two levels of emptiness: the outer one means no signal came, the inner one that the field
    // committed no date.
    std::optional<ZavoDateFormField::Date> received;
    QObject::connect(field,
                     &ZavoDateFormField::dateCommitted,
                     [&](const ZavoDateFormField::Date &date) { received = date; });
    for (const DateCase &c : cases) {
        // Puts the earlier date back through the field's own setter, so that no case starts from
        // the result of the one before.
        field->setInitialDate(QDateTime(before, QTime(0, 0)));
        received.reset();
        enter(field->lineEdit(), c.entry, QString::fromUtf8(c.input));
        // Both levels must hold a value before the line that dereferences them, hence ASSERT,
        // which ends the test at the first case that fails here.
        ASSERT_TRUE(received.has_value()) << c.name;
        ASSERT_TRUE(received->has_value()) << c.name;
        EXPECT_EQ((*received)->date(), c.read) << c.name;
        // Also shows that an error does not linger: the case after 31/02 uses the same field and
        // expects none.
        EXPECT_EQ(field->hasError(), c.named) << c.name;
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.name;
    }
}
