/*
 * Works out texts and list edits for the product sheet from plain values, keeping no state between
 * calls. Tag names are folded to a code of bounded length and numbered until one is free. The
 * nomenclature tree is walked depth first, to find a leaf by code or to search by text, with one
 * shared path that each level extends and then restores. The put functions change the caller's
 * list in place.
 */
#include "helpers/product_sheet_rules.h"

#include "extensions/zavo_diacritics.h"
#include "l10n/tx.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace zavo::ProductSheetRules {

namespace {

const QString kPathSeparator = QStringLiteral(" \u203A ");

QString trimUnderscores(QString code)
{
    while (code.startsWith(QLatin1Char('_')))
        code.remove(0, 1);
    while (code.endsWith(QLatin1Char('_')))
        code.chop(1);
    return code;
}

// `code` cut to `length` characters, never ending with "_".
QString cut(const QString &code, int length)
{
    return trimUnderscores(code.left(length));
}

// On success the path is left as it stands, root to leaf; on failure each level takes off what it
// added, so the caller gets back the path it passed in. The code is compared on leaves alone, so a
// branch bearing it is no match.
bool findLeaf(const QList<EuNomenclatureNode> &nodes,
              const QString &code,
              QList<EuNomenclatureNode> &path)
{
    for (const EuNomenclatureNode &node : nodes) {
        path.append(node);
        if (node.isLeaf() ? node.code == code : findLeaf(node.children, code, path))
            return true;
        path.removeLast();
    }
    return false;
}

QString codeAndLabel(const EuNomenclatureNode &node)
{
    return node.code + QLatin1Char(' ') + node.label;
}

void walk(const EuNomenclatureNode &node,
          QList<EuNomenclatureNode> &ancestors,
          const QString &query,
          QList<EuNomenclatureHit> &hits)
{
    if (node.isLeaf()) {
        QStringList parts;
        for (const EuNomenclatureNode &ancestor : ancestors)
            parts << codeAndLabel(ancestor);
        parts << codeAndLabel(node);
        // The whole trail is matched, so a query can run across levels: under "03 Fish", the leaf
        // "0302 Fresh" is found by "fish 0302". The query must already be in lower case.
        if (parts.join(QLatin1Char(' ')).toLower().contains(query))
            hits.append(EuNomenclatureHit{ancestors, node});
        return;
    }
    ancestors.append(node);
    for (const EuNomenclatureNode &child : node.children)
        walk(child, ancestors, query, hits);
    // Restores the shared list for the next sibling; the hits made below hold their own copy of
    // it.
    ancestors.removeLast();
}

} // namespace

