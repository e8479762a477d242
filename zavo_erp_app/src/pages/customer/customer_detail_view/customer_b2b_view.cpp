/*
 * Shows and edits one customer's access to the order portal, beside its accounts and draft carts.
 * A change of customer starts a chain of reads (access, themes, carts) that ends in finishLoad,
 * which shows either freshly built cards or a failure card. Choices are written straight into
 * m_access, while lead days and welcome text stay in their fields; shownBody joins the two and is
 * compared with m_storedBody to enable Save. Writes go through holdSheet, and once an account,
 * password or cart write has succeeded the tab reads everything again.
 */
#include "pages/customer/customer_detail_view/customer_b2b_view.h"

#include "components/data_list/zavo_data_list.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/record_sheet/travelling_writes.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_loader.h"
#include "components/zavo_number_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/customer/customer_detail_change_notifier.h"
#include "pages/customer/customer_detail_view/customer_b2b_accounts_card.h"
#include "pages/customer/customer_detail_view/customer_b2b_carts_card.h"
#include "pages/customer/customer_detail_view/customer_b2b_list_kit.h"
#include "pages/customer/customer_detail_view/customer_b2b_password_form.h"
#include "pages/customer/customer_detail_view/customer_b2b_rules.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_account_page.h"
#include "pages/customer/customer_detail_view/sub_page/b2b_cart_content_page.h"
#include "services/app_config.h"
#include "services/audit/audit_scopes.h"
#include "services/b2b/b2b_admin_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// A drop-down shows nothing for an invalid value, so "none" and "inherit"
// are written 0 (no record has id 0) and the three-way choice as 0, 1, 2.
enum InheritedChoice { inheritChoice, yesChoice, noChoice };

QVariant inheritedChoiceValue(const std::optional<bool> &value)
{
    return value ? (*value ? yesChoice : noChoice) : inheritChoice;
}

// The reverse of inheritedChoiceValue: 1 gives true, 2 gives false. An invalid value converts to 0
// and so falls back to inheriting.
std::optional<bool> inheritedChoiceOf(const QVariant &choice)
{
    switch (choice.toInt()) {
    case yesChoice:
        return true;
    case noChoice:
        return false;
    default:
        return std::nullopt;
    }
}

// The value is built as a qint64, the type the theme and address entries carry for their ids, so
// that the current choice can be matched with its entry.
QVariant idChoiceValue(const std::optional<qint64> &id)
{
    return QVariant::fromValue<qint64>(id.value_or(0));
}

// Anything that does not convert to a number becomes 0 too, and so means no choice.
std::optional<qint64> chosenId(const QVariant &value)
{
    const qint64 id = value.toLongLong();
    return id != 0 ? std::optional<qint64>(id) : std::nullopt;
}

QString inheritText()
{
    return tx("Inherit from module settings", "Hériter du paramétrage du module");
}

} // namespace

// Makes the three pages that do not depend on the data; the cards are added by showCards once an
// access is there. The loader is shown first, and the first look at the customer is queued, not
// run inside the constructor. The lead-time rule is made once and shared by each field that later
// rebuilds create: no negatives, zero allowed, four digits, so 9999 at most.
CustomerB2bView::CustomerB2bView(CustomerDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_leadDaysRule(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.negatives(false).zero(true).integerDigits(4)))
{
    setObjectName(QStringLiteral("CustomerB2bView"));
    m_stack = new QStackedLayout(this);
    m_unsaved = unsavedCustomerCard();
    m_loader = new ZavoLoader(this);
    m_failed = loadFailedCard();
    m_stack->addWidget(m_unsaved);
    m_stack->addWidget(m_loader);
    m_stack->addWidget(m_failed);
    m_stack->setCurrentWidget(m_loader);
    connect(&m_notifier, &FormChangeNotifierBase::changed, this, &CustomerB2bView::onCustomerChanged);
    m_queuedRead.queue(this, [this] { onCustomerChanged(); });
}

CustomerB2bView::~CustomerB2bView() = default;

