/*
 * Shows the change history of a record as a timeline that grows as the user scrolls. A page of
 * entries goes from the search function to m_names, which reads the records the entries name by
 * id, and only then to appendEntries, which builds the widgets. m_entries and m_entryWidgets run
 * in parallel, so entries can be built again in place when names arrive late. m_loading covers the
 * first page and m_loadingMore the later ones; both stay set until the names are read, so that
 * pages are not asked twice or appended out of order.
 */
#include "components/audit/audit_view.h"

#include "components/audit/audit_change_card.h"
#include "components/audit/audit_helper.h"
#include "components/small/read_failure_panel.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_chip.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Scroll distance from the end at which the next page is asked.
constexpr int kMoreThreshold = 200;
// Both requests use this one size: if it changed between two pages, the page numbers would no
// longer line up with the entries already shown.
constexpr int kPageSize = 10;

// The left rail of an entry: the timeline's line and the dot in the action's colour.
class TimelineRail : public QWidget
{
public:
    TimelineRail(QColor dot, QWidget *parent)
        : QWidget(parent)
        , m_dot(dot)
    {
        setFixedWidth(int(Scale::of(parent).sw(48)));
    }
    // Set again after each append or rebuild, as the entry that was last may have others below it
    // now.
    void setLast(bool last)
    {
        m_last = last;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Scale scale = Scale::of(this);
        const ThemeSpec &theme = ZavoTheme::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor line = theme.outline;
        line.setAlphaF(theme.isDark() ? 0.30f : 0.25f);
        // The last entry's line stops short of the bottom to end the timeline; the max below keeps
        // the height from going negative on a very short widget.
        const double bottom = height() - (m_last ? scale.sh(20) : 0);
        painter.fillRect(QRectF(scale.sw(22), 0, scale.sw(4), std::max(0.0, bottom)), line);
        QColor dot = m_dot;
        if (theme.isDark())
            dot.setAlphaF(0.9f);
        const double size = scale.sf(14);
        // The dot is centred on the line: at scale 1 the line covers 22 to 26, so its middle is
        // 24, and a dot of 14 runs from 17 to 31.
        const QRectF circle(scale.sw(24) - size / 2, scale.sh(18), size, size);
        // The outline in the surface colour leaves a thin gap between the dot and the line it is
        // drawn over.
        painter.setPen(QPen(theme.surface, 2));
        painter.setBrush(dot);
        painter.drawEllipse(circle);
    }

private:
    QColor m_dot;
    bool m_last = false;
};

// A disc with the user's initials; its colour is derived from the name, and the full name is in
// the tooltip.
class Avatar : public QWidget
{
public:
    Avatar(const QString &name, QWidget *parent)
        : QWidget(parent)
        , m_colour(AuditHelper::avatarColorFromName(name))
        , m_initials(AuditHelper::getInitials(name))
    {
        const int size = int(Scale::of(parent).sf(34));
        setFixedSize(size, size);
        setObjectName(QStringLiteral("auditAvatar"));
        setToolTip(name);
    }
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_colour;
        // The disc is a pale tint of the colour that the initials are written in at full strength,
        // so they stand out on it.
        fill.setAlphaF(0.2f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        QFont font = this->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(m_colour);
        painter.drawText(rect(), Qt::AlignCenter, m_initials);
    }

private:
    QColor m_colour;
    QString m_initials;
};

} // namespace

