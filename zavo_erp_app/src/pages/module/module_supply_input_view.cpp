/*
 * Edits the supply input module: base margin, address of the provisioning application, purchasing
 * teams, provisioning statuses and the two roles a status can hold. The module, the teams and the
 * status catalogue are loaded one after another, then the form is built once; later changes to
 * teams or statuses reload only their list and rebuild only their chips. Margin, address and the
 * two roles travel together on save(), while teams and statuses are handled in dialogs of their
 * own. m_module carries the role choices not yet saved, so they survive a rebuild.
 */
#include "pages/module/module_supply_input_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/provisioning_link_helper.h"
#include "helpers/supply_status_style_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/module/module_texts.h"
#include "pages/module/supply_status_detail_page.h"
#include "pages/module/team_detail_page.h"
#include "services/module/module_service.h"
#include "services/provisioning/provisioning_service.h"
#include "services/value_list/value_list_service.h"
#include "styles/picture_icon.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/surface_scroll.h"
#include "theme/widgets/flow_layout.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Draws a filled circle 16 pixels wide in a 24 pixel square, leaving a margin of 4 on each side.
QIcon supplyStatusDotIcon(QRgb colour)
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content, so it must be cleared before a shape is drawn that
    // doesn't cover it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // fromRgba() keeps the colour's alpha, which the QColor constructor taking a QRgb would
    // ignore.
    painter.setBrush(QColor::fromRgba(colour));
    painter.drawEllipse(QRectF(4, 4, 16, 16));
    return pictureIcon(pixmap);
}

// The common look of team and status chips: transparent, thin border, normal weight.
ZavoElevatedButton *supplyInputChip(const QString &label, const QIcon &icon, QWidget *parent)
{
    auto *chip = new ZavoElevatedButton(label, parent);
    chip->setIcon(icon);
    chip->setBackgroundColor(QColor(Qt::transparent));
    // The label colour is set again on a change of theme; otherwise dark text could remain on a
    // dark surface.
    followTheme(chip, [chip] { chip->setForegroundColor(ZavoTheme::current().onSurface); });
    chip->setBorderSide(BorderSide{QColor(Palette::kDisabledBorder), 1});
    chip->setBoldLabel(false);
    return chip;
}

// A dialog header with its title on the left and its close button.
ZavoDialogModalHeader *supplyInputHeader(const QString &title)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

// Empties a box but keeps its layout for the next filling. Only direct children are listed, as
// their own children are destroyed with them. deleteLater() leaves a chip alive until control
// returns to the event loop, so a chip whose click is still being handled isn't destroyed under
// its own signal.
void clearBox(QWidget *box)
{
    for (QWidget *child : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->deleteLater();
}

} // namespace

// One margin formatter is made here and shared: the field uses it for typing, buildForm() to write
// the stored number and save() to read it back, so all three agree on the format.
ModuleSupplyInputView::ModuleSupplyInputView(AppContext &context, QWidget *parent)
    : ModuleSettingsFrame(QStringLiteral("ModuleSupplyInputView"), parent)
    , m_context(context)
    , m_marginFormat(
          std::make_shared<ZavoNumberTextInputFormatter>(5,
                                                         ZavoNumberFormatterOptions{}.integerDigits(
                                                             13)))
{
    QTimer::singleShot(0, this, &ModuleSupplyInputView::loadModule);
}

void ModuleSupplyInputView::loadModule()
{
    ModuleService::getSupplyInputModule()
        .then(this, [this](const ZavoResponseDTO<SupplyInputModule> &envelope) {
            m_module = ApiHelpers::readResponse(envelope, this, false, true).result();
            // Only the module itself is indispensable. If it can't be read the dialog closes,
            // whereas an unread team or status list is merely reported in the form.
            if (!m_module)
                return closeDialog();
            // The form is built last because it shows both lists. Each step starts when the one
            // before has ended, and a list that failed to load still lets the chain go on. Each
            // continuation has `this` as context, so closing the dialog midway stops the chain.
            loadTeams().then(this, [this] { loadStatuses().then(this, [this] { buildForm(); }); });
        });
}

