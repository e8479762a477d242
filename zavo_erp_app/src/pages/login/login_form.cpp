/*
 * Lays out the sign-in fields and reports what the user asks for through two signals,
 * signInRequested and folderChosen; it does no sign-in itself. The owner pushes state in through
 * setFolders() and setSigningIn(), and reads the fields back with login() and password() after
 * validate() has accepted them. Texts, the eye icon and its tooltip are set in retranslate()
 * alone, which therefore runs at construction, on a language change and when the password is shown
 * or hidden. The loader lies over the button outside any layout, so placeLoader() positions it by
 * hand.
 */
#include "pages/login/login_form.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/login/login_icons.h"
#include "services/app_config.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/widgets/elided_label.h"
#include "theme/zavo_theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kUpColour = Palette::kPositiveDark;
constexpr QRgb kDownColour = Palette::kErrorText;

// A folder as the chooser shows it: its decoded name, shortened when too long,
// and its health mark at the end.
QWidget *folderFace(const Folder &folder)
{
    auto *face = new QWidget;
    face->setObjectName(QStringLiteral("loginFolderItem"));
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *name = new ElidedLabel(AppConfig::displayText(folder.name), face);
    name->setObjectName(QStringLiteral("loginFolderItemName"));
    // The stretch gives the name the spare width, so the mark stays at the right edge and a long
    // name is shortened instead of pushing it out.
    row->addWidget(name, 1);
    auto *mark = new KitIconWidget(folder.isUp ? KitIcon::check : KitIcon::cross,
                                   QColor::fromRgba(folder.isUp ? kUpColour : kDownColour),
                                   16,
                                   face);
    mark->setObjectName(folder.isUp ? QStringLiteral("loginFolderUp")
                                    : QStringLiteral("loginFolderDown"));
    row->addWidget(mark, 0, Qt::AlignVCenter);
    return face;
}

} // namespace

