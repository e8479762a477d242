/*
 * Shows the history of products over a period, with key figures, an expandable table and two pie
 * charts, for sales or for arrivals. What differs between the two sits in m_side: texts, cards,
 * the load call and the export calls. A change of date or grouping updates m_filter, redraws and
 * calls reloadStat(), whose answer replaces m_groups and redraws again. The search filters
 * m_groups in memory into m_shown, from which cards, table and pies are drawn. The widgets are
 * created in the constructor, so that retranslate(), showFilter() and redraw() can use them
 * without null checks.
 */
#include "pages/stat/reports/product_history_page.h"

#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "components/small/zavo_segmented_choice.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "pages/stat/reports/product_history_side.h"
#include "pages/stat/reports/product_history_table.h"
#include "pages/stat/reports/stat_report_parts.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/zavo_pie_chart.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr double kRingThickness = 0.25;
constexpr double kPieFallbackSize = 250;

QLabel *barLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(ZavoTheme::fontOfPixels(Scale::of(parent).sf(13), QFont::DemiBold));
    return label;
}

QLabel *cardTitle()
{
    auto *title = new QLabel;
    title->setFont(ZavoTheme::fontOfPixels(14, QFont::DemiBold));
    return title;
}

ZavoCard *styledCard(QWidget *content)
{
    auto *card = new ZavoCard(content);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

} // namespace

// The three calls after the layout fill the widgets, so the whole tree must be built first. No
// data is read here; the first read waits for showEvent().
ProductHistoryPage::ProductHistoryPage(const ProductHistorySide &side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    // The first frame shows the default period with nothing loaded yet.
    m_filter = HistoryFilter::defaultPeriod(ClientClock::today());
    m_frame = new ZavoShadowContainer;
    m_frame->setObjectName(QStringLiteral("productHistoryFrame"));
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    m_pdf = statFrameButton("productHistoryPdf", QStringLiteral("PDF"));
    m_excel = statFrameButton("productHistoryExcel", QStringLiteral("Excel"));
    buttonRow->addWidget(m_pdf);
    buttonRow->addWidget(m_excel);
    m_frame->setHeaderTrailing(buttons);
    connect(m_pdf, &QAbstractButton::clicked, this, [this] { printStatPdf(); });
    connect(m_excel, &QAbstractButton::clicked, this, [this] { printStatXlsx(); });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildFilterBar());
    auto *panels = new QHBoxLayout;
    panels->setSpacing(int(Scale::of(this).sw(12)));
    panels->addWidget(buildLeftPanel(), 2);
    panels->addWidget(buildChartsPanel(), 1);
    column->addLayout(panels, 1);
    m_frame->setContent(body);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_frame);
    retranslate();
    showFilter();
    redraw();
    // The rows are rebuilt after the theme's restyling, which walks every
    // widget: rows replaced in the middle of that walk would be polished gone.
    followTheme(this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_list->setStyle(historyListStyle(this));
            redraw();
        });
    });
}

ProductHistoryPage::~ProductHistoryPage() = default;

QWidget *ProductHistoryPage::buildFilterBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("productHistoryFilterBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(10)));
    m_periodLabel = barLabel(this);
    m_fromLabel = new QLabel;
    m_toLabel = new QLabel;
    m_start = new ZavoDateFormField;
    m_start->setObjectName(QStringLiteral("productHistoryStart"));
    m_end = new ZavoDateFormField;
    m_end->setObjectName(QStringLiteral("productHistoryEnd"));
    for (ZavoDateFormField *field : {m_start, m_end}) {
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Room for a whole date beside the calendar icon.
        const QFontMetrics metrics(field->lineEdit()->font());
        // The sample is one digit longer than dd/MM/yyyy, 11 characters against 10, and three font
        // heights are added for the icon: a font 16 pixels high adds 48.
        field->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("00/00/00000")) + metrics.height() * 3);
    }
    connect(m_start, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        // A commit of the date the filter already holds starts no read; the end date below follows
        // the same rule.
        if (date != m_filter.startDate)
            onStartDateSelected(date);
    });
    connect(m_end, &ZavoDateFormField::dateCommitted, this, [this](const std::optional<QDateTime> &date) {
        if (date != m_filter.endDate)
            onEndDateSelected(date);
    });
    connect(m_start, &ZavoDateFormField::enterPressed, this, [this] { m_end->lineEdit()->setFocus(); });
    m_groupingLabel = new QLabel;
    m_grouping = new ZavoSegmentedChoice;
    m_grouping->setObjectName(QStringLiteral("productHistoryGrouping"));
    connect(m_grouping, &ZavoSegmentedChoice::chosen, this, [this](const QVariant &value) {
        onGroupingModeChanged(StatHistoryGroupingModeEnum(value.toInt()));
    });
    m_searchField = new ZavoTextForm;
    m_searchField->setObjectName(QStringLiteral("productHistorySearch"));
    m_searchField->setApplyValidators(false);
    m_searchField->setShowSearch(true);
    m_searchField->setShowClear(true);
    connect(m_searchField, &ZavoTextForm::textEdited, this, [this](const QString &text) { setSearchText(text); });
    connect(m_searchField, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (text != m_search)
            setSearchText(text);
    });
    row->addWidget(m_periodLabel);
    row->addWidget(m_fromLabel);
    row->addWidget(m_start);
    row->addWidget(m_toLabel);
    row->addWidget(m_end);
    row->addSpacing(int(Scale::of(this).sw(8)));
    row->addWidget(m_groupingLabel);
    row->addWidget(m_grouping);
    row->addWidget(m_searchField, 1);
    return bar;
}

