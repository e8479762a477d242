#pragma once

// A batch of line actions on a document (confirm, undo, delete, move): one
// request per line, strictly in turn, under a progress dialog the user cannot
// close. A refused line does not stop the batch; every refusal is listed in
// one error dialog at the end. Sales and arrivals share it.
#include "models/common/line_error_result.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

struct BulkLineStep
{
    QString progressText; // shown while this line is in work
    // Sends the line's request; none on success, the failure otherwise.
    std::function<QFuture<std::optional<LineErrorResult>>()> run;
};

class BulkLineRun
{
public:
    BulkLineRun() = delete;

    // Opens the progress dialog ("Préparation..." until the first line),
    // runs the steps one after another after its first frame, closes it and,
    // when a line failed, shows the error list and waits for it to close.
    // Completes with true when every line succeeded. A context that goes
    // away stops the batch before its next line (the result is then false).
    static QFuture<bool> run(QWidget *context, QList<BulkLineStep> steps);

    // The error list: one bold line "id - code | name :" and a line with a
    // tab and the message per failure, scrolling past 800 height units.
    static QFuture<void> displayLineErrorResult(QWidget *context,
                                                const QList<LineErrorResult> &errors);

    // A quantity of a progress text: the shortest form that reads back to
    // the same number, always with a decimal part ("12.0", "2.5", "0.0").
    static QString progressNumber(std::optional<double> value);

    // "<verb><code> | <label> | <unit> | <quantity>..."
    static QString progressText(const QString &verb,
                                const QString &productCode,
                                const std::optional<QString> &label,
                                const std::optional<QString> &unitName,
                                std::optional<double> quantity);

    static QString preparingText() { return QStringLiteral("Préparation..."); }
};

} // namespace zavo