// Runs at each change the notifier reports, so most of its work is deciding not to read. No
// customer, or one with id 0, shows the card that asks for a save first.
void CustomerB2bView::onCustomerChanged()
{
    const qint64 id = m_notifier.object() ? m_notifier.object()->id : 0;
    if (id == 0) {
        m_stack->setCurrentWidget(m_unsaved);
        return;
    }
    // Edits to the same customer stop here and keep the cards and what was typed in them. A read
    // that failed is not tried again from here either; that is left to reload().
    if (id == m_loadedCustomerId)
        return;
    // Set before the read is queued, so that further change signals do not queue it again. It is
    // also the id that reload() and the account dialog use.
    m_loadedCustomerId = id;
    m_queuedRead.queue(this, [this, id] { load(id); });
}

// Reads the same customer again, past the check in onCustomerChanged. Before a first customer is
// known the id is 0 and nothing happens.
void CustomerB2bView::reload()
{
    if (m_loadedCustomerId != 0)
        load(m_loadedCustomerId);
}

// First step of the chain: access, then themes, then carts, each started from the answer to the
// one before. Each continuation checks its QPointer, because the tab may be closed while a request
// is under way.
void CustomerB2bView::load(qint64 customerId)
{
    m_loading = true;
    m_stack->setCurrentWidget(m_loader);
    QPointer<CustomerB2bView> self(this);
    B2bAdminService::getAccessByCustomer(customerId)
        .then(this, [self, customerId](const ZavoResponseDTO<B2bCustomerAccess> &envelope) {
            if (!self)
                return;
            auto access = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            // An access that could not be read is passed on empty; finishLoad then shows the
            // failure card, after the other reads have ended.
            self->loadThemesThenCarts(customerId, std::move(access));
        });
}

void CustomerB2bView::loadThemesThenCarts(qint64 customerId,
                                          std::optional<B2bCustomerAccess> access)
{
    QPointer<CustomerB2bView> self(this);
    B2bAdminService::listThemes().then(
        this, [self, customerId, access](const ZavoResponseDTO<QList<B2bTheme>> &envelope) {
            if (!self)
                return;
            auto themes = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
            // Without its themes the access would offer only to inherit the module's.
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                return self->finishLoad(std::nullopt, {}, std::nullopt);
            // An answer that did not fail but holds no themes counts as an empty list, which
            // leaves "inherit" as the only theme offered.
            self->loadCarts(customerId, access, themes.value_or(QList<B2bTheme>()));
        });
}

void CustomerB2bView::loadCarts(qint64 customerId,
                                std::optional<B2bCustomerAccess> access,
                                QList<B2bTheme> themes)
{
    QPointer<CustomerB2bView> self(this);
    B2bAdminService::searchCarts(B2bCartFilter::draftsOf(customerId))
        .then(this,
              [self, access, themes](const ZavoResponseDTO<ZavoList<B2bCart>> &envelope) {
                  if (!self)
                      return;
                  auto carts = ApiHelpers::readResponse(envelope, self.data(), false, true).result();
                  // Carts that could not be read stay apart from an empty list. They do not fail
                  // the tab: the access and accounts are still shown, and the carts card offers
                  // its own retry.
                  self->finishLoad(access, themes,
                                   carts ? std::optional(carts->dataList) : std::nullopt);
              });
}

// Every load ends here, whether it worked or not. The order matters: showCards builds the fields
// from m_access, setControllersInfos fills the ones that hold text, and keepAsStored then takes
// its snapshot from those filled fields. A snapshot taken earlier would hold empty lead days and
// welcome text, and an untouched tab would count as edited.
void CustomerB2bView::finishLoad(std::optional<B2bCustomerAccess> access,
                                 QList<B2bTheme> themes,
                                 std::optional<QList<B2bCart>> carts)
{
    m_access = std::move(access);
    m_themes = std::move(themes);
    m_carts = std::move(carts);
    m_loading = false;
    if (m_access) {
        showCards();
        setControllersInfos();
        keepAsStored();
    } else {
        // Left on the loader the tab could never be used again: say what failed.
        m_stack->setCurrentWidget(m_failed);
    }
    // Sent after a failure as well, so a listener cannot take it as proof that an access was read.
    emit loadFinished();
}

