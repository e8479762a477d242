/*
 * Shows the sending accounts beside an editor and runs the requests made on them. Each read goes
 * into m_accounts, and the list widget is fed from that copy, not from the server; the chosen
 * account is a second copy in m_selected, found again by id after a read. User actions and answers
 * end in refresh(), which derives the loader, the rows, the editor card and the Save button from
 * this state. While m_loading is set, selecting, saving and asking for a deletion are ignored.
 * Successful changes go back through loadMails().
 */
#include "pages/settings/mail/mail_settings_sub_view.h"

#include "components/data_list/zavo_data_list_controller.h"
#include "components/mail/mail_helper.h"
#include "components/mail/mail_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/common/settings_list_options.h"
#include "pages/settings/mail/add_mail_view.h"
#include "pages/settings/mail/mail_account_editor.h"
#include "pages/settings/mail/mail_account_fields.h"
#include "services/audit/audit_scopes.h"
#include "services/mail/mail_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Must match the place of the delete column in config.columns: address 0, type 1, delete 2.
constexpr int kMailDeleteColumn = 2;
constexpr QRgb kMailDeleteColour = 0xFFF97316;

// Position of the first account with this id, or -1. Callers must test for -1 before indexing.
int mailAccountIndex(const QList<MailBase> &accounts, qint64 id)
{
    for (int i = 0; i < accounts.size(); ++i)
        if (accounts[i].id == id)
            return i;
    return -1;
}

void showMailSaved(QWidget *context)
{
    DialogHelper::showNotification(context,
                                   tx("Success", "Succès"),
                                   ToastKind::success,
                                   tx("Email registration success.", "Mail enregistré avec succès."));
}

} // namespace

MailSettingsSubView::MailSettingsSubView(SettingProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_provider(provider)
    , m_controller(std::make_unique<ZavoDataListController<MailBase>>())
{
    setObjectName(QStringLiteral("MailSettingsSubView"));
    // The helper hands the code of a re-link to onCodeReceived, which answers with a future
    // because the update has to go to the server first.
    m_helper = new MailHelper(
        this, [this](const EmailCodeResponse &code) { return onCodeReceived(code); }, this);
    const Scale scale = Scale::of(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));
    row->addWidget(buildListCard(), 1);

    // The editor and its card exist from the start, so refresh() can use both without a test; the
    // card stays hidden until an account is chosen.
    m_editor = new MailAccountEditor(this);
    m_editorCard = new ZavoCard(m_editor, this);
    m_editorCard->setObjectName(QStringLiteral("mailAccountCard"));
    m_editorCard->setShadowStyle(BoxShadowStyleEnum::style1);
    m_editorCard->hide();
    auto *right = new QVBoxLayout;
    right->addWidget(m_editorCard);
    right->addStretch(1);
    row->addLayout(right, 2);

    connect(m_editor, &MailAccountEditor::edited, this, &MailSettingsSubView::refresh);
    connect(m_editor, &MailAccountEditor::saveRequested, this, &MailSettingsSubView::saveMail);
    connect(m_editor, &MailAccountEditor::relinkRequested, this,
            &MailSettingsSubView::refreshCredentials);
    connect(m_editor, &MailAccountEditor::testRequested, this, &MailSettingsSubView::testMail);
    connect(m_editor, &MailAccountEditor::historyRequested, this,
            &MailSettingsSubView::showMailAudit);
    // Queued last: loadMails() calls refresh(), which touches the list, the stack, the editor and
    // its card. The read starts once control is back in the event loop.
    m_firstRead.queue(this, [this] { loadMails(); });
}

// Defined here, where ZavoDataListController is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
MailSettingsSubView::~MailSettingsSubView() = default;

QWidget *MailSettingsSubView::editorCard() const
{
    return m_editorCard;
}

