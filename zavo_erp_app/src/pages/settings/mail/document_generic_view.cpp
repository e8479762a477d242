#include "pages/settings/mail/document_generic_view.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/key_tap.h"
#include "components/mail/mail_recipients_field.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "models/document/document_type.h"
#include "models/mail/recipient_placeholders.h"
#include "notifier/document_setting_change_notifier.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/mail/document_template_rules.h"
#include "services/audit/audit_scopes.h"
#include "services/document/document_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr qint64 kTemplateNoAccount = -1;
constexpr QRgb kTemplateVariableDark = 0xFF1E293B;

QLabel *templateSemiBoldTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    return title;
}

QWidget *templateTitleRow(KitIcon icon, QLabel *title, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *mark = new KitIconWidget(icon, ZavoTheme::current().primary, 20, row);
    followThemeColour(mark, themeIconColour(&ThemeSpec::primary));
    line->addWidget(mark);
    line->addWidget(title, 1);
    return row;
}

ZavoCard *templateSectionCard(QWidget *content, QWidget *parent)
{
    auto *card = new ZavoCard(content, parent);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

} // namespace

DocumentGenericView::DocumentGenericView(const Document &document,
                                         SettingProvider &provider,
                                         DocumentSettingChangeNotifier &accounts,
                                         std::function<void()> reload,
                                         QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_provider(provider)
    , m_accounts(accounts)
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("DocumentGenericView"));
    const Scale scale = Scale::of(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sh(12)));
    layout->addWidget(buildHeader());
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(int(scale.sw(4)), 0, int(scale.sw(4)), int(scale.sh(8)));
    column->setSpacing(int(scale.sh(16)));
    column->addWidget(templateSectionCard(buildMailConfiguration(), content));
    column->addWidget(templateSectionCard(buildTemplateConfiguration(), content));
    column->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    showStored();
    connect(&m_accounts, &DocumentSettingChangeNotifier::changed, this,
            &DocumentGenericView::applyAccounts);
    applyAccounts();
}