// Needs an access in m_access, as the sections read it without a check. The whole set is rebuilt
// at each load, and pointers such as m_save, m_leadDays and m_welcome are set again on the way, so
// whatever fills the fields must run after it.
void CustomerB2bView::showCards()
{
    if (m_cards) {
        // Out of the tab at once: until the deferred delete runs, the old
        // cards' controls would otherwise still be found beside the new ones.
        m_stack->removeWidget(m_cards);
        m_cards->hide();
        m_cards->setParent(nullptr);
        m_cards->deleteLater();
    }
    auto *cards = new QWidget(this);
    cards->setObjectName(QStringLiteral("b2bCards"));
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildAccessSection(), 1);
    auto *right = new QVBoxLayout;
    // Each card only asks, through its signals; the dialogs, requests and reloads are run by this
    // tab.
    m_accountsCard = new CustomerB2bAccountsCard(m_access->accounts, mayChange(), cards);
    connect(m_accountsCard, &CustomerB2bAccountsCard::passwordRequested, this,
            &CustomerB2bView::setAccountPassword);
    connect(m_accountsCard, &CustomerB2bAccountsCard::addRequested, this, [this] {
        openAccount(std::nullopt);
    });
    connect(m_accountsCard, &CustomerB2bAccountsCard::editRequested, this,
            [this](const B2bAccount &account) { openAccount(account); });
    connect(m_accountsCard, &CustomerB2bAccountsCard::deleteRequested, this,
            &CustomerB2bView::deleteAccount);
    right->addWidget(m_accountsCard, 1);
    m_cartsCard = new CustomerB2bCartsCard(m_carts, mayChange(), cards);
    connect(m_cartsCard, &CustomerB2bCartsCard::deleteRequested, this, &CustomerB2bView::deleteCart);
    connect(m_cartsCard, &CustomerB2bCartsCard::retryRequested, this, &CustomerB2bView::reload);
    connect(m_cartsCard, &CustomerB2bCartsCard::cartRequested, this,
            &CustomerB2bView::showCartContent);
    right->addWidget(m_cartsCard, 1);
    row->addLayout(right, 2);
    m_cards = cards;
    m_stack->addWidget(cards);
    m_stack->setCurrentWidget(cards);
}

// Fills only the fields whose text is kept outside m_access or, for the tariff, in a hidden id
// field. The check boxes and drop-downs got their values when they were built.
void CustomerB2bView::setControllersInfos()
{
    if (!m_access)
        return;
    // No value gives an empty field while zero gives "0", so that accessBody can tell the two
    // apart when it reads the lead days back.
    const auto decimal = [](const std::optional<qint64> &value) {
        return value ? QString::number(*value) : QString();
    };
    if (m_tariffId) {
        // The selector takes its id from the hidden line edit, so it is told of the change after
        // the new text is in place.
        m_tariffId->setText(decimal(m_access->tariffId));
        if (m_tariff)
            m_tariff->idControllerChanged();
    }
    if (m_leadDays)
        m_leadDays->setText(decimal(m_access->minDeliveryLeadDays));
    // Setting the text emits textChanged, which runs refreshAccessSave against the former
    // snapshot. Callers therefore end with keepAsStored, which settles the Save button.
    if (m_welcome)
        m_welcome->setPlainText(m_access->welcomeText.value_or(QString()));
}

QWidget *CustomerB2bView::unsavedCustomerCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("b2bUnsavedCustomer"));
    card->setTitle(tx("B2B order site", "Site de commande B2B"));
    card->setContent(new QLabel(tx("Save the customer record before configuring portal access.",
                                   "Enregistrez la fiche client avant de configurer l'accès au "
                                   "portail."),
                                card));
    return card;
}

QWidget *CustomerB2bView::loadFailedCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("b2bLoadFailed"));
    card->setTitle(tx("B2B order site", "Site de commande B2B"));
    auto *content = new QWidget(card);
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel(tx("The portal access could not be read.",
                                    "L'accès au portail n'a pas pu être lu."),
                                 content));
    auto *refresh = new ZavoElevatedButton(tx("Refresh", "Rafraîchir"), content);
    refresh->setObjectName(QStringLiteral("b2bRefresh"));
    // This works after a failed first read because the customer's id is recorded before the read
    // starts.
    connect(refresh, &ZavoElevatedButton::clicked, this, &CustomerB2bView::reload);
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addStretch(1);
    card->setContent(content);
    return card;
}

// The portal access, accounts and carts are written by administrator-only
// routes: another user sees them without the controls that would be refused.
bool CustomerB2bView::mayChange()
{
    // Asked afresh at each call. The cards keep the answer they were built with until the next
    // load rebuilds them.
    return AppConfig::userIsAdmin();
}

