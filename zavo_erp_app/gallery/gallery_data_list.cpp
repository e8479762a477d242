// The data list with a fake loader: row count, page size and answer delay can
// be changed, and answers can come back newest first to show that only the
// latest request applies.
#include "components/data_list/zavo_data_list.h"
#include "gallery_registry.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace zavo::gallery {
namespace {

// Shows a data list fed by an in-memory loader, under a row of settings that change how the loader
// answers. The button copies the settings into the loader, deletes the old list and builds a new
// one, whose `loadItems` callback calls `load()` and gets a future back. A timer later runs
// `answer()`, which generates, filters and pages the rows and completes that future. The list
// refers to the page's loader and controller, so it must be deleted before they are.
struct DemoRecord
{
    qint64 id = 0;
    QString code;
    QString name;
    QString city;
    QString status;
    double amount = 0;
    // Compares every field. `answer()` derives a row from its index alone, so the same row loaded
    // twice compares equal.
    bool operator==(const DemoRecord &) const = default;
};

// Answers after `delayMs`; in reverse mode it holds every answer until no new
// request came for `delayMs`, then answers the newest first.
class FakeLoader : public QObject
{
public:
    using Answer = std::optional<ZavoList<DemoRecord>>;
    // `rows` is read when an answer is made, so a request still waiting sees a new value;
    // `delayMs` and `reverse` are read when the request comes in.
    int rows = 45;
    int delayMs = 120;
    bool reverse = false;

    QFuture<Answer> load(const ZavoFilterMap &filters)
    {
        // QPromise cannot be copied; the shared pointer lets the timer lambda or the pending list
        // keep it alive after `load()` returns.
        auto promise = std::make_shared<QPromise<Answer>>();
        promise->start();
        Pending pending{promise, *filters};
        if (!reverse) {
            QTimer::singleShot(delayMs, this, [this, pending] { answer(pending); });
        } else {
            m_pending.append(pending);
            // Starting a running timer restarts it, so each new request pushes the flush back by
            // the full delay.
            m_flush.start(delayMs);
        }
        return promise->future();
    }

