#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_format.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo::SaleSynthesisDetails {

namespace {

QString costValueWithUnit(double value, const QString &unit)
{
    return SaleSynthesisFormat::costValue(value)
           + (unit == QLatin1String("%") ? QStringLiteral(" %") : QStringLiteral(" €"));
}

template<class Cost>
QStringList costRow(const Cost &cost, bool perUnit)
{
    const bool charge = cost.costType == QLatin1String("CHARGE");
    QString unit;
    QString value;
    if constexpr (requires { cost.costValue; }) {
        if (perUnit) {
            unit = cost.unit.isEmpty() ? QString() : SaleSynthesisFormat::unitLabel(cost.unit);
            value = costValueWithUnit(cost.costValue, cost.unit);
        }
    }
    const QString waiver = !charge && cost.waiverThreshold
                               ? SaleSynthesisFormat::costValue(*cost.waiverThreshold)
                                     + QStringLiteral(" €")
                               : QString();
    return {cost.code,
            cost.name.value_or(QString()),
            charge ? QStringLiteral("Charge") : QStringLiteral("Frais"),
            perUnit ? QStringLiteral("Unitaire") : QStringLiteral("Forfait"),
            unit,
            value,
            waiver,
            SaleSynthesisFormat::money(cost.costAmount)};
}

// A scrolling table: a tinted header row, then the rows; `rightFrom` is the
// first right-aligned column; `muted` rows are grey and italic.
QWidget *detailTable(const QStringList &heads,
                     const QList<QStringList> &rows,
                     const QList<bool> &muted,
                     int rightFrom)
{
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setHorizontalSpacing(16);
    const QColor tint = ZavoTheme::current().primaryContainer;
    for (int column = 0; column < heads.size(); ++column) {
        auto *head = new QLabel(heads[column]);
        head->setAutoFillBackground(true);
        head->setStyleSheet(QStringLiteral("background: %1; font-weight: bold; padding: 4px;")
                                .arg(tint.name()));
        if (column >= rightFrom)
            head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(head, 0, column);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < rows[r].size(); ++column) {
            auto *cell = new QLabel(rows[r][column]);
            QString style = QStringLiteral("border-bottom: 1px solid %1; padding: 4px;")
                                .arg(ZavoTheme::current().divider.name());
            if (r < muted.size() && muted[r] && column == rows[r].size() - 1)
                style += QStringLiteral(" color: grey; font-style: italic;");
            cell->setStyleSheet(style);
            if (column >= rightFrom)
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(cell, r + 1, column);
        }
    grid->setColumnStretch(1, 1);
    return table;
}

QLabel *synthesisNote(const QString &text)
{
    auto *label = new QLabel(QStringLiteral("ⓘ ") + text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-style: italic;"));
    return label;
}

void showDetailDialog(QWidget *context, const QString &title, QWidget *body, const QString &objectName)
{
    auto *content = new QWidget;
    content->setObjectName(objectName);
    auto *column = new QVBoxLayout(content);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    scroll->setMinimumSize(QSize(900, 320));
    column->addWidget(scroll, 1);
    auto *close = new ZavoElevatedButton(tx("Close", "Fermer"));
    close->setObjectName(QStringLiteral("saleSynthesisDetailClose"));
    column->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &ZavoElevatedButton::clicked, content, [content] {
        DialogHelper::close(content);
    });
    auto *header = new ZavoDialogModalHeader(title);
    CustomDialogOptions options;
    options.backgroundColor = ZavoTheme::current().dialogBackground;
    options.initialFocus = close;
    DialogHelper::customDialog(context, header, content, options);
}

} // namespace

CostRows costRows(const SaleHeader &header)
{
    CostRows result;
    const auto add = [&result](const auto &cost, bool perUnit) {
        result.rows.append(costRow(cost, perUnit));
        const bool charge = cost.costType == QLatin1String("CHARGE");
        result.charge.append(charge);
        if (cost.costType == QLatin1String("FEE"))
            result.feesTotal += cost.costAmount;
        else if (charge)
            result.chargesTotal += cost.costAmount;
    };
    for (const SaleTotalCost &cost : header.totalCosts.value_or(QList<SaleTotalCost>()))
        add(cost, false);
    for (const SaleUnitCost &cost : header.unitCosts.value_or(QList<SaleUnitCost>()))
        add(cost, true);
    return result;
}