QWidget *CustomerB2bView::buildAccessSection()
{
    auto *card = new ZavoShadowContainer(this);
    card->setObjectName(QStringLiteral("b2bAccessCard"));
    // The header comes first because it makes the Save button that the fields' handlers refresh
    // through m_save.
    card->setReplacementHeader(buildAccessHeader());
    // 420 px wide where the sheet has the room; in a small window it keeps a
    // third of the row (see showCards) and the lists the rest.
    card->setMaximumWidth(420);
    auto *content = new QWidget(card);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QWidget(content);
    auto *column = new QVBoxLayout(fields);
    for (QWidget *field : accessFields(fields))
        column->addWidget(field);
    // Disabling the container disables every field in it at once. The scroll area around it stays
    // enabled, so a read-only user can still reach the lower fields.
    fields->setEnabled(mayChange());
    column->addStretch(1);
    layout->addWidget(surfaceScroll(fields, content), 1);
    if (!mayChange()) {
        QLabel *note
            = customerB2b::noteLabel(tx("Only an administrator changes the portal access.",
                                        "Seul un administrateur modifie l\u2019accès au portail."),
                                     content);
        // noteLabel wraps its text by default; this note is kept on one line at the right, below
        // the scrolled fields.
        note->setWordWrap(false);
        note->setObjectName(QStringLiteral("b2bReadOnlyNote"));
        layout->addWidget(note, 0, Qt::AlignRight);
    }
    card->setContent(content);
    return card;
}

QWidget *CustomerB2bView::buildAccessHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    auto *title = new QLabel(tx("Portal access", "Accès au portail"), header);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    row->addWidget(title, 1);
    auto *history = new QToolButton(header);
    history->setObjectName(QStringLiteral("b2bAccessHistory"));
    followThemeIcon(history, KitIcon::clock, themeIconColour(&ThemeSpec::primary));
    history->setAutoRaise(true);
    history->setToolTip(tx("Portal access history", "Historique de l\u2019accès au portail"));
    connect(history, &QToolButton::clicked, this, &CustomerB2bView::showAccessAudit);
    row->addWidget(history);
    // In the card's header, where it shows whatever the height of the fields.
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), header);
    m_save->setObjectName(QStringLiteral("b2bAccessSave"));
    // Nothing can be saved until a snapshot exists; refreshAccessSave decides from then on. For a
    // user who may not change the access the button is made all the same and only hidden, so other
    // code need not treat that case apart.
    m_save->setEnabled(false);
    m_save->setVisible(mayChange());
    connect(m_save, &ZavoElevatedButton::clicked, this, &CustomerB2bView::saveAccess);
    row->addWidget(m_save);
    return header;
}

