/*
 * Shows one dashboard: a top bar with its name, period and actions, a toolbar for edit mode, and
 * below them either the scrolled grid or a message when there is no widget. The notifier holds the
 * dashboard's state. Controls call it, its changed signal runs refresh(), and refresh() writes the
 * state back into the controls and syncs the grid. The first load starts once the event loop runs
 * again after construction. The back button and the page guard share confirmLeave(), which waits
 * for a save under way and asks before unsaved changes are dropped.
 */
#include "pages/stat/stat_dashboard_page.h"

#include "components/calendar_overlay.h"
#include "components/key_tap.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper.h"
#include "models/statistic/stat_helpers.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_dashboards/stat_excel_helper.h"
#include "pages/stat/stat_widget_card.h"
#include "router/router.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

StatDashboardPage::WidgetBuilder &widgetBuilder()
{
    // One builder for all pages, created at the first call, so it can be set before any page
    // exists. It stays empty until setWidgetBuilder() runs, which is why callers test it.
    static StatDashboardPage::WidgetBuilder builder;
    return builder;
}

QToolButton *topBarButton(KitIcon icon, const QString &name, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    // The icon is drawn in one fixed colour, so it has to be made again when the theme changes.
    followTheme(button, [button, icon] { button->setIcon(kitIcon(icon, ZavoTheme::current().onSurface, 20)); });
    return button;
}

QLabel *plainText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ZavoTheme::fontOfPixels(13));
    return label;
}

QString boundText(const std::optional<QDate> &date)
{
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
}

// Blocks the wheel of the grid's scroll area while a widget is dragged.
class StatScrollLock : public QObject
{
public:
    StatScrollLock(StatDashboardNotifier *notifier, QObject *parent)
        : QObject(parent)
        , m_n(notifier)
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true swallows the wheel event. The notifier is asked at each event, so nothing
        // has to be switched on or off around a drag; scrolling in the middle of one would slide
        // the grid away under a still pointer.
        return event->type() == QEvent::Wheel && m_n->dragWidgetId().has_value();
    }

private:
    StatDashboardNotifier *m_n;
};

} // namespace

void StatDashboardPage::setWidgetBuilder(WidgetBuilder builder)
{
    widgetBuilder() = std::move(builder);
}

QString StatDashboardPage::widgetCountText(int count)
{
    // Just 1 takes the singular: 0 gives "0 widgets".
    return QString::number(count) + (count == 1 ? QStringLiteral(" widget") : QStringLiteral(" widgets"));
}

