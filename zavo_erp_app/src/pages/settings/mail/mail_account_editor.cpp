/*
 * Lays out one mail account as two cards under a row of buttons, around the inputs of a
 * MailAccountFields, and passes clicks and edits on as signals. showAccount sets the account to
 * compare with and picks the left card, fillFrom writes values into the inputs, and changeTest
 * compares the two. They are separate so that the reference can be renewed while typed texts stay.
 * The constructor builds the cards before it calls retranslate, which writes into their titles and
 * buttons.
 */
#include "pages/settings/mail/mail_account_editor.h"

#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/settings/mail/mail_account_fields.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The title is made without text; retranslate fills it in the current language.
QLabel *mailEditorCardTitle(const char *objectName, QWidget *parent)
{
    auto *title = new QLabel(parent);
    title->setObjectName(QString::fromLatin1(objectName));
    QFont font = ZavoTheme::font(TextStyle::titleLarge, Scale::of(parent));
    font.setBold(true);
    title->setFont(font);
    return title;
}

ZavoCard *mailEditorCard(QWidget *content, QWidget *parent)
{
    auto *card = new ZavoCard(content, parent);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

// The provider's mark: its initial on its colour.
void paintMailProviderBadge(QLabel *badge, const QString &provider, double size)
{
    // Whatever is not GOOGLE gets the second colour, the empty provider of an account without a
    // link included; that one also leaves the badge without a letter.
    const bool google = provider == QLatin1String("GOOGLE");
    badge->setText(provider.isEmpty() ? QString() : provider.left(1));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(int(size), int(size));
    // A radius of half the side makes the square a circle: a size of 24 gives 24 by 24 pixels with
    // a radius of 12.
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: %2px;"
                                        " font-weight: bold; }")
                             .arg(google ? QStringLiteral("#4285F4") : QStringLiteral("#00A4EF"))
                             .arg(int(size / 2)));
}

} // namespace

// The inputs start as children of the editor and move into their blocks when the layouts take
// them. With keptWhenEmpty a blank password does not fail the form, as an account shown here may
// already have one.
MailAccountEditor::MailAccountEditor(QWidget *parent)
    : QWidget(parent)
    , m_fields(new MailAccountFields(MailAccountFields::Password::keptWhenEmpty, this))
{
    setObjectName(QStringLiteral("MailAccountEditor"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));
    column->addWidget(buildHeader());
    auto *cards = new QHBoxLayout;
    cards->setSpacing(int(scale.sw(16)));
    m_typeCards = new QStackedWidget(this);
    // Page 0 is SMTP and page 1 OAuth2; showAccount relies on this order.
    m_typeCards->addWidget(buildSmtpCard());
    m_typeCards->addWidget(buildOAuthCard());
    cards->addWidget(m_typeCards, 1);
    cards->addWidget(buildSendCard(), 1);
    column->addLayout(cards);
    column->addStretch(1);
    connect(m_fields, &MailAccountFields::edited, this, &MailAccountEditor::edited);

    // The type card first, then the send settings.
    const QList<QWidget *> order{m_fields->server(),
                                 m_fields->port(),
                                 m_fields->security()->button(),
                                 m_fields->login(),
                                 m_fields->password(),
                                 m_relink,
                                 m_fields->mail(),
                                 m_fields->senderName(),
                                 m_fields->replyTo(),
                                 m_test};
    // Each call puts one widget right after the one before it, so the pairs have to be set in
    // sequence, once the cards exist. Widgets on the hidden page of m_typeCards are passed over by
    // Tab.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Gives the titles and buttons their first texts. It ends in showConnection, which therefore
    // has to work with no account set.
    retranslate();
}