// Runs before the form exists and again after the teams were managed. It only updates the data;
// the caller decides when to redraw.
QFuture<void> ModuleSupplyInputView::loadTeams()
{
    return ValueListService::getValueList(QStringLiteral("PURCHASING_TEAM"))
        .then(this, [this](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            const auto teams = ApiHelpers::readResponse(envelope, this, false, true).result();
            // The flag is set anew on each read. After a failed reload m_teams still holds the
            // earlier list, but rebuildTeams() shows the unread line instead of teams that may be
            // out of date.
            m_teamsUnread = !teams;
            if (teams)
                m_teams = *teams;
        });
}

// Works like loadTeams(): the flag follows the latest read, and a failed one leaves the old
// catalogue in place but hidden.
QFuture<void> ModuleSupplyInputView::loadStatuses()
{
    return ProvisioningService::getStatusCatalog()
        .then(this, [this](const ZavoResponseDTO<ProvisioningStatusCatalog> &envelope) {
            const auto catalogue = ApiHelpers::readResponse(envelope, this, false, true).result();
            m_statusesUnread = !catalogue;
            if (catalogue)
                m_catalogue = *catalogue;
        });
}

// Runs once, at the end of the loading chain, and requires m_module to be set. The boxes for
// teams, statuses and roles are created empty here and filled by the two rebuild methods.
void ModuleSupplyInputView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget(this);
    keepModuleSize(form, 1000, 700);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));
    auto card = [&](QWidget *content) {
        auto *zavoCard = new ZavoCard(content, form);
        zavoCard->setShadowStyle(BoxShadowStyleEnum::style1);
        return zavoCard;
    };

    auto *marginContent = new QWidget;
    auto *marginColumn = new QVBoxLayout(marginContent);
    marginColumn->addWidget(moduleBlockTitle(tx("Base margin", "Marge de base"), marginContent));
    marginColumn->addWidget(moduleHelpLine(tx("Default margin in seizure.",
                                              "Marge par défault en saisie approvisionnement."),
                                           marginContent));
    m_margin = new ZavoNumberForm(QString(), marginContent);
    m_margin->setObjectName(QStringLiteral("supplyInputMargin"));
    m_margin->setFormatter(m_marginFormat);
    m_margin->setApplyValidators(false);
    m_margin->setPlaceholder(tx("Enter value", "Saisir une valeur"));
    // A module without a base margin shows a formatted 0, the same value save() stores when the
    // field holds no readable number.
    m_margin->setText(
        ZavoDoubleExtension::toStringFromFormatter(m_module->parameters.baseMargin.value_or(0),
                                                   *m_marginFormat));
    marginColumn->addWidget(m_margin);

    auto *addressContent = new QWidget;
    auto *addressColumn = new QVBoxLayout(addressContent);
    addressColumn->addWidget(
        moduleBlockTitle(tx("Provisioning application", "Application Approvisionnement"),
                         addressContent));
    addressColumn->addWidget(moduleHelpLine(
        tx("Address of the Provisioning web application. Once set, an order header offers a "
           "shortcut to that order in the application.",
           "Adresse de l'application web Approvisionnement. Renseignée, l'entête d'une commande "
           "propose un raccourci vers la commande dans cette application."),
        addressContent));
    m_address = new ZavoTextForm(QString(), addressContent);
    m_address->setObjectName(QStringLiteral("supplyInputAddress"));
    m_address->setApplyValidators(false);
    m_address->setMaxLength(500);
    m_address->setPlaceholder(QStringLiteral("https://appro.example.com"));
    m_address->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText);
    m_address->setText(m_module->parameters.appUrl.value_or(QString()));
    addressColumn->addWidget(m_address);

    auto *top = new QHBoxLayout;
    // The stretches 1 and 2 give the address twice the width of the margin, as an address is
    // longer.
    top->addWidget(card(marginContent), 1);
    top->addWidget(card(addressContent), 2);
    column->addLayout(top);

    auto *teamsContent = new QWidget;
    auto *teamsColumn = new QVBoxLayout(teamsContent);
    auto *teamsHead = new QHBoxLayout;
    teamsHead->addWidget(moduleBlockTitle(tx("Purchasing teams", "Équipes d'achat"), teamsContent),
                         1);
    auto *manage = new ZavoElevatedButton(tx("Manage teams", "Gérer les équipes"), teamsContent);
    manage->setObjectName(QStringLiteral("supplyInputManageTeams"));
    manage->setIcon(kitIcon(KitIcon::person, Qt::white));
    connect(manage, &QAbstractButton::clicked, this, [this] { manageTeams(); });
    teamsHead->addWidget(manage);
    teamsColumn->addLayout(teamsHead);
    teamsColumn->addWidget(moduleHelpLine(
        tx("Teams sourcing order lines in the Provisioning application. Click a team to manage "
           "its suppliers and users.",
           "Équipes qui sourcent les lignes de commandes dans l'application Approvisionnement. "
           "Cliquez sur une équipe pour gérer ses fournisseurs et ses utilisateurs."),
        teamsContent));
    m_teamBox = new QWidget(teamsContent);
    m_teamBox->setObjectName(QStringLiteral("supplyInputTeams"));
    // The layout installs itself on the box, and rebuildTeams() adds its chips through
    // m_teamBox->layout(), so it has to be there before the first rebuild.
    new FlowLayout(m_teamBox, int(scale.sw(8)), int(scale.sh(6)));
    teamsColumn->addWidget(m_teamBox);
    column->addWidget(card(teamsContent));

    auto *statusContent = new QWidget;
    auto *statusColumn = new QVBoxLayout(statusContent);
    auto *statusHead = new QHBoxLayout;
    statusHead->addWidget(moduleBlockTitle(tx("Provisioning statuses",
                                              "Statuts d'approvisionnement"),
                                           statusContent),
                          1);
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"), statusContent);
    add->setObjectName(QStringLiteral("supplyInputAddStatus"));
    add->setIcon(kitIcon(KitIcon::add, Qt::white));
    // No status passed means a new one is to be created.
    connect(add, &QAbstractButton::clicked, this, [this] { openStatusDetail(std::nullopt); });
    statusHead->addWidget(add);
    statusColumn->addLayout(statusHead);
    statusColumn->addWidget(moduleHelpLine(
        tx("Statuses buyers set on lines. Their category decides what the app does: purchase "
           "needs screen, receptions screen, closed line.",
           "Statuts que les acheteurs posent sur les lignes. Leur catégorie décide de ce que fait "
           "l'application : écran Besoins, écran Réceptions, ligne terminée."),
        statusContent));
    m_statusBox = new QWidget(statusContent);
    m_statusBox->setObjectName(QStringLiteral("supplyInputStatuses"));
    new FlowLayout(m_statusBox, int(scale.sw(8)), int(scale.sh(6)));
    statusColumn->addWidget(m_statusBox);
    auto *divider = new QFrame(statusContent);
    divider->setFrameShape(QFrame::HLine);
    statusColumn->addWidget(divider);
    m_rolesBox = new QWidget(statusContent);
    // The roles stand side by side, one block each; the layout is reached later through
    // m_rolesBox->layout().
    new QHBoxLayout(m_rolesBox);
    m_rolesBox->layout()->setContentsMargins(0, 0, 0, 0);
    statusColumn->addWidget(m_rolesBox);
    statusColumn->addStretch(1);
    auto *statusCard = card(statusContent);
    // card() has made the form the parent; the card is detached here so that it can be handed to
    // the scroll area instead.
    statusCard->setParent(nullptr);
    // The stretch gives the statuses all the height the other cards leave, and a long catalogue
    // scrolls inside it while the buttons stay visible.
    column->addWidget(surfaceScroll(statusCard, form), 1);

    column->addLayout(buttonRow(form));
    // Both rebuilds need the boxes made above, and they run before showForm() so that the form
    // appears already filled.
    rebuildTeams();
    rebuildStatuses();
    showForm(form);
}