    FakeLoader()
    {
        m_flush.setSingleShot(true);
        connect(&m_flush, &QTimer::timeout, this, [this] {
            // Takes from the end: requests A, B, C are answered C, B, A. An entry leaves the list
            // before it is answered, so a `load()` made during an answer can append without harm.
            while (!m_pending.isEmpty())
                answer(m_pending.takeLast());
        });
    }

private:
    struct Pending
    {
        std::shared_ptr<QPromise<Answer>> promise;
        QVariantMap filters;
    };
    // Builds the full set again for each request, narrows it by the search text, cuts out one page
    // and completes the promise. With `rows` at 0 it still answers, with an empty list and a total
    // of 0.
    void answer(const Pending &pending)
    {
        static const char *cities[] = {"Lyon", "Paris", "Nantes", "Lille", "Bordeaux"};
        static const char *statuses[] = {"Ouvert", "Validé", "Annulé"};
        const int take = pending.filters.value(QStringLiteral("_Take")).toInt();
        // A missing or non-numeric page reads as 0 and is raised to 1, which keeps the offset
        // below from going negative.
        const int page = std::max(1, pending.filters.value(QStringLiteral("_Page")).toInt());
        const QString search = pending.filters.value(QStringLiteral("search")).toString();
        QList<DemoRecord> all;
        for (int i = 1; i <= rows; ++i) {
            // For i = 1 this gives C00001, Client 1, Paris, Validé and 12.5.
            DemoRecord r{i,
                         QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Client %1").arg(i),
                         QString::fromUtf8(cities[i % 5]),
                         QString::fromUtf8(statuses[i % 3]),
                         i * 12.5};
            if (search.isEmpty() || r.name.contains(search, Qt::CaseInsensitive)
                || r.code.contains(search, Qt::CaseInsensitive))
                all.append(r);
        }
        ZavoList<DemoRecord> list;
        // The total counts the matches before paging. With 45 rows and a page size of 20, page 3
        // starts at offset 40 and holds 5 rows, while the total stays 45. A page past the end is
        // empty, and a size below 1 returns all matches.
        list.totalListCount = all.size();
        list.dataList = take < 1 ? all : all.mid((page - 1) * take, take);
        pending.promise->addResult(Answer(list));
        // Without this the future would keep running and whoever waits on it would not see it
        // finish.
        pending.promise->finish();
    }
    QList<Pending> m_pending;
    QTimer m_flush;
};

// Any text other than the two tested, "Ouvert" and an empty string included, gets the last colour.
QColor statusColour(const QString &status)
{
    if (status == QStringLiteral("Validé"))
        return QColor(0xFF16A34A);
    if (status == QStringLiteral("Annulé"))
        return QColor(0xFFDC2626);
    return QColor(0xFF5E81A2);
}

// The page: settings on top, the list under them (rebuilt on "Apply").
class DataListGalleryPage : public QWidget
{
public:
    explicit DataListGalleryPage(QWidget *parent)
        : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        auto *settings = new QHBoxLayout();
        m_rows = spin(0, 100000, 45);
        m_take = spin(-1, 1000, 20);
        m_delay = spin(0, 10000, 120);
        m_reverse = new QCheckBox(QStringLiteral("Answers newest first"), this);
        m_checkbox = new QCheckBox(QStringLiteral("Checkboxes"), this);
        m_checkbox->setChecked(true);
        m_expand = new QCheckBox(QStringLiteral("Expandable"), this);
        auto *apply = new QPushButton(QStringLiteral("Apply"), this);
        m_status = new QLabel(this);
        for (auto [label, widget] : {std::pair<const char *, QWidget *>{"Rows", m_rows},
                                     {"Page size", m_take},
                                     {"Delay (ms)", m_delay}}) {
            settings->addWidget(new QLabel(QString::fromUtf8(label), this));
            settings->addWidget(widget);
        }
        settings->addWidget(m_reverse);
        settings->addWidget(m_checkbox);
        settings->addWidget(m_expand);
        settings->addWidget(apply);
        settings->addStretch(1);
        column->addLayout(settings);
        column->addWidget(m_status);
        m_host = new QVBoxLayout();
        column->addLayout(m_host, 1);
        connect(apply, &QPushButton::clicked, this, &DataListGalleryPage::rebuild);
        // Must stay last: it reads the setting widgets and adds the list to `m_host`, all created
        // above.
        rebuild();
    }
    // The list goes first: it still holds the loader and the controller.
    ~DataListGalleryPage() override { delete m_list; }

private:
    QSpinBox *spin(int min, int max, int value)
    {
        auto *box = new QSpinBox(this);
        // The range goes first because `setValue()` clamps to it: under the default maximum of 99,
        // a delay of 120 would become 99.
        box->setRange(min, max);
        box->setValue(value);
        return box;
    }

