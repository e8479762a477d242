#pragma once
// The dialog shown when the user leaves a document editor (sales or
// purchases): quit, quit after billing the document directly (F11, when
// offered) or quit after printing it (F12), with the fee warnings of
// documents under a free-of-charge threshold. It runs the chosen action
// itself; its answer says whether the editor may close.
#include "models/accounting/fee_waiver_warning.h"
#include <QFuture>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zavo {

struct DocumentQuitOptions
{
    bool directBillingOffered = false;
    std::optional<QList<FeeWaiverWarning>> feeWaiverWarnings;
    std::function<QFuture<void>()> directBillingAction;
    std::function<QFuture<void>()> printAction;
    QString printLabel; // empty when there is nothing to print
    // A click outside or Escape answers false; otherwise only "Annuler" does.
    bool dismissible = true;
};

class DocumentQuitView
{
public:
    // True when the user chose to quit (the chosen action has then run).
    static QFuture<bool> show(QWidget *context, DocumentQuitOptions options);
};

} // namespace zavo