// Puts one help line in a box in place of its usual content. The box must already have a layout.
void ModuleSupplyInputView::addUnreadLine(QWidget *box, const QString &text, const QString &name)
{
    QLabel *line = moduleHelpLine(text, box);
    line->setObjectName(name);
    box->layout()->addWidget(line);
}

void ModuleSupplyInputView::rebuildTeams()
{
    // The box is null until buildForm() has run, so a call before that does nothing.
    if (!m_teamBox)
        return;
    clearBox(m_teamBox);
    // The list holds plain pointers to chips that clearBox() has just marked for deletion; it must
    // not outlive them.
    m_teamChips.clear();
    // Leaving here keeps a failed read distinct from an empty list, which would show no chip and
    // no message.
    if (m_teamsUnread) {
        addUnreadLine(m_teamBox,
                      tx("The purchasing teams could not be read.",
                         "Les équipes d'achat n'ont pas pu être lues."),
                      QStringLiteral("supplyInputTeamsUnread"));
        return;
    }
    for (const ValueItem &team : std::as_const(m_teams)) {
        // A team with code "T1" and name "Fruit" reads "T1 - Fruit".
        auto *chip = supplyInputChip(team.code + QStringLiteral(" - ") + team.name,
                                     QIcon(),
                                     m_teamBox);
        followThemeIcon(chip, KitIcon::lorry, themeColour(&ThemeSpec::onSurface));
        chip->setObjectName(QStringLiteral("supplyInputTeamChip"));
        chip->setToolTip(tx("Manage the team's suppliers and users",
                            "Gérer les fournisseurs et les utilisateurs de l'équipe"));
        // The team is captured by value, because m_teams may be replaced by a reload while the
        // chip is still there.
        connect(chip, &QAbstractButton::clicked, this, [this, team] { openTeamDetail(team); });
        m_teamBox->layout()->addWidget(chip);
        m_teamChips << chip;
    }
}