// m_cards follows the order of m_side.cards. retranslate() pairs the two by index and redraw()
// fills positions 0 to 3, so a side must bring at least four cards, in the order products, lines,
// partners, amount.
QWidget *ProductHistoryPage::buildLeftPanel()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    auto *cards = new QHBoxLayout;
    cards->setSpacing(int(Scale::of(this).sw(12)));
    for (const ProductHistorySide::Card &card : m_side.cards) {
        auto *view = new HistoryKpiCard(QColor::fromRgba(card.colour), card.icon);
        m_cards.append(view);
        cards->addWidget(view, 1);
    }
    column->addLayout(cards);

    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    m_header = new HistoryHeaderRow;
    tableColumn->addWidget(m_header);
    // Both callbacks run when the list builds a row or a body, so they use the language and the
    // grouping of that moment, not those of this construction.
    m_list = new ZavoExpansionDataList<HistoryGroup>(
        historyColumns(),
        [this](QWidget *, const HistoryGroup &group, int, bool) {
            return historyGroupCells(group, lineCountText(int(group.lines.size())));
        },
        [this](QWidget *parent, const HistoryGroup &group, int) -> QWidget * {
            return new HistoryGroupBody(group, m_filter.groupingMode == StatHistoryGroupingModeEnum::partner, parent);
        });
    m_list->setObjectName(QStringLiteral("productHistoryList"));
    m_list->setStyle(historyListStyle(this));
    m_empty = new QLabel;
    m_empty->setObjectName(QStringLiteral("productHistoryEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_list->setEmptyPlaceholder(m_empty);
    tableColumn->addWidget(m_list, 1);
    auto *card = styledCard(table);
    card->setPadding(QMarginsF(0, 0, 0, 0));
    column->addWidget(card, 1);
    return panel;
}

// Hands back the card and, through the two references, its title and pie, which the caller keeps
// as members. The pie starts empty; redraw() gives it its data.
QWidget *ProductHistoryPage::buildChartCard(QLabel *&title, ZavoPieChart *&pie)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    title = cardTitle();
    pie = new ZavoPieChart({}, kPieFallbackSize, {}, kRingThickness);
    column->addWidget(title);
    column->addWidget(pie, 1);
    return styledCard(content);
}

QWidget *ProductHistoryPage::buildChartsPanel()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(buildChartCard(m_familyTitle, m_familyPie), 1);
    column->addWidget(buildChartCard(m_partnerTitle, m_partnerPie), 1);
    m_familyPie->setObjectName(QStringLiteral("productHistoryFamilyPie"));
    m_partnerPie->setObjectName(QStringLiteral("productHistoryPartnerPie"));
    return panel;
}

// One label per column, ten in all. The first and the fourth swap with the grouping: by partner
// the row opens with the partner and the item comes fourth, by product the reverse.
QStringList ProductHistoryPage::headerLabels() const
{
    const QString item = tx("Item", "Article");
    const QString partner = m_side.partnerWord.text();
    const bool byPartner = m_filter.groupingMode == StatHistoryGroupingModeEnum::partner;
    return {byPartner ? partner : item,
            tx("Order", "BL"),
            QStringLiteral("Lot"),
            byPartner ? item : partner,
            tx("Unit", "Un"),
            tx("Box", "Colis"),
            tx("Unit", "Pièce"),
            tx("Weight", "Poids"),
            m_side.priceLabel.text(),
            tx("Amount ext.", "Mnt HT")};
}

