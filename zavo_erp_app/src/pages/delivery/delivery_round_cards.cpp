// The cards of the round editor: identity, assignment, weekdays and stops.
#include "pages/delivery/delivery_round_detail_page.h"

#include "components/data_list/zavo_data_list.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "formatter/code_input_formatter.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "pages/delivery/delivery_page_parts.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

namespace {

QLabel *roundCardTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    return title;
}

// A titled card whose fields stack in `column`.
ZavoCard *roundCard(const QString &title, QVBoxLayout *&column)
{
    // The body owns the layout, so `column` stays usable after the return and callers add their
    // fields to it then.
    auto *body = new QWidget;
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(roundCardTitle(title, body));
    return new ZavoCard(body);
}

// The colours are read from the current theme at each call, so the string goes stale when the
// theme changes and has to be built again; buildDaysCard() calls it inside followTheme() for that.
QString roundDayStyle()
{
    const ThemeSpec &theme = ZavoTheme::current();
    // No padding nor minimum: the theme's button padding leaves a 40-pixel
    // day no room for its letter.
    return QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 6px; background: "
                          "transparent; color: %2; font-weight: 600; padding: 0; min-width: 0;"
                          " min-height: 0; }"
                          "QPushButton:checked { background: %3; color: %4; border-color: %3; }")
        .arg(theme.outline.name(), theme.onSurface.name(), theme.primary.name(), theme.onPrimary.name());
}

} // namespace

// Falls back from the customer's name to the code, and to an empty string when both are missing.
// An empty name counts as missing.
QString DeliveryRoundDetailPage::stopTitle(const DeliveryRoundAddress &stop)
{
    if (stop.customerName && !stop.customerName->isEmpty())
        return *stop.customerName;
    return stop.customerCode.value_or(QString());
}

// Joins the address name, the street and the postal line, leaving out empty parts so that no
// separator dangles. With the name "Depot", no street, zipcode "75001" and city "Paris" it gives
// "Depot — 75001 Paris".
QString DeliveryRoundDetailPage::stopSubtitle(const DeliveryRoundAddress &stop)
{
    QStringList postal;
    for (const auto &part : {stop.zipcode, stop.city})
        if (part && !part->isEmpty())
            postal.append(*part);
    QStringList parts;
    // The joined postal line is wrapped in an optional so that the three entries share one type.
    // Without zipcode and city it is empty, and the test below drops it.
    for (const auto &part : {stop.addressName, stop.address1, std::optional<QString>(postal.join(' '))})
        if (part && !part->isEmpty())
            parts.append(*part);
    return parts.join(QStringLiteral(" — "));
}

QWidget *DeliveryRoundDetailPage::buildForm()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *cards = new QHBoxLayout;
    // Equal stretch factors share the row's width evenly between the three cards.
    cards->addWidget(buildIdentityCard(), 1);
    cards->addWidget(buildAssignmentCard(), 1);
    cards->addWidget(buildDaysCard(), 1);
    column->addLayout(cards);
    // A new round gets no stops card, so this function leaves m_stopPages and m_stopList unset for
    // it. Code that touches them has to allow for that.
    if (!isNew())
        column->addWidget(buildStopsCard());
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

QWidget *DeliveryRoundDetailPage::buildIdentityCard()
{
    QVBoxLayout *fields = nullptr;
    ZavoCard *card = roundCard(tx("Identity", "Identité"), fields);
    m_code = new ZavoTextForm(QStringLiteral("Code"));
    m_code->setObjectName(QStringLiteral("roundCode"));
    m_code->setFormatters(codeFieldFormatters());
    // The code can be typed only while the round is new; on an existing round it is shown but
    // locked.
    m_code->setReadOnly(!isNew());
    m_name = new ZavoTextForm(tx("Name", "Nom"));
    m_name->setObjectName(QStringLiteral("roundName"));
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("roundNotes"));
    // Tab moves on to the next field instead of typing a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    // Room for four lines plus 16 pixels: with a line spacing of 17 that makes 84.
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 4 + 16);
    // Shown only: neither body of the resource carries the flag.
    m_active = new ZavoSwitch(QStringLiteral("Active"), true);
    m_active->setObjectName(QStringLiteral("roundActive"));
    m_active->setToolTip(tx("Shown only; not changed from this page.",
                            "Affiché seulement ; non modifiable depuis cette page."));
    fields->addWidget(m_code);
    fields->addWidget(m_name);
    fields->addWidget(new QLabel(QStringLiteral("Notes")));
    fields->addWidget(m_notes);
    fields->addWidget(m_active);
    fields->addStretch(1);
    return card;
}