QWidget *MailSettingsSubView::buildListCard()
{
    const Scale scale = Scale::of(this);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_add = new ZavoElevatedButton(QString(), content);
    m_add->setObjectName(QStringLiteral("mailAccountAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    followLanguage(m_add, [this] { m_add->setText(tx("Add", "Ajouter")); });
    connect(m_add, &QAbstractButton::clicked, this, &MailSettingsSubView::addMail);
    column->addWidget(m_add, 0, Qt::AlignRight);

    ZavoDataListConfig<MailBase> config;
    applySettingsListOptions(config);
    // With all the accounts on one page, a row's index is also its index in m_accounts, which
    // mailsRowBuilder relies on.
    config.filters = everyRecordOnOnePage();
    ZavoDataColumn mail;
    mail.label = QStringLiteral("Email");
    mail.size = ZavoColumnSize::medium;
    ZavoDataColumn type;
    type.label = QStringLiteral("Type");
    type.fixedWidth = scale.sw(130);
    ZavoDataColumn remove;
    remove.fixedWidth = scale.sw(30);
    config.columns = {mail, type, remove};
    // The filters are ignored, since the data comes from the accounts already read.
    config.loadItems = [this](ZavoFilterMap) { return loadMailsData(); };
    // Retry must ask the server again. Reloading the list alone would only repeat the failed
    // answer that m_readFailed stands for.
    config.onRetry = [this] { loadMails(); };
    config.rowBuilder = [this](const SelectionItem<MailBase> &item, int index) {
        return mailsRowBuilder(item, index);
    };
    config.onTap = [this](const MailBase &account, int index) { selectMail(account, index); };
    // Handles the delete column only. m_list is read when the tap comes, not when the lambda is
    // made, as it is assigned further down; the index is checked against the items held at that
    // moment.
    config.onCellTap = [this](int item, int pageColumn) {
        if (pageColumn != kMailDeleteColumn || item < 0 || item >= m_list->items().size())
            return false;
        deleteMail(m_list->items()[item].item.id);
        return true;
    };
    // The same controller that onMailsLoaded() reloads; without it a new read would not reach the
    // rows.
    config.controller = m_controller.get();
    m_list = new ZavoDataList<MailBase>(std::move(config), content);
    m_list->setObjectName(QStringLiteral("mailAccountList"));

    // The order of the pages matters: refresh() picks 0 for the list and 1 for the loader.
    m_listStack = new QStackedWidget(content);
    m_listStack->addWidget(m_list);
    m_listStack->addWidget(new ZavoLoader(m_listStack));
    column->addWidget(m_listStack, 1);
    auto *card = new ZavoCard(content, this);
    card->setObjectName(QStringLiteral("mailAccountListCard"));
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

// Unread accounts are told as such, never as an empty list.
QFuture<std::optional<ZavoList<MailBase>>> MailSettingsSubView::loadMailsData() const
{
    // No value means a failed read, whereas an empty page means that there are no accounts.
    // m_accounts may still hold an earlier read here, so it is not shown as current.
    if (m_readFailed)
        return QtFuture::makeReadyFuture(std::optional<ZavoList<MailBase>>());
    ZavoList<MailBase> page;
    page.dataList = m_accounts;
    page.totalListCount = m_accounts.size();
    return QtFuture::makeReadyFuture(std::optional<ZavoList<MailBase>>(page));
}

ZavoDataRow MailSettingsSubView::mailsRowBuilder(const SelectionItem<MailBase> &item,
                                                 int index) const
{
    const MailBase &account = item.item;
    // The selection is looked up by id on each build, so the highlight follows the account when a
    // read changes its position.
    const bool chosen = m_selected && mailAccountIndex(m_accounts, m_selected->id) == index;
    ZavoDataCell mail(account.mail);
    mail.tooltip = account.mail;
    ZavoDataCell type(account.mailType);
    ZavoDataCell remove;
    remove.icon = kitIcon(KitIcon::bin, QColor::fromRgba(kMailDeleteColour));
    remove.tooltip = tx("Delete", "Supprimer");
    remove.alignment = Qt::AlignCenter;
    remove.button = true;
    ZavoDataRow row;
    // The cells are appended in the order of config.columns; a change of order has to be made in
    // both places.
    for (ZavoDataCell *cell : {&mail, &type, &remove}) {
        cell->bold = true;
        if (chosen)
            cell->foreground = QColor(Qt::white);
        row.row.cells.append(*cell);
    }
    if (chosen)
        row.row.color = ZavoTheme::current().primary;
    return row;
}

void MailSettingsSubView::loadMails()
{
    // Set before refresh(), so that the loader appears and Save is disabled before the request
    // leaves.
    m_loading = true;
    // Counts the reads started, including those that fail.
    ++m_loads;
    refresh();
    // Passing this as context ties the answer to the view: it runs on the view's thread and is
    // dropped if the view is destroyed first.
    MailService::getAll().then(this, [this](const ZavoResponseDTO<ZavoList<MailBase>> &envelope) {
        onMailsLoaded(envelope);
    });
}

void MailSettingsSubView::onMailsLoaded(const ZavoResponseDTO<ZavoList<MailBase>> &envelope)
{
    const auto accounts = ApiHelpers::readResponse(envelope, this, false, true).result();
    if (accounts)
        m_accounts = accounts->dataList;
    // After a failed read m_accounts keeps its former content, and this flag makes loadMailsData()
    // report the failure.
    m_readFailed = !accounts;
    // With accounts 4, 7 and 9 and 7 selected, a read that brings only 4 and 9 gives index -1: the
    // selection is cleared and refresh() hides the editor card.
    if (m_selected) {
        const int index = mailAccountIndex(m_accounts, m_selected->id);
        if (index >= 0) {
            m_selected = m_accounts[index];
            m_editor->showAccount(*m_selected);
        } else {
            m_selected.reset();
        }
    }
    // Clearing the flag does not switch the stack yet. The loader stays up until the reload is
    // done and refresh() runs, and loaded() comes after that.
    m_loading = false;
    m_controller->reload().then(this, [this] {
        refresh();
        emit loaded();
    });
}

void MailSettingsSubView::selectMail(const MailBase &account, int index)
{
    // A second click on the selected account is ignored, as filling the editor again would
    // overwrite what has been typed.
    if (m_loading || (m_selected && m_selected->id == account.id))
        return;
    m_editor->fillFrom(account);
    m_selected = account;
    m_editor->showAccount(account);
    Q_UNUSED(index);
    refresh();
}

// More than a getter: the test is also posted to the provider, which keeps the page's unsaved
// flag. With no selection there is nothing to test.
bool MailSettingsSubView::hasChanged()
{
    if (!m_selected)
        return false;
    return m_provider.postChangeTest(this, m_editor->changeTest());
}

void MailSettingsSubView::refresh()
{
    m_listStack->setCurrentIndex(m_loading ? 1 : 0);
    m_list->refreshRows();
    m_editorCard->setVisible(m_selected.has_value());
    // Called on its own line, not after the && below, where a load in progress would skip it and
    // the provider would miss the test.
    const bool changed = hasChanged();
    m_editor->setSaveEnabled(!m_loading && changed);
}

void MailSettingsSubView::saveMail()
{
    // validateForm() comes last, so messages appear only when a save could really start.
    if (!m_selected || m_loading || !m_editor->validateForm())
        return;
    const MailBaseUpdate update = mailAccountUpdate(*m_selected, m_editor->fields().texts());
    // Blocks a second save, a change of selection and a new deletion until onSaved() clears it.
    m_loading = true;
    refresh();
    // Kept as sent, because the field can be edited while the request runs; onSaved() compares the
    // two.
    const QString sentPassword = m_editor->fields().password()->text();
    const qint64 sentId = m_selected->id;
    // The provider holds the pending answer; SettingsTabView passes its switch decision through
    // whenAnswered(), so it can wait for this save's outcome.
    m_provider.holdUntilAnswered(
        MailService::update(sentId, update)
            .then(this, [this, sentId, sentPassword](const ZavoResponseDTO<MailBase> &envelope) {
                onSaved(sentId, envelope, sentPassword);
            }));
}

// A refused save keeps every typed value, so that it can be sent again.
void MailSettingsSubView::onSaved(qint64 sentId,
                                  const ZavoResponseDTO<MailBase> &envelope,
                                  const QString &sentPassword)
{
    // Cleared before either outcome: a refusal must enable Save again, and a success sets it anew
    // through loadMails().
    m_loading = false;
    if (!changeMadeOn(sentId, envelope, this)) {
        refresh();
        return;
    }
    // The stored password is kept by the server; the field empties again,
    // unless another was typed while the save ran: that one is still to save.
    if (m_editor->fields().password()->text() == sentPassword)
        m_editor->fields().password()->setText(QString());
    // The edits are judged against what was stored from now on, not once the
    // read that follows has brought it back.
    m_selected = *envelope.response;
    m_editor->showAccount(*m_selected);
    showMailSaved(this);
    loadMails();
}

void MailSettingsSubView::refreshCredentials()
{
    // Only an account with OAuth2 data has a provider to ask. The code arrives later in
    // onCodeReceived().
    if (!m_selected || !m_selected->oAuth2MailData)
        return;
    m_helper->getAuthCode(m_selected->oAuth2MailData->provider);
}

QFuture<std::optional<QString>> MailSettingsSubView::onCodeReceived(const EmailCodeResponse &code)
{
    if (!m_selected)
        return QtFuture::makeReadyFuture(std::optional<QString>());
    m_editor->setRelinking(true);
    // The typed sender name and reply-to travel with the code; a changed address is not part of
    // this body.
    MailBaseCodeUpdate body;
    body.senderName = m_editor->fields().senderName()->text();
    body.replyTo = m_editor->fields().replyTo()->text();
    body.oAuth2CodeData = code.toOAuth2MailCodeUpdate();
    return MailService::updateWithCode(m_selected->id, body)
        .then(this, [this](const ZavoResponseDTO<MailBase> &envelope) {
            // The refusal is shown here; nothing more goes back to the helper.
            if (changeMade(envelope, this)) {
                showMailSaved(this);
                loadMails();
            }
            // Reached on success and on refusal alike, so the editor does not stay in its
            // re-linking state.
            m_editor->setRelinking(false);
            return std::optional<QString>();
        });
}

void MailSettingsSubView::deleteMail(qint64 id)
{
    if (m_loading)
        return;
    // The index serves only to name the account in the question. The deletion carries the id,
    // which stays right if the accounts are read again meanwhile.
    const int index = mailAccountIndex(m_accounts, id);
    const QString address = index >= 0 ? m_accounts[index].mail : QString();
    DialogHelper::confirm(this,
                          tx("Delete the mail account %1 ?", "Supprimer le compte mail %1 ?")
                              .arg(address),
                          tx("Warning", "Attention"))
        .then(this, [this, id](std::optional<bool> answer) {
            // A question closed without an answer counts as a no.
            if (answer.value_or(false))
                removeMail(id);
        });
}

void MailSettingsSubView::removeMail(qint64 id)
{
    MailService::del(id).then(this, [this, id](const ZavoResponseDTO<bool> &envelope) {
        const bool deleted = changeMade(envelope, this);
        if (m_selected && m_selected->id == id)
            m_selected.reset();
        // m_accounts is not edited here: the row goes away with the read that follows, and a
        // refusal needs only a redraw.
        if (deleted)
            loadMails();
        else
            refresh();
    });
}

void MailSettingsSubView::addMail()
{
    auto *header = new ZavoDialogModalHeader(tx("Adding a mail", "Ajout d'un mail"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int margin = int(Scale::of(this).sf(18));
    CustomDialogOptions options;
    options.contentPadding = QMargins(margin, margin, margin, margin);
    DialogHelper::custom<bool>(this, header, new AddMailView, options)
        .then(this, [this](std::optional<bool> created) {
            // A dialog closed without a result has created nothing, so no read is made.
            if (created.value_or(false))
                loadMails();
        });
}

void MailSettingsSubView::testMail()
{
    // Only the id is passed on, so values typed but not yet saved are not handed to the test.
    if (m_selected)
        MailView::display(this, m_selected->id, std::nullopt);
}

void MailSettingsSubView::showMailAudit()
{
    if (m_selected)
        RecordSheetFrame::showHistory(this,
                                      tx("Mail history", "Historique mail"),
                                      m_selected->id,
                                      AuditScopes::mailAccounts());
}

} // namespace zavo

#include "moc_mail_settings_sub_view.cpp"