QWidget *MailAccountEditor::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    const Scale scale = Scale::of(this);
    m_history = new ZavoElevatedButton(QString(), header);
    m_history->setObjectName(QStringLiteral("mailAccountHistory"));
    m_history->setIcon(kitIcon(KitIcon::clock, Qt::white));
    m_history->setFixedButtonSize(QSizeF(scale.sw(44), scale.sh(30)));
    connect(m_history, &QAbstractButton::clicked, this, &MailAccountEditor::historyRequested);
    row->addWidget(m_history);
    m_save = new ZavoElevatedButton(QString(), header);
    m_save->setObjectName(QStringLiteral("mailAccountSave"));
    m_save->setIcon(kitIcon(KitIcon::save, Qt::white));
    // Nothing in the editor enables Save by itself; that is left to the caller of setSaveEnabled.
    m_save->setEnabled(false);
    connect(m_save, &QAbstractButton::clicked, this, &MailAccountEditor::saveRequested);
    row->addWidget(m_save);
    return header;
}

// Adding the title and the content to the layout makes them children of the card's body, whatever
// parent they were made with. The stretch keeps them at the top when the neighbouring card is
// taller.
QWidget *MailAccountEditor::titled(QWidget *content, QLabel *title)
{
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(14)));
    column->addWidget(title);
    column->addWidget(content);
    column->addStretch(1);
    return mailEditorCard(body, this);
}

QWidget *MailAccountEditor::buildSmtpCard()
{
    m_smtpTitle = mailEditorCardTitle("mailSmtpTitle", this);
    return titled(m_fields->smtpSettingsBlock(this), m_smtpTitle);
}

QWidget *MailAccountEditor::buildOAuthCard()
{
    m_oauthTitle = mailEditorCardTitle("mailOAuthTitle", this);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const Scale scale = Scale::of(this);
    m_connectionCaption = new QLabel(content);
    QFont bold = m_connectionCaption->font();
    bold.setBold(true);
    m_connectionCaption->setFont(bold);
    column->addWidget(m_connectionCaption);

    auto *connection = new QWidget(content);
    auto *row = new QHBoxLayout(connection);
    m_providerBadge = new QLabel(connection);
    m_providerBadge->setObjectName(QStringLiteral("mailProviderBadge"));
    row->addWidget(m_providerBadge);
    m_connectedMail = new QLabel(connection);
    m_connectedMail->setObjectName(QStringLiteral("mailConnectedAddress"));
    m_connectedMail->setMinimumWidth(int(scale.sw(80)));
    // Ignored keeps a long address from widening the card; the minimum width above still leaves it
    // some room.
    m_connectedMail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_connectedMail, 1);
    m_expiration = new QLabel(connection);
    m_expiration->setObjectName(QStringLiteral("mailExpiration"));
    row->addWidget(m_expiration);
    column->addWidget(mailEditorCard(connection, content));

    m_relinkProgress = new QProgressBar(content);
    m_relinkProgress->setObjectName(QStringLiteral("mailRelinkProgress"));
    // A range of 0 to 0 turns the bar into a busy indicator, as the length of a relink is not
    // known.
    m_relinkProgress->setRange(0, 0);
    m_relinkProgress->setTextVisible(false);
    m_relinkProgress->hide();
    column->addWidget(m_relinkProgress);
    m_relink = new ZavoElevatedButton(QString(), content);
    m_relink->setObjectName(QStringLiteral("mailRelink"));
    connect(m_relink, &QAbstractButton::clicked, this, &MailAccountEditor::relinkRequested);
    column->addWidget(m_relink, 0, Qt::AlignLeft);
    return titled(content, m_oauthTitle);
}

QWidget *MailAccountEditor::buildSendCard()
{
    m_sendTitle = mailEditorCardTitle("mailSendTitle", this);
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_fields->sendSettingsBlock(content));
    m_test = new ZavoElevatedButton(QString(), content);
    m_test->setObjectName(QStringLiteral("mailAccountTest"));
    connect(m_test, &QAbstractButton::clicked, this, &MailAccountEditor::testRequested);
    column->addWidget(m_test, 0, Qt::AlignRight);
    return titled(content, m_sendTitle);
}