AuditView::AuditView(std::optional<qint64> entityId,
                     std::optional<QList<QString>> tables,
                     QString region,
                     QMap<QString, int> tableOrder,
                     AuditService::Search searchFunction,
                     QWidget *parent)
    : QWidget(parent)
    , m_tableOrder(std::move(tableOrder))
    , m_search(std::move(searchFunction))
{
    m_filter.page = 0;
    m_filter.take = kPageSize;
    m_filter.sortBy = SortBy{};
    m_filter.entityId = entityId;
    m_filter.tables = std::move(tables);
    // An empty region is not put in the filter, which then keeps its default rather than asking
    // for a region with an empty name.
    if (!region.isEmpty())
        m_filter.region = region;

    const Scale scale = Scale::of(parent);
    ZavoTheme::keepSize(this, ZavoTheme::ModalFit::fixed, [](const Scale &k) {
        return ZavoTheme::getModalColumnSize(k, 900);
    });

    // The order of insertion matters: fetchAudits shows index 0, the loader, and showTimeline
    // index 1, the page added at the end of the layout work below.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));

    auto *page = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto *header = new QWidget(page);
    auto *headerLayout = new QHBoxLayout(header);
    const double iconSize = scale.sf(22);
    auto *clock
        = new KitIconWidget(KitIcon::clock, ZavoTheme::current().onSurface, iconSize, header);
    followTheme(clock, [clock] { clock->setColour(ZavoTheme::current().onSurface); });
    headerLayout->addWidget(clock);
    auto *title = new QLabel(tx("Updates history", "Historique des modifications"), header);
    title->setObjectName(QStringLiteral("auditTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    headerLayout->addWidget(title, 1);
    pageLayout->addWidget(header);
    auto *divider = new QFrame(page);
    divider->setFrameShape(QFrame::HLine);
    pageLayout->addWidget(divider);
    pageLayout->addSpacing(int(scale.sh(16)));

    m_empty = new QLabel(tx("No update registered.", "Aucune modification enregistrée"), page);
    m_empty->setObjectName(QStringLiteral("auditEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setEnabled(false); // the faded text of the theme
    pageLayout->addWidget(m_empty, 1);

    m_scroll = new QScrollArea(page);
    m_scroll->setObjectName(QStringLiteral("auditTimeline"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *items = new QWidget(m_scroll);
    m_items = new QVBoxLayout(items);
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(0);
    // The stretch keeps a short history at the top and stays the last item: entries and the loader
    // are inserted at count() - 1, just before it.
    m_items->addStretch(1);
    m_scroll->setWidget(items);
    pageLayout->addWidget(m_scroll, 1);
    m_moreUnread = new ReadFailurePanel({"The next entries could not be read.",
                                         "Les modifications suivantes n'ont pas pu être lues."},
                                        page);
    m_moreUnread->setObjectName(QStringLiteral("auditMoreUnread"));
    m_moreUnread->hide();
    // A second request while one is running would overwrite m_moreLoader and leave the first
    // loader in the timeline.
    connect(m_moreUnread, &ReadFailurePanel::retryClicked, this, [this] {
        if (!m_loadingMore)
            fetchMoreAudits();
    });
    pageLayout->addWidget(m_moreUnread);
    m_stack->addWidget(page);

    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AuditView::onScroll);
    // Queued last, since the fetch and what follows it use the stack, the empty text and the
    // scroll area built above.
    m_firstFetch.queue(this, [this] { fetchAudits(); });
}

// An entry that touches several tables takes the action of its first one, for the dot and the chip
// alike; an entry without tables counts as an update.
QString AuditView::entryAction(const AuditEntry &entry)
{
    return entry.tables.isEmpty() ? QStringLiteral("UPDATE") : entry.tables.first().action;
}

QString AuditView::formatEntryDate(const ZavoDateTime &date)
{
    // The wall-clock fields as the server wrote them: no time-zone conversion.
    const QDateTime wall(QDate(date.year(), date.month(), date.day()),
                         QTime(date.hour(), date.minute()));
    // The interface language picks the linking word, while the month names come from the default
    // locale. The quotes are needed: unquoted, the letters of "at" would be read as format codes.
    const bool french = uiIsFrench();
    return QLocale().toString(wall,
                              french ? QStringLiteral("d MMM yyyy 'à' HH:mm")
                                     : QStringLiteral("d MMM yyyy 'at' HH:mm"));
}

void AuditView::fetchAudits()
{
    if (!m_search)
        return;
    // Cleared only once the page is shown or has failed, so that onScroll does not ask for the
    // second page in the meantime.
    m_loading = true;
    m_stack->setCurrentIndex(0);
    m_search(m_filter).then(this, [this](const AuditService::Page &envelope) {
        const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!page) {
            showUnread();
            return;
        }
        const QList<AuditEntry> entries = page->dataList;
        // The server's count of the whole history, not of this page; onScroll compares it with the
        // entries shown to know when to stop.
        m_total = page->totalListCount;
        // Rows are built once the records they name by id are named.
        m_names.load(entries, namesArrived()).then(this, [this, entries] {
            m_loading = false;
            showTimeline();
            appendEntries(entries);
        });
    });
}

void AuditView::onScroll()
{
    // With 23 entries in all, pages bring the list to 10, 20, then 23, after which scrolling asks
    // for nothing more.
    if (m_loading || m_loadingMore || m_entries.size() >= m_total)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // With a maximum of 1000, the next page is asked from position 800 on, before the user reaches
    // the end.
    if (bar->value() >= bar->maximum() - kMoreThreshold)
        fetchMoreAudits();
}

// Callers check m_loadingMore first; this method only sets it. The failure panel is hidden at each
// new try and shown again if that one fails too.
void AuditView::fetchMoreAudits()
{
    if (!m_search)
        return;
    m_loadingMore = true;
    m_moreUnread->hide();
    m_moreLoader = new ZavoLoader(m_items->parentWidget());
    const Scale scale = Scale::of(this);
    m_moreLoader->setContentsMargins(0, int(scale.sh(16)), 0, int(scale.sh(16)));
    m_items->insertWidget(m_items->count() - 1, m_moreLoader);

    // The server numbers pages from 1; the first request's page 0 stands for page 1.
    const AuditFilter previous = m_filter;
    // From 0 the next page is 2, then 3: without the max, the second request would ask for page 1
    // again and show its entries twice.
    m_filter.page = std::max(1, m_filter.page) + 1;
    m_filter.take = kPageSize;
    m_search(m_filter).then(this, [this, previous](const AuditService::Page &envelope) {
        const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!page) {
            endLoadingMore();
            // Ask the same page again on the next scroll or "Réessayer" rather than skip its
            // entries; the timeline's end is not shown as the history's.
            m_filter = previous;
            m_moreUnread->show();
            return;
        }
        const QList<AuditEntry> entries = page->dataList;
        m_names.load(entries, namesArrived()).then(this, [this, entries] {
            // The loader goes first, so that the new entries directly follow the ones already
            // shown.
            endLoadingMore();
            appendEntries(entries);
        });
    });
}

// Deleting the loader also takes it out of the layout; the pointer is cleared so that it never
// refers to a deleted widget.
void AuditView::endLoadingMore()
{
    delete m_moreLoader;
    m_moreLoader = nullptr;
    m_loadingMore = false;
}

void AuditView::showTimeline()
{
    m_stack->setCurrentIndex(1);
}

// A history that could not be read is not one without changes.
void AuditView::showUnread()
{
    // Used for the first page only, when there are no entries to keep: the message takes the place
    // of the scroll area. A later page that fails leaves the timeline in place.
    m_loading = false;
    showTimeline();
    m_empty->setText(tx("The history could not be read.", "L'historique n'a pas pu être lu."));
    m_empty->setVisible(true);
    m_scroll->setVisible(false);
}

void AuditView::appendEntries(const QList<AuditEntry> &entries)
{
    // Each entry is added to both lists in the same step, as rebuildEntries finds an entry's
    // widget by its index.
    for (const AuditEntry &entry : entries) {
        m_entries.append(entry);
        QWidget *item = buildTimelineEntry(entry);
        m_entryWidgets.append(item);
        m_items->insertWidget(m_items->count() - 1, item);
    }
    markLastEntry();
    // The "no update" text shows only if the first page came back empty.
    m_empty->setVisible(m_entries.isEmpty());
    m_scroll->setVisible(!m_entries.isEmpty());
}

std::function<void()> AuditView::namesArrived()
{
    // The names may arrive after the view is closed, as load() does not wait for all of them; the
    // guarded pointer turns the call into nothing then.
    return [self = QPointer<AuditView>(this)] {
        if (self)
            self->rebuildEntries();
    };
}

// The entries shown again, with the names read since they were built.
void AuditView::rebuildEntries()
{
    for (qsizetype i = 0; i < m_entryWidgets.size(); ++i) {
        QWidget *rebuilt = buildTimelineEntry(m_entries[i]);
        // replaceWidget hands back the old layout item, which the caller must delete, but leaves
        // the old widget alive: it is deleted separately below.
        delete m_items->replaceWidget(m_entryWidgets[i], rebuilt);
        delete m_entryWidgets[i];
        m_entryWidgets[i] = rebuilt;
    }
    // Rebuilt rails start as not last, so the end of the timeline has to be marked again.
    markLastEntry();
}

void AuditView::markLastEntry()
{
    // The rail is found by its object name because TimelineRail has no Q_OBJECT for findChild to
    // search by; the cast holds as long as only a TimelineRail bears that name. When 3 entries
    // follow 10, index 9 loses the mark and index 12 gets it.
    for (qsizetype i = 0; i < m_entryWidgets.size(); ++i)
        if (auto *rail = m_entryWidgets[i]->findChild<QWidget *>(QStringLiteral("auditRail")))
            static_cast<TimelineRail *>(rail)->setLast(i == m_entryWidgets.size() - 1);
}

QWidget *AuditView::buildTimelineEntry(const AuditEntry &entry)
{
    const Scale scale = Scale::of(this);
    auto *item = new QWidget(m_items->parentWidget());
    item->setObjectName(QStringLiteral("auditEntry"));
    auto *row = new QHBoxLayout(item);
    // No vertical margin here, and no spacing in m_items, so that the rails of successive entries
    // touch and form one unbroken line. The space between entries comes from the margins of the
    // body instead.
    row->setContentsMargins(0, 0, int(scale.sw(16)), 0);
    row->setSpacing(0);
    auto *rail = new TimelineRail(AuditHelper::getActionColor(entryAction(entry)), item);
    rail->setObjectName(QStringLiteral("auditRail"));
    row->addWidget(rail);

    auto *body = new QWidget(item);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, int(scale.sh(12)), 0, int(scale.sh(24)));
    column->setSpacing(0);
    column->addWidget(buildEntryHeader(entry, body));
    if (!entry.tables.isEmpty()) {
        column->addSpacing(int(scale.sh(10)));
        // The sections take the names read so far; an id whose name comes later stays as filed
        // until rebuildEntries builds the entry again.
        const auto sections = buildAuditSections(entry.tables,
                                                 m_tableOrder,
                                                 DbTranslationService::of(this),
                                                 &m_names);
        column->addWidget(buildAuditChangeCard(sections, body));
    }
    row->addWidget(body, 1);
    return item;
}

QWidget *AuditView::buildEntryHeader(const AuditEntry &entry, QWidget *parent)
{
    const Scale scale = Scale::of(this);
    auto *header = new QWidget(parent);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sw(10)));
    layout->addWidget(new Avatar(entry.userName, header));
    auto *name = new QLabel(entry.userName, header);
    name->setObjectName(QStringLiteral("auditUserName"));
    // Plain text, so that a name holding "<" or "&" is shown as written and not read as rich text.
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    if (entry.date) {
        auto *date = new QLabel(formatEntryDate(*entry.date), header);
        date->setObjectName(QStringLiteral("auditDate"));
        AuditHelper::colourLabel(date, Palette::kNeutral500);
        layout->addWidget(date);
    }
    const QString action = entryAction(entry);
    auto *chip = new ZavoChip(AuditHelper::getActionLabel(action),
                              AuditHelper::getActionColor(action),
                              ZavoChipStyle::tinted,
                              header);
    chip->setObjectName(QStringLiteral("auditActionChip"));
    layout->addWidget(chip);
    layout->addStretch(1);
    return header;
}

} // namespace zavo

#include "moc_audit_view.cpp"
