/*
 * Builds and runs the form that creates or edits one delegation. The constructor fills the state
 * (options, delegate, holders, start and end) before buildForm makes the widgets, which read it
 * for their first values. Input then flows back through chooseDelegate, setHolders, setStartDay
 * and setEndDay, so the members rather than the widgets are what validation and payload() read,
 * the reason text excepted. save() commits typed dates, validates, asks delegationSaveError for a
 * last refusal, then sends a create or an update and closes the form on success.
 */
#include "pages/settings/users/representative_delegation_management_view.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/settings/common/settings_form_submit.h"
#include "pages/settings/users/delegation_rules.h"
#include "services/representative_delegation/representative_delegation_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

QLabel *formCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Drops the time of day and keeps the local date, since the date fields work on days while m_start
// and m_end hold moments.
QDateTime dayOf(const ZavoDateTime &value)
{
    return QDateTime(value.localDate(), QTime(0, 0));
}

} // namespace

RepresentativeDelegationManagementView::RepresentativeDelegationManagementView(
    std::optional<RepresentativeDelegation> delegation, QList<User> representatives, QWidget *parent)
    : QWidget(parent)
    , m_delegation(std::move(delegation))
{
    setObjectName(QStringLiteral("RepresentativeDelegationManagementView"));
    // The options come first because the holders of an existing delegation are picked out of them
    // below.
    for (const User &user : representatives)
        m_options.append(Option{user.id, user});
    if (m_delegation) {
        m_delegate = m_delegation->userId;
        // Walks the options rather than the stored ids, so the holders follow the order of the
        // representatives: options 1, 2, 3 with stored ids 3, 1 give holders 1, 3.
        for (const Option &option : m_options)
            if (m_delegation->titulaireUserIds.contains(option.value))
                m_holders.append(option);
        m_start = m_delegation->startDate;
        m_end = m_delegation->endDate;
    } else {
        // A new delegation begins as a period on the current day, with no delegate and no holder
        // chosen.
        const QDate today = ClientClock::today();
        m_start = delegationStartOf(today);
        m_end = delegationEndOf(today);
    }
    // Must come last: the builders read m_delegate, m_holders, m_start and m_end for their first
    // values.
    buildForm();
}

void RepresentativeDelegationManagementView::buildForm()
{
    setFixedWidth(int(Scale::of(this).sw(480)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(formCaption(QStringLiteral("Transférer l'accès aux clients et commandes d'un "
                                                 "commercial vers un autre pendant une période donnée."),
                                  this));
    column->addWidget(buildDelegate());
    column->addWidget(buildHolders());
    column->addWidget(buildScopeInfo());
    column->addWidget(buildDates());
    column->addWidget(formCaption(tx("Reason (optional)", "Motif (facultatif)"), this));
    m_reason = new ZavoTextForm(QString(), this);
    m_reason->setObjectName(QStringLiteral("delegationReason"));
    // The reason is optional, so the field's validators are switched off and validateForm does not
    // ask it anything.
    m_reason->setApplyValidators(false);
    m_reason->setMaxLength(255);
    m_reason->setPlaceholder(QStringLiteral("Arrêt maladie, congés, formation..."));
    if (m_delegation)
        m_reason->setText(m_delegation->motif.value_or(QString()));
    // Widgets are laid out in the order they are added, so the order of these calls is the order
    // on screen.
    column->addWidget(m_reason);
    column->addWidget(buildActions());
}

QWidget *RepresentativeDelegationManagementView::buildDelegate()
{
    QList<DropdownEntry> entries;
    for (const Option &option : m_options)
        entries.append({option.value, userDisplayName(option.data)});
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(formCaption(tx("Delegate salesperson (receives access)",
                                     "Commercial délégataire (reçoit les accès)"),
                                  block));
    // The callback reaches chooseDelegate, which also needs m_holdersField; that field is made
    // right after this one by buildHolders, so a choice can be handled once buildForm is done.
    m_delegateField = new ZavoDropdownButtonFormField(
        QString(),
        entries,
        m_delegate ? QVariant(*m_delegate) : QVariant(),
        [this](const QVariant &value) { chooseDelegate(value.toLongLong()); },
        block);
    m_delegateField->setObjectName(QStringLiteral("delegationDelegate"));
    column->addWidget(m_delegateField);
    return block;
}

QWidget *RepresentativeDelegationManagementView::buildHolders()
{
    auto *block = new QWidget(this);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(formCaption(tx("Holder salespeople (whose access is delegated)",
                                     "Commerciaux titulaires (dont les accès sont délégués)"),
                                  block));
    ZavoMultiSelect<qint64, User>::Params params;
    // The present delegate is already left out here, so an edited delegation opens with the same
    // choices that chooseDelegate would give.
    params.items = holderChoices();
    params.selectedItems = m_holders;
    params.itemLabel = [](const Option &option) { return userDisplayName(option.data); };
    params.emptyText = tx("Select one or many representative...",
                          "Sélectionner un ou plusieurs commerciaux...");
    // The field reports a change and setHolders stores it, which keeps m_holders the one list that
    // holderIds() reads.
    params.onChanged = [this](const QList<Option> &chosen) { setHolders(chosen); };
    params.matchTriggerWidth = true;
    m_holdersField = new ZavoMultiSelect<qint64, User>(std::move(params), block);
    m_holdersField->setObjectName(QStringLiteral("delegationHolders"));
    column->addWidget(m_holdersField);
    return block;
}

QWidget *RepresentativeDelegationManagementView::buildScopeInfo()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("delegationScope"));
    // Makes Qt draw this plain widget's background from the style sheet below. The sheet finds the
    // panel by its object name, so the two names must stay the same.
    panel->setAttribute(Qt::WA_StyledBackground);
    // A pale panel in both themes: its lines keep a dark ink.
    panel->setStyleSheet(QStringLiteral("#delegationScope { background: %1; border-radius: 6px; }"
                                        " #delegationScope QLabel { color: %2; background: transparent; }")
                             .arg(QColor(Palette::kBluePale).name(), QColor(Palette::kSlate800).name()));
    auto *column = new QVBoxLayout(panel);
    auto *heading = new QLabel(tx("Delegated scope", "Portée déléguée"), panel);
    heading->setFont(ZavoTheme::font(TextStyle::bodyMedium, Scale::of(this), QFont::Bold));
    column->addWidget(heading);
    const QString lines[3] = {tx("All customers assigned to A", "Tout les clients affectés à A"),
                              tx("All commands assigned to A", "Toutes les commandes affectés à A"),
                              tx("Read and edit access (acts on behalf of A)",
                                 "Accès en lecture et modification (agit au nom de A)")};
    for (const QString &line : lines)
        column->addWidget(new QLabel(QStringLiteral("- ") + line, panel));
    return panel;
}