// Builds the selector for the driver or the vehicle. `id` is an output: the caller's pointer is
// set to a new hidden line edit, owned by the page, which serves the selector as its id
// controller. `vehicle` decides which member a choice is stored in, so it has to agree with
// `listType`.
ZavoTextFormSelector *DeliveryRoundDetailPage::valueSelector(const QString &label,
                                                             int listType,
                                                             QLineEdit *&id,
                                                             bool vehicle)
{
    id = new QLineEdit(this);
    id->hide();
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.idController = id;
    options.listType = ETypeList(listType);
    options.showClear = true;
    // A submission without an item, as opposed to one with an id, resets the member to nullopt.
    // The member is written before refresh() so that refresh() sees the new choice.
    options.onItemSubmitted = [this, vehicle](const std::optional<ValueItem> &item) {
        (vehicle ? m_vehicleId : m_delivererId) = item ? std::optional<qint64>(item->id)
                                                       : std::nullopt;
        refresh();
    };
    return new ZavoTextFormSelector(std::move(options));
}

QWidget *DeliveryRoundDetailPage::buildAssignmentCard()
{
    QVBoxLayout *fields = nullptr;
    ZavoCard *card = roundCard(tx("Assignment", "Affectation"), fields);
    // The two calls differ in list type, id field and flag; false sends the choice to
    // m_delivererId, true to m_vehicleId.
    m_deliverer = valueSelector(tx("Default driver", "Livreur par défaut"),
                                int(ETypeList::deliverer),
                                m_delivererIdText,
                                false);
    m_deliverer->setObjectName(QStringLiteral("roundDeliverer"));
    m_vehicle = valueSelector(tx("Vehicle", "Véhicule"), int(ETypeList::vehicle), m_vehicleIdText, true);
    m_vehicle->setObjectName(QStringLiteral("roundVehicle"));
    fields->addWidget(m_deliverer);
    fields->addWidget(m_vehicle);
    fields->addStretch(1);
    return card;
}

QWidget *DeliveryRoundDetailPage::buildDaysCard()
{
    QVBoxLayout *fields = nullptr;
    ZavoCard *card = roundCard(tx("Delivery days", "Jours de tournée"), fields);
    auto *row = new QHBoxLayout;
    // French initials from Monday to Sunday, shown in both languages. The loop below is bounded by
    // m_days, which therefore must not hold more than these seven entries.
    const char *letters[] = {"L", "M", "Me", "J", "V", "S", "D"};
    for (std::size_t day = 0; day < m_days.size(); ++day) {
        auto *toggle = new QPushButton(QString::fromLatin1(letters[day]));
        // Object names count from 1 while the arrays count from 0: "Me", at index 2, is roundDay3.
        toggle->setObjectName(QStringLiteral("roundDay%1").arg(day + 1));
        toggle->setCheckable(true);
        toggle->setFixedSize(40, 40);
        followTheme(toggle, [toggle] { toggle->setStyleSheet(roundDayStyle()); });
        // toggled also fires when code changes the checked state, not just on a click, so filling
        // the buttons from a loaded round passes through here too and calls refresh() for each
        // button that changes.
        connect(toggle, &QPushButton::toggled, this, [this, day](bool on) {
            m_dayFlags[day] = on;
            refresh();
        });
        // m_days and m_dayFlags share the same index, so button and flag stay paired.
        m_days[day] = toggle;
        row->addWidget(toggle);
    }
    row->addStretch(1);
    fields->addLayout(row);
    auto *hint = new QLabel(tx("Select the days when this round is performed.",
                               "Sélectionnez les jours où cette tournée est effectuée."));
    hint->setWordWrap(true);
    fields->addWidget(hint);
    fields->addStretch(1);
    return card;
}

