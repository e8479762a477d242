#pragma once
// What the read-only dossier of one purchase line shows, worked out from the
// line alone: the header figures and the titled cards, each field already
// written out. A field without a value is left out, a pair or grid row closes
// up around it, and a card left without fields is not shown (identification
// and prices always are). Status-dependent values are read through the
// status getters with the line's own status.
#include "models/arrival/arrival_detail.h"
#include "theme/icons/kit_icons.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

struct ArrivalLineDossier
{
    struct Field
    {
        QString label;
        QString value;
        bool operator==(const Field &) const = default;
    };
    struct Card
    {
        QString title;
        KitIcon icon = KitIcon::tag;
        int columns = 1;
        // Stack cards: one field, or two side by side; grid cards: `columns`
        // fields per row, the last row maybe shorter.
        QList<QList<Field>> rows;
        bool alwaysShown = false;
        bool shown() const { return alwaysShown || !rows.isEmpty(); }
    };
    struct Figure
    {
        QString label;
        QString value; // "—" when there is none
        bool highlight = false;
    };

    QString productCode; // "—" when absent
    QString label1;
    QString label2;
    QList<Figure> figures; // Colis, Pièces, PU net, Total HT

    Card identification;
    Card stock;
    Card quantities;
    Card prices;
    QString amount; // the prices card's footer, "—" when absent
    Card taxes;
    // One block of text lines per deposit.
    QList<QStringList> deposits;

    static ArrivalLineDossier of(const ArrivalDetail &line);

    // 12.0 gives "12", 12.5 "12.5", absent "".
    static QString number(std::optional<double> value);
    // 1234.5 gives "1234.50 €" with 2 decimals, absent "".
    static QString money(std::optional<double> value, int decimals = 2);
};

} // namespace zavo