QWidget *RepresentativeDelegationManagementView::buildDates()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_startField = new ZavoDateFormField(row);
    m_startField->setObjectName(QStringLiteral("delegationStart"));
    m_startField->setLabel(tx("Start date", "Date de début"));
    // The rule reads m_start and m_end, not the value handed in, because it needs both ends of the
    // period. An empty string still counts as an error, one without words. Start 10 March with end
    // 8 March marks both fields; a missing end marks the end field alone. Equal moments pass.
    m_startField->setValidator([this](const ZavoDateFormField::Date &) -> std::optional<QString> {
        if (!m_start || (m_end && *m_end < *m_start))
            return QString();
        return std::nullopt;
    });
    connect(m_startField, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) {
                // An emptied field passes on no day, which clears m_start and makes the validator
                // refuse it.
                setStartDay(date ? std::optional<QDate>(date->date()) : std::nullopt);
            });
    m_endField = new ZavoDateFormField(row);
    m_endField->setObjectName(QStringLiteral("delegationEnd"));
    m_endField->setLabel(tx("End date", "Date de fin"));
    m_endField->setValidator([this](const ZavoDateFormField::Date &) -> std::optional<QString> {
        if (!m_end || (m_start && *m_end < *m_start))
            return QString();
        return std::nullopt;
    });
    connect(m_endField, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) {
                setEndDay(date ? std::optional<QDate>(date->date()) : std::nullopt);
            });
    for (ZavoDateFormField *field : {m_startField, m_endField}) {
        field->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The validators return empty messages, so a field shows its error state without a text
        // line.
        field->setShowErrorText(false);
        field->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
        layout->addWidget(field);
    }
    // An edited delegation and a new one both arrive here with their dates set; the field gets the
    // bare day.
    if (m_start)
        m_startField->setValue(dayOf(*m_start));
    if (m_end)
        m_endField->setValue(dayOf(*m_end));
    return row;
}

QWidget *RepresentativeDelegationManagementView::buildActions()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto *cancel = new QPushButton(tx("Cancel", "Annuler"), row);
    cancel->setObjectName(QStringLiteral("delegationCancel"));
    cancel->setFlat(true);
    // Closes with false and sends nothing: edits live in this form's own members until save().
    connect(cancel, &QPushButton::clicked, this, [this] { DialogHelper::closeWith(this, false); });
    layout->addWidget(cancel);
    m_save = new ZavoElevatedButton(m_delegation ? tx("Save", "Sauvegarder") : tx("Add", "Ajouter"),
                                    row);
    m_save->setObjectName(QStringLiteral("delegationSave"));
    connect(m_save, &QAbstractButton::clicked, this, &RepresentativeDelegationManagementView::save);
    layout->addWidget(m_save);
    return row;
}

QList<RepresentativeDelegationManagementView::Option>
RepresentativeDelegationManagementView::holderChoices() const
{
    QList<Option> choices;
    // Compares an id with an optional. While no delegate is chosen the two are never equal, so
    // every option is offered; with delegate 2, options 1, 2, 3 give 1 and 3.
    for (const Option &option : m_options)
        if (option.value != m_delegate)
            choices.append(option);
    return choices;
}

