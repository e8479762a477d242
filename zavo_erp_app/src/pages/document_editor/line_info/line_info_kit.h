#pragma once
// The pieces of the read-only dossier of one document line, shared by the
// sale and arrival editors: text formats, fields that vanish when empty,
// pairs, cards of fields in 1 to 3 columns, figure tiles, and the taxes and
// deposits cards both domains store alike.
#include "theme/icons/kit_icons.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

struct DocumentLineDeposit;
struct DocumentLineTax;

// Every format gives an empty text for an absent value.
namespace LineInfoFormat {
// 12.0 -> "12", 12.25 -> "12.25".
QString number(std::optional<double> value);
// Exactly `decimals` decimals and " €".
QString money(std::optional<double> value, int decimals);
QString percentage(std::optional<double> value);
QString weight(std::optional<double> value);
QString volume(std::optional<double> value);
// The plain text of a real number, which keeps one decimal for whole values (2 -> "2.0").
QString real(double value);
QString yesNo(std::optional<bool> value); // "Oui", "Non", empty when absent
} // namespace LineInfoFormat

struct LineInfoField
{
    QString label;
    QString value; // empty: the field is not shown
};

// One field, or two side by side in equal halves.
struct LineInfoItem
{
    LineInfoField first;
    std::optional<LineInfoField> second;

    LineInfoItem(QString label, QString value)
        : first{std::move(label), std::move(value)}
    {}
    LineInfoItem(LineInfoField a, LineInfoField b)
        : first(std::move(a))
        , second(std::move(b))
    {}
    bool shown() const;
};

namespace LineInfoKit {
// None when the value is empty.
QWidget *field(const LineInfoField &field);
QWidget *item(const LineInfoItem &item);
// A framed card with a tinted title band over a block.
QWidget *card(const QString &objectName, KitIcon icon, const QString &title, QWidget *block);
// A card over a grid of items in `columns` columns, optionally followed by a
// footer; none when every item is hidden and there is no footer.
QWidget *fieldCard(const QString &objectName,
                   KitIcon icon,
                   const QString &title,
                   const QList<LineInfoItem> &items,
                   int columns,
                   QWidget *footer = nullptr);
// A fill laid on the header's band of the brand's colour under white text (a
// figure tile, a code badge): the band in a deeper shade, `strength` (0 to 1)
// of black over it, since a white tint would fade the white text.
QColor bandShade(double strength);
// A label over a bold value, "—" when the value is empty.
QWidget *figureTile(const QString &objectName, const QString &label, const QString &value, bool highlighted);
// "Taxes" in two columns; none for no taxes.
QWidget *taxesCard(const QList<DocumentLineTax> &taxes);
// "Consignes", one framed block per deposit; none for no deposits.
QWidget *depositsCard(const QList<DocumentLineDeposit> &deposits);
QString taxLabel(const DocumentLineTax &tax);
QString taxValue(const DocumentLineTax &tax);
QStringList depositLines(const DocumentLineDeposit &deposit);
} // namespace LineInfoKit

} // namespace zavo
