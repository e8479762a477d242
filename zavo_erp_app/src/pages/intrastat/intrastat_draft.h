#pragma once

// What the declaration page edits, apart from its widgets: the declaration
// as last loaded, the chosen EMEBI codes and texts, and the quantities typed
// per product in the order of their first commit. It answers whether
// anything changed, which product a quantity move or link goes to, the
// update body of a save and the proposed export file name.
#include "models/intrastat/intrastat_entity.h"
#include "models/intrastat/intrastat_requests.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

struct IntrastatEdits
{
    QString notes;
    std::optional<QString> declarationTypeCode;
    std::optional<int> statisticalProcedureCode;
    std::optional<QString> transactionNatureCode;
    std::optional<QString> modeOfTransportCode;
    QString regionCode;
    QString psiId;
    QString envelopeId;
};

class IntrastatDraft
{
public:
    // Takes a declaration as loaded: the edits become its values and the
    // typed quantities are dropped.
    void load(const IntrastatEntity &declaration);
    const std::optional<IntrastatEntity> &declaration() const { return m_declaration; }
    bool isLoaded() const { return m_declaration.has_value(); }
    bool isEditable() const { return m_editable; }

    IntrastatEdits &edits() { return m_edits; }
    const IntrastatEdits &edits() const { return m_edits; }

    // A typed quantity: the first commit of a product adds its entry, later
    // ones overwrite it.
    void commitQuantity(qint64 productId, double quantity);
    const QList<IntrastatLineQuantityUpdate> &quantityUpdates() const { return m_quantities; }
    std::optional<double> pendingQuantity(qint64 productId) const;
    // The typed quantity when there is one, else the stored one.
    double currentQuantity(const IntrastatLineProduct &product) const;
    // Sum of the current quantities of the line's products.
    double lineQuantity(const IntrastatLine &line) const;
    // The typed quantity differs from the stored one.
    bool quantityChanged(const IntrastatLineProduct &product) const;

    // Products of the lines that have a supplementary unit, in order.
    QList<IntrastatLineProduct> editableProducts() const;
    std::optional<IntrastatLineProduct> findProduct(qint64 productId) const;
    std::optional<IntrastatLine> lineOfProduct(qint64 productId) const;
    // The product `step` places after (or before) this one among the
    // editable products, wrapping around; none when it is not one of them.
    std::optional<IntrastatLineProduct> siblingOf(qint64 productId, int step) const;
    // The first editable product of that code still lacking a quantity,
    // else the first of that code.
    std::optional<IntrastatLineProduct> quantityTargetByCode(const QString &productCode) const;

    bool hasChanged() const;
    bool hasWarnings() const;
    // All four EMEBI codes are chosen.
    bool hasRequiredCodes() const;
    IntrastatUpdate buildUpdate() const;

private:
    std::optional<IntrastatEntity> m_declaration;
    bool m_editable = true;
    IntrastatEdits m_edits;
    QList<IntrastatLineQuantityUpdate> m_quantities;
};

// "INSTAT_<flow>_<yyyy>-<MM>.xml", from the flow letter and the digits of the
// year and month only.
QString intrastatExportFileName(const QString &flow, int year, int month);

// "MM/YYYY" with the month on two digits.
QString intrastatPeriodText(int month, int year);

} // namespace zavo
