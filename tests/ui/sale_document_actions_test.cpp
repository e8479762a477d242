// The sale editor's "Actions" menu for every combination of status, origin,
// type, invoice and customs module, against the menu's table written as
// data; the mail document and the history's table order.
#include "l10n/ui_language.h"
#include "models/mail/mail_view_parameters.h"
#include "models/sale/sale_header.h"
#include "pages/sale/sale_detail_view/actions/sale_document_actions.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace zavo {
namespace {

using A = SaleDocumentAction;

// The two flags come last and default to false, so a case can be written with just status, origin
// and type.
struct MenuState
{
    QString status;
    QString origin;
    QString type;
    bool invoiced = false;
    bool customs = false;
};

// The customs flag is not stored in the header. Callers have to pass it to available() separately.
SaleHeader headerOf(const MenuState &state)
{
    SaleHeader header;
    // The document id 7 and the invoice id 70 differ on purpose of comparison: the mail test can
    // tell which of the two was picked.
    header.id = 7;
    header.status = state.status;
    header.statusOrigin = state.origin;
    header.type = state.type;
    if (state.invoiced)
        header.invoiceId = 70;
    return header;
}

// The menu's rows in display order with the condition each is shown under;
// `second` marks the three rows of which only the first that applies shows.
struct MenuRow
{
    A action;
    bool second;
    std::function<bool(const MenuState &)> shown;
};

// The expected menu as data, in display order. The position of a row matters, because
// expectedMenu() walks the list from top to bottom and the comparison includes the order.
const QList<MenuRow> &menuTable()
{
    // Tells whether a value is one of the given letters. The row conditions capture it by copy,
    // which they must, because the static list lives on after this local is gone.
    const auto any = [](const QString &value, std::initializer_list<const char *> letters) {
        for (const char *letter : letters)
            if (value == QLatin1String(letter))
                return true;
        return false;
    };
    // Built on the first call and shared afterwards. The conditions read only the state passed to
    // them, so sharing the list is harmless.
    static const QList<MenuRow> rows{
        {A::creditNote, false, [](const MenuState &s) { return s.status == "C" && s.type == "ORDER"; }},
        {A::quoteToOrder, true, [](const MenuState &s) { return s.status == "Q"; }},
        {A::invoice, true, [](const MenuState &s) { return !s.invoiced && s.status == "C"; }},
        {A::confirm, true, [any](const MenuState &s) { return any(s.status, {"O", "P"}); }},
        {A::printDeliveryNote, false, [](const MenuState &s) { return s.invoiced; }},
        {A::printOrderNote, false, [](const MenuState &s) { return s.status == "C" && s.origin != "C"; }},
        {A::printQuote, false, [any](const MenuState &s) {
             // Both parts must hold: a confirmed order that came from a quote can still print it,
             // while a document whose status is still "Q" has no such entry.
             return any(s.status, {"C", "O", "P"}) && s.origin == "Q";
         }},
        {A::mail, false, [](const MenuState &) { return true; }},
        {A::printDsa, false, [](const MenuState &s) { return s.customs; }},
        {A::printPickingNote, false, [](const MenuState &) { return true; }},
        {A::printProforma, false, [](const MenuState &) { return true; }},
        {A::duplicate, false, [](const MenuState &) { return true; }},
        {A::changeCustomer, false, [](const MenuState &s) { return !s.invoiced; }},
        {A::deposits, false, [](const MenuState &s) { return !s.invoiced; }},
        {A::packagings, false, [](const MenuState &s) { return !s.invoiced; }},
        {A::costs, false, [](const MenuState &s) { return !s.invoiced; }},
        {A::reventilate, false, [](const MenuState &s) { return s.invoiced; }},
        {A::history, false, [](const MenuState &) { return true; }},
    };
    return rows;
}

// Takes the state by value because it may rewrite the status before walking the table, and the
// caller's copy has to stay as it was.
QList<A> expectedMenu(MenuState state)
{
    // An invoiced note carrying the invoiced letter is the confirmed document.
    if (state.invoiced && state.status == "F")
        state.status = "C";
    QList<A> entries;
    bool secondTaken = false;
    for (const MenuRow &row : menuTable()) {
        if (!row.shown(state) || (row.second && secondTaken))
            continue;
        // Updated only after the row has passed the check above, so the first row of the group is
        // kept and later ones are skipped.
        secondTaken = secondTaken || row.second;
        entries << row.action;
    }
    return entries;
}

// Turns actions into titles in the current UI language, so a failed comparison prints readable
// entries.
QStringList titles(const QList<A> &actions)
{
    QStringList out;
    for (A action : actions)
        out << SaleDocumentActions::title(action);
    return out;
}

// Titles are compared as French text here, and the process-wide language is put back to English
// after each test.
class SaleDocumentActionsTest : public ::testing::Test
{
protected:
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(SaleDocumentActionsTest, EveryCombinationShowsExactlyTheRowsOfTheMenuTable)
{
    int combinations = 0;
    for (const char *status : {"Q", "O", "P", "C", "F"})
        for (const char *origin : {"Q", "O", "C"})
            for (const char *type : {"ORDER", "CREDIT_NOTE"})
                for (bool invoiced : {false, true})
                    for (bool customs : {false, true}) {
                        const MenuState state{QString::fromLatin1(status),
                                              QString::fromLatin1(origin),
                                              QString::fromLatin1(type),
                                              invoiced,
                                              customs};
                        const QList<A> menu = SaleDocumentActions::available(headerOf(state), customs);
                        // Comparing the whole lists catches a missing entry, an extra one and a
                        // wrong order alike. The state is printed because the loops give no case
                        // name.
                        EXPECT_EQ(titles(menu), titles(expectedMenu(state)))
                            << status << " from " << origin << ' ' << type
                            << (invoiced ? " invoiced" : "") << (customs ? " customs" : "");
                        // Checked on the real menu, apart from the table: of convert, invoice and
                        // confirm, at most one may show.
                        const int second = int(menu.count(A::quoteToOrder) + menu.count(A::invoice)
                                               + menu.count(A::confirm));
                        EXPECT_LE(second, 1);
                        ++combinations;
                    }
    // 5 statuses x 3 origins x 2 types x 2 x 2 flags = 120, so dropping a value from one of the
    // loops is noticed.
    EXPECT_EQ(combinations, 120);
}

TEST_F(SaleDocumentActionsTest, NamedStatesShowTheirEntriesInOrder)
{
    struct Case
    {
        MenuState state;
        // These must match the start of the menu without gaps, so a row also fails when an
        // unexpected entry slips in between.
        QStringList first;    // the menu begins with these titles
        QStringList present;  // and holds these
        QStringList absent;   // but not these
    };
    // The "F" row is the one where an invoiced document is treated as confirmed: it starts with
    // the credit note and, coming from "Q", also offers the quote.
    const Case cases[] = {
        {{"Q", "Q", "ORDER"},
         {"Transformer devis en commande", "Email"},
         {"Changer le client", "Frais et charges"},
         {"Faire un avoir", "Imprimer un devis", "Reventiler la facture"}},
        {{"C", "O", "ORDER"},
         {"Faire un avoir", "Facturer la commande", "Imprimer un bon de commande", "Email"},
         {"Changer le client"},
         {"Imprimer un devis", "Imprimer un bon de livraison"}},
        {{"C", "O", "CREDIT_NOTE"},
         {"Facturer la commande"},
         {},
         {"Faire un avoir"}},
        {{"C", "O", "ORDER", true},
         {"Faire un avoir", "Imprimer un bon de livraison", "Imprimer un bon de commande"},
         {"Dupliquer"},
         {"Facturer la commande", "Changer le client", "Ajouter consigne",
          "Déclarer les emballages", "Frais et charges"}},
        {{"C", "Q", "ORDER"},
         {"Faire un avoir", "Facturer la commande", "Imprimer un bon de commande", "Imprimer un devis"},
         {},
         {}},
        {{"C", "C", "ORDER"},
         {"Faire un avoir", "Facturer la commande", "Email"},
         {},
         {"Imprimer un bon de commande", "Imprimer un devis"}},
        {{"F", "Q", "ORDER", true},
         {"Faire un avoir", "Imprimer un bon de livraison", "Imprimer un bon de commande",
          "Imprimer un devis"},
         {"Reventiler la facture"},
         {"Changer le client"}},
        {{"P", "Q", "ORDER", false, true},
         {"Confirmer la commande", "Imprimer un devis", "Email", "Imprimer DSA"},
         {},
         {}},
    };
    for (const Case &c : cases) {
        const QStringList menu = titles(SaleDocumentActions::available(headerOf(c.state), c.state.customs));
        // Adds the full menu to each failure message of this round, since the single checks name
        // only one title.
        SCOPED_TRACE(menu.join(QStringLiteral(" | ")).toStdString());
        // mid() simply returns fewer entries when the menu is too short, so the length is checked
        // first to give a clear failure.
        ASSERT_GE(menu.size(), c.first.size());
        EXPECT_EQ(menu.mid(0, c.first.size()), c.first);
        for (const QString &title : c.present)
            EXPECT_TRUE(menu.contains(title)) << title.toStdString();
        for (const QString &title : c.absent)
            EXPECT_FALSE(menu.contains(title)) << title.toStdString();
        // The history has no condition in the table, so it closes the menu in each of these
        // states.
        EXPECT_EQ(menu.last(), QStringLiteral("Historique de la commande"));
    }
    // Invoiced: the re-posting comes just before the history.
    const QStringList invoiced = titles(
        SaleDocumentActions::available(headerOf({"C", "O", "ORDER", true}), false));
    // The last index is size - 1 and holds the history, which puts the entry just before it at
    // size - 2.
    EXPECT_EQ(invoiced.at(invoiced.size() - 2), QStringLiteral("Reventiler la facture"));
}

TEST_F(SaleDocumentActionsTest, TextsInBothLanguages)
{
    EXPECT_EQ(SaleDocumentActions::description(A::invoice),
              QStringLiteral("Créer une facture à partir de cette commande"));
    // Descriptions are optional, and the history has none. That is a missing value, not an empty
    // text.
    EXPECT_FALSE(SaleDocumentActions::description(A::history).has_value());
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SaleDocumentActions::title(A::quoteToOrder), QStringLiteral("Convert quote into order"));
    // The English description begins with a blank, as the system writes it.
    EXPECT_EQ(SaleDocumentActions::description(A::invoice),
              QStringLiteral(" Create an invoice from this order"));
    // This title is French in the English UI too, unlike the title of the quote conversion above.
    EXPECT_EQ(SaleDocumentActions::title(A::creditNote), QStringLiteral("Faire un avoir"));
}

TEST_F(SaleDocumentActionsTest, MailSendsTheInvoiceOnceInvoicedElseTheDocumentOfItsStatus)
{
    struct Case
    {
        const char *status;
        bool invoiced;
        const char *typeDoc; // empty: nothing to send
        // Which id the mail must carry: 70 is the invoice and 7 the document itself, as set by
        // headerOf().
        qint64 id;
    };
    const Case cases[] = {
        {"C", true, "SALE_INVOICE", 70},
        {"Q", false, "SALE_QUOTE", 7},
        {"C", false, "SALE_DELIVERY_NOTE", 7},
        {"O", false, "SALE_ORDER", 7},
        {"P", false, "SALE_ORDER", 7},
        {"F", false, "", 0},
    };
    for (const Case &c : cases) {
        const auto mail = SaleDocumentActions::mailDocument(
            headerOf({QString::fromLatin1(c.status), "O", "ORDER", c.invoiced}));
        // Looks at the first character of the literal, so an empty type means no mail is expected.
        // The loop then moves on, since there is no mail to read.
        if (!*c.typeDoc) {
            EXPECT_FALSE(mail.has_value()) << c.status;
            continue;
        }
        // Asserted because the next lines read through the optional, which must hold a value.
        ASSERT_TRUE(mail.has_value()) << c.status;
        EXPECT_EQ(mail->typeDoc, QString::fromLatin1(c.typeDoc));
        EXPECT_EQ(mail->documentId, c.id);
    }
}

TEST_F(SaleDocumentActionsTest, HistoryOrdersTheAuditedTables)
{
    const QMap<QString, int> order = SaleDocumentActions::auditTableOrder();
    // There are 14 tables, yet the ranks reach 42, so they are not consecutive and cannot be used
    // as list indexes.
    EXPECT_EQ(order.size(), 14);
    EXPECT_EQ(order.value(QStringLiteral("sal_header")), 0);
    EXPECT_EQ(order.value(QStringLiteral("sal_detail_deposit")), 23);
    EXPECT_EQ(order.value(QStringLiteral("sal_total_cost")), 42);
}

} // namespace
} // namespace zavo