// Redraws the status chips and the two role choices together, since both come from the same
// catalogue: a status added, renamed or deleted must change in each. Called by buildForm() and
// after a status was edited.
void ModuleSupplyInputView::rebuildStatuses()
{
    if (!m_statusBox)
        return;
    clearBox(m_statusBox);
    m_statusChips.clear();
    if (m_statusesUnread) {
        // Nor are the roles' choices offered without them: the stored ones stay.
        clearBox(m_rolesBox);
        // The dropdowns have just been marked for deletion with the box's content, so the pointers
        // are reset. The role ids in m_module stay untouched and a save sends them unchanged.
        m_defaultChoice = nullptr;
        m_orderedChoice = nullptr;
        const QString unread = tx("The statuses could not be read.",
                                  "Les statuts n'ont pas pu être lus.");
        addUnreadLine(m_statusBox, unread, QStringLiteral("supplyInputStatusesUnread"));
        addUnreadLine(m_rolesBox, unread, QStringLiteral("supplyInputRolesUnread"));
        return;
    }
    // The dot colours depend on the theme in force now; they are worked out when the chips are
    // built.
    const auto brightness = ZavoTheme::isDark() ? SupplyStatusBrightness::dark
                                                : SupplyStatusBrightness::light;
    for (const SupplyStatus &status : std::as_const(m_catalogue.statuses)) {
        const SupplyStatusStyle style = supplyStatusStyle(status, brightness);
        auto *chip = supplyInputChip(status.label(), supplyStatusDotIcon(style.base), m_statusBox);
        chip->setObjectName(QStringLiteral("supplyInputStatusChip"));
        chip->setToolTip(statusTooltip(status));
        // The chip keeps its own copy of the status, which stays valid when the catalogue is
        // reloaded.
        connect(chip, &QAbstractButton::clicked, this, [this, status] { openStatusDetail(status); });
        m_statusBox->layout()->addWidget(chip);
        m_statusChips << chip;
    }

    clearBox(m_rolesBox);
    // Builds the block for one role: title, help line and a dropdown limited to one category. The
    // pointer to member says which id of the parameters is shown and changed, so the same code
    // serves both roles.
    auto role = [this](const QString &title,
                       const QString &help,
                       SupplyStatusCategoryEnum category,
                       qint64 SupplyInputParameter::*member,
                       const QString &name) -> ZavoDropdownButton * {
        auto *block = new QWidget(m_rolesBox);
        auto *blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->addWidget(moduleBlockTitle(title, block));
        blockColumn->addWidget(moduleHelpLine(help, block));
        QList<DropdownEntry> entries;
        QVariant selected;
        // Read from m_module rather than from the server, so a choice made but not yet saved is
        // selected again after a rebuild.
        const qint64 current = m_module->parameters.*member;
        for (const SupplyStatus &status : std::as_const(m_catalogue.statuses)) {
            // A role accepts statuses of its own category only: the default must be pending, the
            // ordered one must be to receive.
            if (status.categoryEnum() != category)
                continue;
            DropdownEntry entry;
            entry.value = QVariant::fromValue(status.id);
            // Falls back to the code when the name is absent or empty, so that no entry is blank.
            entry.label = status.name && !status.name->isEmpty() ? *status.name : status.code;
            entries << entry;
            // If the stored id isn't among the entries, for instance because that status changed
            // category, `selected` stays invalid and nothing is preselected; the stored id remains
            // until another is picked.
            if (status.id == current)
                selected = entry.value;
        }
        auto *field = new ZavoDropdownButtonFormField(
            title,
            entries,
            selected,
            [this, member](const QVariant &value) {
                // An invalid value carries no id; toLongLong() would make it 0 and overwrite the
                // stored role. A valid one goes directly into m_module, where
                // deleteBlockedReason() sees it at once and save() sends it.
                if (value.isValid())
                    m_module->parameters.*member = value.toLongLong();
            },
            block);
        field->setObjectName(name);
        blockColumn->addWidget(field);
        m_rolesBox->layout()->addWidget(block);
        return field->button();
    };
    m_defaultChoice = role(tx("Default status", "Statut par défaut"),
                           tx("Status of lines nobody has touched yet.",
                              "Statut des lignes que personne n'a encore touchées."),
                           SupplyStatusCategoryEnum::pending,
                           &SupplyInputParameter::defaultStatusId,
                           QStringLiteral("supplyInputDefaultStatus"));
    m_orderedChoice = role(tx("“Ordered” status", "Statut « commandé »"),
                           tx("Status set by “mark as ordered” from the purchase needs.",
                              "Statut posé par « marquer commandé » depuis les besoins d'achat."),
                           SupplyStatusCategoryEnum::toReceive,
                           &SupplyInputParameter::orderedStatusId,
                           QStringLiteral("supplyInputOrderedStatus"));
}

