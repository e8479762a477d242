// The day's deliveries: the header with the date and the show-transferred
// switch, the runs panel and the loading of the runs.
#include "pages/delivery/delivery_today_page.h"

#include "components/calendar_overlay.h"
#include "components/data_list/zavo_data_list.h"
#include "components/key_tap.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_loader.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "extensions/zavo_datetime_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_today_parts.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

using namespace delivery_today;

namespace {

// A point size of 0 keeps the label's default size.
QLabel *todayBoldLabel(const QString &text, int pointSize = 0)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

// The fill is the status colour at an alpha of 40 out of 255, and the ink is worked out against
// that fill and the current theme. The result is therefore tied to one theme, and instanceCard
// asks for it again through followTheme.
QString chipStyle(const QColor &colour)
{
    QColor tint = colour;
    tint.setAlpha(40);
    // The status colour itself is too light on its own tint to be read.
    const QColor ink = readableOnThemeFill(ZavoTheme::current(), colour, tint);
    return QStringLiteral("QLabel { background: rgba(%1,%2,%3,%4); color: %5; border-radius: 8px; "
                          "padding: 1px 8px; font-weight: 600; }")
        .arg(tint.red())
        .arg(tint.green())
        .arg(tint.blue())
        .arg(tint.alpha())
        .arg(ink.name());
}

// A card of the runs panel: a framed block that a click chooses.
class DeliveryRunCard : public QFrame
{
public:
    explicit DeliveryRunCard(std::function<void()> onClick)
        : m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // Gives the keyboard the same action as the mouse, since a plain frame has no click of its
        // own.
        tapByKeys(this, [this] {
            if (m_onClick)
                m_onClick();
        });
    }

protected:
    // QWidget ignores a press by default, which would pass it to the parent and send the release
    // there as well. Accepting it here is what brings the release to this card.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    // The choice is made on release, with the left button and inside the card, so dragging off the
    // card before letting go cancels it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// The header and both panels must exist before loadInstances, which writes the date texts,
// switches the runs pages and drops the orders list. The builders read m_mayDispatch, so it is set
// before the body runs.
DeliveryTodayPage::DeliveryTodayPage(QWidget *parent)
    : QWidget(parent)
    , m_date(ClientClock::now())
    , m_ordersController(std::make_unique<ZavoDataListController<DeliveryRoundInstanceOrder>>())
    , m_mayDispatch(UserRights::holds(UserRights::kDelivery, UserRights::Grant::update))
{
    setObjectName(QStringLiteral("DeliveryTodayPage"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    const int margin = int(scale.sf(16));
    column->setContentsMargins(margin, margin, margin, margin);
    column->addWidget(buildHeader());
    auto *panels = new QHBoxLayout;
    panels->setSpacing(int(scale.sw(16)));
    // The cards' round, driver and vehicle names are given the room they
    // need, up to twice the panel's own width; the orders take the rest.
    QWidget *runs = buildRunsPanel();
    runs->setMinimumWidth(int(scale.sw(260)));
    runs->setMaximumWidth(int(scale.sw(520)));
    panels->addWidget(runs);
    panels->addWidget(buildOrdersPanel(), 1);
    column->addLayout(panels, 1);
    loadInstances();
}

// The unique_ptr needs the controller's complete type where the destructor is defined, and this
// file includes the data list's header.
DeliveryTodayPage::~DeliveryTodayPage() = default;

// The title and the date button stay without text here; loadInstances fills both from m_date, so
// they change together with the day.
QWidget *DeliveryTodayPage::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_dateTitle = todayBoldLabel(QString(), 14);
    m_dateTitle->setObjectName(QStringLiteral("todayDateTitle"));
    row->addWidget(m_dateTitle);
    row->addStretch(1);
    m_showTransferred = new ZavoSwitch(tx("Show transferred orders", "Afficher les commandes transférées"),
                                       false,
                                       [this](bool value) { onShowTransferredChanged(value); });
    m_showTransferred->setObjectName(QStringLiteral("todayShowTransferred"));
    row->addWidget(m_showTransferred);
    m_dateButton = new QPushButton;
    m_dateButton->setObjectName(QStringLiteral("todayDateButton"));
    followTheme(m_dateButton, [this] {
        m_dateButton->setIcon(zavoCalendarIcon(ZavoTheme::current().onPrimary));
    });
    connect(m_dateButton, &QPushButton::clicked, this, &DeliveryTodayPage::openDatePicker);
    row->addWidget(m_dateButton);
    return header;
}

// The stack's pages are used by number in showRuns: 0 the loader, 1 the message for an empty day,
// 2 the cards, 3 the failure. Adding a page anywhere but at the end shifts these numbers.
QWidget *DeliveryTodayPage::buildRunsPanel()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->addWidget(todayBoldLabel(tx("Rounds in progress", "Tournées en cours")));
    m_runsPages = new QStackedWidget;
    m_runsPages->addWidget(new ZavoLoader);
    m_runsMessage = new QLabel;
    m_runsMessage->setObjectName(QStringLiteral("todayRunsMessage"));
    m_runsMessage->setWordWrap(true);
    m_runsMessage->setAlignment(Qt::AlignCenter);
    m_runsPages->addWidget(m_runsMessage);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardsBox = new QWidget;
    // The ignored width lets the cards shrink to the visible area. With the horizontal scroll bar
    // off, a box held wide by a long name would be cut with no way to reach the rest.
    m_cardsBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_cardsColumn = new QVBoxLayout(m_cardsBox);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    // The stretch keeps the cards at the top; showRuns inserts them by index from 0, so it stays
    // below them.
    m_cardsColumn->addStretch(1);
    area->setWidget(m_cardsBox);
    m_runsPages->addWidget(area);
    m_runsPages->addWidget(buildRunsFailure());
    column->addWidget(m_runsPages, 1);
    return new ZavoCard(body);
}

QWidget *DeliveryTodayPage::buildRunsFailure()
{
    auto *failure = new QWidget;
    auto *column = new QVBoxLayout(failure);
    column->setContentsMargins(0, 0, 0, 0);
    m_runsUnread = new ReadFailurePanel(
        {"The rounds could not be loaded.", "Les tournées n'ont pas pu être chargées."});
    m_runsUnread->setObjectName(QStringLiteral("todayRunsUnread"));
    // A retry names no run to choose again, so a successful load opens on all the rounds.
    connect(m_runsUnread, &ReadFailurePanel::retryClicked, this, [this] { loadInstances(); });
    column->addWidget(m_runsUnread);
    m_runsReason = new QLabel;
    m_runsReason->setObjectName(QStringLiteral("todayRunsFailureReason"));
    m_runsReason->setWordWrap(true);
    column->addWidget(m_runsReason);
    column->addStretch(1);
    return failure;
}

// The load gets no run to choose again, so another day opens on all the rounds if it has runs.
void DeliveryTodayPage::pickDate(const QDateTime &date)
{
    if (date == m_date)
        return;
    m_date = date;
    loadInstances();
}

void DeliveryTodayPage::openDatePicker()
{
    const QDate first(2020, 1, 1);
    // The range moves with the clock: on 10 March the last day offered is 9 April.
    const QDate last = ClientClock::now().addDays(30).date();
    auto *overlay = new ZavoCalendarOverlay(m_dateButton, m_date.date(), first, last, {});
    connect(overlay, &ZavoCalendarOverlay::chosen, this, [this](const QDate &day) {
        pickDate(QDateTime(day, QTime(0, 0)));
    });
}

// m_selected is passed by value, so the run survives the reset inside loadInstances and can be
// chosen again if the new answer still lists it.
void DeliveryTodayPage::onShowTransferredChanged(bool value)
{
    m_showTransferredValue = value;
    m_showTransferred->setValue(value);
    loadInstances(m_selected);
}

// Empties the page, shows the loader and asks for the runs of m_date; the reply goes on to
// applyInstances. `reselectInstanceId` names the run to open afterwards, if it is still there.
void DeliveryTodayPage::loadInstances(std::optional<qint64> reselectInstanceId)
{
    m_loading = true;
    m_instances.clear();
    m_selected.reset();
    m_filter.reset();
    m_dateTitle->setText(ZavoDatetimeExtension::toStringFormatted(m_date, QStringLiteral("EEEE d MMMM yyyy")));
    m_dateButton->setText(ZavoDatetimeExtension::toStringFormatted(m_date, QStringLiteral("dd/MM/yyyy")));
    // m_loading is already true, so this shows the loader and removes the cards before
    // selectInstance clears the orders side.
    showRuns(std::nullopt);
    selectInstance(-1); // drops the orders list
    // The reply carries the number of its load: if load 2 starts before load 1 is answered, the
    // late reply holds 1 against a counter of 2 and is dropped.
    const int generation = ++m_loadGeneration;
    QPointer<DeliveryTodayPage> self(this);
    DeliveryService::searchInstances(ZavoDateTime::fromQDateTime(m_date), m_showTransferredValue)
        .then(this,
              [self, generation, reselectInstanceId](
                  const ZavoResponseDTO<ZavoList<DeliveryRoundInstance>> &reply) {
                  // A later load (another date, the switch) has the last word.
                  if (!self || generation != self->m_loadGeneration)
                      return;
                  // Three cases: no value for a load that worked, an empty text for a failure
                  // without a reason, and otherwise the server's message. showRuns needs the
                  // difference between the first two.
                  std::optional<QString> failure;
                  if (reply.error)
                      failure = reply.error->error ? reply.error->error->errorMessage : QString();
                  const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
                  self->applyInstances(page ? page->dataList : QList<DeliveryRoundInstance>(),
                                       failure,
                                       reselectInstanceId);
              });
}

// The runs, the loading flag and the colours are set before showRuns, which reads them while
// building the cards; selectInstance comes last because it styles those cards. After a failure or
// on an empty day nothing is chosen, but the signal is still emitted.
void DeliveryTodayPage::applyInstances(const QList<DeliveryRoundInstance> &instances,
                                       const std::optional<QString> &failure,
                                       std::optional<qint64> reselect)
{
    m_instances = instances;
    m_loading = false;
    m_roundColours = roundColours(m_instances);
    showRuns(failure);
    if (!m_instances.isEmpty()) {
        // Starts on all the rounds and changes if the wanted run is found: asked for 42 when the
        // day now has 41 and 43, the entry stays 0.
        qint64 entry = 0;
        if (reselect && *reselect != 0)
            for (const auto &instance : m_instances)
                if (instance.id == *reselect)
                    entry = instance.id;
        selectInstance(entry);
    }
    emit instancesLoaded();
}

// The order of the tests matters: loading comes before failure, and failure before the empty day,
// because a failed load also leaves m_instances empty.
void DeliveryTodayPage::showRuns(const std::optional<QString> &failure)
{
    for (QWidget *card : m_cards)
        card->deleteLater();
    // The cards live on until the event loop deletes them, so the list is emptied now to keep
    // selectInstance from styling them.
    m_cards.clear();
    if (m_loading) {
        m_runsPages->setCurrentIndex(0);
        return;
    }
    if (failure) {
        // A failed load is not an empty day: it says so, with the server's reason.
        m_runsReason->setText(failure->isEmpty() ? QString() : *failure);
        m_runsReason->setVisible(!failure->isEmpty());
        m_runsPages->setCurrentIndex(3);
        return;
    }
    if (m_instances.isEmpty()) {
        m_runsMessage->setText(
            tx("No rounds scheduled for today", "Aucune tournée planifiée pour ce jour"));
        m_runsPages->setCurrentIndex(1);
        return;
    }
    m_cards.append(allRoundsCard());
    for (const auto &instance : m_instances)
        m_cards.append(instanceCard(instance));
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cardsColumn->insertWidget(i, m_cards[i]);
    }
    m_runsPages->setCurrentIndex(2);
    for (int i = 0; i < m_cards.size(); ++i) {
        QWidget *card = m_cards[i];
        // The card's colours, and the chips on it, follow a change of theme.
        followTheme(card, [this, card] {
            // The selection is read on each call, so a change of theme keeps the highlight on the
            // card chosen at that time.
            styleCard(card, m_selected && *m_selected == card->property("entry").toLongLong());
        });
    }
}

