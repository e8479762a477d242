#pragma once

// The state and rules of the remainder (back-order) dialog of one sale line,
// without widgets: what it is pre-filled with, when it is locked, the
// quantities that follow from a typed box or piece count, and what saving or
// deleting gives back. The dialog itself sends nothing to the server.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "models/json/zavo_date_time.h"
#include "models/remainder_type/remainder_type.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_remainder.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zavo {

struct SaleRemainderViewInputs
{
    SaleDetail line;
    bool tareShown = false;
    // Chosen earlier for this line and not saved yet.
    std::optional<SaleRemainder> pending;
    // A total remainder confirmed: the line is saved with it.
    std::function<QFuture<void>(const SaleRemainder &)> onTotalConfirmed;
    // A total remainder removed: the line is reset.
    std::function<QFuture<void>()> onTotalRemoved;
    ZavoDateTime deliveryDate;
};

class SaleRemainderForm
{
public:
    explicit SaleRemainderForm(SaleRemainderViewInputs inputs);

    const SaleRemainderViewInputs &inputs() const { return m_inputs; }
    const SaleDetail &line() const { return m_inputs.line; }

    // The lists as loaded (inactive entries are left out), then the first fill.
    void fill(const QList<ValueItem> &motifs, const QList<RemainderType> &types);
    bool isLoading() const { return m_loading; }

    // Locks
    bool hasPendingDelete() const;
    bool isCreating() const;
    bool fieldsEnabled() const;
    bool isLocked() const { return !fieldsEnabled() || hasPendingDelete(); }
    bool hasChanges() const;
    bool canDelete() const;

    // Mode
    bool isPartial() const { return m_partial; }
    // "Partiel" (true) or "Total" (false): the mode, then its quantities.
    void setPartial(bool partial);
    // The quantities left to deliver (ordered less delivered), or with `all`
    // the whole ordered quantities; 0 for a line not saved yet.
    void prefillFromLineQuantities(bool all);

    // Type and reason
    const QList<RemainderType> &types() const { return m_types; }
    const QList<ValueItem> &motifs() const { return m_motifs; }
    const std::optional<RemainderType> &selectedType() const { return m_type; }
    const std::optional<QString> &selectedMotif() const { return m_motif; }
    void chooseType(const RemainderType &type);
    void chooseTypeById(qint64 id);
    void setSelectedMotif(const std::optional<QString> &text);
    const QString &daysText() const { return m_days; }
    const QString &dateText() const { return m_date; }
    // The delivery date plus the days, "dd/MM/yyyy" in French, "MM/dd/yyyy" in English.
    QString dateAfter(qint64 days) const;
    // The type must be chosen while the form is not locked.
    std::optional<QString> typeError() const;

    // Quantities, as their fields show them
    QString box;
    QString unit;
    QString weight;
    QString tare;
    const ZavoNumberTextInputFormatter &boxFormatter() const { return m_boxFormatter; }
    const ZavoNumberTextInputFormatter &unitFormatter() const { return m_unitFormatter; }
    const ZavoNumberTextInputFormatter &weightFormatter() const { return m_weightFormatter; }
    const ZavoNumberTextInputFormatter &tareFormatter() const { return m_tareFormatter; }
    // Boxes typed: pieces and weight follow from the packaging (never the tare).
    void onBoxSubmitted(const QString &text);
    // Pieces typed: the weight follows.
    void onUnitSubmitted(const QString &text);

    SaleRemainder buildRemainder(const QString &action, bool isTotal) const;

    // What the save button leads to.
    enum class SaveStep {
        invalid,          // the type is missing
        missingQuantities, // a partial remainder of nothing
        unchanged,        // an existing remainder left as it was: close without result
        partial,          // close with buildRemainder(saveAction(), false)
        total,            // confirm, then the total action with buildRemainder(saveAction(), true)
    };
    SaveStep saveStep() const;
    QString saveAction() const; // "UPDATE" when the line has a remainder, else "CREATE"
    // The delete button: in total mode on a line with a remainder the total
    // removal (confirmed, then the removal action), otherwise this result.
    bool deletesTotal() const;
    SaleRemainder partialDelete() const;

private:
    void writeQuantity(QString &text, double value, const ZavoNumberTextInputFormatter &formatter);
    void showTypeDates(bool emptyWhenFinal);
    QString quantityText(double value, const ZavoNumberTextInputFormatter &formatter) const;
    double read(const QString &text, const ZavoNumberTextInputFormatter &formatter) const;

    SaleRemainderViewInputs m_inputs;
    ZavoNumberTextInputFormatter m_boxFormatter;
    ZavoNumberTextInputFormatter m_unitFormatter;
    ZavoNumberTextInputFormatter m_weightFormatter;
    ZavoNumberTextInputFormatter m_tareFormatter;
    bool m_loading = true;
    bool m_partial = true;
    QList<RemainderType> m_types;
    QList<ValueItem> m_motifs;
    std::optional<RemainderType> m_type;
    std::optional<QString> m_motif;
    QString m_days;
    QString m_date;

    struct Snapshot
    {
        std::optional<qint64> typeId;
        QString motif;
        QString box;
        QString unit;
        QString weight;
        QString tare;
    } m_first;
};

} // namespace zavo