// Made in the order they are laid out, which is the order Tab takes.
QList<QWidget *> CustomerB2bView::accessFields(QWidget *parent)
{
    // The fields take their first values from this reference, and two of them keep a reference
    // into it, so m_access must hold an access here.
    B2bCustomerAccess &access = *m_access;
    QList<QWidget *> fields;
    auto *enabled = new ZavoCheckbox(tx("Access enabled", "Accès activé"), access.enabled, parent);
    enabled->setObjectName(QStringLiteral("b2bAccessEnabled"));
    // The box already has its value when this is connected, so only later toggles reach m_access.
    // Each choice follows the same two steps: write the value, then refresh Save, which compares
    // the whole body and would miss the change if it ran first.
    connect(enabled, &ZavoCheckbox::toggled, this, [this](bool on) {
        m_access->enabled = on;
        refreshAccessSave();
    });
    fields << enabled
           << customerB2b::noteLabel(
                  tx("While access is disabled, this customer's accounts cannot sign in.",
                     "Tant que l'accès est désactivé, les comptes de ce client ne peuvent "
                     "pas se connecter."),
                  parent);
    fields << buildInheritedBoolField(QStringLiteral("b2bShowPrices"),
                                      tx("Show prices", "Afficher les prix"),
                                      access.showPrices,
                                      parent);
    fields << buildInheritedBoolField(QStringLiteral("b2bAllowQuote"),
                                      tx("Allow quotes", "Autoriser les devis"),
                                      access.allowQuote,
                                      parent);
    auto *hideOutOfStock = new ZavoCheckbox(tx("Hide out-of-stock items",
                                               "Masquer les articles en rupture"),
                                            access.hideOutOfStock,
                                            parent);
    hideOutOfStock->setObjectName(QStringLiteral("b2bHideOutOfStock"));
    connect(hideOutOfStock, &ZavoCheckbox::toggled, this, [this](bool on) {
        m_access->hideOutOfStock = on;
        refreshAccessSave();
    });
    fields << hideOutOfStock;
    // Never shown: it carries the tariff's id as text between setControllersInfos and the
    // selector. As a child of the fields' container it is deleted with the cards.
    auto *tariffId = new QLineEdit(parent);
    tariffId->hide();
    m_tariffId = tariffId;
    ZavoTextFormSelectorOptions tariffOptions;
    tariffOptions.label = tx("Portal tariff", "Tarif du portail");
    tariffOptions.listType = ETypeList::tariff;
    tariffOptions.applyValidators = false;
    tariffOptions.showClear = true;
    tariffOptions.idController = tariffId;
    // Clearing the selector gives no item, which is stored as no tariff; the body then sends none,
    // and the customer record's own tariff applies, as the note below says.
    tariffOptions.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        m_access->tariffId = item ? std::optional<qint64>(item->id) : std::nullopt;
        refreshAccessSave();
    };
    m_tariff = new ZavoTextFormSelector(tariffOptions, parent);
    m_tariff->setObjectName(QStringLiteral("b2bTariff"));
    fields << m_tariff
           << customerB2b::noteLabel(tx("Leave empty to use the tariff from the customer record.",
                                        "Laisser vide pour utiliser le tarif de la fiche client."),
                                     parent);
    fields << themeAndLeadRow(parent);
    fields << buildDefaultAddressField(parent);
    fields << new QLabel(tx("Welcome message", "Message d'accueil"), parent);
    m_welcome = new QPlainTextEdit(parent);
    m_welcome->setObjectName(QStringLiteral("b2bWelcome"));
    m_welcome->setTabChangesFocus(true); // Tab leaves the message, never indents it
    // Room for three lines plus 16 pixels: a line spacing of 15 gives a height of 61.
    m_welcome->setFixedHeight(m_welcome->fontMetrics().lineSpacing() * 3 + 16);
    // The text is not copied into m_access; shownBody reads it from the field when a body is
    // needed.
    connect(m_welcome, &QPlainTextEdit::textChanged, this, &CustomerB2bView::refreshAccessSave);
    fields << m_welcome;
    return fields;
}

// Offers inherit, yes and no for a setting that may be unset. `value` is captured by reference and
// written long after this call, so it must be a member of m_access: later loads and saves assign a
// new access into that same object, and the reference then sees the new value. Passing a local
// variable would leave the handler writing to something that no longer exists.
QWidget *CustomerB2bView::buildInheritedBoolField(const QString &name,
                                                  const QString &label,
                                                  std::optional<bool> &value,
                                                  QWidget *parent)
{
    const QList<DropdownEntry> choices{{QVariant(int(inheritChoice)), inheritText()},
                                       {QVariant(int(yesChoice)), tx("Yes", "Oui")},
                                       {QVariant(int(noChoice)), tx("No", "Non")}};
    auto *field = new ZavoDropdownButtonFormField(
        label, choices, inheritedChoiceValue(value),
        [this, &value](const QVariant &choice) {
            value = inheritedChoiceOf(choice);
            refreshAccessSave();
        },
        parent);
    field->setObjectName(name);
    return field;
}