bool MailAccountEditor::isSmtp() const
{
    // False without an account too, so validateForm then takes the OAuth2 side.
    return m_account && m_account->mailType == QLatin1String(MailBase::kSmtp);
}

void MailAccountEditor::showAccount(const MailBase &account)
{
    // Tested before m_account is replaced, as it needs the old id. Showing the same account again,
    // with newer data for instance, keeps validation switched on.
    if (!m_account || m_account->id != account.id)
        m_validates = false;
    m_account = account;
    m_typeCards->setCurrentIndex(isSmtp() ? 0 : 1);
    m_history->setVisible(isSmtp());
    showConnection();
}

// m_account is left alone, so changeTest goes on comparing with the account last given to
// showAccount; a new selection needs both calls.
void MailAccountEditor::fillFrom(const MailBase &account)
{
    m_fields->setTexts(mailAccountTexts(account, m_fields->texts()));
}

void MailAccountEditor::showConnection()
{
    const std::optional<OAuth2Mail> link = m_account ? m_account->oAuth2MailData : std::nullopt;
    const Scale scale = Scale::of(this);
    paintMailProviderBadge(m_providerBadge, link ? link->provider : QString(), scale.sf(24));
    const QString address = m_account ? m_account->mail : QString();
    m_connectedMail->setToolTip(address);
    // The width can still be tiny before the first layout, so the text is cut for at least
    // sw(200); a label 350 wide, with sw(200) at 200, is cut for 350. The tooltip holds the full
    // address.
    m_connectedMail->setText(m_connectedMail->fontMetrics().elidedText(
        address, Qt::ElideRight, qMax(m_connectedMail->width(), int(scale.sw(200)))));
    // Guards the dereference below: with no link, or a link without an expiration, the label is
    // hidden and emptied.
    const bool expires = link && link->expiration;
    m_expiration->setVisible(expires);
    m_expiration->setText(expires ? mailExpirationText(*link->expiration, uiIsFrench()) : QString());
}

bool MailAccountEditor::validateForm()
{
    return isSmtp() ? m_fields->validateSmtpForm() : m_fields->validateOAuthForm(true);
}

std::optional<bool> MailAccountEditor::changeTest()
{
    if (!m_account)
        return false;
    // The old flag is read before it is set, so the first test of an account skips validation and
    // only compares. With a malformed reply address, the first call still returns true or false,
    // and the second returns none.
    const bool onScreen = m_validates;
    m_validates = true;
    if (onScreen && !validateForm())
        return std::nullopt;
    return mailAccountChanged(*m_account, m_fields->texts());
}

void MailAccountEditor::setSaveEnabled(bool enabled)
{
    m_save->setEnabled(enabled);
}

void MailAccountEditor::setRelinking(bool relinking)
{
    m_relinking = relinking;
    // The bar and the button stand in for each other, so a second relink cannot be clicked while
    // one runs.
    m_relinkProgress->setVisible(relinking);
    m_relink->setVisible(!relinking);
}

void MailAccountEditor::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed; the base class still has to
    // receive it.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void MailAccountEditor::retranslate()
{
    m_save->setText(tx("Save", "Sauvegarder"));
    m_history->setToolTip(tx("Mail history", "Historique mail"));
    m_smtpTitle->setText(tx("SMTP Settings", "Paramètres SMTP"));
    m_oauthTitle->setText(tx("OAUTH2 Settings", "Paramètres OAUTH2"));
    m_sendTitle->setText(tx("Send settings", "Paramètres d'envoi"));
    m_connectionCaption->setText(tx("Current connection", "Connexion actuelle")
                                 + QStringLiteral(" :"));
    m_relink->setText(tx("Change email", "Changer le mail"));
    m_test->setText(tx("Test sending mail", "Tester l'envoi de mail"));
    // The expiration text depends on the language, so it is built again as well.
    showConnection();
}

} // namespace zavo

#include "moc_mail_account_editor.cpp"
