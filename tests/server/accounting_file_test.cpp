// The accounting files as their programs read them: quadra's records and
// analytic lines at their positions in ISO-8859-15, sage's lines in
// Windows-1252, saga's fields that neither quote nor split, every amount
// with its figure and sign.
#include "domains/accounting_export_formats.h"
#include "envelope.h"

#include <gtest/gtest.h>

#include <string>

namespace zavo::server::testing {
namespace {

// What ISO-8859-15 holds is written as its byte, what it lacks knowingly.
TEST(QuadraTextTest, TextsAreWrittenInIso885915)
{
    const struct
    {
        const char *utf8;
        const char *written;
    } cases[] = {
        {"\xC3\x89levage Charolais",
         "\xC9"
         "levage Charolais"},
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \xA4"}, // é, and € at its own byte
        {"\xC5\x92uf \xC5\xA0 \xC5\xB8",
         "\xBC"
         "uf \xA6 \xBE"}, // Œ Š Ÿ
        {"L\xE2\x80\x99"
         "atelier \xE2\x80\x93 \xE2\x80\xA6",
         "L'atelier - ..."},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xF3"
         "dz"},                               // Łódź
        {"\xC2\xBD kg \xC2\xA4", "1/2 kg ?"}, // in Latin-1, not here
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},
        {"bad \xFF byte", "bad ? byte"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(accounting_export::latin9(c.utf8), c.written) << c.utf8;
}

accounting_export::Entry entryLabelled(const std::string &label)
{
    accounting_export::Entry entry;
    entry.journal = "VE";
    entry.day = "2027-01-06";
    entry.account = "411C0014";
    entry.piece = "FA2700012";
    entry.label = label;
    entry.cents = 12345;
    return entry;
}

// The one entry line of a sage file of `entry`, after its company line.
std::string sageLineOf(const accounting_export::Entry &entry, bool allowNegative = false)
{
    const std::string file = accounting_export::sageFile({entry}, allowNegative, "");
    return file.substr(file.find("\r\n") + 2);
}

// A sage line is one byte a character, in the set a Windows accounting
// program reads: a label with an accent fills its 25 columns and leaves the
// due date, the direction and the amount where they belong.
TEST(AccountingFileTest, SageLinesAreWindows1252OneByteACharacter)
{
    const struct
    {
        const char *label;
        std::string field; // the 25 bytes of the label's field
    } cases[] = {
        {"\xC3\x89picerie fine Maison Roux", "\xC9picerie fine Maison Roux"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xC5\x92uvre", "Caf\xE9 \x80 \x8Cuvre" + std::string(13, ' ')},
        {"L\xE2\x80\x99"
         "atelier \xE2\x80\x93 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\x92"
         "atelier \x96 L\xF3"
         "dz" + std::string(9, ' ')},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??" + std::string(23, ' ')},
        {"\xC3\xA9t\xC3\xA9 \xC3\xA0 la fran\xC3\xA7"
         "aise du Sud-Ouest",
         "\xE9t\xE9 \xE0 la fran\xE7"
         "aise du Sud"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string line = sageLineOf(entryLabelled(c.label));
        ASSERT_EQ(line.size(), 107u);
        EXPECT_EQ(line.substr(51, 25), c.field);
        EXPECT_EQ(line.substr(76, 8), std::string(7, ' ') + "D");
        EXPECT_EQ(line.substr(84, 23), "              123.45N\r\n");
    }
}

// A sage file is one Sage 100 imports as its "*.pnm" entries: the company's
// name on the first line, then each entry's fields at their positions
// (counted from 1), the account types and third parties left blank.
TEST(AccountingFileTest, SageFilesAreSage100PnmEntries)
{
    accounting_export::Entry customer = entryLabelled("\xC3\x89picerie Roux");
    customer.dueDay = "2027-02-28";
    accounting_export::Entry sales = customer;
    sales.account = "707000";
    sales.debit = false;
    sales.dueDay.clear();
    sales.creditNote = true;
    const std::string file
        = accounting_export::sageFile({customer, sales},
                                      false,
                                      "Soci\xC3\xA9t\xC3\xA9 des Primeurs du Val de Loire SAS");
    EXPECT_EQ(file,
              "Soci\xE9t\xE9 des Primeurs du Val de\r\n"
              "VE 060127FA411C0014                   FA2700012    \xC9picerie Roux             "
              "280227D              123.45N\r\n"
              "VE 060127AV707000                     FA2700012    \xC9picerie Roux                 "
              "  C              123.45N\r\n");
}

// A sage account is never cut to its 13 columns, where two accounts would
// merge: the file is refused naming it, as quadra's is.
TEST(AccountingFileTest, ASageAccountLongerThanItsFieldRefusesTheFile)
{
    accounting_export::Entry whole = entryLabelled("Roux");
    whole.account = "4110000C00014";
    EXPECT_EQ(sageLineOf(whole).substr(11, 13), whole.account);
    accounting_export::Entry longer = whole;
    longer.account = "4110000C000141";
    try {
        accounting_export::sageFile({whole, longer}, false, "Primeurs du Val");
        ADD_FAILURE() << "a cut account was written";
    } catch (const ApiError &error) {
        EXPECT_EQ(error.status(), 400);
        EXPECT_EQ(error.code(), "EXPORT_ACCOUNT_TOO_LONG");
        EXPECT_NE(error.message(true).find(
                      "13 caract\xC3\xA8res, et 1 comptes de la p\xC3\xA9riode sont plus longs "
                      "(4110000C000141)"),
                  std::string::npos)
            << error.message(true);
    }
}

// A piece reference longer than its fixed field (a folder's prefix
// "FA2026-" before six digits) keeps its end, the invoice's number: two
// invoices of the year read as two pieces, never as the same "FA2026-0".
TEST(AccountingFileTest, APieceLongerThanItsFieldKeepsItsNumber)
{
    const struct
    {
        const char *piece;
        const char *quadraAt100; // 8 bytes
        const char *quadraAt149; // 10 bytes
        const char *sageAt39;    // 13 bytes
    } cases[] = {
        {"FA270001", "FA270001", "FA270001  ", "FA270001     "},
        {"FA2026-000123", "6-000123", "026-000123", "FA2026-000123"},
        {"FA2026-000124", "6-000124", "026-000124", "FA2026-000124"},
        {"VENTES-2026-000124", "6-000124", "026-000124", "S-2026-000124"},
        // Counted in the file's bytes, one a letter: "ÉTÉ-000124" is 10.
        {"\xC3\x89T\xC3\x89-000124", "\xC9-000124", "\xC9T\xC9-000124", "\xC9T\xC9-000124   "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.piece);
        accounting_export::Entry entry = entryLabelled("Roux");
        entry.piece = c.piece;
        const std::string quadra = accounting_export::quadraFile({entry}, false);
        ASSERT_EQ(quadra.size(), 160u) << "158 bytes and the line end";
        EXPECT_EQ(quadra.substr(99, 8), c.quadraAt100);
        EXPECT_EQ(quadra.substr(148, 10), c.quadraAt149);
        EXPECT_EQ(sageLineOf(entry).substr(38, 13), c.sageAt39);
    }
}

// quadra's analytic line holds the centre at 20 and the nature at 30, on 10
// characters each counted in the file's bytes: a code that fits is written
// whole; a longer one, which cut would post as another nature or centre,
// refuses the file naming it.
TEST(AccountingFileTest, AnAnalyticCodeLongerThanItsFieldRefusesTheFile)
{
    accounting_export::Entry revenue = entryLabelled("Roux");
    revenue.account = "707100";
    revenue.debit = false;
    revenue.nature = "\xC3\x89T\xC3\x89-FRAIS1"; // ÉTÉ-FRAIS1, ten letters
    const std::string file = accounting_export::quadraFile({revenue}, false, "VENTES0001");
    ASSERT_EQ(file.size(), 160u + 41u) << "the entry, then its analytic line";
    const std::string analytic = file.substr(160, 39);
    EXPECT_EQ(analytic.substr(19, 10), "VENTES0001");
    EXPECT_EQ(analytic.substr(29, 10), "\xC9T\xC9-FRAIS1");

    const struct
    {
        const char *centre;
        const char *nature;
        const char *named;
    } tooLong[] = {
        {"VENTES0001", "FRAIS-LEG01", "(FRAIS-LEG01)"},
        {"VENTES00001", "FRAIS", "(VENTES00001)"},
        {"VENTES", "\xC3\x89T\xC3\x89-FRAIS01", "(\xC3\x89T\xC3\x89-FRAIS01)"},
    };
    for (const auto &c : tooLong) {
        SCOPED_TRACE(c.nature);
        accounting_export::Entry entry = revenue;
        entry.nature = c.nature;
        try {
            const std::string written = accounting_export::quadraFile({entry}, false, c.centre);
            ADD_FAILURE() << "a cut code was written: " << written.substr(160);
        } catch (const ApiError &error) {
            EXPECT_EQ(error.status(), 400);
            EXPECT_EQ(error.code(), "EXPORT_ANALYTIC_CODE_TOO_LONG");
            EXPECT_NE(error.message(true).find(c.named), std::string::npos) << error.message(true);
        }
    }
    accounting_export::Entry longNature = revenue;
    longNature.nature = "FRAIS-LEG01";
    EXPECT_NO_THROW(accounting_export::quadraFile({longNature}, false))
        << "without a centre the file holds no analytic line, nor its nature";
}

// A saga file is read by column: no text opens a quoted field or adds a
// field, so every line reads as its seven fields.
TEST(AccountingFileTest, SagaTextsNeitherQuoteNorSplitTheirFields)
{
    accounting_export::Entry entry = entryLabelled("\"Le Clos\" du Roy; cave\r\n");
    entry.account = "411;C\"14";
    const std::string file = accounting_export::sagaFile({entry}, false);
    const std::string line = file.substr(file.find("\r\n") + 2);
    EXPECT_EQ(line, "VE;06/01/2027;411 C'14;FA2700012;'Le Clos' du Roy  cave  ;123.45;\r\n");
}

// A control character pasted into a name (a word processor's line break, a
// NUL) is written as a space in every format, never as itself.
TEST(AccountingFileTest, ControlCharactersAreWrittenAsSpaces)
{
    const accounting_export::Entry entry = entryLabelled(std::string("Roux\x0B"
                                                                     "et\x00"
                                                                     "Fils\x7F",
                                                                     13));
    const std::string saga = accounting_export::sagaFile({entry}, false);
    EXPECT_NE(saga.find(";Roux et Fils ;"), std::string::npos) << saga;
    EXPECT_EQ(sageLineOf(entry).substr(51, 13), "Roux et Fils ");
    const std::string quadra = accounting_export::quadraFile({entry}, false);
    EXPECT_EQ(quadra.substr(21, 13), "Roux et Fils ");
    EXPECT_EQ(accounting_export::latin9("a\tb\x1F"
                                        "c"),
              "a b c");
}

// A negative amount asked to stay negative is written as the figure it is,
// its sign before its units; otherwise it is written positive in the other
// column.
TEST(AccountingFileTest, NegativeAmountsKeepTheirFigure)
{
    const auto entryOf = [](long long cents) {
        accounting_export::Entry entry;
        entry.journal = "VE";
        entry.day = "2027-01-06";
        entry.account = "411C0001";
        entry.piece = "F1";
        entry.label = "Roux";
        entry.cents = cents;
        return entry;
    };
    const struct
    {
        long long cents;
        bool allowNegative;
        const char *sagaLine; // after the header
        const char *sageAmount;
    } cases[] = {
        {-150, true, "VE;06/01/2027;411C0001;F1;Roux;-1.50;\r\n", "-1.50"},
        {-50, true, "VE;06/01/2027;411C0001;F1;Roux;-0.50;\r\n", "-0.50"},
        {-123405, true, "VE;06/01/2027;411C0001;F1;Roux;-1234.05;\r\n", "-1234.05"},
        {-150, false, "VE;06/01/2027;411C0001;F1;Roux;;1.50\r\n", "1.50"},
        {0, true, "VE;06/01/2027;411C0001;F1;Roux;0.00;\r\n", "0.00"},
        {7, true, "VE;06/01/2027;411C0001;F1;Roux;0.07;\r\n", "0.07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cents);
        const std::string saga = accounting_export::sagaFile({entryOf(c.cents)}, c.allowNegative);
        EXPECT_EQ(saga.substr(saga.find("\r\n") + 2), c.sagaLine);
        const std::string sage = sageLineOf(entryOf(c.cents), c.allowNegative);
        ASSERT_EQ(sage.size(), 107u);
        const std::string amount = sage.substr(84, 20);
        EXPECT_EQ(amount, std::string(20 - std::string(c.sageAmount).size(), ' ') + c.sageAmount);
    }
}

} // namespace
} // namespace zavo::server::testing