// Puts the theme and the lead time on one row, with two thirds of the width for the theme.
QWidget *CustomerB2bView::themeAndLeadRow(QWidget *parent)
{
    QList<DropdownEntry> themes{{idChoiceValue(std::nullopt), inheritText()}};
    // Only active themes are offered. If the access points at another one, its id stays in
    // m_access and goes on being sent until a different theme is chosen. A theme without a name is
    // listed by its code.
    for (const B2bTheme &theme : m_themes)
        if (theme.actif)
            themes.append({QVariant::fromValue(theme.id), theme.name ? *theme.name : theme.code});
    B2bCustomerAccess &access = *m_access;
    auto *theme = new ZavoDropdownButtonFormField(
        tx("Theme", "Thème"), themes,
        idChoiceValue(access.themeId),
        [this](const QVariant &id) {
            m_access->themeId = chosenId(id);
            refreshAccessSave();
        },
        parent);
    theme->setObjectName(QStringLiteral("b2bTheme"));
    m_leadDays = new ZavoNumberForm(tx("Min. lead time (d)", "Délai min. (j)"), parent);
    m_leadDays->setObjectName(QStringLiteral("b2bLeadDays"));
    // Gives the rebuilt field the rule object made in the constructor.
    m_leadDays->setFormatter(m_leadDaysRule);
    m_leadDays->setApplyValidators(false);
    connect(m_leadDays, &ZavoTextForm::textEdited, this, &CustomerB2bView::refreshAccessSave);
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(theme, 2);
    layout->addWidget(m_leadDays, 1);
    return row;
}

QWidget *CustomerB2bView::buildDefaultAddressField(QWidget *parent)
{
    const QList<CustomerAddress> addresses = savedCustomerAddresses();
    QList<DropdownEntry> choices{
        {idChoiceValue(std::nullopt), tx("Customer's main address", "Adresse principale du client")}};
    for (const CustomerAddress &address : addresses)
        choices.append({QVariant::fromValue(address.id), customerB2b::addressLabel(address)});
    // A default address that is gone shows as the customer's main address. shownBody applies the
    // same function, so what is shown and what would be sent agree: with 12 stored and only 3 and
    // 5 left, the choice is 0 and the body carries no address.
    const auto shown = customerB2b::defaultAddressId(*m_access, addresses);
    auto *field = new ZavoDropdownButtonFormField(
        tx("Default delivery address", "Adresse de livraison par défaut"), choices,
        idChoiceValue(shown),
        [this](const QVariant &id) {
            m_access->defaultAddressId = chosenId(id);
            refreshAccessSave();
        },
        parent);
    field->setObjectName(QStringLiteral("b2bDefaultAddress"));
    // A long address must not widen the card past its fixed width.
    field->setSizePolicy(QSizePolicy::Ignored, field->sizePolicy().verticalPolicy());
    return field;
}

// Read from the sheet's current record at each call, so an address marked for removal there drops
// out at once. Without a record the list is empty.
QList<CustomerAddress> CustomerB2bView::savedCustomerAddresses() const
{
    return customerB2b::savedAddresses(m_notifier.object() ? m_notifier.object()->addresses
                                                           : std::nullopt);
}

// Sends the shown settings and, once the server accepts them, makes its answer the new reference.
// Does nothing before an access is loaded or while an earlier save is under way.
void CustomerB2bView::saveAccess()
{
    if (!m_access || m_savingAccess)
        return;
    // A copy taken now travels with the request, so that takeSaved can tell later whether the
    // fields were edited while it ran.
    const B2bCustomerAccessSet body = shownBody();
    // One request at a time: a second click would send the same settings again.
    m_savingAccess = true;
    // Turns the button off at once, as m_savingAccess is now set.
    refreshAccessSave();
    QPointer<CustomerB2bView> self(this);
    holdSheet(B2bAdminService::setAccess(body).then(
        this, [self, body](const ZavoResponseDTO<B2bCustomerAccess> &envelope) {
            if (!self)
                return false;
            // Cleared before the answer is examined, so that a refused save leaves the settings on
            // screen with Save available again.
            self->m_savingAccess = false;
            self->refreshAccessSave();
            // Another customer's access must not take this one's place: the
            // next save would go to that customer.
            const auto isThisCustomers = [&body](const B2bCustomerAccess &access) {
                return access.customerId == body.customerId;
            };
            if (!changeMadeOnRecord(envelope, self.data(), isThisCustomers))
                return false;
            // The response is read only once changeMadeOnRecord has accepted it. The new state is
            // taken over before accessSaved is sent, so listeners find the tab already up to date.
            self->takeSaved(*envelope.response, body);
            DialogHelper::showNotification(self.data(), tx("Success", "Succès"), ToastKind::success);
            emit self->accessSaved();
            return true;
        }));
}

