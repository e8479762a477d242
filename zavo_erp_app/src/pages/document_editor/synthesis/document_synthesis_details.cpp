/*
 * Builds the detail dialogs for the costs and taxes of a document. costRows turns lump sums and
 * per-unit costs into text rows with separate totals for fees and charges, and showCosts displays
 * that result; showTaxes receives rows already written as text. Both lay them out with detailTable
 * and open them through showDetailDialog, or show a notification when there are no rows. Cells are
 * matched to headings by position alone, so a change to a row's order has to be made in the
 * headings too.
 */
#include "pages/document_editor/synthesis/document_synthesis_details.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::DocumentSynthesisDetails {

namespace document_synthesis_details_detail {

// The server warns of every fee it bills below its threshold; since the
// document's net decides for all fees alike, a lump sum whose threshold no
// warning carries is waived (a per-unit fee stores what it bills already).
bool waivedLumpSum(const DocumentTotalCost &cost,
                   const std::optional<QList<FeeWaiverWarning>> &warnings)
{
    // No warning list at all leaves the fee billed, whereas an empty list means nothing was warned
    // about and waives it.
    if (cost.costType != QLatin1String("FEE") || !cost.waiverThreshold || !warnings)
        return false;
    // Fees are matched by threshold and not by code. With warnings carrying only 300, a fee with
    // threshold 500 is waived and one with threshold 300 is billed; two fees with the same
    // threshold get the same result.
    return std::none_of(warnings->cbegin(),
                        warnings->cend(),
                        [&cost](const FeeWaiverWarning &warning) {
                            return warning.waiverThreshold == *cost.waiverThreshold;
                        });
}

// Writes one cost as cells, for lump sums and per-unit costs alike. The amount comes from the
// caller, because a waived fee is shown with 0 instead of its stored costAmount.
template<class Cost>
QStringList costRow(const Cost &cost, double billed, bool perUnit, bool withWaiver)
{
    const bool charge = cost.costType == QLatin1String("CHARGE");
    QString unit;
    QString value;
    // The compiler drops this block for a cost type without costValue, which lets one template
    // serve both types; unit and value then stay empty.
    if constexpr (requires { cost.costValue; }) {
        if (perUnit) {
            unit = cost.unit.isEmpty() ? QString() : DocumentSynthesisFormat::unitLabel(cost.unit);
            value = costValueWithUnit(cost.costValue, cost.unit);
        }
    }
    // The cells follow the order of the headings in showCosts, and the amount is added last
    // because detailTable fades the last cell of a muted row.
    QStringList row{cost.code,
                    cost.name.value_or(QString()),
                    charge ? QStringLiteral("Charge") : QStringLiteral("Frais"),
                    perUnit ? QStringLiteral("Unitaire") : QStringLiteral("Forfait"),
                    unit,
                    value};
    // The cell is added even when it has nothing to show, as leaving it out would move the amount
    // under the wrong heading. Charges get an empty one.
    if (withWaiver)
        row << (!charge && cost.waiverThreshold
                    ? DocumentSynthesisFormat::costValue(*cost.waiverThreshold) + QStringLiteral(" €")
                    : QString());
    row << DocumentSynthesisFormat::money(billed);
    return row;
}

} // namespace document_synthesis_details_detail

// Only the unit % gives a percent sign; any other unit, an empty one included, gives the euro
// sign.
QString costValueWithUnit(double value, const QString &unit)
{
    return DocumentSynthesisFormat::costValue(value)
           + (unit == QLatin1String("%") ? QStringLiteral(" %") : QStringLiteral(" €"));
}