// Gives the text explaining why a status can't be deleted, or nothing when no role uses it. The
// ids compared are those in the form, saved or not: with default 3 and ordered 5, status 3 is
// blocked, and picking 4 as default frees it for the next opening of its dialog.
std::optional<QString> ModuleSupplyInputView::deleteBlockedReason(
    const std::optional<SupplyStatus> &status) const
{
    // A status still to be created has no role yet, hence no reason.
    if (!status || !m_module)
        return std::nullopt;
    if (status->id == m_module->parameters.defaultStatusId)
        return tx("Not possible: this is the module's default status. Pick another one below "
                  "before deleting it.",
                  "Impossible : c'est le statut par défaut du module. Désignez-en un autre "
                  "ci-dessous avant de le supprimer.");
    // Tested second, so a status holding both roles reports the default one first.
    if (status->id == m_module->parameters.orderedStatusId)
        return tx("Not possible: this is the status set by “mark as ordered”. Pick another one "
                  "below before deleting it.",
                  "Impossible : c'est le statut posé par « marquer commandé ». Désignez-en un "
                  "autre ci-dessous avant de le supprimer.");
    return std::nullopt;
}

QString ModuleSupplyInputView::statusTooltip(const SupplyStatus &status)
{
    return status.code + QStringLiteral(" · ") + supplyStatusCategoryLabel(status.categoryEnum());
}

// Opens the editor on one status, or on a blank one, and completes once the dialog has closed and,
// after a change, the chips have been redrawn.
QFuture<void> ModuleSupplyInputView::openStatusDetail(const std::optional<SupplyStatus> &status)
{
    const QString title
        = status ? tx(QStringLiteral("Status %1"), QStringLiteral("Statut %1")).arg(status->label())
                 : tx("New status", "Nouveau statut");
    // The reason is worked out at opening and handed over; the editor doesn't look at the roles
    // itself.
    auto *editor = new SupplyStatusDetailPage(status, deleteBlockedReason(status));
    return DialogHelper::custom<bool>(this, supplyInputHeader(title), editor, moduleDialogOptions())
        .then(this,
              [this](std::optional<bool> changed) {
                  // Covers both a dialog closed without an answer and an explicit false: neither
                  // changed anything, so the reload is spared. Both branches return a future, and
                  // unwrap() below flattens the nested result.
                  if (changed != true)
                      return QtFuture::makeReadyFuture();
                  // The whole catalogue is read again instead of patching one entry, which handles
                  // adding, editing and deleting alike.
                  return loadStatuses().then(this, [this] { rebuildStatuses(); });
              })
        .unwrap();
}