// The loader takes m_button as its parent in the initialiser list, so the header has to declare
// m_button before m_loader: members are initialised in declaration order, not in the order written
// here.
LoginForm::LoginForm(QWidget *parent)
    : QWidget(parent)
    , m_chooserLabel(new QLabel(this))
    , m_chooser(new ZavoDropdownButton(this))
    , m_login(new ZavoTextForm(QStringLiteral("Nom d'utilisateur"), this))
    , m_password(new ZavoTextForm(QStringLiteral("Mot de passe"), this))
    , m_button(new ZavoElevatedButton(QString(), this))
    , m_loader(new ZavoLoader(m_button, std::nullopt, std::nullopt, 22, 22))
{
    setObjectName(QStringLiteral("loginForm"));
    m_chooserLabel->setObjectName(QStringLiteral("loginFolderLabel"));
    m_chooser->setObjectName(QStringLiteral("loginFolderChooser"));
    m_login->setObjectName(QStringLiteral("loginUserName"));
    m_password->setObjectName(QStringLiteral("loginPassword"));
    m_button->setObjectName(QStringLiteral("loginSignInButton"));
    m_loader->setObjectName(QStringLiteral("loginSignInLoader"));
    m_loader->hide();
    // Left out while the list is empty, the chooser keeps its room: the
    // form's height, which places the page's logo, never depends on it.
    for (QWidget *chooserPart :
         {static_cast<QWidget *>(m_chooserLabel), static_cast<QWidget *>(m_chooser)}) {
        QSizePolicy policy = chooserPart->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        chooserPart->setSizePolicy(policy);
    }

    m_password->setPassword(true);
    // Created without an icon, which retranslate() supplies. The action has to exist before that
    // call at the end of the constructor.
    m_eye = m_password->lineEdit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("loginPasswordEye"));
    connect(m_eye, &QAction::triggered, this, &LoginForm::togglePasswordVisible);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *chooserColumn = new QVBoxLayout;
    chooserColumn->setSpacing(4);
    chooserColumn->addWidget(m_chooserLabel);
    chooserColumn->addWidget(m_chooser);
    column->addLayout(chooserColumn);
    column->addWidget(m_login);
    column->addWidget(m_password);
    column->addSpacing(6);
    column->addWidget(m_button);

    // Enter walks down the form and Escape back up: Enter goes from user name to password and then
    // asks for the sign-in; Escape goes from button to password to user name.
    connect(m_login, &ZavoTextForm::enterPressed, this, [this] {
        m_password->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    connect(m_password, &ZavoTextForm::enterPressed, this, &LoginForm::signInRequested);
    connect(m_password, &ZavoTextForm::escapePressed, this, [this] {
        m_login->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    connect(m_button, &QAbstractButton::clicked, this, &LoginForm::signInRequested);
    connect(m_button, &ZavoElevatedButton::escapePressed, this, [this] {
        m_password->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    // An invalid value stands for no choice and is not passed on.
    connect(m_chooser, &ZavoDropdownButton::chosen, this, [this](const QVariant &value) {
        if (value.isValid())
            emit folderChosen(value.toString());
    });
    retranslate();
}

QString LoginForm::login() const
{
    return m_login->text();
}
QString LoginForm::password() const
{
    return m_password->text();
}

void LoginForm::setFolders(const QList<Folder> &folders, const QString &selectedId)
{
    QList<DropdownEntry> entries;
    bool found = false;
    for (const Folder &folder : folders) {
        DropdownEntry entry;
        entry.value = folder.zavoId;
        entry.label = AppConfig::displayText(folder.name);
        // The lambda holds a copy of the folder, so the face can be built at a later time, even
        // after the caller's list has changed.
        entry.face = [folder] { return folderFace(folder); };
        entries.append(std::move(entry));
        found = found || folder.zavoId == selectedId;
    }
    m_chooser->setEntries(std::move(entries));
    // A selected identifier that is not in the list clears the chooser: with folders "A" and "B"
    // and a selection of "C", an empty QVariant is set instead of a value without an entry.
    m_chooser->setValue(found ? QVariant(selectedId) : QVariant());
    m_chooserLabel->setVisible(!folders.isEmpty());
    m_chooser->setVisible(!folders.isEmpty());
}

void LoginForm::setSigningIn(bool signingIn)
{
    m_signingIn = signingIn;
    // The button stays enabled; the loader takes the label's place.
    // (the label is drawn in no colour, so the button keeps its size).
    m_loader->setVisible(signingIn);
    // The transparent colour hides the label without changing its text, on which the button's size
    // depends; nullopt takes the override away again.
    m_button->setForegroundColor(signingIn ? std::optional<QColor>(Qt::transparent) : std::nullopt);
    placeLoader();
}

bool LoginForm::validate()
{
    // Both fields are checked in statements of their own. Joined directly by &&, an empty user
    // name would skip the second check and leave an empty password without its message.
    const bool loginOk = !m_login->validate().has_value();
    const bool passwordOk = !m_password->validate().has_value();
    return loginOk && passwordOk;
}

void LoginForm::focusLogin()
{
    m_login->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void LoginForm::togglePasswordVisible()
{
    // The flag is flipped first, since both the field's mode and the icon and tooltip set by
    // retranslate() are derived from it.
    m_passwordVisible = !m_passwordVisible;
    m_password->setPassword(!m_passwordVisible);
    retranslate();
}

void LoginForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void LoginForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout moves the loader, so it is centred again whenever the form's size changes.
    placeLoader();
}

void LoginForm::placeLoader()
{
    // The size is capped to the button's, so the offsets cannot become negative. A loader of 22 by
    // 22 in a button of 380 by 40 is placed at (179, 9).
    const QSize size = m_loader->sizeHint().boundedTo(m_button->size());
    m_loader->setGeometry(QRect(QPoint((m_button->width() - size.width()) / 2,
                                       (m_button->height() - size.height()) / 2),
                                size));
}

void LoginForm::retranslate()
{
    m_chooserLabel->setText(tx("Select a folder", "Sélectionnez un dossier"));
    m_login->setPlaceholder(tx("Enter your username", "Entrez votre nom d'utilisateur"));
    m_password->setPlaceholder(tx("Enter your password", "Entrez votre mot de passe"));
    m_button->setText(tx("Connection", "Connexion"));
    const QColor iconColour = ZavoTheme::current().onSurface;
    // Icon and tooltip follow m_passwordVisible in opposite senses: the open eye shows the present
    // state, while the tooltip names what a click will do, here hiding the password.
    m_eye->setIcon(
        loginIcon(m_passwordVisible ? LoginIcon::eye : LoginIcon::eyeOff, iconColour, 20));
    m_eye->setToolTip(m_passwordVisible ? tx("Hide the password", "Masquer le mot de passe")
                                        : tx("Show the password", "Afficher le mot de passe"));
}

} // namespace zavo

#include "moc_login_form.cpp"
