/*
 * Builds the list columns for sales and arrival document headers from one set of templates. The
 * public builders go through column(), directly or by way of text() and amount(), which fills the
 * configuration and wraps a cell function that knows only the header. Widths and icon sizes are
 * worked out from the context widget while the column is built, whereas cell functions run later,
 * for a given row. A missing value is therefore handled inside the cell function, not when the
 * column is made.
 */
#include "components/data_list/columns/document_header_columns.h"

#include "components/data_list/columns/ai_analysis_cell.h"
#include "components/data_list/columns/list_cells.h"
#include "extensions/scale.h"
#include "helpers/order_source_helper.h"
#include "helpers/order_status_helper.h"
#include "models/arrival/arrival_header.h"
#include "models/sale/sale_header.h"

namespace zavo {

namespace {

// Both colours are 0xAARRGGBB with full alpha in the top byte.
constexpr QRgb kDocumentCreditNotePurple = 0xFFA855F7;
constexpr QRgb kDocumentOrderBlue = 0xFF3B82F6;

// The cell of a text field in semi-bold.
template<class Header, class Field>
std::function<ZavoDataCell(const Header &)> semiBoldOf(Field Header::*field)
{
    // Captures the member pointer, not a value, so one function serves every row. It accepts a
    // QString or an optional QString field, and the semiBold call has to take whichever type the
    // field has.
    return [field](const Header &header) { return list_cells::semiBold(header.*field); };
}

} // namespace

// The common end of every builder in this class. It holds no state, so two calls with the same
// arguments give independent columns.
template<class Header>
auto DocumentHeaderColumnSet<Header>::column(const QString &key,
                                             const QString &label,
                                             std::optional<ZavoColumnSize> size,
                                             std::optional<double> width,
                                             std::optional<const char *> sortKey,
                                             Cell cell) -> Column
{
    Column column;
    column.key = key;
    column.label = label;
    column.size = size;
    column.fixedWidth = width;
    // An absent sort key leaves the column's own sortKey at its default; the pointer is read only
    // when one was given.
    if (sortKey)
        column.sortKey = QString::fromLatin1(*sortKey);
    // The row wrapper and the widget stop here: the cell function receives the header alone.
    // Moving the function into the closure avoids a second copy and lets the column outlive this
    // call.
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<Header> &row) {
        return cell(row.item);
    };
    return column;
}