QWidget *DeliveryTodayPage::allRoundsCard()
{
    auto *card = new DeliveryRunCard([this] { selectInstance(0); });
    card->setObjectName(QStringLiteral("todayAllRounds"));
    // The entry that selectInstance and showRuns compare with; 0 matches the value this card's
    // click passes on.
    card->setProperty("entry", qint64(0));
    auto *row = new QHBoxLayout(card);
    auto *icon = new KitIconWidget(KitIcon::list, ZavoTheme::current().primary, 20);
    followThemeColour(icon, themeIconColour(&ThemeSpec::primary));
    row->addWidget(icon);
    row->addWidget(todayBoldLabel(tx("All rounds", "Toutes les tournées")), 1);
    return card;
}

// The handlers keep copies of the id and the run, since a new load replaces m_instances while a
// card or its dialog may still be in use.
QWidget *DeliveryTodayPage::instanceCard(const DeliveryRoundInstance &instance)
{
    auto *card = new DeliveryRunCard([this, id = instance.id] { selectInstance(id); });
    card->setObjectName(QStringLiteral("todayRun%1").arg(instance.id));
    card->setProperty("entry", instance.id);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(0, 6, 8, 6);
    auto *bar = new QWidget;
    bar->setFixedWidth(5);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                           .arg(roundColourFor(instance.deliveryRoundCode).name()));
    row->addWidget(bar);
    auto *lines = new QVBoxLayout;
    QLabel *title = todayBoldLabel(runTitle(instance));
    lines->addWidget(title);
    auto *first = new QHBoxLayout;
    const DeliveryChipInfo status = instanceStatusInfo(instance.status);
    auto *chip = new QLabel(status.label);
    chip->setObjectName(QStringLiteral("todayRunStatus"));
    followTheme(chip, [chip, colour = status.colour] { chip->setStyleSheet(chipStyle(colour)); });
    // Polishing applies the style sheet before the size is measured, so the minimum width counts
    // the chip's padding and heavier font and the status is not cut in a narrow panel.
    chip->ensurePolished();
    chip->setMinimumWidth(chip->sizeHint().width());
    first->addWidget(chip);
    first->addStretch(1);
    auto *edit = new QToolButton;
    edit->setObjectName(QStringLiteral("todayRunEdit"));
    edit->setToolTip(tx("Edit assignment", "Modifier l'assignation"));
    followThemeIcon(edit, KitIcon::pencil, themeIconColour(&ThemeSpec::primary), 16);
    edit->setAutoRaise(true);
    if (!m_mayDispatch)
        edit->hide();
    connect(edit, &QToolButton::clicked, this, [this, instance] { showEditInstanceDialog(instance); });
    first->addWidget(edit);
    lines->addLayout(first);
    // A missing or empty name adds no line, so no icon stands alone.
    const auto addLine = [&](KitIcon kind, const std::optional<QString> &text) {
        if (!text || text->isEmpty())
            return;
        auto *line = new QHBoxLayout;
        auto *mark = new KitIconWidget(kind, ZavoTheme::current().onSurface, 14);
        followThemeColour(mark, themeColour(&ThemeSpec::onSurface));
        line->addWidget(mark);
        line->addWidget(new QLabel(*text), 1);
        lines->addLayout(line);
    };
    addLine(KitIcon::person, instance.delivererName);
    addLine(KitIcon::truck, instance.vehicleName);
    auto *count = new QLabel(ordersCountText(instance.ordersCount));
    count->setObjectName(QStringLiteral("todayRunCount"));
    lines->addWidget(count);
    row->addLayout(lines, 1);
    return card;
}