QWidget *DeliveryRoundDetailPage::buildStopsCard()
{
    QVBoxLayout *fields = nullptr;
    ZavoCard *card = roundCard(tx("Stop order", "Ordre de passage"), fields);
    // The order of the addWidget() calls fixes the page indexes: 0 loader, 1 no address, 2 the
    // list, 3 the failed read. The first page added becomes the current one, so the loader shows
    // until another is chosen. Inserting a page in between shifts those after it.
    m_stopPages = new QStackedWidget;
    m_stopPages->addWidget(new ZavoLoader);
    auto *empty = new QLabel(tx("No address configured.", "Aucune adresse configurée."));
    empty->setObjectName(QStringLiteral("roundNoStop"));
    m_stopPages->addWidget(empty);
    ZavoDataListConfig<DeliveryRoundAddress> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showFooter = false;
    config.showPaginator = false;
    config.filters = makeFilterMap(-1);
    ZavoDataColumn place;
    place.fixedWidth = 48;
    ZavoDataColumn stop;
    stop.label = tx("Customer", "Client");
    ZavoDataColumn address;
    address.label = tx("Address", "Adresse");
    address.size = ZavoColumnSize::large;
    ZavoDataColumn info;
    info.fixedWidth = 48;
    // The cells made in rowBuilder follow this same order: position, customer, address,
    // instructions.
    config.columns = {place, stop, address, info};
    // Sends no request: the whole of m_stops is returned as a single page that is ready at once.
    // The list is read at the moment of the call, so a later change to m_stops shows only after
    // the list loads again.
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<DeliveryRoundAddress> page;
        page.dataList = m_stops;
        page.totalListCount = m_stops.size();
        return readyPage(std::move(page));
    };
    config.rowBuilder = [](const SelectionItem<DeliveryRoundAddress> &item, int index) {
        // The number is the row's current position, not a stored value: index 0 shows 1.
        ZavoDataCell badge(QString::number(index + 1));
        badge.alignment = Qt::AlignCenter;
        badge.chip = ZavoCellChip{QString::number(index + 1), ZavoTheme::current().primary};
        ZavoDataCell title(stopTitle(item.item));
        title.bold = true;
        // Without a note the cell stays blank but is still added, which keeps four cells for the
        // four columns. With one, the text appears as the tooltip of the icon.
        ZavoDataCell instructions;
        const QString note = item.item.deliveryInstructions.value_or(QString());
        if (!note.isEmpty()) {
            instructions.icon = kitIcon(KitIcon::lightbulb, ZavoTheme::current().primary);
            instructions.tooltip = note;
        }
        ZavoDataRow row;
        row.row.cells = {badge, title, ZavoDataCell(stopSubtitle(item.item)), instructions};
        return row;
    };
    // Only the two positions matter here, so the dragged stop itself is ignored. moveStop() does
    // the work, and the list gets its ready answer right after.
    config.onReorder = [this](const DeliveryRoundAddress &, int from, int to) {
        moveStop(from, to);
        return QtFuture::makeReadyFuture(true);
    };
    // Only a raw pointer is handed over: m_stopController keeps the ownership and has to live as
    // long as the list uses it.
    config.controller = m_stopController.get();
    // The config is moved from here, so its settings have to be complete before this line.
    m_stopList = new ZavoDataList<DeliveryRoundAddress>(std::move(config));
    m_stopList->setObjectName(QStringLiteral("roundStops"));
    m_stopList->setMinimumHeight(360);
    auto *listPage = new QWidget;
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->addWidget(m_stopList, 1);
    listColumn->addWidget(new QLabel(tx("Drag to reorder", "Glisser pour réorganiser")));
    m_stopPages->addWidget(listPage);
    auto *unread = new DeliveryReadFailure({"The round's addresses could not be read.",
                                            "Les adresses de la tournée n'ont pas pu être lues."});
    unread->setObjectName(QStringLiteral("roundStopsUnread"));
    // Retrying calls loadAddresses() again; the rest of the form is not rebuilt.
    connect(unread, &DeliveryReadFailure::retryClicked, this, [this] { loadAddresses(); });
    m_stopPages->addWidget(unread);
    fields->addWidget(m_stopPages);
    return card;
}

} // namespace zavo