StatDashboardPage::StatDashboardPage(std::optional<StatDashboard> dashboard,
                                     std::optional<qint64> folderId,
                                     std::optional<QString> initialName,
                                     QList<StatWidget> initialWidgets,
                                     QWidget *parent)
    : QWidget(parent)
    , m_n(new StatDashboardNotifier(std::move(dashboard), folderId, std::move(initialName),
                                    std::move(initialWidgets), this))
{
    // The order below matters: refresh() writes into the labels, the toolbar, the stack and the
    // grid without testing them, so they all have to exist before changed is connected and
    // refresh() is called.
    setObjectName(QStringLiteral("StatDashboardPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildTopBar());
    column->addWidget(buildEditToolbar());
    m_body = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("statDashboardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Set on the viewport because that is where the scroll area picks up the wheel. Qt asks the
    // filter installed last first, so this one comes before the scroll area's own.
    m_scroll->viewport()->installEventFilter(new StatScrollLock(m_n, m_scroll));
    // Created without a parent: setWidget() on the next line takes ownership.
    m_grid = new StatDashboardGrid(m_n);
    m_scroll->setWidget(m_grid);
    m_body->addWidget(m_scroll);
    m_body->addWidget(buildEmptyState());
    column->addWidget(m_body, 1);
    connect(m_grid, &StatDashboardGrid::editRequested, this, &StatDashboardPage::showWidgetEditor);
    connect(m_grid, &StatDashboardGrid::downloadRequested, this, [this](const StatWidget &widget) {
        const auto states = m_n->widgetStates();
        // A widget without a state has nothing to export, so the request ends here. The local copy
        // of the states keeps the iterator valid during the call.
        if (const auto state = states.constFind(widget.id); state != states.constEnd())
            StatExcelHelper::exportWidget(this, widget, *state);
    });
    connect(m_n, &StatDashboardNotifier::changed, this, &StatDashboardPage::refresh);
    // Shows the name and widgets handed to the constructor without waiting for the load to notify.
    refresh();
    m_writes = new TravellingWrites(this);
    new PageBackGuard(this, [this] { return confirmLeave(); });
    // Put off to the next turn of the event loop, so the constructor returns before loading
    // begins. With the page as context, the call is dropped if the page is deleted first.
    QTimer::singleShot(0, this, [this] { m_n->loadDashboard(this); });
}

StatDashboardPage::~StatDashboardPage()
{
    // Done while the page is still whole: as a child object, the notifier is itself deleted later,
    // in the base class destructor, when this class's members are already gone.
    m_n->dispose();
}

QWidget *StatDashboardPage::buildTopBar()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_back = new QToolButton(content);
    m_back->setObjectName(QStringLiteral("statBack"));
    m_back->setToolTip(QStringLiteral("Retour"));
    m_back->setAutoRaise(true);
    m_back->setIconSize(QSize(20, 20));
    m_back->setCursor(Qt::PointingHandCursor);
    // The kit has no left chevron: the right one, mirrored.
    followTheme(m_back, [this] {
        m_back->setIcon(kitIcon(KitIcon::chevronRight, ZavoTheme::current().onSurface, 20)
                            .pixmap(20, 20)
                            .transformed(QTransform().scale(-1, 1)));
    });
    connect(m_back, &QToolButton::clicked, this, &StatDashboardPage::goBack);
    row->addWidget(m_back);
    row->addWidget(buildNameArea(content));
    // Starts at 0 with no meaning yet; refresh() writes the real count, or hides the badge after a
    // failed read.
    m_badge = new ZavoChip(widgetCountText(0), ZavoTheme::current().primary, ZavoChipStyle::tinted, content);
    m_badge->setObjectName(QStringLiteral("statWidgetBadge"));
    row->addWidget(m_badge);
    row->addStretch(1);
    row->addWidget(buildPeriodSelector(content));
    m_refresh = topBarButton(KitIcon::sync, QStringLiteral("statRefresh"), QStringLiteral("Actualiser"), content);
    // A dashboard that could not be read is read again; a read one runs its queries again.
    connect(m_refresh, &QToolButton::clicked, this, [this] {
        if (m_n->readFailed())
            m_n->loadDashboard(this);
        else
            m_n->loadAllWidgets();
    });
    row->addWidget(m_refresh);
    m_export = topBarButton(KitIcon::print, QStringLiteral("statExport"), QStringLiteral("Exporter"), content);
    connect(m_export, &QToolButton::clicked, this, &StatDashboardPage::openExportMenu);
    row->addWidget(m_export);
    auto *separator = new QFrame(content);
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedHeight(24);
    row->addWidget(separator);
    m_save = new ZavoElevatedButton(QStringLiteral("Enregistrer"), content);
    m_save->setObjectName(QStringLiteral("statSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    connect(m_save, &QAbstractButton::clicked, this, &StatDashboardPage::save);
    row->addWidget(m_save);
    m_edit = new ZavoElevatedButton(QStringLiteral("Éditer"), content);
    m_edit->setObjectName(QStringLiteral("statEdit"));
    m_edit->setBackgroundColor(QColor(Qt::transparent));
    followTheme(m_edit, [this] {
        m_edit->setForegroundColor(ZavoTheme::current().outlinedButtonForeground);
        m_edit->setIcon(kitIcon(KitIcon::pencil, ZavoTheme::current().outlinedButtonForeground));
        m_edit->setBorderSide(BorderSide{ZavoTheme::current().outlinedButtonForeground, 1});
    });
    connect(m_edit, &QAbstractButton::clicked, m_n, &StatDashboardNotifier::setEditMode);
    row->addWidget(m_edit);
    // The card is made last and takes the finished row as its content; it is the card, not the
    // row, that goes into the page's column.
    auto *card = new ZavoCard(content, this);
    card->setObjectName(QStringLiteral("statTopBar"));
    card->setPadding(QMarginsF(12, 8, 12, 8));
    return card;
}

QWidget *StatDashboardPage::buildNameArea(QWidget *parent)
{
    m_nameStack = new QStackedWidget(parent);
    m_nameLabel = new QLabel(m_nameStack);
    m_nameLabel->setObjectName(QStringLiteral("statDashboardName"));
    m_nameLabel->setFont(ZavoTheme::fontOfPixels(18, QFont::Bold));
    m_nameLabel->setCursor(Qt::IBeamCursor);
    m_nameLabel->setTextFormat(Qt::PlainText);
    // A QLabel has no clicked signal, so the mouse goes through eventFilter() and the keyboard
    // through tapByKeys(); both end in startRenaming().
    m_nameLabel->installEventFilter(this);
    tapByKeys(m_nameLabel, [this] { startRenaming(); });
    m_nameField = new ZavoTextForm(QString(), m_nameStack);
    m_nameField->setObjectName(QStringLiteral("statDashboardNameField"));
    m_nameField->setFixedWidth(240);
    m_nameField->setMaxLength(kStatNameLength);
    m_nameField->setSubmitOnFocusChange(true); // leaving the field commits the name like Enter
    // The notifier follows the draft while it is typed; the dashboard's name itself waits for
    // commitName().
    connect(m_nameField, &ZavoTextForm::textEdited, m_n, &StatDashboardNotifier::setNameText);
    connect(m_nameField, &ZavoTextForm::submitted, this, [this](const QString &text) {
        // One rename can submit twice: Enter submits, refresh() puts the label back, and the
        // field, losing its focus, submits again. Once the notifier is no longer editing the name,
        // the late submission is dropped.
        if (m_n->editingName())
            m_n->commitName(text);
    });
    m_nameStack->addWidget(m_nameLabel);
    m_nameStack->addWidget(m_nameField);
    m_nameStack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return m_nameStack;
}

QWidget *StatDashboardPage::buildPeriodSelector(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_period = new QComboBox(box);
    m_period->setObjectName(QStringLiteral("statPeriod"));
    // The period travels as item data, so neither the handler nor refreshPeriod() depends on the
    // order of the list.
    for (StatPeriod period : statPeriods())
        m_period->addItem(statPeriodLabel(period), int(period));
    // activated fires for the user's choice and not for setCurrentIndex(). With
    // currentIndexChanged, refreshPeriod() would call setPeriod() from inside a refresh.
    connect(m_period, &QComboBox::activated, this, [this](int index) {
        m_n->setPeriod(StatPeriod(m_period->itemData(index).toInt()));
    });
    row->addWidget(m_period);
    m_customBounds = new QWidget(box);
    auto *bounds = new QHBoxLayout(m_customBounds);
    bounds->setContentsMargins(0, 0, 0, 0);
    bounds->setSpacing(6);
    bounds->addWidget(plainText(QStringLiteral("du"), m_customBounds));
    m_startDate = new QPushButton(m_customBounds);
    m_startDate->setObjectName(QStringLiteral("statCustomStart"));
    bounds->addWidget(m_startDate);
    bounds->addWidget(plainText(QStringLiteral("au"), m_customBounds));
    m_endDate = new QPushButton(m_customBounds);
    m_endDate->setObjectName(QStringLiteral("statCustomEnd"));
    bounds->addWidget(m_endDate);
    for (QPushButton *button : {m_startDate, m_endDate})
        followTheme(button, [button] { button->setIcon(zavoCalendarIcon(ZavoTheme::current().onSurface)); });
    connect(m_startDate, &QPushButton::clicked, this, [this] { pickCustomDate(true); });
    connect(m_endDate, &QPushButton::clicked, this, [this] { pickCustomDate(false); });
    row->addWidget(m_customBounds);
    // The tooltip is left empty here because it names the default period, which refreshPeriod()
    // fills in.
    m_resetPeriod = topBarButton(KitIcon::clock, QStringLiteral("statResetPeriod"), QString(), box);
    connect(m_resetPeriod, &QToolButton::clicked, m_n, &StatDashboardNotifier::resetPeriod);
    row->addWidget(m_resetPeriod);
    return box;
}

QWidget *StatDashboardPage::buildEditToolbar()
{
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("statEditToolbar"));
    auto *row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(4, 0, 4, 0);
    auto *handle
        = new KitIconWidget(KitIcon::unfoldMore, ZavoTheme::current().onSurface, 18, m_toolbar);
    followThemeColour(handle, themeColour(&ThemeSpec::onSurface));
    row->addWidget(handle);
    row->addWidget(plainText(QStringLiteral("Mode édition — Glissez les widgets pour les réorganiser"), m_toolbar));
    row->addStretch(1);
    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter un widget"), m_toolbar);
    m_add->setObjectName(QStringLiteral("statAddWidget"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, &StatDashboardPage::showWidgetBuilder);
    row->addWidget(m_add);
    return m_toolbar;
}

QWidget *StatDashboardPage::buildEmptyState()
{
    m_empty = new QWidget(m_body);
    m_empty->setObjectName(QStringLiteral("statDashboardEmpty"));
    auto *column = new QVBoxLayout(m_empty);
    // One share of the spare height goes above and two below: with 300 px to spare, the message
    // starts 100 px down.
    column->addStretch(1);
    auto *icon = new QLabel(m_empty);
    icon->setAlignment(Qt::AlignCenter);
    followTheme(icon, [icon] {
        QColor faded = ZavoTheme::current().onSurface;
        faded.setAlphaF(0.3);
        icon->setPixmap(kitIcon(KitIcon::chartUp, faded, 48).pixmap(48, 48));
    });
    column->addWidget(icon);
    // Empty until refresh() picks one of its three sentences.
    m_emptyText = plainText(QString(), m_empty);
    m_emptyText->setObjectName(QStringLiteral("statDashboardEmptyText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_emptyText);
    column->addStretch(2);
    return m_empty;
}

bool StatDashboardPage::showsEmptyState() const
{
    return m_body->currentWidget() == m_empty;
}

void StatDashboardPage::refresh()
{
    const bool editing = m_n->editMode();
    m_nameLabel->setText(m_n->name());
    // The field is filled at the moment it replaces the label and left alone afterwards: a
    // notification during typing would otherwise write the text again and move the cursor. Focus
    // is given after the swap, when the field is the visible page.
    if (m_n->editingName() && m_nameStack->currentWidget() != m_nameField) {
        m_nameField->setText(m_n->nameText());
        m_nameStack->setCurrentWidget(m_nameField);
        m_nameField->lineEdit()->setFocus();
    } else if (!m_n->editingName()) {
        m_nameStack->setCurrentWidget(m_nameLabel);
    }
    const int count = int(m_n->widgets().size());
    m_badge->setLabel(widgetCountText(count));
    m_badge->setVisible(!m_n->readFailed()); // no count of widgets never read
    refreshPeriod();
    refreshModeButtons();
    m_toolbar->setVisible(editing);
    // The order of the tests counts: a failed read also leaves no widgets to show, and must not be
    // announced as an empty dashboard.
    m_emptyText->setText(editing            ? QStringLiteral("Aucun widget — cliquez sur \"Ajouter un widget\" pour commencer")
                         : m_n->readFailed() ? QStringLiteral("Ce tableau de bord n'a pas pu être lu")
                                             : QStringLiteral("Ce tableau de bord est vide"));
    // The count alone decides, in edit mode too: a dashboard without widgets shows the message and
    // its cell outlines stay unseen until the first widget arrives.
    m_body->setCurrentWidget(count > 0 ? static_cast<QWidget *>(m_scroll) : m_empty);
    m_grid->sync();
    // Back in view mode (saved or left) the dashboard shows from its top:
    // the place scrolled to while arranging would leave the first widgets
    // under the page's header.
    if (m_wasEditing && !editing)
        m_scroll->verticalScrollBar()->setValue(0);
    // Kept for the next call, which compares the two modes; updated any earlier, the test above
    // could never see the change.
    m_wasEditing = editing;
}

void StatDashboardPage::refreshPeriod()
{
    const StatPeriod period = m_n->period();
    // Icons only when the stored period or the theme changed: drags notify at every pointer move.
    const auto iconState = std::make_pair(int(m_n->defaultPeriod()), int(ZavoTheme::mode()));
    if (iconState != m_periodIcons) {
        m_periodIcons = iconState;
        for (int i = 0; i < m_period->count(); ++i) {
            // The default period carries the tag icon and the others the calendar, so a new
            // default means going through the whole list.
            const bool isDefault = StatPeriod(m_period->itemData(i).toInt()) == m_n->defaultPeriod();
            m_period->setItemIcon(i, isDefault ? kitIcon(KitIcon::tag, ZavoTheme::current().primary, 16)
                                               : zavoCalendarIcon(ZavoTheme::current().onSurface));
        }
    }
    // A period missing from the list gives -1, which leaves the box with no selection.
    m_period->setCurrentIndex(m_period->findData(int(period)));
    m_customBounds->setVisible(period == StatPeriod::custom);
    m_startDate->setText(boundText(m_n->customStart()));
    m_endDate->setText(boundText(m_n->customEnd()));
    // With the default period already in force there is nothing to go back to, so the button is
    // hidden.
    m_resetPeriod->setVisible(period != m_n->defaultPeriod());
    m_resetPeriod->setToolTip(QStringLiteral("Période par défaut : ") + statPeriodLabel(m_n->defaultPeriod())
                              + QStringLiteral("\nCliquez pour revenir"));
}

void StatDashboardPage::refreshModeButtons()
{
    const bool editing = m_n->editMode();
    m_export->setVisible(!editing);
    m_save->setVisible(editing);
    m_edit->setVisible(!editing);
    // Editing waits for a successful read, as save() does: storing a dashboard whose widgets were
    // never read could replace them with none.
    m_edit->setEnabled(m_n->isRead());
    // The button stays enabled during a save and merely changes its text and icon; a second click
    // is turned away in save().
    m_save->setText(m_n->saving() ? QStringLiteral("Enregistrement...") : QStringLiteral("Enregistrer"));
    m_save->setIcon(kitIcon(m_n->saving() ? KitIcon::clock : KitIcon::save, Qt::white));
}

void StatDashboardPage::pickCustomDate(bool isStart)
{
    const std::optional<QDate> bound = isStart ? m_n->customStart() : m_n->customEnd();
    QPushButton *anchor = isStart ? m_startDate : m_endDate;
    // Opens on the bound already set, or on today when there is none, and offers dates from 1
    // January 2000 to 1 January 2100.
    auto *overlay = new ZavoCalendarOverlay(anchor, bound.value_or(ClientClock::today()), QDate(2000, 1, 1),
                                            QDate(2100, 1, 1), {});
    overlay->setObjectName(QStringLiteral("statCustomCalendar"));
    QPointer<StatDashboardNotifier> notifier(m_n);
    connect(overlay, &ZavoCalendarOverlay::chosen, this, [notifier, isStart](const QDate &date) {
        if (!notifier)
            return;
        // The picked bound is passed alone and the other goes as nullopt, so this code never sends
        // back a bound read when the calendar opened.
        if (isStart)
            notifier->setCustomRange(date, std::nullopt);
        else
            notifier->setCustomRange(std::nullopt, date);
    });
}

void StatDashboardPage::openExportMenu()
{
    // The menu's actions may run after the page is gone, so each tests the pointer first. They
    // read the name, widgets and states when chosen, not when the menu opens.
    QPointer<StatDashboardPage> self(this);
    ZavoActionMenu::showFor(m_export,
                            {ActionItem{QStringLiteral("Exporter en XLSX"), std::nullopt,
                                        [self] {
                                            if (self)
                                                StatExcelHelper::exportAll(self, self->m_n->name(),
                                                                           self->m_n->widgets(),
                                                                           self->m_n->widgetStates());
                                        },
                                        kitIcon(KitIcon::list, ZavoTheme::current().onSurface)},
                             ActionItem{QStringLiteral("Exporter en PDF"), std::nullopt,
                                        [self] {
                                            if (self)
                                                self->m_n->exportToPdf(self);
                                        },
                                        kitIcon(KitIcon::print, ZavoTheme::current().onSurface)}});
}

void StatDashboardPage::showWidgetBuilder()
{
    // nullopt asks for a new widget, where showWidgetEditor() passes the one to change. Without a
    // builder the click does nothing.
    if (widgetBuilder())
        widgetBuilder()(this, std::nullopt);
}

void StatDashboardPage::showWidgetEditor(const StatWidget &widget)
{
    if (widgetBuilder())
        widgetBuilder()(this, widget);
}

// Leaving meanwhile waits for the answer: stored, nothing is left to ask
// about; refused, it is told and the page stays.
void StatDashboardPage::save()
{
    // Turns away a second save while the first is unanswered, and any save of a dashboard that has
    // not been read.
    if (m_n->saving() || !m_n->isRead())
        return;
    QPointer<StatDashboardNotifier> notifier(m_n);
    // The future held here ends in true for an accepted save and false for a refused one.
    // lastSaveRefused() is read inside the continuation because the outcome is not known when the
    // save is sent.
    TravellingWrites::holdUntilAnswered(this, m_n->saveDashboard(this).then(this, [notifier] {
        return notifier && !notifier->lastSaveRefused();
    }));
}

void StatDashboardPage::goBack()
{
    // With no write travelling, and either view mode or nothing changed, the page leaves at once
    // without going through a future.
    if (!m_writes->travelling() && (!m_n->editMode() || !m_n->hasUnsavedChanges())) {
        leave();
        return;
    }
    QPointer<StatDashboardPage> self(this);
    // Two clicks on the back button can leave two questions pending. The exchange lets the first
    // yes through and stops the second, which would otherwise pop the page underneath as well.
    confirmLeave().then(this, [self](bool leave) {
        if (self && leave && !std::exchange(self->m_leaving, true))
            self->leave();
    });
}

QFuture<bool> StatDashboardPage::confirmLeave()
{
    // The question is handed over as a function and asked after the write is answered: until then,
    // whether unsaved changes remain is not known.
    if (m_writes->travelling())
        return m_writes->leaveOnceWritten([this] { return askBeforeDropping(); });
    return askBeforeDropping();
}

QFuture<bool> StatDashboardPage::askBeforeDropping()
{
    // Tested again although goBack() has done so: the page guard arrives without that test, and a
    // save just answered may have left nothing unsaved.
    if (!m_n->editMode() || !m_n->hasUnsavedChanges())
        return QtFuture::makeReadyFuture(true);
    // Ends in true when the user chooses to quit; an empty answer counts as false, so the page
    // stays.
    return DialogHelper::confirm(this,
                                 QStringLiteral("Les modifications du tableau de bord ne sont pas "
                                                "enregistrées. Quitter sans enregistrer ?"),
                                 QStringLiteral("Modifications non enregistrées"),
                                 ConfirmOptions{false, QStringLiteral("Rester"), QStringLiteral("Quitter")})
        .then([](std::optional<bool> leave) { return leave.value_or(false); });
}

void StatDashboardPage::leave()
{
    Router *router = Router::of(this);
    if (!router)
        return;
    // A page opened with nothing beneath it in the router cannot pop, so it goes to the dashboard
    // list's route instead.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/stat/dashboard"));
}

void StatDashboardPage::startRenaming()
{
    // The draft is set before editing is switched on, because refresh() copies nameText() into the
    // field at the moment of the swap. In the other order the field could open with the text of an
    // earlier rename.
    m_n->setNameText(m_n->name());
    m_n->setEditingName();
}

bool StatDashboardPage::eventFilter(QObject *watched, QEvent *event)
{
    // The release stands for the click, whichever mouse button it was, and is consumed; the
    // label's other events go on to the base class.
    if (watched == m_nameLabel && event->type() == QEvent::MouseButtonRelease) {
        startRenaming();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zavo
