/*
 * Holds the unsaved state of one declaration and answers questions about it by comparing that
 * state with the loaded copy. load() must run first: it fills the edits from the declaration and
 * empties the list of typed quantities. Typed quantities stay in their own list, keyed by product
 * id, and are laid over the stored ones whenever a quantity is read, so the loaded copy is never
 * altered. hasChanged() and buildUpdate() turn unset choices back into the empty text or zero that
 * load() started from. Two free functions at the end format the period and the export file name.
 */
#include "pages/intrastat/intrastat_draft.h"

#include "extensions/zavo_double_extension.h"

#include <cmath>

namespace zavo {

namespace {

// An empty code means nothing is chosen; the reverse step is value_or(QString()) in hasChanged()
// and buildUpdate().
std::optional<QString> chosenText(const QString &code)
{
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

// NaN equals nothing here, not even another NaN, so a NaN on either side counts as a change. Other
// values are compared exactly, without tolerance.
bool sameQuantity(double left, double right)
{
    return !std::isnan(left) && !std::isnan(right) && left == right;
}

} // namespace

void IntrastatDraft::load(const IntrastatEntity &declaration)
{
    m_declaration = declaration;
    m_editable = declaration.isDraft();
    m_edits.notes = declaration.notes;
    m_edits.declarationTypeCode = chosenText(declaration.declarationTypeCode);
    // Zero stands for no procedure chosen, just as an empty text does for the other codes.
    m_edits.statisticalProcedureCode = declaration.statisticalProcedureCode == 0
                                           ? std::nullopt
                                           : std::optional<int>(declaration.statisticalProcedureCode);
    m_edits.transactionNatureCode = chosenText(declaration.transactionNatureCode);
    m_edits.modeOfTransportCode = chosenText(declaration.modeOfTransportCode);
    // Absent and empty become the same empty text, so a field that was loaded as absent and left
    // alone does not show up as a change.
    m_edits.regionCode = declaration.regionCode.value_or(QString());
    m_edits.psiId = declaration.psiId.value_or(QString());
    m_edits.envelopeId = declaration.envelopeId.value_or(QString());
    m_quantities.clear();
}

// An overwritten entry keeps its place in the list. A quantity equal to the stored one is recorded
// too: hasChanged() ignores it, but buildUpdate() still sends it.
void IntrastatDraft::commitQuantity(qint64 productId, double quantity)
{
    for (IntrastatLineQuantityUpdate &update : m_quantities)
        if (update.id == productId) {
            update.declarationQuantity = quantity;
            return;
        }
    m_quantities.append(IntrastatLineQuantityUpdate{productId, quantity});
}

std::optional<double> IntrastatDraft::pendingQuantity(qint64 productId) const
{
    for (const IntrastatLineQuantityUpdate &update : m_quantities)
        if (update.id == productId)
            return update.declarationQuantity;
    return std::nullopt;
}

double IntrastatDraft::currentQuantity(const IntrastatLineProduct &product) const
{
    return pendingQuantity(product.id).value_or(product.declarationQuantity);
}

double IntrastatDraft::lineQuantity(const IntrastatLine &line) const
{
    double sum = 0;
    for (const IntrastatLineProduct &product : line.products)
        sum += currentQuantity(product);
    // Brought to the ten decimals a quantity is ever shown with, so that the
    // binary noise of the sum (1.1 + 2.2 = 3.3000000000000003) reads as 3.30.
    return ZavoDoubleExtension::toPrecision(sum, 10);
}

bool IntrastatDraft::quantityChanged(const IntrastatLineProduct &product) const
{
    const auto pending = pendingQuantity(product.id);
    return pending && !sameQuantity(*pending, product.declarationQuantity);
}

// Returns copies holding the stored quantities; use currentQuantity() to see what was typed. Empty
// before a declaration is loaded.
QList<IntrastatLineProduct> IntrastatDraft::editableProducts() const
{
    QList<IntrastatLineProduct> products;
    if (!m_declaration)
        return products;
    for (const IntrastatLine &line : m_declaration->lines)
        if (!line.supplementaryUnit.isEmpty())
            products.append(line.products);
    return products;
}

std::optional<IntrastatLineProduct> IntrastatDraft::findProduct(qint64 productId) const
{
    if (const auto line = lineOfProduct(productId))
        for (const IntrastatLineProduct &product : line->products)
            if (product.id == productId)
                return product;
    return std::nullopt;
}

// Searches all lines, including those without a supplementary unit, and returns a copy of the
// first line holding the product.
std::optional<IntrastatLine> IntrastatDraft::lineOfProduct(qint64 productId) const
{
    if (!m_declaration)
        return std::nullopt;
    for (const IntrastatLine &line : m_declaration->lines)
        for (const IntrastatLineProduct &product : line.products)
            if (product.id == productId)
                return line;
    return std::nullopt;
}

std::optional<IntrastatLineProduct> IntrastatDraft::siblingOf(qint64 productId, int step) const
{
    const QList<IntrastatLineProduct> products = editableProducts();
    const qsizetype count = products.size();
    // The remainder of a negative number is negative in C++, hence the added count. With 3
    // products, i = 0 and step = -1: -1 % 3 is -1, plus 3 is 2, so the last product comes back.
    // The division is never by zero, as the loop body needs at least one product.
    for (qsizetype i = 0; i < count; ++i)
        if (products[i].id == productId)
            return products[((i + step) % count + count) % count];
    return std::nullopt;
}

std::optional<IntrastatLineProduct> IntrastatDraft::quantityTargetByCode(const QString &productCode) const
{
    std::optional<IntrastatLineProduct> first;
    for (const IntrastatLineProduct &product : editableProducts()) {
        if (product.productCode != productCode)
            continue;
        // The typed quantity counts here, so a product just filled in is passed over. With
        // quantities 5, 0 and 0 the second product is returned; once it gets a 4, the third is.
        if (currentQuantity(product) <= 0)
            return product;
        if (!first)
            first = product;
    }
    return first;
}

bool IntrastatDraft::hasChanged() const
{
    if (!m_declaration)
        return false;
    const IntrastatEntity &loaded = *m_declaration;
    if (m_edits.notes != loaded.notes
        || m_edits.declarationTypeCode.value_or(QString()) != loaded.declarationTypeCode
        || m_edits.statisticalProcedureCode.value_or(0) != loaded.statisticalProcedureCode
        || m_edits.transactionNatureCode.value_or(QString()) != loaded.transactionNatureCode
        || m_edits.modeOfTransportCode.value_or(QString()) != loaded.modeOfTransportCode
        || m_edits.regionCode != loaded.regionCode.value_or(QString())
        || m_edits.psiId != loaded.psiId.value_or(QString())
        || m_edits.envelopeId != loaded.envelopeId.value_or(QString()))
        return true;
    // Typing the stored value again is not a change, and an entry whose product is not in the
    // declaration is skipped.
    for (const IntrastatLineQuantityUpdate &update : m_quantities) {
        const auto product = findProduct(update.id);
        if (product && !sameQuantity(update.declarationQuantity, product->declarationQuantity))
            return true;
    }
    return false;
}

bool IntrastatDraft::hasWarnings() const
{
    return m_declaration
           && (m_declaration->excludedLinesCount > 0 || m_declaration->missingVatCount > 0
               || !m_declaration->missingSuProducts.isEmpty());
}

// A procedure code must be above zero, and a text that is present but empty counts as missing.
bool IntrastatDraft::hasRequiredCodes() const
{
    return !m_edits.declarationTypeCode.value_or(QString()).isEmpty()
           && m_edits.statisticalProcedureCode.value_or(0) > 0
           && !m_edits.transactionNatureCode.value_or(QString()).isEmpty()
           && !m_edits.modeOfTransportCode.value_or(QString()).isEmpty();
}

IntrastatUpdate IntrastatDraft::buildUpdate() const
{
    IntrastatUpdate update;
    // Without a loaded declaration the period and flow keep the defaults of IntrastatUpdate.
    if (m_declaration) {
        update.year = m_declaration->periodYear;
        update.month = m_declaration->periodMonth;
        update.flow = m_declaration->flow;
    }
    update.notes = m_edits.notes;
    update.declarationTypeCode = m_edits.declarationTypeCode.value_or(QString());
    update.statisticalProcedureCode = m_edits.statisticalProcedureCode.value_or(0);
    update.transactionNatureCode = m_edits.transactionNatureCode.value_or(QString());
    update.modeOfTransportCode = m_edits.modeOfTransportCode.value_or(QString());
    update.regionCode = nullWhenEmpty(m_edits.regionCode);
    update.psiId = nullWhenEmpty(m_edits.psiId);
    update.envelopeId = nullWhenEmpty(m_edits.envelopeId);
    update.lines = m_quantities;
    return update;
}

QString intrastatExportFileName(const QString &flow, int year, int month)
{
    // Keeping ASCII letters alone leaves no separators or percent signs, so the text suits a file
    // name and cannot disturb the arg() calls that follow.
    QString letters;
    for (const QChar c : flow)
        if (c.isLetter() && c.unicode() < 128)
            letters.append(c);
    // The year is cut to its last four digits or padded, and the month is held within 1 to 12.
    // Flow "A", year 24 and month 0 give INSTAT_A_0024-01.xml.
    return QStringLiteral("INSTAT_%1_%2-%3.xml")
        .arg(letters)
        .arg(QString::number(qAbs(year)).right(4).rightJustified(4, u'0'))
        .arg(QString::number(qBound(1, month, 12)).rightJustified(2, u'0'));
}

QString intrastatPeriodText(int month, int year)
{
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

} // namespace zavo