// Lists lump sums first, then per-unit costs, and adds up fees and charges apart. A fee of 30, a
// waived fee of 20 and a charge of 15 give three rows, feesTotal 30 and chargesTotal 15. A missing
// list counts as empty.
CostRows costRows(const std::optional<QList<DocumentTotalCost>> &totalCosts,
                  const std::optional<QList<DocumentUnitCost>> &unitCosts,
                  const std::optional<QList<FeeWaiverWarning>> &feeWaiverWarnings,
                  bool withWaiver)
{
    using namespace document_synthesis_details_detail;
    CostRows result;
    // Appends to rows and charge together, so that both lists keep the same length and index. The
    // cost is a generic parameter because the two loops pass different types.
    const auto add = [&result, withWaiver](const auto &cost, double billed, bool perUnit) {
        result.rows.append(costRow(cost, billed, perUnit, withWaiver));
        const bool charge = cost.costType == QLatin1String("CHARGE");
        result.charge.append(charge);
        if (cost.costType == QLatin1String("FEE"))
            result.feesTotal += billed;
        else if (charge)
            result.chargesTotal += billed;
    };
    // A waived fee keeps its row but counts for 0, in the cell and in the total alike.
    for (const DocumentTotalCost &cost : totalCosts.value_or(QList<DocumentTotalCost>()))
        add(cost, waivedLumpSum(cost, feeWaiverWarnings) ? 0.0 : cost.costAmount, false);
    for (const DocumentUnitCost &cost : unitCosts.value_or(QList<DocumentUnitCost>()))
        add(cost, cost.costAmount, true);
    return result;
}

// Lays out headings and rows in a grid and returns a widget without a parent, which the caller
// must place. Columns from index rightFrom on are aligned right: with 5, the sixth and later ones.
// Where muted is true for a row, its last cell is greyed.
QWidget *detailTable(const QStringList &heads, const QList<QStringList> &rows, const QList<bool> &muted, int rightFrom)
{
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(16);
    // The fills and greys are the theme's: a theme chosen while the dialog is
    // open would leave the light headings' fill under the dark theme's white text.
    for (int column = 0; column < heads.size(); ++column) {
        auto *head = new QLabel(heads[column]);
        head->setAutoFillBackground(true);
        followTheme(head, [head] {
            head->setStyleSheet(QStringLiteral("background: %1; font-weight: bold; padding: 4px;")
                                    .arg(ZavoTheme::current().primaryContainer.name()));
        });
        if (column >= rightFrom)
            head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(head, 0, column);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < rows[r].size(); ++column) {
            auto *cell = new QLabel(rows[r][column]);
            // muted may be shorter than rows; rows beyond its end are drawn normally.
            const bool faded = r < muted.size() && muted[r] && column == rows[r].size() - 1;
            followTheme(cell, [cell, faded] {
                const ThemeSpec &theme = ZavoTheme::current();
                QString style = QStringLiteral("border-bottom: 1px solid %1; padding: 4px;")
                                    .arg(theme.divider.name());
                if (faded)
                    style += QStringLiteral(" color: %1; font-style: italic;")
                                 .arg(readableOnThemeFill(theme, QColor(Qt::gray), Qt::transparent)
                                          .name());
                cell->setStyleSheet(style);
            });
            if (column >= rightFrom)
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Grid row 0 holds the headings, so the data starts one row lower.
            grid->addWidget(cell, r + 1, column);
        }
    // The second column, the name in both tables, takes the spare width.
    grid->setColumnStretch(1, 1);
    return table;
}