QString deriveTagCode(const QString &name, const QList<QString> &takenCodes)
{
    // Accents go before the A to Z test, which would otherwise turn an accented letter into a
    // separator: "Été & Bio" gives "ETE_BIO".
    QString folded = removeDiacritics(name.toUpper());
    QString code;
    bool inRun = false;
    for (const QChar c : folded) {
        const bool kept = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                          || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (kept) {
            code.append(c);
            inRun = false;
        } else if (!inRun) {
            code.append(QLatin1Char('_'));
            inRun = true;
        }
    }
    code = trimUnderscores(code);
    if (code.isEmpty())
        code = QStringLiteral("TAG");
    // The cut can fall just after a separator, hence the second trim: "ABCDEFGHIJKLMN OP" is cut
    // to "ABCDEFGHIJKLMN_" and ends as "ABCDEFGHIJKLMN".
    code = cut(code, kTagCodeLength);
    QSet<QString> taken;
    for (const QString &other : takenCodes)
        taken.insert(other.toUpper());
    if (!taken.contains(code))
        return code;
    for (int n = 2;; ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        // The base gives up room for the number: with "ABCDEFGHIJKLMNO" taken, "_2" leaves 13
        // characters and the result is "ABCDEFGHIJKLM_2".
        const QString candidate = cut(code, kTagCodeLength - int(suffix.size())) + suffix;
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString formatEuNomenclatureLabel(const std::optional<QString> &label)
{
    if (!label || label->isEmpty())
        return QString();
    return label->split(QLatin1Char('\n')).join(kPathSeparator);
}

QString joinPathLabels(const QList<EuNomenclatureNode> &path)
{
    QStringList labels;
    for (const EuNomenclatureNode &node : path)
        labels << node.label;
    return labels.join(kPathSeparator);
}

QList<EuNomenclatureNode> findLeafPath(const QList<EuNomenclatureNode> &roots, const QString &code)
{
    QList<EuNomenclatureNode> path;
    if (!findLeaf(roots, code, path))
        path.clear();
    return path;
}

QList<EuNomenclatureHit> searchLeaves(const QList<EuNomenclatureNode> &roots, const QString &query)
{
    QList<EuNomenclatureHit> hits;
    const QString wanted = query.trimmed().toLower();
    // Any text contains the empty one, so without this a blank query would return every leaf of
    // the tree.
    if (wanted.isEmpty())
        return hits;
    QList<EuNomenclatureNode> ancestors;
    for (const EuNomenclatureNode &root : roots)
        walk(root, ancestors, wanted, hits);
    return hits;
}

QString kindLabel(const std::optional<QString> &code)
{
    // A missing code equals none of these strings and falls through to "N/A", as does a code in
    // small letters.
    if (code == QStringLiteral("FISH"))
        return tx("Fish", "Marée");
    if (code == QStringLiteral("ALCOHOL"))
        return tx("Alcohol", "Alcool");
    if (code == QStringLiteral("MEAT"))
        return tx("Meat", "Produits Carnés");
    return QStringLiteral("N/A");
}

QString stockFigureText(std::optional<double> value,
                        const QString &baseUnit,
                        const StockDecimals &decimals,
                        const QString &unitName)
{
    std::optional<int> count;
    if (baseUnit == QStringLiteral("B"))
        count = decimals.box;
    else if (baseUnit == QStringLiteral("U"))
        count = decimals.unit;
    else if (baseUnit == QStringLiteral("W"))
        count = decimals.weight;
    else if (baseUnit == QStringLiteral("V"))
        count = decimals.volume;
    // Zero is a value and is printed, the dash being for a missing one. A value of 12.5 with base
    // unit "W", three weight decimals and the unit "kg" reads "12.500 kg".
    const QString number = value ? QString::number(*value, 'f', count.value_or(2))
                                 : QStringLiteral("-");
    return unitName.isEmpty() ? number : number + QLatin1Char(' ') + unitName;
}

QString priceText(std::optional<double> value, std::optional<int> decimals)
{
    return value ? QString::number(*value, 'f', decimals.value_or(2)) : QStringLiteral("-");
}

QString shortestDecimal(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Infinity, not-a-number and texts with an exponent have no point either, but ".0" after them
    // would not make a number.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString fieldDecimal(double value)
{
    QString text = shortestDecimal(value);
    // Takes off the zero shortestDecimal adds, while the separator is still a point: 12 goes from
    // "12.0" to "12", and 2.5 becomes "2,5".
    if (text.endsWith(QStringLiteral(".0")))
        text.chop(2);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

void putSupplierReference(QList<ProductSupplierReference> &references,
                          std::optional<int> editedAt,
                          const ProductSupplierReference &reference)
{
    // A position outside the list is ignored, and the reference goes on to the match by supplier.
    if (editedAt && *editedAt >= 0 && *editedAt < references.size()) {
        references[*editedAt] = reference;
        return;
    }
    for (ProductSupplierReference &other : references) {
        if (other.supplierId == reference.supplierId) {
            other = reference;
            return;
        }
    }
    references.append(reference);
}

void putBarcode(QList<ProductBarcode> &barcodes,
                std::optional<int> editedAt,
                const ProductBarcode &barcode)
{
    // Nothing is matched by content here: without a usable position the barcode goes to the end,
    // even if an equal one is present.
    if (editedAt && *editedAt >= 0 && *editedAt < barcodes.size())
        barcodes[*editedAt] = barcode;
    else
        barcodes.append(barcode);
}

void putDepositLink(QList<DepositProductLink> &links, const DepositProductLink &link)
{
    // The deposit item is the key, and replacing in place keeps the order of the list.
    for (DepositProductLink &other : links) {
        if (other.depositProductId == link.depositProductId) {
            other = link;
            return;
        }
    }
    links.append(link);
}

} // namespace zavo::ProductSheetRules