QWidget *DocumentGenericView::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    const Scale scale = Scale::of(this);
    m_typeChip = new ZavoChip(QString(), QColor::fromRgb(documentTypeColour(m_document.type)),
                              ZavoChipStyle::tinted, header);
    m_typeChip->setObjectName(QStringLiteral("documentTypeChip"));
    m_typeChip->setFont(ZavoTheme::fontOfPixels(scale.sf(18), QFont::Bold));
    followLanguage(m_typeChip, [this] {
        m_typeChip->setLabel(documentTypeLabel(m_document.type, uiIsFrench()));
    });
    row->addWidget(m_typeChip);
    row->addStretch(1);
    m_history = new ZavoElevatedButton(QString(), header);
    m_history->setObjectName(QStringLiteral("documentHistory"));
    m_history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    m_history->setFixedButtonSize(QSizeF(scale.sw(44), scale.sh(30)));
    connect(m_history, &QAbstractButton::clicked, this, &DocumentGenericView::showDocumentAudit);
    row->addWidget(m_history);
    m_save = new ZavoElevatedButton(QString(), header);
    m_save->setObjectName(QStringLiteral("documentSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    m_save->setEnabled(false);
    followLanguage(m_save, [this] { m_save->setText(tx("Save", "Sauvegarder")); });
    connect(m_save, &QAbstractButton::clicked, this, &DocumentGenericView::saveDocument);
    row->addWidget(m_save);
    return header;
}

MailRecipientsField *DocumentGenericView::recipientField(const char *name,
                                                         const QString &label,
                                                         QWidget *parent)
{
    auto *field = new MailRecipientsField(
        label,
        [this](const QString &text) {
            const auto problem = templateRecipientProblem(text);
            if (problem)
                DialogHelper::showNotification(this, *problem, ToastKind::warning);
            return !problem;
        },
        parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setCommitOnFocusOut(false);
    connect(field, &MailRecipientsField::addressesChanged, this, &DocumentGenericView::updateView);
    connect(field->input(), &QLineEdit::textChanged, this, &DocumentGenericView::updateView);
    return field;
}

QWidget *DocumentGenericView::buildMailConfiguration()
{
    m_mailStates = new QStackedWidget(this);
    auto *empty = new QWidget(m_mailStates);
    empty->setObjectName(QStringLiteral("documentNoAccount"));
    auto *notice = new QHBoxLayout(empty);
    auto *mail = new KitIconWidget(KitIcon::mail, ZavoTheme::current().primary, 20, empty);
    followThemeColour(mail, themeIconColour(&ThemeSpec::primary));
    notice->addWidget(mail);
    m_noAccountText = new QLabel(empty);
    m_noAccountText->setObjectName(QStringLiteral("documentNoAccountText"));
    followLanguage(m_noAccountText, [this] { showNoAccountText(); });
    notice->addWidget(m_noAccountText, 1);
    m_readAccountsAgain = new ZavoElevatedButton(QString(), empty);
    m_readAccountsAgain->setObjectName(QStringLiteral("documentAccountsRefresh"));
    m_readAccountsAgain->setIcon(kitIcon(KitIcon::sync, Qt::white));
    followLanguage(m_readAccountsAgain,
                   [this] { m_readAccountsAgain->setText(tx("Refresh", "Rafraîchir")); });
    connect(m_readAccountsAgain, &QAbstractButton::clicked, this, [this] {
        m_accounts.reloadMails(this);
    });
    m_readAccountsAgain->hide();
    notice->addWidget(m_readAccountsAgain);
    m_mailStates->addWidget(empty);

    auto *full = new QWidget(m_mailStates);
    auto *halves = new QHBoxLayout(full);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(int(Scale::of(this).sw(16)));
    halves->addWidget(buildAccountColumn(full), 1);
    halves->addWidget(buildPredefinedColumn(full), 1, Qt::AlignTop);
    m_mailStates->addWidget(full);
    return m_mailStates;
}

QWidget *DocumentGenericView::buildAccountColumn(QWidget *parent)
{
    auto *left = new QWidget(parent);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = templateSemiBoldTitle(QString(), left);
    followLanguage(title, [title] { title->setText(tx("Mail configuration", "Configuration mail")); });
    QWidget *header = templateTitleRow(KitIcon::mail, title, left);
    m_accountChip = new ZavoChip(QString(), QColor(Qt::black), ZavoChipStyle::flat, header);
    m_accountChip->setObjectName(QStringLiteral("documentAccountChip"));
    m_accountChip->setBackgroundColor(QColor(128, 128, 128, 51));
    m_accountChip->setBold(true);
    header->layout()->addWidget(m_accountChip);
    column->addWidget(header);
    auto *caption = new QLabel(left);
    followLanguage(caption, [caption] { caption->setText(tx("Select an email", "Sélectionner un email")); });
    column->addWidget(caption);
    m_accountSelector = new ZavoDropdownButton(left);
    m_accountSelector->setObjectName(QStringLiteral("documentAccountSelector"));
    connect(m_accountSelector, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        selectAccount(value.toLongLong() == kTemplateNoAccount ? std::nullopt
                                                       : std::optional<qint64>(value.toLongLong()));
    });
    column->addWidget(m_accountSelector);
    m_to = recipientField("documentTo", tx("To", "À"), left);
    m_cc = recipientField("documentCc", QStringLiteral("Cc"), left);
    m_bcc = recipientField("documentBcc", QStringLiteral("Bcc"), left);
    followLanguage(m_to, [this] { m_to->setLabel(tx("To", "À")); });
    for (MailRecipientsField *field : {m_to, m_cc, m_bcc})
        column->addWidget(field);
    return left;
}

QWidget *DocumentGenericView::buildPredefinedColumn(QWidget *parent)
{
    auto *right = new QWidget(parent);
    auto *column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(right);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    followLanguage(title, [title] { title->setText(tx("Predefined emails", "Emails prédéfini")); });
    column->addWidget(title);
    auto *line = new QLabel(right);
    line->setWordWrap(true);
    line->setTextFormat(Qt::RichText);
    followLanguage(line, [line] {
        line->setText(QStringLiteral("<b>%1 : </b>%2")
                          .arg(QLatin1String(kRepresentativePlaceholder),
                               tx("Email from the order representative.",
                                  "Email du représentant de la commande.")));
    });
    column->addWidget(line);
    column->addStretch(1);
    return right;
}

QWidget *DocumentGenericView::buildTemplateConfiguration()
{
    auto *card = new QWidget(this);
    auto *parts = new QHBoxLayout(card);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->setSpacing(int(Scale::of(this).sw(16)));
    auto *left = new QWidget(card);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(templateTitleRow(KitIcon::receipt, templateSemiBoldTitle(QStringLiteral("Modèle du document"), left), left));
    m_subject = new ZavoTextForm(QString(), left);
    m_subject->setObjectName(QStringLiteral("documentSubject"));
    m_subject->setApplyValidators(false);
    m_subject->setSubmitOnFocusChange(true);
    m_subject->setTextInputAction(ZavoTextInputAction::None);
    followLanguage(m_subject, [this] { m_subject->setLabel(tx("Subject template", "Modèle de sujet")); });
    connect(m_subject, &ZavoTextForm::submitted, this, &DocumentGenericView::updateView);
    m_subject->lineEdit()->installEventFilter(this);
    column->addWidget(m_subject);
    auto *bodyCaption = new QLabel(left);
    followLanguage(bodyCaption, [bodyCaption] { bodyCaption->setText(tx("Body template", "Modèle de corps")); });
    column->addWidget(bodyCaption);
    m_body = new QPlainTextEdit(left);
    m_body->setObjectName(QStringLiteral("documentBody"));
    m_body->setTabChangesFocus(true);
    m_body->setFixedHeight(int(Scale::of(this).sh(300)));
    m_body->installEventFilter(this);
    column->addWidget(m_body);
    const bool hasVariables = !availableVariables(m_document.type).isEmpty();
    parts->addWidget(left, hasVariables ? 2 : 1);
    if (hasVariables)
        parts->addWidget(buildVariables(card), 1);
    return card;
}

QWidget *DocumentGenericView::buildVariables(QWidget *parent)
{
    m_variables = new QWidget(parent);
    m_variables->setObjectName(QStringLiteral("documentVariables"));
    auto *column = new QVBoxLayout(m_variables);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(templateTitleRow(KitIcon::list, templateSemiBoldTitle(QStringLiteral("Variables disponibles"), m_variables), m_variables));
    auto *list = new QWidget(m_variables);
    auto *entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(1);
    for (const DocumentTemplateVariable &variable : availableVariables(m_document.type)) {
        QWidget *entry = variableEntry(variable.description, variable.tag, list);
        m_variableEntries.append(entry);
        entries->addWidget(entry);
    }
    entries->addStretch(1);
    auto *scroll = new QScrollArea(m_variables);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(int(Scale::of(this).sh(340)));
    scroll->setWidget(list);
    column->addWidget(templateSectionCard(scroll, m_variables));
    return m_variables;
}

QWidget *DocumentGenericView::variableEntry(const char *description, const char *tag, QWidget *parent)
{
    auto *entry = new QFrame(parent);
    entry->setObjectName(QStringLiteral("documentVariable"));
    entry->setProperty("tag", QString::fromLatin1(tag));
    entry->setCursor(Qt::PointingHandCursor);
    // Enter or Space puts the variable where the subject or the body was left.
    tapByKeys(entry, [this, name = QString::fromLatin1(tag)] { insertVariable(name); });
    auto *row = new QHBoxLayout(entry);
    auto *texts = new QVBoxLayout;
    auto *tagLabel = new QLabel(QString::fromLatin1(tag), entry);
    tagLabel->setFont(ZavoTheme::fontOfPixels(Scale::of(this).sf(13), QFont::Bold));
    auto *about = new QLabel(QString::fromUtf8(description), entry);
    QFont small = about->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    about->setFont(small);
    texts->addWidget(tagLabel);
    texts->addWidget(about);
    row->addLayout(texts, 1);
    auto *add = new KitIconWidget(KitIcon::addCircle, ZavoTheme::current().primary, 20, entry);
    followThemeColour(add, themeIconColour(&ThemeSpec::primary));
    row->addWidget(add);
    followTheme(entry, [entry, tagLabel] {
        const QColor background = ZavoTheme::isDark() ? QColor::fromRgba(kTemplateVariableDark)
                                                      : QColor(Qt::white);
        entry->setStyleSheet(QStringLiteral("QFrame#documentVariable { background: %1; }")
                                 .arg(background.name()));
        const QColor ink = readableOnFill(ZavoTheme::current().primary, background, {});
        tagLabel->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
    });
    entry->installEventFilter(this);
    return entry;
}

QWidget *DocumentGenericView::noAccountNotice() const
{
    return m_mailStates->widget(0);
}

bool DocumentGenericView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_subject->lineEdit() || watched == m_body) {
        if (event->type() == QEvent::FocusIn)
            m_insertionTarget = static_cast<QWidget *>(watched);
        else if (event->type() == QEvent::FocusOut && watched == m_body)
            updateView();
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QString tag = watched->property("tag").toString();
        if (!tag.isEmpty()) {
            insertVariable(tag);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentGenericView::insertVariable(const QString &tag)
{
    if (m_insertionTarget == m_subject->lineEdit()) {
        QLineEdit *edit = m_subject->lineEdit();
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        const TextInsertion inserted = ::zavo::insertVariable(edit->text(), start, end, tag);
        edit->setFocus(Qt::OtherFocusReason);
        m_subject->setText(inserted.text);
        edit->setCursorPosition(inserted.caret);
    } else {
        QTextCursor cursor = m_body->textCursor();
        const bool placed = m_insertionTarget == m_body;
        const int start = placed ? cursor.selectionStart() : -1;
        const TextInsertion inserted
            = ::zavo::insertVariable(m_body->toPlainText(), start, placed ? cursor.selectionEnd() : -1, tag);
        m_body->setFocus(Qt::OtherFocusReason);
        m_body->setPlainText(inserted.text);
        cursor = m_body->textCursor();
        cursor.setPosition(inserted.caret);
        m_body->setTextCursor(cursor);
    }
    updateView();
}

void DocumentGenericView::showStored()
{
    m_accountId = m_document.mailId;
    m_subject->setText(m_document.templateSubject);
    m_body->setPlainText(m_document.templateBody);
    m_to->setAddresses(recipientEntries(m_document.recipients, QStringLiteral("TO")));
    m_cc->setAddresses(recipientEntries(m_document.recipients, QStringLiteral("CC")));
    m_bcc->setAddresses(recipientEntries(m_document.recipients, QStringLiteral("BCC")));
}

void DocumentGenericView::applyAccounts()
{
    const QList<MailBase> &accounts = m_accounts.mails();
    QList<DropdownEntry> entries{{QVariant(kTemplateNoAccount), tx("None", "Aucune")}};
    for (const MailBase &account : accounts)
        entries.append({QVariant(account.id), account.mail});
    m_accountSelector->setEntries(entries);
    m_accountSelector->setValue(QVariant(m_accountId.value_or(kTemplateNoAccount)));
    m_mailStates->setCurrentIndex(accounts.isEmpty() ? 0 : 1);
    showNoAccountText();
    m_readAccountsAgain->setVisible(m_accounts.isUnread());
    updateView();
}

// Accounts that could not be read are not told as none configured.
void DocumentGenericView::showNoAccountText()
{
    m_noAccountText->setText(
        m_accounts.isUnread()
            ? tx("The email addresses could not be read.", "Les emails n'ont pas pu être lus.")
            : tx("No email address configured.", "Aucun email n'est paramétré."));
}

void DocumentGenericView::selectAccount(std::optional<qint64> id)
{
    m_accountId = id;
    m_accountSelector->setValue(QVariant(id.value_or(kTemplateNoAccount)));
    updateView();
}

void DocumentGenericView::setDocument(const Document &document)
{
    m_document = document;
    updateView();
}

void DocumentGenericView::setCurrent(bool current)
{
    m_current = current;
    updateView();
}

bool DocumentGenericView::hasChanged()
{
    // An address typed and not yet made a chip is an edit that fails its check.
    if (m_to->hasPendingText() || m_cc->hasPendingText() || m_bcc->hasPendingText())
        return m_current ? m_provider.postChangeTest(this, std::nullopt) : false;
    const QList<DocumentRecipient> &stored = m_document.recipients;
    const bool changed = m_accountId != m_document.mailId
                         || m_subject->text() != m_document.templateSubject
                         || m_body->toPlainText() != m_document.templateBody
                         || isRecipientListChanged(m_to->addresses(), stored, QStringLiteral("TO"))
                         || isRecipientListChanged(m_cc->addresses(), stored, QStringLiteral("CC"))
                         || isRecipientListChanged(m_bcc->addresses(), stored, QStringLiteral("BCC"));
    return m_current ? m_provider.postChangeTest(this, changed) : changed;
}

void DocumentGenericView::updateView()
{
    QString shown;
    for (const MailBase &account : m_accounts.mails())
        if (m_accountId && account.id == *m_accountId)
            shown = account.mail;
    m_accountChip->setLabel(shown);
    m_accountChip->setVisible(true);
    const bool changed = hasChanged();
    m_save->setEnabled(!m_saving && changed);
}

void DocumentGenericView::saveDocument()
{
    DocumentUpdate update;
    update.mailId = m_accountId;
    update.templateSubject = m_subject->text();
    update.templateBody = m_body->toPlainText();
    update.recipients = toRecipients(m_to->addresses(), m_cc->addresses(), m_bcc->addresses());
    m_saving = true;
    updateView();
    m_provider.holdUntilAnswered(
        DocumentService::update(m_document.id, update)
            .then(this, [this, sentId = m_document.id](const ZavoResponseDTO<Document> &envelope) {
                m_saving = false;
                const bool stored = changeMadeOn(sentId, envelope, this);
                // The edits are judged against what was stored from now on,
                // not once the read that follows has brought it back.
                if (stored)
                    m_document = *envelope.response;
                updateView();
                if (!stored)
                    return;
                if (m_reload)
                    m_reload();
                DialogHelper::showNotification(this,
                                               tx("Success", "Succès"),
                                               ToastKind::success,
                                               tx("Document save success.",
                                                  "Document sauvegardé avec succès."));
            }));
}

void DocumentGenericView::showDocumentAudit()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Mail history", "Historique mail"),
                                  m_document.id,
                                  AuditScopes::documentTemplates());
}

} // namespace zavo

#include "moc_document_generic_view.cpp"