QList<QStringList> taxRows(const SaleHeader &header)
{
    QList<QStringList> rows;
    const auto add = [&rows](const SaleTax &tax, bool included) {
        QString amount = SaleSynthesisFormat::money(tax.amount);
        if (included)
            amount += QStringLiteral(" (") + tx("Tax included", "Taxe incluse") + QStringLiteral(")");
        rows.append({tax.code,
                     tax.name,
                     tax.taxEntryProductApplianceCode,
                     tax.unit,
                     costValueWithUnit(tax.value, tax.unit),
                     SaleSynthesisFormat::base(tax.base),
                     amount});
    };
    for (const SaleTax &tax : header.taxes.value_or(QList<SaleTax>()))
        add(tax, false);
    for (const SaleTax &tax : header.includedTaxes.value_or(QList<SaleTax>()))
        add(tax, true);
    return rows;
}

void showCosts(QWidget *context, const SaleHeader &header)
{
    const CostRows costs = costRows(header);
    if (costs.rows.isEmpty()) {
        DialogHelper::showNotification(context,
                                       QStringLiteral("Information"),
                                       ToastKind::info,
                                       QStringLiteral("Aucun frais ni charge sur cette commande."));
        return;
    }
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (costs.chargesTotal != 0)
        column->addWidget(synthesisNote(QStringLiteral(
            "Les charges sont un coût interne : elles ne sont pas refacturées et ne comptent pas "
            "dans le total des frais ci-dessus.")));
    column->addWidget(detailTable({QStringLiteral("Code"),
                                   tx("Name", "Nom"),
                                   QStringLiteral("Type"),
                                   QStringLiteral("Méthode"),
                                   tx("Unit", "Unité"),
                                   tx("Value", "Valeur"),
                                   tx("Free of charge", "Franco"),
                                   tx("Amount", "Montant")},
                                  costs.rows,
                                  costs.charge,
                                  5));
    auto *fees = new QLabel(QStringLiteral("Total frais ")
                            + SaleSynthesisFormat::money(costs.feesTotal));
    fees->setObjectName(QStringLiteral("saleSynthesisFeesTotal"));
    fees->setStyleSheet(QStringLiteral("font-weight: bold;"));
    column->addWidget(fees, 0, Qt::AlignRight);
    if (costs.chargesTotal != 0) {
        auto *charges = new QLabel(QStringLiteral("Total charges (hors total) ")
                                   + SaleSynthesisFormat::money(costs.chargesTotal));
        charges->setObjectName(QStringLiteral("saleSynthesisChargesTotal"));
        charges->setStyleSheet(QStringLiteral("color: grey; font-style: italic;"));
        column->addWidget(charges, 0, Qt::AlignRight);
    }
    column->addStretch(1);
    showDetailDialog(context,
                     QStringLiteral("Détail des frais et charges"),
                     body,
                     QStringLiteral("saleSynthesisCostsDialog"));
}

void showTaxes(QWidget *context, const SaleHeader &header, bool customerIncluded)
{
    const QList<QStringList> rows = taxRows(header);
    if (rows.isEmpty()) {
        DialogHelper::showNotification(context,
                                       QStringLiteral("Information"),
                                       ToastKind::info,
                                       tx("No tax is applied for this sale.",
                                          "Aucune taxe appliquée sur cette vente."));
        return;
    }
    const int included = int(header.includedTaxes.value_or(QList<SaleTax>()).size());
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    if (customerIncluded || included > 0)
        column->addWidget(synthesisNote(QStringLiteral("Profil de taxe client : toutes taxes incluses")));
    QList<bool> muted(rows.size(), false);
    for (int r = int(rows.size()) - included; r < rows.size(); ++r)
        muted[r] = true;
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
                     QStringLiteral("saleSynthesisTaxesDialog"));
}

} // namespace zavo::SaleSynthesisDetails
