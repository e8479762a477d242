/*
 * Turns plain values into strings and table cells in small layers. The date and amount functions
 * yield text, semiBold wraps text in a cell, rightAligned starts from a semiBold cell, and both
 * chip functions share one private builder that differs by style alone. Nothing here keeps state,
 * so the functions can be called in any order.
 */
#include "components/data_list/columns/list_cells.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QLocale>

namespace zavo::list_cells {

QString amount(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" €");
}

QString dayMonthYear(const ZavoDateTime &date)
{
    return QLocale().toString(date.localDate(), QStringLiteral("d MMM yyyy"));
}

QString dayMonthYearTime(const ZavoDateTime &date)
{
    return QLocale().toString(date.toLocal().toQDateTime(), QStringLiteral("d MMM yyyy HH:mm:ss"));
}

QString slashDate(const ZavoDateTime &date)
{
    return date.localDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString slashDate(const std::optional<ZavoDateTime> &date)
{
    // The dereference selects the overload for a plain date, so this does not call itself; a
    // missing date gives an empty string.
    return date ? slashDate(*date) : QString();
}

ZavoDataCell semiBold(const QString &text)
{
    ZavoDataCell cell(text);
    cell.bold = true;
    return cell;
}

ZavoDataCell semiBold(const std::optional<QString> &text)
{
    return semiBold(text.value_or(QString()));
}

ZavoDataCell rightAligned(const QString &text)
{
    ZavoDataCell cell = semiBold(text);
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return cell;
}

namespace {

ZavoDataCell chipCell(const QString &text, QRgb colour, ZavoChipStyle style)
{
    ZavoDataCell cell;
    ZavoCellChip chip;
    chip.text = text;
    // fromRgba keeps the alpha byte, so colours need the form 0xAARRGGBB: 0xFF00B243 is opaque
    // green, while 0x0000B243 would be fully transparent.
    chip.color = QColor::fromRgba(colour);
    chip.style = style;
    chip.bold = true;
    cell.chip = chip;
    return cell;
}

} // namespace

ZavoDataCell tintedChip(const QString &text, QRgb colour)
{
    return chipCell(text, colour, ZavoChipStyle::tinted);
}

ZavoDataCell outlinedChip(const QString &text, QRgb colour)
{
    return chipCell(text, colour, ZavoChipStyle::outlined);
}

} // namespace zavo::list_cells
