// The supply follow-up views of the supply-input editor: the team picker's
// search and box, the status grid's height, the status card's subtitle, the
// history labels and tooltips and the past-sales row texts.
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_status_card.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_pickers.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tracking_modal.h"
#include "text_fit.h"
#include "time_zone_guard.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// Checks the follow-up widgets and the functions behind them on small hand-made teams, statuses
// and history events. Matching, heights, labels and row texts are called directly over tables of
// cases; pickers, panels and the modal are built and inspected through their accessors, object
// names and dynamic properties. catalogue() is the status list shared by the tests: drafts are
// created from one of its ids, and history labels turn its codes into names. The fixture makes
// French the default locale, on which texts such as "12,500" depend, and restores the former one
// afterwards.
class FrenchFollowUp : public ::testing::Test
{
protected:
    // m_saved is initialised before this body runs, and a default-constructed QLocale takes the
    // current default, so it holds the locale in force before the switch.
    FrenchFollowUp() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    ~FrenchFollowUp() override { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

PurchasingTeam team(qint64 id, const char *code, const char *name, bool actif = true)
{
    // QString reads a plain char string as UTF-8, so the accents of the names survive.
    return PurchasingTeam{id, code, name, QString(), actif};
}

// The last two arguments matter to later tests: askReceived decides whether a received quantity
// can be typed, and complements gives the status card its subtitle.
SupplyStatus status(qint64 id, const char *code, const char *name, bool askReceived = false,
                    std::optional<QString> complements = std::nullopt)
{
    SupplyStatus s;
    s.id = id;
    s.code = code;
    s.name = QString::fromUtf8(name);
    s.askReceivedQuantity = askReceived;
    s.complements = complements;
    return s;
}

QList<SupplyStatus> catalogue()
{
    // Each status serves a different case: 1 has nothing special, 2 carries a complement, and 3
    // asks for the received quantity.
    return {status(1, "A_TRAITER", "À traiter"), status(2, "COMMANDE", "Commandé", false, QString("Chez le fournisseur")),
            status(3, "RECU", "Reçu", true)};
}

TEST(SupplyTeamPicker, SearchesCodesAndNamesOfActiveTeamsOnly)
{
    const QList<PurchasingTeam> teams{team(1, "MAREE", "Marée"), team(2, "FRAIS", "Frais et épicerie"),
                                      team(3, "OLD", "Ancienne marée", false)};
    // The search is trimmed and ignores case: "  marée " finds team 1 by its name. "E" finds team
    // 2 through its name alone, as the code FRAIS has no E. An empty search returns each active
    // team.
    const std::pair<QString, QList<qint64>> cases[] = {
        {"", {1, 2}},         {"  marée ", {1}},   {"FRA", {2}}, {"E", {1, 2}},
        {"introuvable", {}},  {"old", {}}, // an inactive team never shows
    };
    for (const auto &[search, ids] : cases) {
        QList<qint64> found;
        for (const PurchasingTeam &t : supply_pickers::matchingTeams(teams, search))
            found.append(t.id);
        // Compares the ids in order, so the teams must also keep the order of the list.
        EXPECT_EQ(found, ids) << search.toStdString();
    }
}

TEST(SupplyPickers, BoxAndGridHeightsFollowTheWindow)
{
    // The second window is half the first in both directions, so each expected height is halved as
    // well: 53 becomes 26.5.
    const Scale design(QSizeF(1920, 1080));
    const Scale half(QSizeF(960, 540));
    const struct
    {
        // Teams or statuses in the list. The team box adds a row for "Non affectée": 2 teams make
        // 3 rows of 53, or 159, while 9 teams would need 530 and stop at 320. The grid lays two
        // statuses to a row, so 2 still fit in one row of 58, and 15 take eight rows, held at 420.
        qsizetype count;
        double teamDesign, gridDesign, teamHalf, gridHalf;
    } cases[] = {
        {0, 53, 58, 26.5, 29},          // only "Non affectée"; an empty grid keeps one row
        {2, 159, 58, 79.5, 29},
        {9, 320, 322, 160, 161},        // five rows: 5 × 58 + 4 × 8
        {15, 320, 420, 160, 210},       // eight rows would need 520: the box scrolls
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(supply_pickers::teamListHeight(design, c.count), c.teamDesign) << c.count;
        EXPECT_DOUBLE_EQ(supply_pickers::statusGridHeight(design, c.count), c.gridDesign) << c.count;
        EXPECT_DOUBLE_EQ(supply_pickers::teamListHeight(half, c.count), c.teamHalf) << c.count;
        EXPECT_DOUBLE_EQ(supply_pickers::statusGridHeight(half, c.count), c.gridHalf) << c.count;
    }
}

// Which rows a picker marks as the current choice, by the drawn check of each row.
QList<bool> marked(const QList<QWidget *> &rows)
{
    QList<bool> marks;
    for (QWidget *row : rows) {
        auto *check = row->findChild<KitIconWidget *>("supplyPickerCheck");
        // The check widget and the "selected" property must agree: a row has both or neither.
        EXPECT_EQ(check != nullptr, row->property("selected").toBool());
        // Counts a row as marked only if its widget draws the check icon, not merely because the
        // widget exists.
        marks.append(check != nullptr && check->icon() == KitIcon::check);
    }
    return marks;
}

TEST_F(FrenchFollowUp, PickersMarkOnlyTheCurrentChoice)
{
    // Team 2 has no name, which is what makes its row title fall back to the code further down.
    const QList<PurchasingTeam> teams{team(1, "MAREE", "Marée"), team(2, "FRAIS", ""),
                                      team(3, "OLD", "Ancienne", false)};
    // One mark for each row, in order: "Non affectée", MAREE, FRAIS. Team 2 is therefore the third
    // mark. A current id without a row marks nothing, not even "Non affectée", which stands only
    // for the absence of a team.
    const std::pair<std::optional<qint64>, QList<bool>> cases[] = {
        {std::nullopt, {true, false, false}}, // "Non affectée"
        {2, {false, false, true}},
        {3, {false, false, false}}, // an inactive team is not listed
        {9, {false, false, false}}, // nor one the list does not hold
    };
    for (const auto &[current, marks] : cases) {
        // The choice is given at construction, so each case needs its own picker.
        SupplyTeamPicker picker(teams, current);
        EXPECT_EQ(marked(picker.rows()), marks) << current.value_or(0);
    }
    SupplyTeamPicker picker(teams, 2);
    const QList<QWidget *> rows = picker.rows();
    // Fatal, because row 2 is read next.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(2)->findChild<QLabel *>("supplyTeamRowTitle")->text(), "FRAIS") << "the code without a name";

    SupplyStatusPicker statuses(catalogue(), 2);
    QList<QWidget *> tiles;
    // Copied into a list of QWidget pointers, the type marked() takes.
    for (QWidget *tile : statuses.findChildren<SupplyTapFrame *>())
        tiles.append(tile);
    ASSERT_EQ(tiles.size(), 3);
    QStringList current;
    for (QWidget *tile : tiles)
        if (tile->property("selected").toBool())
            current << tile->property("statusCode").toString();
    EXPECT_EQ(current, QStringList{"COMMANDE"});
    // One drawn check among the three tiles, to go with the single selected code found above.
    EXPECT_EQ(marked(tiles).count(true), 1);
}

// A picker left open while the theme changes takes the new theme's colours,
// keeping its rows (a click may be on its way to one of them).
TEST_F(FrenchFollowUp, PickersFollowTheThemeWithoutReplacingTheirRows)
{
    // The theme is process-wide, so the test sets its starting point instead of relying on the one
    // left by an earlier test.
    ZavoTheme::apply(ThemeMode::light);
    SupplyTeamPicker teams({team(1, "MAREE", "Marée")}, 1);
    SupplyStatusPicker statuses(catalogue(), 2);
    // These pointers are compared after each change: equal lists mean the very same widgets, not
    // new ones that look alike.
    const QList<QWidget *> rows = teams.rows();
    const QList<SupplyTapFrame *> tiles = statuses.findChildren<SupplyTapFrame *>();
    const auto background = [](const QWidget *row, const ThemeSpec &theme) {
        // Looks for the theme's dialog background, written with its alpha, in the row's own style
        // sheet.
        return row->styleSheet().contains(theme.dialogBackground.name(QColor::HexArgb));
    };
    EXPECT_TRUE(background(rows.first(), ThemeSpec::light()));
    // The pickers were built in light, so dark comes first to force a real change; going back to
    // light also leaves that theme in place at the end.
    for (const ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
        ZavoTheme::apply(mode);
        // Delivers what the theme change may have queued before the colours are read.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const ThemeSpec &theme = ZavoTheme::current();
        EXPECT_EQ(teams.rows(), rows) << "the same rows";
        EXPECT_TRUE(background(rows.first(), theme)) << "\"Non affectée\" on the card colour";
        EXPECT_FALSE(background(rows.at(1), theme)) << "the current team keeps its tint";
        EXPECT_EQ(statuses.findChildren<SupplyTapFrame *>(), tiles);
        // The first tile is status 1, while the picker's choice is 2, so it has the plain
        // background.
        EXPECT_TRUE(background(tiles.first(), theme));
    }
}

TEST_F(FrenchFollowUp, StatusCardSubtitleTakesTheFirstThatApplies)
{
    // The third argument is the number of decimals for weights, which is why 12 reads "12,000"
    // below.
    const auto formatter = SupplyInputFormatters::fromDecimals(0, 0, 3, 2).weightFormatter;
    // Status 3 asks for a received quantity; with 12 filled in, the quantity comes before any
    // other subtitle.
    SupplyTrackingDraft received = SupplyTrackingDraft::creating(3, catalogue());
    received.values.receivedQuantity = 12;
    SupplyTrackingDraft ordered = SupplyTrackingDraft::creating(2, catalogue());
    SupplyTrackingDraft pending = SupplyTrackingDraft::creating(1, catalogue());
    // Makes sure no quantity is set, so that the complement of status 2 is the next to apply.
    ordered.values.receivedQuantity.reset();
    EXPECT_EQ(SupplyInputStatusCard::subtitle(received, formatter, QString("kg"), true), "Qté reçue : 12,000 kg");
    EXPECT_EQ(SupplyInputStatusCard::subtitle(ordered, formatter, std::nullopt, true), "Chez le fournisseur");
    // Status 1 has neither quantity nor complement, which leaves the invitation to click. The same
    // draft with false as last argument gives an empty subtitle.
    EXPECT_EQ(SupplyInputStatusCard::subtitle(pending, formatter, std::nullopt, true), "Cliquer pour modifier le suivi");
    EXPECT_EQ(SupplyInputStatusCard::subtitle(pending, formatter, std::nullopt, false), "");
}

TEST_F(FrenchFollowUp, HistoryLabelsByEventKind)
{
    // The old and new values are optional so that an absent value can be told from an empty or
    // blank one.
    const auto entry = [](const char *type, std::optional<QString> from, std::optional<QString> to) {
        ProvisioningLineHistory h;
        h.eventType = type;
        h.oldValue = from;
        h.newValue = to;
        return h;
    };
    // Status codes become names through the catalogue, and an unknown one such as GONE stays as it
    // is. Absent or blank values show a dash, except an absent old team, which reads "aucune". A
    // comment shows its new text only. A price keeps the dot it was recorded with, and an event of
    // unknown type gives its two values untouched, blanks included, with no prefix.
    const std::pair<ProvisioningLineHistory, QString> cases[] = {
        {entry("STATUS", QString("A_TRAITER"), QString("RECU")), "Statut : À traiter → Reçu"},
        {entry("STATUS", std::nullopt, QString("GONE")), "Statut : — → GONE"},
        {entry("STATUS", QString("  "), QString("COMMANDE")), "Statut : — → Commandé"},
        {entry("TEAM", std::nullopt, QString("Marée")), "Équipe : aucune → Marée"},
        {entry("PRICE", QString("12.4"), QString("13")), "Prix d'achat : 12.4 → 13"},
        {entry("COMMENT", QString("old"), QString("Criée de 5 h")), "Commentaire : Criée de 5 h"},
        {entry("COMMENT", QString("old"), QString("")), "Commentaire : —"},
        {entry("QUANTITY", std::nullopt, QString("12")), "Quantité reçue : — → 12"},
        {entry("SUPPLIER", QString("Pêcheries"), std::nullopt), "Pêcheries → —"},
        {entry("WHATEVER", QString(" a "), QString("b")), " a  → b"},
    };
    for (const auto &[history, label] : cases)
        EXPECT_EQ(supply_panels::historyLabel(history, catalogue()), label) << history.eventType.toStdString();

    const SupplyInputPalette &light = SupplyInputPalette::light();
    EXPECT_EQ(supply_panels::historyDotColour(SupplyHistoryEventEnum::team, light), 0xFFF5A623u);
    EXPECT_EQ(supply_panels::historyDotColour(SupplyHistoryEventEnum::comment, SupplyInputPalette::dark()), 0xFF7FA8CCu);
    // An event kind that is not recognised falls back to the palette's muted text colour.
    EXPECT_EQ(supply_panels::historyDotColour(std::nullopt, light), light.mutedText);
    // An entry without a date shows a dash.
    EXPECT_EQ(supply_panels::historyDate(entry("TEAM", {}, {})), "—");
}

// The server stamps the events in UTC; the clerk reads them on the Paris clock.
TEST_F(FrenchFollowUp, HistoryDatesReadOnTheLocalClock)
{
    // A named variable, so that the guard lives until the end of the test and covers each of the
    // stamps.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    ProvisioningLineHistory h;
    h.eventType = "STATUS";
    // Paris is two hours ahead of UTC in summer, so 22:30 on 31 May falls on 1 June at 00:30, and
    // one hour ahead in winter, so 09:05 becomes 10:05. The last stamp has no Z: it is taken as
    // local time and stays at 10:05.
    for (const auto &[stamp, shown] : {std::pair{"2027-05-31T22:30:00.000Z", "01/06/2027 00:30"},
                                       std::pair{"2027-01-15T09:05:00.000Z", "15/01/2027 10:05"},
                                       std::pair{"2027-01-15T10:05:00.000", "15/01/2027 10:05"}}) {
        h.date = ZavoDateTime::parse(std::string_view(stamp));
        EXPECT_EQ(supply_panels::historyDate(h), shown) << stamp;
    }
}

TEST_F(FrenchFollowUp, TooltipAddsTheTrimmedUserName)
{
    ProvisioningLineHistory h;
    h.eventType = "TEAM";
    h.newValue = "Marée";
    // A missing or blank user adds no second line at all, not an empty one.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, "Équipe : aucune → Marée"},
        {QString("   "), "Équipe : aucune → Marée"},
        {QString("  Alice Martin "), "Équipe : aucune → Marée\nAlice Martin"},
    };
    for (const auto &[user, tooltip] : cases) {
        h.userName = user;
        // The empty catalogue is enough here, because a team event carries names and not status
        // codes.
        EXPECT_EQ(supply_panels::historyTooltip(h, {}), tooltip);
    }
}

TEST_F(FrenchFollowUp, SalesRowsUseTheEditorsFormatters)
{
    SaleHistory sale;
    sale.header = "CO-000123";
    sale.deliveryDate = ZavoDateTime::local(2026, 12, 3);
    sale.box = 2;
    sale.unit = 0;
    sale.weight = 12.5;
    sale.sellUnitName = "kg";
    sale.priceExcludingTax = 14.9;
    sale.amountExcludingTax = 186.25;
    // The weight takes 3 decimals and both amounts take 2, so 12.5 reads "12,500" and 14.9 reads
    // "14,90". The box and unit counts take none.
    const QStringList texts = supply_panels::salesRowTexts(sale, SupplyInputFormatters::fromDecimals(0, 0, 3, 2));
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(texts, (QStringList{"03/12/2026", "CO-000123", "2", "0", "12,500", "kg", "14,90", "186,25"}));
}

// The history's times show whole in the font they are drawn in, every row's
// label starting at one place, and a label too long for its row is cut with
// an ellipsis, not clipped at its edge.
TEST_F(FrenchFollowUp, HistoryRowsShowTheirTimeWholeAndCutLongLabelsWithAnEllipsis)
{
    ProvisioningLineHistory status;
    status.eventType = "STATUS";
    status.oldValue = "A_TRAITER";
    status.newValue = "RECU";
    status.date = ZavoDateTime::local(2026, 12, 29, 11, 47);
    // A copy of the first event, so both rows carry the same date and differ in their label.
    ProvisioningLineHistory comment = status;
    comment.eventType = "COMMENT";
    // Far too long for the fixed width of 360 set below, so this row has to shorten its label.
    comment.newValue = "Criée de 5 h, lot trié à la main, attente de la confirmation du mareyeur";
    QWidget window;
    window.resize(800, 600);
    auto *layout = new QVBoxLayout(&window);
    auto *history = new SupplyInputHistoryPanel;
    history->setFixedWidth(360);
    layout->addWidget(history);
    // The last argument is the loading flag: false, so the rows themselves are shown.
    history->display({status, comment}, catalogue(), false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The text widths can be judged only once the layout has run on the shown window.
    QApplication::processEvents();
    // Each cut text is reported by a failure that does not stop the test, so one run lists them
    // all.
    for (const zavo::testing::CutText &cut : zavo::testing::cutTexts(&window))
        ADD_FAILURE() << zavo::testing::describe(cut).toStdString();
    const auto dates = history->findChildren<QLabel *>("supplyHistoryDate");
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0]->text(), "29/12/2026 11:47");
    // Dates of equal width make the labels after them start at the same place in both rows.
    EXPECT_EQ(dates[0]->width(), dates[1]->width());
}