// The sheet's ways out wait for the tab's writes, so that a refusal is told
// on the sheet it concerns, which then stays.
void CustomerB2bView::holdSheet(QFuture<bool> took)
{
    TravellingWrites::holdUntilAnswered(this, std::move(took));
}

// The one picture of what a save would send. Choices come from m_access and the two typed values
// from their fields, so after 5 is typed over a stored 3, m_access still says 3 while the body
// says 5. Needs an access in m_access; hasUnsavedAccess and saveAccess check that before calling.
B2bCustomerAccessSet CustomerB2bView::shownBody() const
{
    return customerB2b::accessBody(*m_access,
                                   customerB2b::defaultAddressId(*m_access, savedCustomerAddresses()),
                                   m_leadDays ? m_leadDays->text() : QString(),
                                   m_welcome ? m_welcome->toPlainText() : QString());
}

// Compares contents, not the fact of an edit: a box ticked and then unticked again leaves nothing
// to save. Without an access or a snapshot the answer is no.
bool CustomerB2bView::hasUnsavedAccess() const
{
    return m_access && m_storedBody && !(shownBody() == *m_storedBody);
}

// The access the server saved becomes the one compared with. What was edited
// while the save ran stays on the tab as shown, still to be saved; otherwise
// the fields show what was stored.
void CustomerB2bView::takeSaved(B2bCustomerAccess saved, const B2bCustomerAccessSet &sent)
{
    // Nothing was edited since the request left, so the fields can be refilled with the server's
    // version without losing any typing.
    if (shownBody() == sent) {
        m_access = std::move(saved);
        setControllersInfos();
        keepAsStored();
        return;
    }
    // Copied before m_access is overwritten, as the choices made during the save exist nowhere
    // else.
    const B2bCustomerAccess shown = *m_access;
    m_access = std::move(saved);
    // The snapshot comes from the server's access before the shown choices are laid over it; taken
    // after, it would contain those choices and hide them from Save. For example, 3 lead days were
    // sent and 5 typed meanwhile: the snapshot says 3, the field still says 5, and Save is
    // enabled. The fields are not refilled here, since that would wipe the 5.
    m_storedBody = customerB2b::storedBody(*m_access, savedCustomerAddresses());
    *m_access = customerB2b::withShownSettings(std::move(*m_access), shown);
    refreshAccessSave();
}

// Takes what is shown now as the stored state, so it may be called only when the fields have just
// been filled from m_access.
void CustomerB2bView::keepAsStored()
{
    m_storedBody = m_access ? std::optional(shownBody()) : std::nullopt;
    refreshAccessSave();
}

// Call it after anything that can change the comparison or the saving flag. m_save is unset until
// the first cards are built.
void CustomerB2bView::refreshAccessSave()
{
    if (m_save)
        m_save->setEnabled(!m_savingAccess && hasUnsavedAccess());
    // Sent at each refresh, also when a save starts or ends, so it means the state may have
    // changed and not that something is unsaved.
    emit accessEdited();
}

void CustomerB2bView::showAccessAudit()
{
    if (!m_access)
        return;
    // The history is that of the access record, so it takes the access's own id and not the
    // customer's.
    RecordSheetFrame::showHistory(this,
                                  tx("Portal access history", "Historique de l\u2019accès au portail"),
                                  m_access->id,
                                  AuditScopes::portalAccess());
}