// The qualified call is needed: inside the class the plain name finds this member, which takes a
// single argument. Both forms of the noun in the current language go along with the count.
QString ProductHistoryPage::lineCountText(int count) const
{
    const bool french = uiIsFrench();
    return zavo::lineCountText(count,
                               french,
                               (french ? m_side.nounFr : m_side.nounEn).singular,
                               (french ? m_side.nounFr : m_side.nounEn).plural);
}

// Sets the fixed texts. The header labels and the rows also depend on the language, but they
// belong to redraw(), which has to follow, as in changeEvent().
void ProductHistoryPage::retranslate()
{
    m_frame->setTitle(m_side.title.text());
    m_periodLabel->setText(m_side.periodLabel.text());
    m_fromLabel->setText(tx("From", "De"));
    m_toLabel->setText(tx("To", "À"));
    m_groupingLabel->setText(tx("Grouping", "Regroupement"));
    m_grouping->setSegments({{int(StatHistoryGroupingModeEnum::product), tx("By item", "Par article")},
                             {int(StatHistoryGroupingModeEnum::partner), m_side.partnerSegment.text()}});
    m_grouping->setValue(int(m_filter.groupingMode));
    m_searchField->setPlaceholder(m_side.searchPlaceholder.text());
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setLabel(m_side.cards[i].label.text());
    m_empty->setText(emptyText());
    m_familyTitle->setText(tx("Breakdown by family", "Répartition par famille"));
    m_partnerTitle->setText(m_side.partnerChartTitle.text());
}

// A failed read comes first: m_groups is empty then too, and the message of an empty period would
// be untrue.
QString ProductHistoryPage::emptyText() const
{
    return m_unread ? tx("The history could not be read.", "L'historique n'a pas pu être lu.")
                    : m_side.emptyMessage.text();
}

// Writes the whole filter back, whichever part changed, so that the bar shows what the filter
// holds after its setter has run.
void ProductHistoryPage::showFilter()
{
    m_start->setValue(m_filter.startDate);
    m_end->setValue(m_filter.endDate);
    m_grouping->setValue(int(m_filter.groupingMode));
}

// The one place that renews m_shown. Figures, rows and slices are all computed from it, so a
// search that keeps 2 of 5 groups gives totals and charts of those 2.
void ProductHistoryPage::redraw()
{
    m_shown = filteredGroups(m_groups, m_search);
    const HistoryKeyFigures figures = keyFiguresOf(m_shown);
    // After a failed read there are no groups to count; the dash keeps the resulting figures from
    // reading as a real result.
    const auto shown = [this](const QString &figure) { return m_unread ? QStringLiteral("—") : figure; };
    m_cards[0]->setValue(shown(QString::number(figures.productCount)));
    m_cards[1]->setValue(shown(QString::number(figures.lineCount)));
    m_cards[2]->setValue(shown(QString::number(figures.partnerCount)));
    m_cards[3]->setValue(shown(formatEuro(figures.amount)));
    m_empty->setText(emptyText());
    m_header->setLabels(headerLabels());
    m_list->setItems(m_shown);
    m_familyPie->setData(familySlices(m_shown));
    m_partnerPie->setData(partnerSlices(m_shown));
}

// The redraw works with the groups already loaded, and the read then replaces them. With an
// incomplete period reloadStat() sends nothing and those groups stay.
void ProductHistoryPage::onStartDateSelected(const std::optional<QDateTime> &date)
{
    m_filter.setStart(date);
    showFilter();
    redraw();
    reloadStat();
}

void ProductHistoryPage::onEndDateSelected(const std::optional<QDateTime> &date)
{
    m_filter.setEnd(date);
    showFilter();
    redraw();
    reloadStat();
}

// The groups arrive already formed by the load call, so another grouping needs a new read, not a
// local regrouping. Choosing the current one again does nothing.
void ProductHistoryPage::onGroupingModeChanged(StatHistoryGroupingModeEnum mode)
{
    if (mode == m_filter.groupingMode)
        return;
    m_filter.groupingMode = mode;
    showFilter();
    redraw();
    reloadStat();
}

