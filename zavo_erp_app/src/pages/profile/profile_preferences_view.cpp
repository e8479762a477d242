/*
 * Edits a copy of the session's preferences, held by m_tracker, and saves it into the user record.
 * The constructor shows a loader and starts loading the filter fields of the five entities; only
 * then are the sections built, and one event loop turn later the saved filters are put back as
 * chips. Once m_restored is set, chip changes, the checkbox and the warehouse write to the edited
 * copy and call checkState, and the tracker's changed signal refreshes the save button. Saving
 * lays the edited values over the session's current preferences and sends the user.
 */
#include "pages/profile/profile_preferences_view.h"

#include "components/zavo_checkbox.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/user_form_notifiers.h"
#include "pages/profile/profile_filter_sources.h"
#include "services/app_config.h"
#include "services/user/user_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Buttons, lists and labels scale with the window, so this goes through scale.sh before it becomes
// a pixel height.
constexpr double kEditorHeight = 120; // design units (sh)

// The enum value is the index into m_fields, product being 0 and arrival 4. A sixth entity needs a
// larger m_fields array as well as a load step in loadDefinitions.
int entityIndex(PreferenceFilterEntity entity)
{
    return int(entity);
}

} // namespace

// The position in this table identifies an editor everywhere else: it indexes m_controllers,
// m_lists and m_restored, and buildContent places editors by these numbers. Moving an entry
// therefore moves its editor to another section. Index 4, for example, is the sales creation
// editor, which offers customer fields and edits baseSaleCustomerFilters.
const std::array<PreferenceFilterEditor, ProfilePreferencesView::kEditorCount>
    &ProfilePreferencesView::editors()
{
    using E = PreferenceFilterEntity;
    static const std::array<PreferenceFilterEditor, kEditorCount> table{{
        {"Products list", "Liste des articles", E::product, &UserPreferences::baseProductFilters},
        {"Sales entries", "Saisie des ventes", E::product, &UserPreferences::baseSaleProductFilters},
        {"Arrivals entries",
         "Saisie des achats",
         E::product,
         &UserPreferences::baseArrivalProductFilters},
        {"Customers list", "Liste des clients", E::customer, &UserPreferences::baseCustomerFilters},
        {"Sales creation",
         "Création des ventes",
         E::customer,
         &UserPreferences::baseSaleCustomerFilters},
        {"Suppliers list",
         "Liste des fournisseurs",
         E::supplier,
         &UserPreferences::baseSupplierFilters},
        {"Arrivals creation",
         "Création des achats",
         E::supplier,
         &UserPreferences::baseArrivalSupplierFilters},
        {"Sales list", "Liste des ventes", E::sale, &UserPreferences::baseSaleFilters},
        {"Arrivals list", "Liste des achats", E::arrival, &UserPreferences::baseArrivalFilters},
    }};
    return table;
}

ProfilePreferencesView::ProfilePreferencesView(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_tracker(std::make_unique<UserPreferencesChangeNotifier>())
{
    setObjectName(QStringLiteral("ProfilePreferencesView"));
    // The edited copy and the reference copy, both of the session's preferences.
    m_tracker->updateBaseObject(AppConfig::userPreferences());
    // The lists exist, still empty, from construction on, because fieldsOf and
    // buildBaseFilterInput dereference these pointers without a null check.
    for (auto &fields : m_fields)
        fields = std::make_shared<QList<SearchFilterField>>();
    for (auto &controller : m_controllers)
        controller = std::make_unique<ZavoDataListController<SearchFilter>>();

    // The loader is the first page added, so the stack shows it until buildContent adds the card
    // and switches to it.
    m_states = new QStackedWidget(this);
    auto *loader = new ZavoLoader(m_states);
    loader->setObjectName(QStringLiteral("preferencesLoader"));
    m_states->addWidget(loader);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_states);

    // The signal may come before the save button exists; refreshSave then returns at once, and
    // buildContent calls it again at its end.
    connect(m_tracker.get(),
            &FormChangeNotifierBase::changed,
            this,
            &ProfilePreferencesView::refreshSave);
    // Loading starts from the event loop, once the constructor has returned. With this view as the
    // timer's context, nothing starts if the view is destroyed first.
    QTimer::singleShot(0, this, &ProfilePreferencesView::loadDefinitions);
}