// Without an account the dialog creates one for the loaded customer; with one it edits it and
// takes the e-mail as its title.
void CustomerB2bView::openAccount(const std::optional<B2bAccount> &account)
{
    auto *page = new B2bAccountPage(account, m_loadedCustomerId);
    auto *header = new ZavoDialogModalHeader(account ? account->email
                                                     : tx("Add an account", "Ajouter un compte"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<CustomerB2bView> self(this);
    DialogHelper::customDialog(this, header, page, CustomDialogOptions{})
        .then(this, [self](std::optional<QVariant> stored) {
            // Only a dialog closed with true leads to a new read. Closing it without a value, or
            // with false, leaves the tab as it is.
            if (self && stored && stored->toBool())
                self->reload();
        });
}

void CustomerB2bView::deleteAccount(const B2bAccount &account)
{
    QPointer<CustomerB2bView> self(this);
    // Only the id is kept for the continuation: `account` is a reference from the signal and may
    // no longer exist when the question is answered.
    const qint64 id = account.id;
    DialogHelper::confirm(this,
                          tx("Permanently delete this sign-in account?",
                             "Supprimer définitivement ce compte de connexion ?"),
                          tx("Deletion", "Suppression"))
        .then(this, [self, id](std::optional<bool> answer) {
            // A question closed without an answer counts as no.
            if (!self || !answer.value_or(false))
                return;
            // The sheet is held from here, when the request leaves, and not while the question is
            // still open.
            self->holdSheet(B2bAdminService::deleteAccount(id)
                                .then(self.data(), [self](const ZavoResponseDTO<bool> &envelope) {
                                    return self && self->reloadIfTook(envelope);
                                }));
        });
}

// Opens the password form and waits for the digest; the typed text itself never reaches this
// class.
void CustomerB2bView::setAccountPassword(const B2bAccount &account)
{
    auto *form = new CustomerB2bPasswordForm;
    auto *header = new ZavoDialogModalHeader(tx("Set password", "Définir le mot de passe"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.initialFocus = form->passwordField();
    QPointer<CustomerB2bView> self(this);
    const qint64 accountId = account.id;
    DialogHelper::customDialog(this, header, form, options)
        .then(this, [self, accountId](std::optional<QVariant> digest) {
            // Cancel closes the form without a value, so a missing or empty digest sends nothing.
            if (!self || !digest || digest->toString().isEmpty())
                return;
            self->sendPassword(B2bAccountSetPassword{accountId, digest->toString()});
        });
}

// Unlike the deletions, a success is announced, since a new password changes nothing visible in
// the lists.
void CustomerB2bView::sendPassword(const B2bAccountSetPassword &body)
{
    QPointer<CustomerB2bView> self(this);
    holdSheet(B2bAdminService::setAccountPassword(body)
                  .then(this, [self](const ZavoResponseDTO<bool> &envelope) {
                      if (!self || !customerB2b::writeTook(envelope, self.data()))
                          return false;
                      DialogHelper::showNotification(self.data(),
                                                     tx("Success", "Succès"),
                                                     ToastKind::success);
                      self->reload();
                      return true;
                  }));
}

// Shared end of both deletions. The rows leave the lists through the new read, not by being
// removed here; after a refusal the lists stay as they are.
bool CustomerB2bView::reloadIfTook(const ZavoResponseDTO<bool> &answer)
{
    if (!customerB2b::writeTook(answer, this))
        return false;
    reload();
    return true;
}

void CustomerB2bView::deleteCart(const B2bCart &cart)
{
    QPointer<CustomerB2bView> self(this);
    // As in deleteAccount, the id is copied because the cart's reference may not last until the
    // answer.
    const qint64 id = cart.id;
    DialogHelper::confirm(this, tx("Delete this cart?", "Supprimer ce panier ?"),
                          tx("Deletion", "Suppression"))
        .then(this, [self, id](std::optional<bool> answer) {
            if (!self || !answer.value_or(false))
                return;
            self->holdSheet(
                B2bAdminService::deleteCart(id).then(self.data(),
                                                     [self](const ZavoResponseDTO<bool> &envelope) {
                                                         return self
                                                                && self->reloadIfTook(envelope);
                                                     }));
        });
}

// The page reports each changed cart through the callback while it is open, so the dialog's result
// is not used and no reload follows. The callback checks `self`, as the page could call it after
// the tab has gone.
void CustomerB2bView::showCartContent(const B2bCart &cart)
{
    QPointer<CustomerB2bView> self(this);
    auto *page = new B2bCartContentPage(cart, [self](const B2bCart &changed) {
        if (self)
            self->replaceCart(changed);
    });
    auto *header = new ZavoDialogModalHeader(tx("Cart content", "Contenu du panier")
                                             + QLatin1Char(' ') + cart.reference);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DialogHelper::customDialog(this, header, page, CustomDialogOptions{});
}

// The tab and the carts card each hold their own list, so both are updated. When the carts could
// not be read the tab has no list and skips its part. A cart that is not in the list is not added.
void CustomerB2bView::replaceCart(const B2bCart &cart)
{
    if (m_carts)
        customerB2b::replaceCart(*m_carts, cart);
    if (m_cartsCard)
        m_cartsCard->replaceCart(cart);
}

} // namespace zavo

#include "moc_customer_b2b_view.cpp"
