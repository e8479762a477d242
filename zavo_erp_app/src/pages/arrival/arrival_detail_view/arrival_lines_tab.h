#pragma once

// What the arrival editor page needs of its lines tab (the standard line
// editor with its lines table), and the one place that makes it. The page
// hands the tab the document's reload and print operations.
#include <QFuture>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class AppContext;
class ArrivalDetailChangeNotifier;

struct ArrivalDocumentCallbacks
{
    // Re-reads the header (and the lines through reloadLines).
    std::function<QFuture<void>()> reload;
    // Prints the document for its status, or for the given status letter.
    std::function<QFuture<void>(std::optional<QString> status)> print;
};

class ArrivalLinesTab : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // F6 lands here: the code entry, or the listed line being edited.
    virtual void focusEntry() = 0;
    // After the page re-read the header.
    virtual QFuture<void> reloadLines() = 0;
    // A line being entered that is not saved yet.
    virtual bool hasPendingEdit() const = 0;
    // Saves that line; true when nothing is left pending.
    virtual QFuture<bool> commitPendingEdit() = 0;

signals:
    // The warehouses its lines go to could not be read: no line can be
    // entered, so the page closes (the failure was told).
    void warehousesUnread();
};

ArrivalLinesTab *createArrivalLinesTab(AppContext &context,
                                       ArrivalDetailChangeNotifier &notifier,
                                       ArrivalDocumentCallbacks callbacks,
                                       QWidget *parent);

} // namespace zavo
