#pragma once

// The rules of the product sheet that do not need a widget: codes of new
// tags, the EU nomenclature path and search, the figures of the stock
// section and how an edited sub-record goes back into the product's lists.
#include "models/deposit/deposit_product_link.h"
#include "models/eu_nomenclature/eu_nomenclature_node.h"
#include "models/product/product_sub_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

namespace ProductSheetRules {

constexpr int kTagCodeLength = 15;

// The code of a new tag named `name`, unique among `takenCodes` (compared in
// capitals): capitals without accents, each run of other characters one "_",
// none at either end (also after a cut to the maximum length), "TAG" when
// nothing is left; a taken code gets "_2", "_3"... within the length.
QString deriveTagCode(const QString &name, const QList<QString> &takenCodes);

// A stored nomenclature label (one level a line) as one line: "a › b".
QString formatEuNomenclatureLabel(const std::optional<QString> &label);
// The labels of a path joined the same way.
QString joinPathLabels(const QList<EuNomenclatureNode> &path);

// The first leaf in depth-first order whose code is `code`, with its
// ancestors (root first) followed by the leaf; empty when none.
QList<EuNomenclatureNode> findLeafPath(const QList<EuNomenclatureNode> &roots, const QString &code);

// One search hit: the leaf's ancestors (root first) and the leaf.
struct EuNomenclatureHit
{
    QList<EuNomenclatureNode> ancestors;
    EuNomenclatureNode leaf;
};
// Every leaf whose ancestors' and own "code label" texts, joined with
// spaces and in lower case, contain the trimmed lower-case query.
QList<EuNomenclatureHit> searchLeaves(const QList<EuNomenclatureNode> &roots, const QString &query);

// "Marée", "Alcool", "Produits Carnés" or "N/A" for a module kind, in the
// current language.
QString kindLabel(const std::optional<QString> &productDefinitionCode);

// A stock figure: the value with the decimals of the sale unit's base unit
// ("B" boxes, "U" pieces, "W" weight, "V" volume; 2 otherwise or when the
// count is missing) and a point, "-" when missing, then " " and the unit.
struct StockDecimals
{
    std::optional<int> box, unit, weight, volume;
};
QString stockFigureText(std::optional<double> value,
                        const QString &baseUnit,
                        const StockDecimals &decimals,
                        const QString &unitName);
// A price with `decimals` (2 when missing) and a point, "-" when missing.
QString priceText(std::optional<double> value, std::optional<int> decimals);
// The shortest decimal text that reads back to the value; a whole value
// keeps one decimal zero ("12.0").
QString shortestDecimal(double value);
// The same as a number field shows it: a decimal comma, no ",0" for a whole value.
QString fieldDecimal(double value);

// A reference back from its dialog: in place of the one it was opened on
// (by position: new references all have id 0), else in place of the
// reference of the same supplier, else appended.
void putSupplierReference(QList<ProductSupplierReference> &references,
                          std::optional<int> editedAt,
                          const ProductSupplierReference &reference);
// A barcode back from its dialog: in place of the one it was opened on, or appended.
void putBarcode(QList<ProductBarcode> &barcodes,
                std::optional<int> editedAt,
                const ProductBarcode &barcode);
// A deposit link back from its dialog: in place of the link to the same
// deposit item, else appended.
void putDepositLink(QList<DepositProductLink> &links, const DepositProductLink &link);

} // namespace ProductSheetRules

} // namespace zavo
