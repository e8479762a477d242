// The action bar above the lines of a sales document: which buttons show and
// which are enabled for each document situation and mode (a table), the
// counters of the selection face in both languages, the print label by
// status and what each button hands to the line view.
#include "l10n/ui_language.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {
namespace {

using BarButton = SaleActionBar::Button;

// The order fixes the meaning of the strings that faces() returns: billing is seventh here, so it
// is the seventh letter. Moving or inserting a button changes every expected string in the
// situation table.
constexpr BarButton kBarButtons[] = {BarButton::selectionMode,
                               BarButton::confirmSelected,
                               BarButton::deconfirmSelected,
                               BarButton::deleteSelected,
                               BarButton::moveSelected,
                               BarButton::printLabels,
                               BarButton::billing,
                               BarButton::print,
                               BarButton::confirmationMode,
                               BarButton::addProduct};

// What a line view hands in, counting what the bar runs.
struct BarRecorder
{
    // One word per callback run, in the order they ran, so a comparison catches missing, extra and
    // misplaced calls alike.
    QStringList ran;
    // The lambdas capture this recorder by address, so it must outlive the bar and stay where it
    // is. Without bulk actions five callbacks remain empty, and the bar is then expected to hide
    // their buttons even while selecting.
    SaleActionBarActions actions(bool withBulk = true)
    {
        SaleActionBarActions a;
        a.toggleSelectionMode = [this] { ran << "selection"; };
        a.toggleConfirmationMode = [this] { ran << "confirmation"; };
        a.addProduct = [this] { ran << "add"; };
        // The bar may pass a status letter or nothing; the word keeps the two apart, as "print:C"
        // or "print:none".
        a.print = [this](std::optional<QString> status) {
            ran << QStringLiteral("print:") + status.value_or(QStringLiteral("none"));
        };
        a.invoiceAndPrint = [this] { ran << "bill"; };
        if (withBulk) {
            a.confirmSelected = [this] { ran << "confirm"; };
            a.deconfirmSelected = [this] { ran << "deconfirm"; };
            a.deleteSelected = [this] { ran << "delete"; };
            a.moveSelected = [this] { ran << "move"; };
            a.printSelectedLabels = [this] { ran << "labels"; };
        }
        return a;
    }
};

// Holds the three parts a test needs: the notifier that carries the document, the recorder behind
// the callbacks and the bar built on both. Members are destroyed in reverse order of declaration,
// so the bar goes before the recorder and the notifier it refers to.
class SaleActionBarTest : public ::testing::Test
{
protected:
    // The expected labels are literal French texts, so the language is fixed before any bar
    // exists.
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    // The bar was built on a reference to the notifier and is released first. English is then put
    // back so that the French setting does not carry over into later tests.
    void TearDown() override
    {
        bar.reset();
        notifier.reset();
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // Puts a document and its customer into the notifier. Called before makeBar it sets the
    // starting point; called with a bar already open it acts as a document change that the bar has
    // to follow.
    void openDocument(const QString &status, bool invoiced, bool billingDirect)
    {
        SaleHeader document;
        document.id = 41;
        document.header = QStringLiteral("BL000041");
        document.status = status;
        if (invoiced)
            document.invoiceId = 7;
        notifier->updateBaseObject(document);
        Customer customer;
        customer.id = 20;
        customer.billingDirect = billingDirect;
        notifier->customer = customer;
    }
    void makeBar(bool withBulk = true)
    {
        bar = std::make_unique<SaleActionBar>(*notifier, recorder.actions(withBulk));
        bar->resize(1800, 60);
        bar->show();
    }
    // One letter per button, left to right: "-" hidden, "d" disabled, "e" enabled.
    QString faces() const
    {
        QString text;
        for (BarButton which : kBarButtons) {
            ZavoElevatedButton *button = bar->button(which);
            // isHidden() reports the button's own state, whereas isVisible() would also depend on
            // its parents being shown. It is tested first, so a button that is both hidden and
            // disabled gives "-".
            text += button->isHidden() ? QLatin1Char('-')
                                       : button->isEnabled() ? QLatin1Char('e') : QLatin1Char('d');
        }
        return text;
    }
    QString text(BarButton which) const { return bar->button(which)->text(); }

    std::unique_ptr<SaleDetailChangeNotifier> notifier = std::make_unique<SaleDetailChangeNotifier>();
    BarRecorder recorder;
    std::unique_ptr<SaleActionBar> bar;
};

// One row of the situation table. The count of lines that can be deconfirmed is separate from the
// selected count because that button has its own condition: two selected lines with none
// deconfirmable give "eedeee---d", where just the third letter is disabled.
struct BarSituation
{
    const char *name;
    const char *status; // "" for no document
    bool invoiced;
    bool billingDirect;
    bool selectionMode;
    int selected;
    int deconfirmable;
    bool withBulk;
    const char *faces;
};

TEST_F(SaleActionBarTest, ButtonsShownAndEnabledBySituation)
{
    //                                                          1 2 3 4 5 6 7 8 9 10
    const BarSituation situations[] = {
        {"quote", "Q", false, false, false, 0, 0, true, "e-----de-e"},
        {"quote selecting two lines", "Q", false, false, true, 2, 0, true, "e--e-e---d"},
        {"order", "O", false, false, false, 0, 0, true, "e-----deee"},
        {"order selecting three, one deconfirmable", "O", false, false, true, 3, 1, true,
         "eeeeee---d"},
        {"order selecting nothing", "O", false, false, true, 0, 0, true, "eddddd---d"},
        {"order selecting lines none deconfirmable", "P", false, false, true, 2, 0, true,
         "eedeee---d"},
        {"confirmed, customer billed directly", "C", false, true, false, 0, 0, true, "e-----eeee"},
        {"confirmed, customer not billed directly", "C", false, false, false, 0, 0, true,
         "e-----deee"},
        {"invoiced", "C", true, true, false, 0, 0, true, "d-----eedd"},
        {"no document yet", "", false, false, false, 0, 0, true, "e-----ddee"},
        {"selecting without bulk actions handed in", "O", false, false, true, 3, 1, false,
         "e--------d"},
    };
    for (const BarSituation &s : situations) {
        SCOPED_TRACE(s.name);
        // The order matters: the old bar still refers to the old notifier, so it has to go before
        // the next line replaces that notifier. The new notifier keeps the previous row's document
        // out of a row that opens none.
        bar.reset();
        notifier = std::make_unique<SaleDetailChangeNotifier>();
        if (*s.status)
            openDocument(QString::fromLatin1(s.status), s.invoiced, s.billingDirect);
        makeBar(s.withBulk);
        // Whether the document is invoiced reaches the bar twice, through the invoice id in the
        // notifier and through this state, so a row sets both alike.
        SaleActionBarState state;
        state.selectionMode = s.selectionMode;
        state.invoiced = s.invoiced;
        state.selectedCount = s.selected;
        state.deconfirmableCount = s.deconfirmable;
        bar->setState(state);
        EXPECT_EQ(faces(), QString::fromLatin1(s.faces));
    }
}

TEST_F(SaleActionBarTest, CountersAndLabelsInBothLanguages)
{
    openDocument("O", false, false);
    makeBar();
    SaleActionBarState state;
    state.selectionMode = true;
    state.selectedCount = 3;
    state.deconfirmableCount = 1;
    bar->setState(state);
    EXPECT_EQ(text(BarButton::selectionMode), "Mode sélection");
    EXPECT_EQ(text(BarButton::confirmSelected), "Confirmer les 3 lignes");
    EXPECT_EQ(text(BarButton::deconfirmSelected), "Déconfirmer 1 lignes");
    EXPECT_EQ(text(BarButton::deleteSelected), "Supprimer les 3 lignes");
    EXPECT_EQ(text(BarButton::moveSelected), "Déplacer les 3 lignes");
    EXPECT_EQ(text(BarButton::printLabels), "Imprimer 3 étiquettes");
    EXPECT_EQ(text(BarButton::addProduct), "Ajouter un article (F2)");
    EXPECT_TRUE(bar->button(BarButton::selectionMode)->property("modeOn").toBool());

    // The same bar must relabel itself when the language changes. No new state is set, so the
    // counts 3 and 1 have to be kept and put into the new texts.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(text(BarButton::selectionMode), "Selection mode");
    EXPECT_EQ(text(BarButton::confirmSelected), "Confirm 3 lines");
    EXPECT_EQ(text(BarButton::deconfirmSelected), "Déconfirmer 1 lignes");
    EXPECT_EQ(text(BarButton::deleteSelected), "Delete 3 lines");
    EXPECT_EQ(text(BarButton::moveSelected), "Move 3 lines");
    EXPECT_EQ(text(BarButton::printLabels), "Imprimer 3 étiquettes");
    EXPECT_EQ(text(BarButton::addProduct), "Add a product (F2)");

    // The state object is reused, so the counts remain while the mode changes. The modeOn property
    // must then move from the selection button to the confirmation button.
    state.selectionMode = false;
    state.confirmationMode = true;
    state.confirmationKeyBadge = QStringLiteral("F8");
    bar->setState(state);
    EXPECT_EQ(text(BarButton::confirmationMode), "Confirmation mode");
    EXPECT_EQ(bar->button(BarButton::confirmationMode)->badgeText(), "F8");
    EXPECT_TRUE(bar->button(BarButton::confirmationMode)->property("modeOn").toBool());
    EXPECT_FALSE(bar->button(BarButton::selectionMode)->property("modeOn").toBool());
    EXPECT_EQ(text(BarButton::print), "Print an order note (F12)");
}

TEST_F(SaleActionBarTest, PrintAndBillingLabelsFollowTheDocument)
{
    // The two labels follow different inputs: the print label depends on the status letter and the
    // billing label on whether the document is invoiced. The two "C" rows show it, as only the
    // billing text changes between them.
    const struct
    {
        const char *status;
        bool invoiced;
        const char *print;
        const char *billing;
    } cases[] = {
        {"Q", false, "Imprimer un devis (F12)", "Facturation directe (F11)"},
        {"O", false, "Imprimer un bon de commande (F12)", "Facturation directe (F11)"},
        {"P", false, "Imprimer un bon de commande (F12)", "Facturation directe (F11)"},
        {"C", false, "Imprimer un bon de livraison (F12)", "Facturation directe (F11)"},
        {"C", true, "Imprimer un bon de livraison (F12)", "Rééditer la facture (F11)"},
        // An invoiced order carries its own letter: still its delivery note.
        {"F", true, "Imprimer un bon de livraison (F12)", "Rééditer la facture (F11)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        openDocument(c.status, c.invoiced, true);
        makeBar();
        SaleActionBarState state;
        state.invoiced = c.invoiced;
        bar->setState(state);
        EXPECT_EQ(text(BarButton::print), QString::fromUtf8(c.print));
        EXPECT_EQ(text(BarButton::billing), QString::fromUtf8(c.billing));
    }
}

TEST_F(SaleActionBarTest, EachButtonRunsWhatTheViewHandedIn)
{
    openDocument("C", false, true);
    makeBar();
    // Sends a real mouse click to the middle of the button instead of running the callback. A
    // disabled button ignores it, which lets the tests below click one and expect no new entry.
    const auto clickOn = [this](BarButton which) {
        ZavoElevatedButton *button = bar->button(which);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    clickOn(BarButton::print);
    clickOn(BarButton::billing);
    clickOn(BarButton::confirmationMode);
    clickOn(BarButton::addProduct);
    // The click only reports the request; the recorder does not change the bar's mode. That is why
    // the selection face is set by hand with setState below.
    clickOn(BarButton::selectionMode);
    EXPECT_EQ(recorder.ran,
              QStringList({"print:C", "bill", "confirmation", "add", "selection"}));

    recorder.ran.clear();
    SaleActionBarState selecting;
    selecting.selectionMode = true;
    selecting.selectedCount = 2;
    // At least one deconfirmable line is needed, because with zero the button would be disabled
    // and its click would leave no entry.
    selecting.deconfirmableCount = 1;
    bar->setState(selecting);
    clickOn(BarButton::confirmSelected);
    clickOn(BarButton::deconfirmSelected);
    clickOn(BarButton::deleteSelected);
    clickOn(BarButton::moveSelected);
    clickOn(BarButton::printLabels);
    clickOn(BarButton::addProduct); // disabled while selecting
    EXPECT_EQ(recorder.ran, QStringList({"confirm", "deconfirm", "delete", "move", "labels"}));

    // An invoiced document reprints its invoice: a print without a status letter.
    recorder.ran.clear();
    openDocument("C", true, true);
    SaleActionBarState invoiced;
    invoiced.invoiced = true;
    // This state has selection mode off again, which brings back the billing and print buttons
    // that are hidden while selecting.
    bar->setState(invoiced);
    clickOn(BarButton::billing);
    clickOn(BarButton::print);
    clickOn(BarButton::selectionMode); // disabled on an invoiced document
    EXPECT_EQ(recorder.ran, QStringList({"print:none", "print:C"}));
}

TEST_F(SaleActionBarTest, FollowsTheDocumentWhenTheEditStateChanges)
{
    openDocument("O", false, true);
    makeBar();
    // The customer is billed directly, yet billing stays disabled because the order is not
    // confirmed. Both conditions are needed.
    EXPECT_FALSE(bar->button(BarButton::billing)->isEnabled());
    EXPECT_FALSE(bar->button(BarButton::confirmationMode)->isHidden());
    openDocument("C", false, true); // the page re-read the confirmed document
    // No setState call is made in this test, so the change can only have come from the notifier.
    EXPECT_TRUE(bar->button(BarButton::billing)->isEnabled());
    EXPECT_EQ(text(BarButton::print), "Imprimer un bon de livraison (F12)");
    openDocument("Q", false, true);
    EXPECT_TRUE(bar->button(BarButton::confirmationMode)->isHidden());
}

} // namespace
} // namespace zavo::test
