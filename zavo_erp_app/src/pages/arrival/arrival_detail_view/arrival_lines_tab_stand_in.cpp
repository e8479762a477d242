// A read-only table of the document's lines, in place of the line editor
// until it comes.
#include "pages/arrival/arrival_detail_view/arrival_lines_tab.h"

#include "helpers/api_helpers.h"
#include "notifier/arrival/arrival_detail_change_notifier.h"
#include "services/arrival/arrival_service.h"

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Lists the document's lines without letting them be edited. The constructor builds the empty
// table and starts the first read; reloadLines fetches the lines and fill writes them into the
// cells. Nothing can be pending here, so the pending edit methods answer at once.
class ArrivalLinesTableStandIn : public ArrivalLinesTab
{
public:
    ArrivalLinesTableStandIn(ArrivalDetailChangeNotifier &notifier, QWidget *parent)
        : ArrivalLinesTab(parent)
        , m_notifier(notifier)
    {
        setObjectName(QStringLiteral("ArrivalLinesTab"));
        m_table = new QTableWidget(0, 6, this);
        m_table->setObjectName(QStringLiteral("arrivalLinesTable"));
        m_table->setHorizontalHeaderLabels({QStringLiteral("Code"),
                                            QStringLiteral("Label"),
                                            QStringLiteral("Boxes"),
                                            QStringLiteral("Pieces"),
                                            QStringLiteral("Weight"),
                                            QStringLiteral("Price")});
        // Column 1, the label, takes the width the other columns leave free.
        m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_table);
        // The table must already exist at this point, since the reply to this read ends in fill,
        // which writes to it.
        reloadLines();
    }

    void focusEntry() override { m_table->setFocus(Qt::OtherFocusReason); }
    bool hasPendingEdit() const override { return false; }
    // The future is already finished with true, so a caller that waits for the commit before going
    // on is not held up.
    QFuture<bool> commitPendingEdit() override { return QtFuture::makeReadyFuture(true); }

    // Reads the lines of the header id the notifier holds at the time of the call. The returned
    // future finishes after the table has been filled, or after a failed read, which leaves the
    // earlier rows in place.
    QFuture<void> reloadLines() override
    {
        ArrivalDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        QPointer<ArrivalLinesTableStandIn> self(this);
        // Passing this as context runs the continuation in the tab's own thread, as changing the
        // table's widgets requires.
        return ArrivalService::getArrivalDetails(m_notifier.headerId(), filter)
            .then(this, [self](const ZavoResponseDTO<ZavoList<ArrivalDetail>> &envelope) {
                if (!self)
                    return;
                const auto lines = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                if (lines)
                    self->fill(lines->dataList);
            });
    }

private:
    void fill(const QList<ArrivalDetail> &lines)
    {
        // An unset value gives an empty cell, not "0". QString::number keeps six significant
        // digits by default, so 1234.567 is shown as 1234.57.
        const auto number = [](const std::optional<double> &value) {
            return value ? QString::number(*value) : QString();
        };
        // Setting the count first drops surplus rows and makes room for new ones: going from 5
        // lines to 3 removes the last two rows.
        m_table->setRowCount(int(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            const ArrivalDetail &line = lines[row];
            // The order must match the header labels set in the constructor, and the size must
            // match the column count of 6 used in the loop.
            const QString cells[] = {line.productCode,
                                     line.label1.value_or(QString()),
                                     number(line.box),
                                     number(line.unit),
                                     number(line.weight),
                                     number(line.priceEntry)};
            // The table takes ownership of each item and deletes the one it replaces, so repeated
            // reloads do not pile up items.
            for (int column = 0; column < 6; ++column)
                m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }

    // Held by reference, so the notifier has to outlive the tab.
    ArrivalDetailChangeNotifier &m_notifier;
    QTableWidget *m_table = nullptr;
};

} // namespace

// This has the same signature as the function in arrival_lines_tab.cpp, so only one of the two
// definitions can be linked into a program.
ArrivalLinesTab *createArrivalLinesTab(AppContext &,
                                       ArrivalDetailChangeNotifier &notifier,
                                       ArrivalDocumentCallbacks,
                                       QWidget *parent)
{
    return new ArrivalLinesTableStandIn(notifier, parent);
}

} // namespace zavo
