#pragma once

// The card at the top of the traceability forms: which line the questions
// are about (product code, designation, lot, quantity in the buy unit).
#include "helpers/arrival_function_helper.h"

#include <QWidget>

namespace zavo {

class ArrivalTraceabilityLineSummary : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalTraceabilityLineSummary(const ArrivalTraceabilityLine &line,
                                            QWidget *parent = nullptr);

    // "12.0 Kilogramme", "12.0" without unit name, "" without quantity.
    static QString quantityText(const ArrivalTraceabilityLine &line);
    // The text a field shows: "—" for an absent or empty value.
    static QString fieldText(const std::optional<QString> &value);

private:
    QWidget *buildField(const QString &label, const QString &value, const QString &name);
    QWidget *buildCodeBadge(const QString &code);
};

} // namespace zavo