TEST_F(FrenchFollowUp, PanelsShowTheirEmptyTextAndHideTheBadgeWhileLoading)
{
    SupplyInputSalesPanel sales;
    // The second argument says the sales are still loading: an empty list then means "not known
    // yet", so no count is shown.
    sales.display({}, true, SupplyInputFormatters::fromDecimals());
    EXPECT_FALSE(sales.badgeShown());
    // The same panel is filled again, now loaded and still empty: here 0 is a real count, and the
    // badge shows it beside the empty text.
    sales.display({}, false, SupplyInputFormatters::fromDecimals());
    EXPECT_TRUE(sales.badgeShown());
    EXPECT_EQ(sales.badgeText(), "0");
    EXPECT_TRUE(sales.emptyShown());
    SupplyInputHistoryPanel history;
    ProvisioningLineHistory h;
    h.eventType = "COMMENT";
    // The same event twice gives two rows: the panel does not merge equal entries.
    history.display({h, h}, catalogue(), false);
    EXPECT_EQ(history.badgeText(), "2");
    EXPECT_EQ(history.rowCount(), 2);
    EXPECT_FALSE(history.emptyShown());
}

TEST_F(FrenchFollowUp, ModalTeamTileAndReadOnlyFields)
{
    const QList<PurchasingTeam> teams{team(1, "MAREE", "Marée"), team(2, "FRAIS", "")};
    EXPECT_EQ(SupplyTrackingModal::teamLabel(1, teams), "Marée");
    EXPECT_EQ(SupplyTrackingModal::teamLabel(2, teams), "FRAIS");
    // An id missing from the list reads the same as no team, so the tile never shows a bare
    // number.
    EXPECT_EQ(SupplyTrackingModal::teamLabel(9, teams), "Non affectée");
    EXPECT_EQ(SupplyTrackingModal::teamLabel(std::nullopt, teams), "Non affectée");

    SupplyTrackingModalParams params;
    // Status 2 does not ask for a received quantity, so that field is off even in a modal that can
    // be edited.
    params.tracking = SupplyTrackingDraft::creating(2, catalogue());
    params.teams = teams;
    SupplyTrackingModal editable(params);
    EXPECT_TRUE(editable.commentField()->isEnabled());
    EXPECT_FALSE(editable.receivedQuantityField()->isEnabled()) << "Commandé asks for no received quantity";
    // Takes effect on the second modal, built from the changed parameters; the first was built
    // before this line.
    params.readOnly = true;
    SupplyTrackingModal readOnly(params);
    EXPECT_FALSE(readOnly.commentField()->isEnabled());
    EXPECT_FALSE(readOnly.buyPriceField()->isEnabled());
    EXPECT_FALSE(readOnly.receivedQuantityField()->isEnabled());
    EXPECT_FALSE(readOnly.submitButton()->isEnabled());
    // Without a tap the status picker cannot be opened, so read-only covers the tiles as well as
    // the fields.
    EXPECT_FALSE(readOnly.statusTile()->tappable());
}