// The delegate never stays among the holders, nor among their choices.
void RepresentativeDelegationManagementView::chooseDelegate(qint64 id)
{
    // Set before holderChoices() is called below, since that reads m_delegate. With options 1, 2,
    // 3 and holders 2, 3, choosing 2 leaves holder 3 and the choices 1 and 3.
    m_delegate = id;
    m_holders.removeIf([id](const Option &option) { return option.value == id; });
    m_holdersField->setItems(holderChoices());
    m_holdersField->setSelectedItems(m_holders);
    // Brings the button in line when the choice comes from a caller rather than from the dropdown.
    m_delegateField->button()->setValue(QVariant(id));
    // There is a delegate now, so the mark left by a refused save goes.
    markDelegate(false);
}

void RepresentativeDelegationManagementView::setHolders(const QList<Option> &holders)
{
    // The list is taken as it comes: the delegate is kept out by the choices offered in the field,
    // not by a test here.
    m_holders = holders;
    m_holdersField->setSelectedItems(m_holders);
}

void RepresentativeDelegationManagementView::setStartDay(const std::optional<QDate> &day)
{
    // The day is turned into the moment given by delegationStartOf; clearing the field clears the
    // member, so an old date cannot be saved.
    m_start = day ? std::optional<ZavoDateTime>(delegationStartOf(*day)) : std::nullopt;
    revalidateDates();
}

void RepresentativeDelegationManagementView::setEndDay(const std::optional<QDate> &day)
{
    // Uses delegationEndOf, the counterpart for the last day. The two are not interchangeable: the
    // validators compare the resulting moments, not the days.
    m_end = day ? std::optional<ZavoDateTime>(delegationEndOf(*day)) : std::nullopt;
    revalidateDates();
}

// Each date's rule names the other one: a mark left by one field goes once
// the other puts the period right.
void RepresentativeDelegationManagementView::revalidateDates()
{
    // Nothing is checked while neither field is marked, so a form being filled in is not marked
    // early by this path. Once one is, both are checked, as a change on one side can settle or
    // cause an error on the other.
    if (m_startField->hasError() || m_endField->hasError()) {
        m_startField->validate();
        m_endField->validate();
    }
}

QList<qint64> RepresentativeDelegationManagementView::holderIds() const
{
    QList<qint64> ids;
    for (const Option &option : m_holders)
        ids.append(option.value);
    return ids;
}

void RepresentativeDelegationManagementView::markDelegate(bool refused)
{
    m_delegateMarked = refused;
    // The selector matches the object name given in buildDelegate; an empty sheet takes the border
    // away again.
    m_delegateField->setStyleSheet(
        refused ? QStringLiteral("#delegationDelegate { border: 1px solid %1; border-radius: 4px; }")
                      .arg(QColor(Palette::kError).name())
                : QString());
}

bool RepresentativeDelegationManagementView::validateForm()
{
    // Each check runs before the results are joined. Joined directly with &&, the first failure
    // would keep the later fields from being marked, and the user would find errors one at a time.
    markDelegate(!m_delegate.has_value());
    const bool startValid = !m_startField->validate().has_value();
    const bool endValid = !m_endField->validate().has_value();
    return m_delegate.has_value() && startValid && endValid;
}

RepresentativeDelegationPayload RepresentativeDelegationManagementView::payload() const
{
    // Id 0 goes out for a new delegation. The other fallbacks let this public method be called on
    // an incomplete form; save() comes here after validateForm has found delegate, start and end
    // present.
    return RepresentativeDelegationPayload::make(m_delegation ? m_delegation->id : 0,
                                                 m_delegate.value_or(0),
                                                 holderIds(),
                                                 m_start.value_or(ZavoDateTime()),
                                                 m_end.value_or(ZavoDateTime()),
                                                 m_reason->text());
}

void RepresentativeDelegationManagementView::notifyError(const QString &message)
{
    DialogHelper::showNotification(this, tx("Error", "Erreur"), ToastKind::error, message);
}

void RepresentativeDelegationManagementView::save()
{
    // Typed text is committed first, so that a date still being edited can reach m_start or m_end
    // before they are checked.
    m_startField->commitTypedText();
    m_endField->commitTypedText();
    // m_saving is set and cleared by the submit helper below; while it is set a second click sends
    // nothing.
    if (m_saving || !validateForm())
        return;
    // Runs after the field checks and also weighs the holders, which validateForm does not look
    // at. Its message is shown as a notification since no field is marked for it.
    if (const auto refused = delegationSaveError(m_delegate, holderIds(), m_start, m_end)) {
        notifyError(*refused);
        return;
    }
    // Captured by value, so the closing message matches the call that was sent.
    const bool creating = !m_delegation;
    submitSettingsForm(
        this,
        creating ? RepresentativeDelegationService::create(payload())
                 : RepresentativeDelegationService::update(payload()),
        [this](bool busy) { m_saving = busy; },
        [this, creating](const RepresentativeDelegation &) {
            closeSavedSettingsForm(this,
                                   creating ? tx("Delegation created.", "Délégation créée.")
                                            : tx("Delegation updated.", "Délégation mise à jour."));
        });
}

} // namespace zavo

#include "moc_representative_delegation_management_view.cpp"