// The fill and border are bound to the card's object name, as in QFrame#todayRun42: QLabel is
// itself a QFrame, and a plain QFrame rule would draw a box around each text. A chip keeps its
// colours because a widget's own style sheet wins over its parent's.
void DeliveryTodayPage::styleCard(QWidget *card, bool selected)
{
    const ThemeSpec &theme = ZavoTheme::current();
    const QColor fill = selected ? theme.surface : theme.primaryContainer;
    const QColor border = selected ? theme.outline : theme.primary;
    const QColor text = selected ? theme.onSurface : theme.onPrimaryContainer;
    card->setProperty("selectedCard", selected);
    card->setStyleSheet(QStringLiteral("QFrame#%4 { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                       "QLabel { color: %3; background: transparent; border: none; }")
                            .arg(fill.name(), border.name(), text.name(), card->objectName()));
}

QColor DeliveryTodayPage::roundColourFor(const std::optional<QString> &code) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return delivery_today::roundColourFor(m_roundColours, code);
}

// Gives no value when the order's run is not among those loaded, and orderStatusInfo receives that
// as it is.
std::optional<QString> DeliveryTodayPage::instanceStatusForLog(const DeliveryRoundInstanceOrder &log) const
{
    for (const auto &instance : m_instances)
        if (instance.id == log.instanceId)
            return instance.status;
    return std::nullopt;
}

} // namespace zavo