QLabel *note(const QString &text)
{
    auto *label = new QLabel(QStringLiteral("ⓘ ") + text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-style: italic;"));
    return label;
}

// Puts the body in a scroll area above a close button and opens the dialog with the keyboard focus
// on that button.
void showDetailDialog(QWidget *context, const QString &title, QWidget *body, const QString &objectName)
{
    auto *content = new QWidget;
    content->setObjectName(objectName);
    auto *column = new QVBoxLayout(content);
    QScrollArea *scroll = surfaceScroll(body, nullptr);
    scroll->setMinimumSize(QSize(900, 320));
    column->addWidget(scroll, 1);
    auto *close = new ZavoElevatedButton(tx("Close", "Fermer"));
    close->setObjectName(QStringLiteral("saleSynthesisDetailClose"));
    column->addWidget(close, 0, Qt::AlignRight);
    // The button closes through the content widget, because the dialog around it is only opened
    // further down.
    QObject::connect(close, &ZavoElevatedButton::clicked, content, [content] { DialogHelper::close(content); });
    auto *header = new ZavoDialogModalHeader(title);
    CustomDialogOptions options;
    options.initialFocus = close;
    DialogHelper::customDialog(context, header, content, options);
}

// withWaiver must be the value that was given to costRows. With true there and false here, rows of
// eight cells would stand under seven headings.
void showCosts(QWidget *context,
               const CostRows &costs,
               bool withWaiver,
               const QString &namePrefix,
               const QString &emptyText,
               const QString &chargesNote)
{
    // Returning before any widget is created leaves no body without an owner.
    if (costs.rows.isEmpty()) {
        DialogHelper::showNotification(context, QStringLiteral("Information"), ToastKind::info, emptyText);
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    // The note on charges appears only when they add up to something, under the same test as their
    // total below.
    if (costs.chargesTotal != 0)
        column->addWidget(note(chargesNote));
    QStringList heads{QStringLiteral("Code"),
                      tx("Name", "Nom"),
                      QStringLiteral("Type"),
                      QStringLiteral("Méthode"),
                      tx("Unit", "Unité"),
                      tx("Value", "Valeur")};
    if (withWaiver)
        heads << tx("Free of charge", "Franco");
    heads << tx("Amount", "Montant");
    // The charge flags serve as the muted list, so the amounts of charges are greyed, since they
    // stay out of the fee total. Index 5 aligns the value and everything after it to the right.
    column->addWidget(detailTable(heads, costs.rows, costs.charge, 5));
    auto *fees = new QLabel(QStringLiteral("Total frais ") + DocumentSynthesisFormat::money(costs.feesTotal));
    fees->setObjectName(namePrefix + QStringLiteral("SynthesisFeesTotal"));
    fees->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(fees, 0, Qt::AlignRight);
    if (costs.chargesTotal != 0) {
        auto *charges = new QLabel(QStringLiteral("Total charges (hors total) ")
                                   + DocumentSynthesisFormat::money(costs.chargesTotal));
        charges->setObjectName(namePrefix + QStringLiteral("SynthesisChargesTotal"));
        followTheme(charges, [charges] {
            charges->setStyleSheet(
                QStringLiteral("color: %1; font-style: italic;")
                    .arg(readableOnThemeFill(ZavoTheme::current(), QColor(Qt::gray), Qt::transparent)
                             .name()));
        });
        column->addWidget(charges, 0, Qt::AlignRight);
    }
    column->addStretch(1);
    showDetailDialog(context,
                     QStringLiteral("Détail des frais et charges"),
                     body,
                     namePrefix + QStringLiteral("SynthesisCostsDialog"));
}

// Each row must hold seven cells in the order of the headings below. The last included rows are
// the ones to grey, so the caller has to put them at the end.
void showTaxes(QWidget *context,
               const QList<QStringList> &rows,
               int included,
               const QString &namePrefix,
               const QString &emptyText,
               const QString &headNote)
{
    if (rows.isEmpty()) {
        DialogHelper::showNotification(context, QStringLiteral("Information"), ToastKind::info, emptyText);
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (!headNote.isEmpty())
        column->addWidget(note(headNote));
    QList<bool> muted(rows.size(), false);
    // With 5 rows and included at 2, rows 3 and 4 are muted; with 0, none are. included must lie
    // between 0 and the number of rows, since a larger one would start at a negative index.
    for (int r = int(rows.size()) - included; r < rows.size(); ++r)
        muted[r] = true;
    // Index 4 aligns value, base and amount to the right.
    column->addWidget(detailTable({QStringLiteral("Code"),
                                   tx("Name", "Nom"),
                                   tx("Regime", "Régime"),
                                   tx("Unit", "Unité"),
                                   tx("Value", "Valeur"),
                                   QStringLiteral("Base"),
                                   tx("Amount", "Montant")},
                                  rows,
                                  muted,
                                  4));
    column->addStretch(1);
    showDetailDialog(context,
                     tx("Tax details", "Détails des taxes"),
                     body,
                     namePrefix + QStringLiteral("SynthesisTaxesDialog"));
}

} // namespace zavo::DocumentSynthesisDetails
