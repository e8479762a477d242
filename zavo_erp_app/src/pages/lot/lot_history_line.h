#pragma once

// One document line of a lot's history as the traceability page draws it:
// its colours, the icon that tells whether and which way it moved stock, its
// third party, document reference, date and quantity, and a button that
// opens the document itself.
#include "models/stock/lot.h"

#include <QColor>
#include <QFrame>
#include <QString>

#include <functional>

class QToolButton;

namespace zavo {

enum class LotHistorySide { entry, exit };

namespace lothistory {

bool isCreditNote(const LotHistoryEntry &entry);
QColor background(const LotHistoryEntry &entry);
QColor border(const LotHistoryEntry &entry);

struct StockImpact
{
    enum class Icon { none, intoStock, outOfStock } icon;
    QColor colour;
    QString tooltip;
};
StockImpact stockImpact(const LotHistoryEntry &entry, LotHistorySide side);

// "Avoir: AV-12" / "Cde: VE-3"; empty for a blank reference.
QString reference(const LotHistoryEntry &entry);
// The line's date in the reading order of the language ("dd/MM/yyyy" or "MM/dd/yyyy").
QString dateText(const LotHistoryEntry &entry);
// Its quantity in the measure of its unit; in brackets when it moved no stock.
QString quantityText(const LotHistoryEntry &entry);
// Whether the exit-side search text `text` keeps the line.
bool matchesSearch(const LotHistoryEntry &entry, const QString &text);

} // namespace lothistory

class LotHistoryLine : public QFrame
{
    Q_OBJECT
public:
    LotHistoryLine(const LotHistoryEntry &entry,
                   LotHistorySide side,
                   std::function<void()> onOpen,
                   QWidget *parent = nullptr);

    QToolButton *openButton() const { return m_open; }
    const LotHistoryEntry &entry() const { return m_entry; }

private:
    LotHistoryEntry m_entry;
    QToolButton *m_open = nullptr;
};

} // namespace zavo