void ProductHistoryPage::setSearchText(const QString &text)
{
    m_search = text;
    // Written only when it differs, so that the field being typed in is left alone.
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    // A keystroke that keeps the same groups changes nothing on screen.
    if (!sameGroups(filteredGroups(m_groups, m_search), m_shown))
        redraw();
}

// Compares the address of each group's line data, not the lines: implicitly shared QLists that
// were copied and left unmodified have the same address, which makes the test cheap. Lists built
// separately count as different even when equal, which costs a redraw and nothing more. Code and
// label are compared by value, and the order of the groups matters.
bool ProductHistoryPage::sameGroups(const QList<HistoryGroup> &a, const QList<HistoryGroup> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].lines.constData() != b[i].lines.constData() || a[i].code != b[i].code || a[i].label != b[i].label)
            return false;
    return true;
}

void ProductHistoryPage::reloadStat()
{
    if (!m_filter.isComplete())
        return;
    // Each read takes a number, and an answer counts only if its number is still the latest. If
    // ticket 4 is under way and a new date starts ticket 5, the answer to 4 is dropped whenever it
    // arrives, so old data cannot overwrite new.
    const quint64 ticket = ++m_latest;
    m_waiting = true;
    m_side.load(m_filter.parameters()).then(this, [this, ticket](const ZavoResponseDTO<QList<HistoryGroup>> &answer) {
        if (ticket != m_latest)
            return;
        m_waiting = false;
        m_groups = ApiHelpers::readResponse(answer, this, false, true).result().value_or(QList<HistoryGroup>());
        // A failed read also leaves m_groups empty; this flag tells it from a period without data
        // and must be set before redraw().
        m_unread = ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed;
        redraw();
        // Counted and signalled after the redraw, so that a listener finds the page already up to
        // date.
        ++m_applied;
        emit reportApplied();
    });
}

void ProductHistoryPage::printStatPdf()
{
    exportFile(false);
}

void ProductHistoryPage::printStatXlsx()
{
    exportFile(true);
}

// Exports the period and grouping of m_filter; the search text is not part of the call, so the
// file can hold more than the table shows.
void ProductHistoryPage::exportFile(bool spreadsheet)
{
    const LoadingTicket loading = DialogHelper::showLoadingDialog(this);
    const StatHistory parameters = m_filter.parameters();
    auto call = spreadsheet ? m_side.printXlsx(parameters) : m_side.printPdf(parameters);
    QPointer<ProductHistoryPage> self(this);
    call.then(this, [self, loading, spreadsheet](const ZavoResponseDTO<FileResponse> &answer) {
        DialogHelper::hideLoadingDialog(loading);
        if (!self)
            return;
        const auto file = ApiHelpers::readResponse(answer, self.data(), false, true).result();
        // Sent for a missing file too, with false, and before the file is saved or shown.
        emit self->exportAnswered(file.has_value());
        if (!file)
            return;
        const QString fallback = spreadsheet ? QStringLiteral("historique.xlsx") : QStringLiteral("historique.pdf");
        // The received name is cut down to its last component; the fallback carries the extension
        // of the format asked for.
        const QString name = FileHelper::lastPathComponent(file->filename, fallback);
        if (spreadsheet)
            FileHelper::saveReceivedDocument(self.data(), file->content, name);
        else
            Utils::displayPdfView(self.data(), self->m_side.previewTitle.text(), file->content, name);
    });
}

// The first show queues the read, so a page that is built but not shown costs no request. The flag
// is set before queuing, and later shows keep the data in place.
void ProductHistoryPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstLoadScheduled)
        return;
    m_firstLoadScheduled = true;
    m_firstLoad.queue(this, [this] { reloadStat(); });
}

void ProductHistoryPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        redraw();
    }
    QWidget::changeEvent(event);
}

// Differs from the arrivals page by the side it passes on and by its object name; the behaviour is
// in the base class.
ProductSalesHistoryPage::ProductSalesHistoryPage(QWidget *parent)
    : ProductHistoryPage(ProductHistorySide::sales(), parent)
{
    setObjectName(QStringLiteral("productSalesHistoryPage"));
}

ProductArrivalsHistoryPage::ProductArrivalsHistoryPage(QWidget *parent)
    : ProductHistoryPage(ProductHistorySide::arrivals(), parent)
{
    setObjectName(QStringLiteral("productArrivalsHistoryPage"));
}

} // namespace zavo

#include "moc_product_history_page.cpp"