    // Applies the settings and replaces the list. The loader and the controller are reused from
    // one list to the next.
    void rebuild()
    {
        // Null on the first call, which delete accepts. Deleting the widget also takes it out of
        // `m_host`, and the QPointer clears itself.
        delete m_list;
        m_loader.rows = m_rows->value();
        m_loader.delayMs = m_delay->value();
        m_loader.reverse = m_reverse->isChecked();
        ZavoDataListConfig<DemoRecord> config;
        config.title = QStringLiteral("Clients");
        // A page size of 0 is replaced by 20; other values, -1 included, are passed on as they
        // are.
        config.filters = makeFilterMap(m_take->value() == 0 ? 20 : m_take->value());
        config.loadItems = [this](ZavoFilterMap filters) { return m_loader.load(filters); };
        config.columns = {ZavoDataColumn{QStringLiteral("Code")},
                          ZavoDataColumn{QStringLiteral("Nom")},
                          ZavoDataColumn{QStringLiteral("Ville")},
                          ZavoDataColumn{QStringLiteral("Statut")},
                          ZavoDataColumn{QStringLiteral("Montant")}};
        config.columns[0].fixedWidth = 120;
        config.columns[1].size = ZavoColumnSize::large;
        config.columns[4].alignment = Qt::AlignRight | Qt::AlignVCenter;
        config.rowBuilder = [](const SelectionItem<DemoRecord> &item, int) {
            const DemoRecord &r = item.item;
            ZavoDataRow row;
            // The cells follow the order of `config.columns`. The fourth has no text because its
            // status is drawn by the chip set below.
            row.row.cells = {ZavoDataCell(r.code),
                             ZavoDataCell(r.name),
                             ZavoDataCell(r.city),
                             ZavoDataCell(),
                             ZavoDataCell(QString::number(r.amount, 'f', 2)
                                              .replace(QLatin1Char('.'), QLatin1Char(',')))};
            row.row.cells[0].bold = true;
            row.row.cells[2].marker = ZavoCellMarker{statusColour(r.status)};
            row.row.cells[3].chip = ZavoCellChip{r.status, statusColour(r.status)};
            row.row.cells[4].alignment = Qt::AlignRight | Qt::AlignVCenter;
            // The empty first cell moves the text to the second one. These rows are built even
            // when `expandable` is off.
            row.subRows
                = QList<ZavoDataTableRow>{ZavoDataTableRow{
                                              {QString(), QStringLiteral("Contact de ") + r.name}},
                                          ZavoDataTableRow{
                                              {QString(), QStringLiteral("Adresse à ") + r.city}}};
            return row;
        };
        config.showCheckbox = m_checkbox->isChecked();
        config.expandable = m_expand->isChecked();
        config.showActions = true;
        config.showSearch = true;
        config.searchFields = {
            SearchFilterField{QStringLiteral("city"),
                              QStringLiteral("Ville"),
                              {{QStringLiteral("LYO"), QStringLiteral("Lyon")},
                               {QStringLiteral("PAR"), QStringLiteral("Paris")}}}};
        config.onTap = [this](const DemoRecord &r, int i) {
            m_status->setText(QStringLiteral("Tap: %1 (row %2)").arg(r.name).arg(i));
        };
        config.onEdit = [this](const DemoRecord &r, int) {
            m_status->setText(QStringLiteral("Edit: ") + r.name);
        };
        config.onDelete = [this](const DemoRecord &r, int) {
            m_status->setText(QStringLiteral("Delete: ") + r.name);
        };
        config.onSelectionChanged = [this](const DemoRecord &, int, std::optional<bool>) {
            showSelection();
        };
        config.onSelectAll = [this](bool) { showSelection(); };
        config.controller = &m_controller;
        m_list = new ZavoDataList<DemoRecord>(config, this);
        m_host->addWidget(m_list);
    }

    // Both selection callbacks come here and ignore their arguments, since the controller holds
    // the whole selection. If it returns nothing, the label keeps its last text.
    void showSelection()
    {
        if (auto selected = m_controller.getSelectedItems())
            m_status->setText(QStringLiteral("%1 selected").arg(selected->size()));
    }

    FakeLoader m_loader;
    // Handed to the list by address, so it has to outlive `m_list`.
    ZavoDataListController<DemoRecord> m_controller;
    QPointer<ZavoDataList<DemoRecord>> m_list;
    QSpinBox *m_rows, *m_take, *m_delay;
    QCheckBox *m_reverse, *m_checkbox, *m_expand;
    QLabel *m_status;
    QVBoxLayout *m_host;
};

} // namespace
} // namespace zavo::gallery

ZAVO_GALLERY_PAGE(data_list, "data-list")
{
    return new zavo::gallery::DataListGalleryPage(parent);
}