// This overload takes optional fields and the next one plain strings. The type of the member
// pointer picks between them, so callers such as deliveryCity() compile whichever way a header
// type declares the field.
template<class Header>
auto DocumentHeaderColumnSet<Header>::text(const QString &key,
                                           const char *label,
                                           ZavoColumnSize size,
                                           std::optional<const char *> sortKey,
                                           std::optional<QString> Header::*field) -> Column
{
    // Labels are decoded as UTF-8, which allows accents, while sort keys are read as Latin-1 and
    // should stay plain ASCII.
    return column(key, QString::fromUtf8(label), size, std::nullopt, sortKey, semiBoldOf(field));
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::text(const QString &key,
                                           const char *label,
                                           ZavoColumnSize size,
                                           std::optional<const char *> sortKey,
                                           QString Header::*field) -> Column
{
    return column(key, QString::fromUtf8(label), size, std::nullopt, sortKey, semiBoldOf(field));
}

// The sort key is not optional here, unlike in text(), so an amount column is given one every
// time.
template<class Header>
auto DocumentHeaderColumnSet<Header>::amount(const QString &key,
                                             const char *label,
                                             const char *sortKey,
                                             Amount value) -> Column
{
    Column amountColumn = column(key,
                                 QString::fromUtf8(label),
                                 ZavoColumnSize::small,
                                 std::nullopt,
                                 sortKey,
                                 [value = std::move(value)](const Header &header) {
                                     // The test is whether a value exists, not whether it differs
                                     // from zero: 0.0 is still formatted as an amount, and only
                                     // nullopt gives an empty cell.
                                     const auto amount = value(header);
                                     return list_cells::rightAligned(
                                         amount ? list_cells::amount(*amount) : QString());
                                 });
    // column() has no alignment parameter, so it is set on the finished column, in addition to the
    // right alignment of each cell.
    amountColumn.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return amountColumn;
}

// The width is a scaled number stored in the column. It does not follow a later change of scale;
// the column has to be built again for that. The context is used only during this call and is not
// kept by the cell.
template<class Header>
auto DocumentHeaderColumnSet<Header>::code(const QString &key, QWidget *context) -> Column
{
    return column(key,
                  QStringLiteral("Code"),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(150),
                  "code",
                  [](const Header &header) { return list_cells::semiBold(header.header); });
}

// The caller decides whether this column gets a sort key, because it is passed straight through
// and may be nullopt.
template<class Header>
auto DocumentHeaderColumnSet<Header>::orderReference(const QString &key,
                                                     std::optional<const char *> sortKey) -> Column
{
    return text(key, "Ref commande", ZavoColumnSize::small, sortKey, &Header::orderReference);
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::deliveryDate(const QString &key, QWidget *context) -> Column
{
    return column(key,
                  QStringLiteral("Date Livraison"),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(150),
                  "delivery_date",
                  [](const Header &header) {
                      // A missing delivery date shows the word "Erreur" rather than an empty cell,
                      // unlike the missing invoice values further down.
                      return list_cells::semiBold(
                          header.deliveryDate ? list_cells::dayMonthYear(*header.deliveryDate)
                                              : QStringLiteral("Erreur"));
                  });
}

// The address columns give no fixed width, only a size class, and need no widget since nothing in
// them is scaled.
template<class Header>
auto DocumentHeaderColumnSet<Header>::deliveryAddress1(const QString &key) -> Column
{
    return text(key,
                "Adresse",
                ZavoColumnSize::large,
                "delivery_address1",
                &Header::deliveryAddress1);
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::deliveryCity(const QString &key) -> Column
{
    return text(key, "Ville", ZavoColumnSize::small, "delivery_city", &Header::deliveryCity);
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::deliveryZipCode(const QString &key) -> Column
{
    return text(key,
                "Code Postal",
                ZavoColumnSize::small,
                "delivery_zipcode",
                &Header::deliveryZipCode);
}

// Size and width are both left to the caller and either may be nullopt; no default is put in their
// place here.
template<class Header>
auto DocumentHeaderColumnSet<Header>::invoice(const QString &key,
                                              std::optional<ZavoColumnSize> size,
                                              std::optional<double> width) -> Column
{
    return column(key,
                  QStringLiteral("Facture"),
                  size,
                  width,
                  "invoice_number",
                  [](const Header &header) {
                      // The invoice is tested before it is dereferenced, since a header may have
                      // none; the cell is then empty.
                      return list_cells::semiBold(header.invoice ? header.invoice->invoiceReference
                                                                 : QString());
                  });
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::invoiceDate(const QString &key) -> Column
{
    return column(key,
                  QStringLiteral("Date Facture"),
                  ZavoColumnSize::small,
                  std::nullopt,
                  "invoice_date",
                  [](const Header &header) {
                      ZavoDataCell cell(header.invoice
                                            ? list_cells::slashDate(header.invoice->invoiceDate)
                                            : QString());
                      // The cell is built from the text first and made bold afterwards, which also
                      // applies when the text is empty.
                      cell.bold = true;
                      return cell;
                  });
}

// Reads the total held by the header itself, so it does not depend on an invoice being present.
// invoiceTotalTTC() reads the invoice's amount instead, and the two columns sort on different
// keys.
template<class Header>
auto DocumentHeaderColumnSet<Header>::totalTTC(const QString &key) -> Column
{
    return amount(key, "Total TTC", "total_amount", [](const Header &h) { return h.totalAmount; });
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::invoiceTotalTTC(const QString &key) -> Column
{
    // The return type is written out because the two branches return different types, nullopt and
    // an amount, which a lambda cannot deduce. Without an invoice the result is nullopt, which
    // amount() turns into an empty cell.
    return amount(key, "TTC Facture", "invoice_amount", [](const Header &h) -> std::optional<double> {
        if (!h.invoice)
            return std::nullopt;
        return h.invoice->amount;
    });
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::status(const QString &key, QWidget *context) -> Column
{
    return column(key,
                  QStringLiteral("Etat"),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(120),
                  "status",
                  [](const Header &header) {
                      // Depends on the invoice id, not on the invoice object the invoice columns
                      // read. The same flag goes to both helper calls so that label and colour
                      // describe the same state.
                      const bool invoiced = header.invoiceId.has_value();
                      return list_cells::tintedChip(OrderStatusHelper::getStatusLabel(header.status,
                                                                                      invoiced),
                                                    OrderStatusHelper::getStatusColor(header.status,
                                                                                      invoiced));
                  });
}

// Known types get a tinted chip with a French label. The comparison is exact and case-sensitive,
// so "ORDER" gives a blue "Commande" chip while "order" would fall through to plain text.
template<class Header>
auto DocumentHeaderColumnSet<Header>::type(const QString &key, QWidget *context) -> Column
{
    return column(key,
                  QStringLiteral("Type"),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(130),
                  "type",
                  [](const Header &header) {
                      if (header.type == u"CREDIT_NOTE")
                          return list_cells::tintedChip(QStringLiteral("Avoir"),
                                                        kDocumentCreditNotePurple);
                      if (header.type == u"ORDER")
                          return list_cells::tintedChip(QStringLiteral("Commande"),
                                                        kDocumentOrderBlue);
                      // A type without a chip is shown as its raw code in semi-bold, so a new
                      // value stays visible in the list.
                      return list_cells::semiBold(header.type);
                  });
}

// Label and colour both come from OrderSourceHelper with the same source value, so a new source is
// handled there and not in this column.
template<class Header>
auto DocumentHeaderColumnSet<Header>::source(const QString &key, QWidget *context) -> Column
{
    return column(key,
                  QStringLiteral("Origine"),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(110),
                  "source",
                  [](const Header &header) {
                      return list_cells::tintedChip(OrderSourceHelper::getSourceLabel(header.source),
                                                    OrderSourceHelper::getSourceColor(
                                                        header.source));
                  });
}

template<class Header>
auto DocumentHeaderColumnSet<Header>::aiAnalysis(const QString &key, QWidget *context) -> Column
{
    // Worked out now and captured by value, because the cell function receives no widget from
    // which to read the scale.
    const double iconSize = Scale::of(context).sw(16);
    return column(key,
                  AiAnalysisCell::columnLabel(),
                  ZavoColumnSize::small,
                  Scale::of(context).sw(60),
                  std::nullopt,
                  [iconSize](const Header &header) {
                      // The values are passed by position, so their order must match the type that
                      // build() takes. Two flags stand side by side at the end, and swapping them
                      // would still compile.
                      return AiAnalysisCell::build({header.aiStatus,
                                                    header.aiScore,
                                                    header.aiShortComment,
                                                    header.aiLongComment,
                                                    header.aiAnalysisDate,
                                                    header.aiEmbeddingOutdated,
                                                    header.aiCommentOutdated},
                                                   iconSize);
                  });
}

// The member definitions exist only in this source file, so a further header type needs its own
// line here or its users fail to link. Instantiating the class compiles every member, so such a
// type must have all the fields named above, including the analysis ones.
template class DocumentHeaderColumnSet<SaleHeader>;
template class DocumentHeaderColumnSet<ArrivalHeader>;

} // namespace zavo