// Defined here and not in the header, where UserPreferencesChangeNotifier is only forward
// declared: the unique_ptr needs the complete type to delete it.
ProfilePreferencesView::~ProfilePreferencesView() = default;

const QList<SearchFilterField> &ProfilePreferencesView::fieldsOf(PreferenceFilterEntity entity) const
{
    return *m_fields[entityIndex(entity)];
}

// Chains the five loads so that each starts when the one before has finished. The intermediate
// steps have no context object and can run after the view is gone, which is why they reach it
// through a QPointer; the last step has the view as context and is dropped with it.
void ProfilePreferencesView::loadDefinitions()
{
    using E = PreferenceFilterEntity;
    QPointer<ProfilePreferencesView> self(this);
    auto load = [self](E entity) -> QFuture<void> {
        // With the view gone, the remaining steps get a finished future, so the chain runs out
        // without touching its members.
        if (!self)
            return QtFuture::makeReadyFuture();
        // Each step returns a future of its own, and unwrap makes the chain wait for that inner
        // future and not just for the call that created it.
        return initEntityFilters(entity, self.data(), self->m_fields[entityIndex(entity)]);
    };
    // One entity after the other, in the editors' order.
    load(E::product)
        .then([load] { return load(E::customer); })
        .unwrap()
        .then([load] { return load(E::supplier); })
        .unwrap()
        .then([load] { return load(E::sale); })
        .unwrap()
        .then([load] { return load(E::arrival); })
        .unwrap()
        .then(this, [this] {
            m_definitionsLoaded = true;
            // The editors take their search fields while they are being built, so this must come
            // after the last load.
            buildContent();
            QTimer::singleShot(0, this, &ProfilePreferencesView::initBaseFilters);
        });
}