QFuture<void> ModuleSupplyInputView::manageTeams()
{
    ValueListSelectorParams params;
    params.listIdentifier = QStringLiteral("PURCHASING_TEAM");
    params.canAdd = true;
    params.canEdit = true;
    params.canDelete = true;
    // The cancel callback must be in the parameters before the page exists, as they are moved into
    // its constructor. It therefore holds a shared slot that is filled just after the page is
    // made. The QPointer turns null when the page is destroyed, so a late call does nothing.
    auto held = std::make_shared<QPointer<QWidget>>();
    params.onCancel = [held] {
        if (*held)
            DialogHelper::close(*held);
    };
    auto *page = new ValueListSelectorPage(std::move(params));
    *held = page;
    page->setObjectName(QStringLiteral("purchasingTeamsList"));
    const QSizeF size = ZavoTheme::getModalContentSize(this);
    // The width is fixed at 900 scaled units, and the height follows the room the theme allows a
    // modal.
    page->setFixedSize(int(Scale::of(this).sw(900)), int(size.height()));
    return DialogHelper::customDialog(this,
                                      supplyInputHeader(tx("Purchasing teams", "Équipes d'achat")),
                                      page,
                                      moduleDialogOptions())
        .then(this,
              [this](std::optional<QVariant>) {
                  // The dialog's value is ignored and the teams are read again however it closed,
                  // since it doesn't say here whether a team was changed.
                  return loadTeams().then(this, [this] { rebuildTeams(); });
              })
        .unwrap();
}

// Nothing is reloaded afterwards: the chips show only code and name, and this dialog is for the
// team's suppliers and users.
QFuture<void> ModuleSupplyInputView::openTeamDetail(const ValueItem &team)
{
    // Both values are inserted in a single arg() call, so a code that happens to contain "%2"
    // isn't taken for the second placeholder.
    const QString title = tx(QStringLiteral("Team %1 - %2"), QStringLiteral("Équipe %1 - %2"))
                              .arg(team.code, team.name);
    return DialogHelper::customDialog(this,
                                      supplyInputHeader(title),
                                      new TeamDetailPage(team),
                                      moduleDialogOptions())
        .then(this, [](std::optional<QVariant>) {});
}

// Validates the address, gathers the typed values into m_module and sends all its parameters,
// including the role ids the dropdowns have already written there.
void ModuleSupplyInputView::save()
{
    if (!m_module)
        return;
    const QString address = m_address->text().trimmed();
    // A blank address is accepted, as it removes the shortcut. Any other text must pass as a web
    // address; the check comes before m_module is touched, so a refused entry leaves the
    // parameters as they were and the form open.
    if (!address.isEmpty() && !ProvisioningLinkHelper::isWebAddress(address)) {
        DialogHelper::showNotification(this,
                                       tx("The provisioning application's address must be an "
                                          "http or https address.",
                                          "L'adresse de l'application Approvisionnement doit "
                                          "être une adresse http ou https."),
                                       ToastKind::error);
        return;
    }
    SupplyInputParameter &parameters = m_module->parameters;
    // Parsed with the field's own formatter. Text that gives no number, such as an empty field, is
    // stored as 0.
    parameters.baseMargin = m_marginFormat->formatToDouble(m_margin->text()).value_or(0);
    // Blank is stored as absent rather than as an empty string, which is how the parameters
    // express that no address is set.
    parameters.appUrl = address.isEmpty() ? std::nullopt : std::optional<QString>(address);
    sendSettings<SupplyInputModule>(ModuleService::updateSupplyInputModule(parameters),
                                    m_module->code,
                                    [this](const SupplyInputModule &saved) {
                                        // Runs only once the server has accepted the change; it
                                        // gives the application's provider the module as the
                                        // server returned it.
                                        m_context.modules().setSupplyInputModule(saved);
                                    });
}

} // namespace zavo

#include "moc_module_supply_input_view.cpp"