TEST_F(FrenchFollowUp, ModalHeaderMarksTheCustomerAndTheDayWithKitIconsAndTheCommentTakesLines)
{
    SupplyTrackingModalParams params;
    // No teams are given: this test looks at the header, the icons and the comment field only.
    params.tracking = SupplyTrackingDraft::creating(2, catalogue());
    params.lineInfo.orderNumber = "VEB12";
    params.lineInfo.customerName = QStringLiteral("Poissonnerie du Port");
    params.lineInfo.deliveryDate = QDate(2026, 12, 18);
    SupplyTrackingModal modal(params);
    // Found by object name, so renaming these widgets in the modal breaks the lookup; the
    // assertions below stop the test before a null pointer is used.
    auto *customer = modal.findChild<KitIconWidget *>("supplyTrackingCustomerMark");
    auto *day = modal.findChild<KitIconWidget *>("supplyTrackingDeliveryMark");
    ASSERT_NE(customer, nullptr);
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(customer->icon(), KitIcon::shop);
    EXPECT_EQ(day->icon(), KitIcon::calendar);
    EXPECT_EQ(modal.findChild<QLabel *>("supplyTrackingCustomer")->text(), "Poissonnerie du Port");
    EXPECT_EQ(modal.findChild<QLabel *>("supplyTrackingDelivery")->text(), "Livraison 18/12/2026");
    // Every mark is drawn: no label carries a symbol of the font.
    for (QLabel *label : modal.findChildren<QLabel *>())
        for (const QChar mark : {QChar(0xD83C), QChar(0x25CF), QChar(0x203A), QChar(0x2713), QChar(0x2715)})
            EXPECT_FALSE(label->text().contains(mark)) << label->text().toStdString();
    auto *close = modal.findChild<QPushButton *>("supplyTrackingClose");
    ASSERT_NE(close, nullptr);
    // The button has an icon in place of a text; both halves are checked, so neither an added
    // letter nor a missing icon goes unnoticed.
    EXPECT_TRUE(close->text().isEmpty());
    EXPECT_FALSE(close->icon().isNull()) << "the drawn cross";
    int chevrons = 0;
    // Hidden chevrons are left out through isHidden(), which works on a modal that was never
    // shown; isVisible() would leave them all out.
    for (KitIconWidget *icon : modal.findChildren<KitIconWidget *>())
        chevrons += icon->icon() == KitIcon::chevronRight && !icon->isHidden() ? 1 : 0;
    EXPECT_EQ(chevrons, 2) << "the status and team tiles open their pickers";
    EXPECT_EQ(modal.commentField()->maxLines(), 4);
    // The field must be backed by a multi-line editor, as a single-line one could not hold the
    // break typed next.
    ASSERT_NE(modal.commentField()->multiLineEdit(), nullptr);
    modal.commentField()->setText(QStringLiteral("Criée de 5 h\nappeler avant"));
    // The line break must come back unchanged, neither dropped nor turned into a space.
    EXPECT_EQ(modal.commentField()->text(), "Criée de 5 h\nappeler avant");
}

} // namespace