// Runs once, after the definitions are loaded. Widgets are created without their translated texts
// and add a closure to m_retranslations instead; the retranslate call at the end fills them all
// in, and refreshSave gives the button its first state.
void ProfilePreferencesView::buildContent()
{
    const Scale scale = Scale::of(this);
    m_card = new ZavoShadowContainer(m_states);
    m_card->setObjectName(QStringLiteral("preferencesCard"));
    m_save = new ZavoElevatedButton(QString(), m_card);
    m_save->setObjectName(QStringLiteral("preferencesSave"));
    connect(m_save, &QAbstractButton::clicked, this, [this] { onSavePreferences(); });
    m_card->setHeaderTrailing(m_save);

    auto *body = new QWidget;
    auto *sections = new QVBoxLayout(body);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(int(scale.sh(16)));
    // The numbers are positions in editors(): 0 to 2 edit product filters, 3 and 4 customers, 5
    // and 6 suppliers, 7 sales and 8 arrivals.
    sections->addWidget(buildExpandableSection("Products filter",
                                               "Filtre produits",
                                               {buildBaseFilterInput(0),
                                                buildBaseFilterInput(1),
                                                buildBaseFilterInput(2)}));
    sections->addWidget(buildExpandableSection("Customers filter",
                                               "Filtre clients",
                                               {buildBaseFilterInput(3), buildBaseFilterInput(4)}));
    sections->addWidget(buildExpandableSection("Suppliers filter",
                                               "Filtre fournisseurs",
                                               {buildBaseFilterInput(5), buildBaseFilterInput(6)}));
    sections->addWidget(
        buildExpandableSection("Sales filter", "Filtre ventes", {buildBaseFilterInput(7)}));
    sections->addWidget(
        buildExpandableSection("Arrival filter", "Filtre achats", {buildBaseFilterInput(8)}));
    sections->addWidget(buildExpandableSection("Préférences de saisies",
                                               "Préférences de saisies",
                                               {buildInputPreferences()}));
    // The stretch takes the spare height, so collapsed sections stay together at the top.
    sections->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("preferencesScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    m_card->setContent(scroll);
    m_states->addWidget(m_card);
    m_states->setCurrentWidget(m_card);
    retranslate();
    refreshSave();
}

// Builds one editor from a data list reduced to its search part. The index is captured by the
// change callback, which is how onFilterChanged knows the preferences list to update.
QWidget *ProfilePreferencesView::buildBaseFilterInput(int index)
{
    const PreferenceFilterEditor &editor = editors()[size_t(index)];
    const Scale scale = Scale::of(this);
    auto *card = new ZavoShadowContainer;
    card->setObjectName(QStringLiteral("preferencesEditor%1").arg(index));
    card->setFixedHeight(int(scale.sh(kEditorHeight)));
    // The closure keeps a raw pointer to the card, so the card must live as long as this view. The
    // editor entry is copied into it.
    m_retranslations.append([card, editor] { card->setTitle(tx(editor.english, editor.french)); });

    // Only the search box and its chips are used: the table stays empty.
    ZavoDataListConfig<SearchFilter> config;
    config.showFooter = false;
    config.showActions = false;
    config.keyboardNavigation = false;
    config.padding = QMarginsF();
    config.dataRowHeight = 1;
    config.headingRowHeight = 1;
    config.columns = {ZavoDataColumn{}};
    config.filters = makeFilterMap(1);
    config.searchFields = *m_fields[entityIndex(editor.entity)];
    // Answers at once with an empty list, so these editors request no rows.
    config.loadItems = [](ZavoFilterMap) {
        return QtFuture::makeReadyFuture(
            std::optional<ZavoList<SearchFilter>>(ZavoList<SearchFilter>{}));
    };
    config.rowBuilder = [](const SelectionItem<SearchFilter> &, int) { return ZavoDataRow{}; };
    // Chips restored by code are reported here too, not just the user's; onFilterChanged tells
    // them apart by m_restored.
    config.onFilterChanged = [this, index](const SearchFilter &chip, bool added) {
        onFilterChanged(index, chip, added);
    };
    // The view owns the controller and the list gets a plain pointer. initBaseFilters later adds
    // the saved chips through this same controller.
    config.controller = m_controllers[size_t(index)].get();
    auto *list = new ZavoDataList<SearchFilter>(std::move(config), card);
    list->setObjectName(QStringLiteral("preferencesEditorList%1").arg(index));
    m_lists[size_t(index)] = list;
    card->setContent(list);
    return card;
}

// Wraps the given widgets under a toggle that shows or hides them. Both labels are kept as bare
// pointers for later language changes, so callers must pass string literals or other text that
// outlives the view.
QWidget *ProfilePreferencesView::buildExpandableSection(const char *english,
                                                        const char *french,
                                                        QList<QWidget *> content)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("preferencesSection"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto *toggle = new QToolButton(section);
    toggle->setObjectName(QStringLiteral("preferencesSectionToggle"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    QFont bold = toggle->font();
    bold.setBold(true);
    toggle->setFont(bold);
    m_retranslations.append([toggle, english, french] { toggle->setText(tx(english, french)); });
    auto *inner = new QWidget(section);
    inner->setObjectName(QStringLiteral("preferencesSectionContent"));
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : content)
        innerColumn->addWidget(widget);
    // Collapsed at first; the content stays alive while hidden.
    inner->hide();
    // The arrow follows the toggle: down when open, right when closed, as set at the start.
    connect(toggle, &QToolButton::toggled, inner, [toggle, inner](bool open) {
        inner->setVisible(open);
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    column->addWidget(toggle, 0, Qt::AlignLeft);
    column->addWidget(inner);
    return section;
}

// Builds the checkbox and the default warehouse row, both starting from the edited copy. It needs
// the tracker to hold an object already, which the constructor provides.
QWidget *ProfilePreferencesView::buildInputPreferences()
{
    const Scale scale = Scale::of(this);
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    const UserPreferences &edited = *m_tracker->object();
    m_remember = new ZavoCheckbox(
        QStringLiteral(
            "Se souvenir du dernier produit sélectionné dans la sélection rapide de produit"),
        edited.quickProductSelectionRememberLastSelected,
        part);
    m_remember->setObjectName(QStringLiteral("preferencesRememberLastProduct"));
    // Connected after the starting value was passed to the constructor, so only later toggles
    // write to the preferences.
    connect(m_remember, &ZavoCheckbox::toggled, this, [this](bool value) {
        if (UserPreferences *preferences = m_tracker->editObject()) {
            preferences->quickProductSelectionRememberLastSelected = value;
            // Comes after the write, so that the tracker compares the new value with its reference
            // copy.
            m_tracker->checkState();
        }
    });
    column->addWidget(m_remember);

    auto *caption = new QLabel(
        QStringLiteral(
            "Entrepôt par défaut (pré-remplit la recherche lors de la sélection d'entrepôt)"),
        part);
    column->addWidget(caption);
    auto *row = new QHBoxLayout;
    m_warehouse = new ZavoWarehouseSelector(
        [this](const Warehouse &warehouse) { setDefaultWarehouse(warehouse.code, warehouse.name); },
        [](const Warehouse &warehouse) { return warehouseLabel(warehouse.code, warehouse.name); },
        part);
    m_warehouse->setObjectName(QStringLiteral("preferencesDefaultWarehouse"));
    // Sets the text directly and not through setDefaultWarehouse, since showing the stored value
    // is no edit.
    m_warehouse->setText(warehouseLabel(edited.defaultWarehouseCode, edited.defaultWarehouseName));
    m_warehouse->setFixedWidth(int(scale.sw(420)));
    m_clearWarehouse = new QToolButton(part);
    m_clearWarehouse->setObjectName(QStringLiteral("preferencesClearWarehouse"));
    m_clearWarehouse->setText(QStringLiteral("✕"));
    m_clearWarehouse->setToolTip(QStringLiteral("Retirer l'entrepôt par défaut"));
    // The button can be reached with Tab, but a click on it does not take the focus from another
    // field.
    m_clearWarehouse->setFocusPolicy(Qt::TabFocus);
    connect(m_clearWarehouse, &QToolButton::clicked, this, [this] {
        setDefaultWarehouse(std::nullopt, std::nullopt);
    });
    row->addWidget(m_warehouse);
    row->addWidget(m_clearWarehouse);
    row->addStretch(1);
    column->addLayout(row);
    return part;
}

// Code and name are stored together so that they describe the same warehouse; two empty optionals
// clear the default and leave the field blank.
void ProfilePreferencesView::setDefaultWarehouse(const std::optional<QString> &code,
                                                 const std::optional<QString> &name)
{
    UserPreferences *preferences = m_tracker->editObject();
    if (!preferences)
        return;
    preferences->defaultWarehouseCode = code;
    preferences->defaultWarehouseName = name;
    // This method is public and may be called before the content is built; the value is then
    // stored, and buildInputPreferences shows it later.
    if (m_warehouse)
        m_warehouse->setText(warehouseLabel(code, name));
    m_tracker->checkState();
}

// Trimming comes first, so a blank value counts as missing. Code "D1 " with name "Nord" gives "D1
// - Nord", code "  " with "Nord" gives "Nord", and two missing values give an empty string.
QString ProfilePreferencesView::warehouseLabel(const std::optional<QString> &code,
                                               const std::optional<QString> &name)
{
    const QString c = code.value_or(QString()).trimmed();
    const QString n = name.value_or(QString()).trimmed();
    if (c.isEmpty())
        return n;
    if (n.isEmpty())
        return c;
    return c + QStringLiteral(" - ") + n;
}

// Shows the saved filters as chips without changing the edited lists, which already hold them.
// While m_restored is false, the chips' own notices are ignored.
void ProfilePreferencesView::initBaseFilters()
{
    const UserPreferences &edited = *m_tracker->object();
    for (int i = 0; i < kEditorCount; ++i) {
        const PreferenceFilterEditor &editor = editors()[size_t(i)];
        ZavoDataListController<SearchFilter> &controller = *m_controllers[size_t(i)];
        const QList<SearchFilterField> &fields = fieldsOf(editor.entity);
        for (const SearchFilter &saved : edited.*editor.filters) {
            if (!controller.isAttached())
                break; // kept in the saved list, saved back unchanged
            const auto field = std::find_if(fields.begin(),
                                            fields.end(),
                                            [&saved](const SearchFilterField &f) {
                                                return f.fieldName == saved.fieldName;
                                            });
            // A saved filter whose field is not among the loaded definitions gets no chip but
            // stays in the edited list, so saving keeps it.
            if (field == fields.end())
                continue;
            controller.addFilter(*field, saved.query);
        }
    }
    // The chips just added announce themselves after this frame: only the
    // chip changes after them are the user's.
    QTimer::singleShot(0, this, [this] {
        // The second timer waits one more turn, so notices queued during the first are still
        // ignored. Were they counted, each restored filter would be appended again, and two saved
        // filters would become four.
        QTimer::singleShot(0, this, [this] {
            m_restored.fill(true);
            refreshSave();
        });
    });
}

// All nine flags are set together at the end of initBaseFilters, so this turns true once for the
// whole view.
bool ProfilePreferencesView::editorsRestored() const
{
    return std::all_of(m_restored.begin(), m_restored.end(), [](bool restored) { return restored; });
}

// Stops after one removal, so with two equal filters, removing one chip leaves the other saved.
// Without a match the list stays as it is.
void ProfilePreferencesView::removeSavedFilter(QList<SearchFilter> &filters,
                                               const SearchFilter &chip)
{
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i].fieldName == chip.fieldName && filters[i].query == chip.query) {
            filters.removeAt(i);
            return;
        }
}

void ProfilePreferencesView::onFilterChanged(int index, const SearchFilter &chip, bool added)
{
    if (!m_restored[size_t(index)])
        return;
    UserPreferences *preferences = m_tracker->editObject();
    if (!preferences)
        return;
    // The table's member pointer selects the list inside the edited copy: index 3 gives
    // baseCustomerFilters, index 7 baseSaleFilters.
    QList<SearchFilter> &filters = preferences->*editors()[size_t(index)].filters;
    if (added)
        filters.append(chip);
    else
        removeSavedFilter(filters, chip);
    m_tracker->checkState();
}

// Null until the content is built.
ZavoTextForm *ProfilePreferencesView::warehouseField() const
{
    return m_warehouse ? m_warehouse->field() : nullptr;
}

bool ProfilePreferencesView::canSave() const
{
    // The tracker keeps comparing against the preferences the tab opened with,
    // so after a save a change back to those is only seen against the saved ones.
    if (m_tracker->isModified())
        return true;
    // Example: the tab opens with the checkbox off, it is switched on and saved, then switched off
    // again. The tracker sees no change from the opening state, but the last saved copy has it on,
    // so saving is possible.
    return m_lastSaved && m_tracker->object() && *m_tracker->object() != *m_lastSaved;
}

void ProfilePreferencesView::refreshSave()
{
    if (!m_save)
        return;
    m_save->setEnabled(canSave());
}

void ProfilePreferencesView::onSavePreferences()
{
    const std::optional<User> &sessionUser = AppConfig::user();
    if (!sessionUser || !m_tracker->object())
        return;
    const UserPreferences &edited = *m_tracker->object();
    // Starts from the session's preferences as they are now, so values this view does not edit
    // keep changes made elsewhere since it opened. A new setting edited here must also be copied
    // below, or it would never be saved.
    UserPreferences next = AppConfig::userPreferences();
    for (const PreferenceFilterEditor &editor : editors())
        next.*editor.filters = edited.*editor.filters;
    next.quickProductSelectionRememberLastSelected
        = edited.quickProductSelectionRememberLastSelected;
    next.defaultWarehouseCode = edited.defaultWarehouseCode;
    next.defaultWarehouseName = edited.defaultWarehouseName;

    User user = *sessionUser;
    user.preferences = next.toText();
    AppConfig::setSessionUserPreferencesText(*user.preferences);
    QPointer<ProfilePreferencesView> self(this);
    // The edited preferences are copied into the callback because the user may go on editing
    // before the answer comes; m_lastSaved must hold what was sent.
    UserService::updateUser(UserUpdate::fromUser(user))
        .then(this, [self, saved = edited, userId = user.id](const ZavoResponseDTO<User> &envelope) {
            if (!self || !changeMadeOn(userId, envelope, self.data()))
                return;
            DialogHelper::showNotification(self.data(),
                                           tx("Preferences saved successfully.",
                                              "Préférences sauvegardées avec succès."),
                                           ToastKind::success);
            // The response is read only after changeMadeOn has returned true. The session then
            // takes the user record as the server returned it.
            AppConfig::setUser(*envelope.response);
            self->m_lastSaved = saved;
            self->refreshSave();
        });
}

void ProfilePreferencesView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// Also works before the content exists: the card and button are still null and the list of
// closures is empty.
void ProfilePreferencesView::retranslate()
{
    if (m_card)
        m_card->setTitle(tx("User preferences", "Préférences utilisateur"));
    if (m_save)
        m_save->setText(tx("Update", "Modifier"));
    for (const auto &apply : m_retranslations)
        apply();
}

} // namespace zavo

#include "moc_profile_preferences_view.cpp"
