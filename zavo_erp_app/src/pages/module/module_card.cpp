/*
 * Builds the card of one module and carries its installation or removal through to the end. The
 * constructor lays the widgets out once from the parameters it is given. A click on the install or
 * uninstall button starts a separate run object, which asks for confirmation, sends the request,
 * plays the progress animation after the answer has come, then reports the result and calls the
 * owner's callbacks. The run keeps its own copy of the parameters and only a guarded pointer to
 * the card, so it can finish after the card is gone. The animation's speed and length can be
 * overridden for the whole process.
 */
#include "pages/module/module_card.h"

#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/module/module_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/info_mark.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Hands out a reference to one process-wide value, so setProgressStepMs writes through it and
// every run reads it. It is read again for each step, so a change also takes effect in an
// animation already playing.
int &moduleCardStepMs()
{
    static int milliseconds = 100;
    return milliseconds;
}

// Empty means that each run draws its own random length; a value fixes the length for all later
// runs. A run reads it once, when it sends its request.
std::optional<int> &moduleCardExtraTenths()
{
    static std::optional<int> tenths;
    return tenths;
}

// The texts of one installation or removal, fixed in the language of its start.
struct ModuleChangeTexts
{
    QString question, questionTitle, progress, failure, failureTitle, success, successTitle;

    // Expects the display name, not the module's code. The question, its title, the progress line
    // and the two outcome messages depend on the direction; the failure and success titles are
    // shared and set after the branches.
    static ModuleChangeTexts of(bool install, const QString &name)
    {
        ModuleChangeTexts texts;
        if (install) {
            texts.question = tx(QStringLiteral("Do you want to install the \"%1\" plugin ?"),
                                QStringLiteral("Voulez-vous installer le module \"%1\" ?"))
                                 .arg(name);
            texts.questionTitle = tx("Install", "Installer");
            texts.progress = tx(QStringLiteral("Installing the \"%1\" plugin..."),
                                QStringLiteral("Installation du module \"%1\"..."))
                                 .arg(name);
            texts.failure = tx("An error occurred during the installation of the plugin.",
                               "Une erreur est survenue lors de l'installation du module.");
            texts.success = tx(" The plugin was successfully installed !",
                               "Le module a été installé avec succès !");
        } else {
            texts.question = tx(QStringLiteral("Do you want to uninstall the \"%1\" plugin ?"),
                                QStringLiteral("Voulez-vous désinstaller le module \"%1\" ?"))
                                 .arg(name);
            texts.questionTitle = tx("Uninstall", "Désinstaller");
            texts.progress = tx(QStringLiteral("Uninstalling the \"%1\" plugin..."),
                                QStringLiteral("Désinstallation du module \"%1\"..."))
                                 .arg(name);
            texts.failure = tx("An error occurred during the uninstallation of the plugin.",
                               "Une erreur est survenue lors de la désinstallation du module.");
            texts.success = tx("The plugin was uninstalled.", "Le module a été désinstallé.");
        }
        texts.failureTitle = tx("An error has occurred.", "Une erreur est survenue.");
        texts.successTitle = tx("Success", "Succès");
        return texts;
    }
};

// One installation or removal from its confirmation to its result. It does
// not belong to the card: once the request is sent, the loading dialog is
// closed and the modules followed even when the card has gone meanwhile.
class ModuleChangeRun : public QObject
{
public:
    // The application is the parent because the card may be destroyed first. The parameters are
    // copied for the same reason. The texts read m_params.code, so m_params must stay declared
    // before m_texts: members are initialised in declaration order.
    ModuleChangeRun(ModuleCard *card, bool install)
        : QObject(qApp)
        , m_card(card)
        , m_params(card->params())
        , m_install(install)
        , m_texts(ModuleChangeTexts::of(install, moduleDisplayName(m_params.code)))
    {}

    // To be called once on a run created with new: each ending handled here frees the object
    // through deleteLater, so the caller keeps no pointer to it.
    void start()
    {
        DialogHelper::confirm(m_card, m_texts.question, m_texts.questionTitle)
            .then(this, [this](std::optional<bool> answer) {
                // The answer has three states: yes, no, or empty when none was given. Only an
                // explicit yes goes on, and only if the card still exists, since send() opens its
                // loading dialog on it.
                if (answer != true || !m_card)
                    return deleteLater();
                send();
            });
    }

private:
    void send()
    {
        // The random draw is 0 to 6, which gives a nominal duration of 1.0 to 1.6 seconds. The
        // steps are computed before the request so that animate() has them ready when the answer
        // arrives.
        const std::optional<int> fixed = moduleCardExtraTenths();
        m_steps = ModuleCard::progressSteps(fixed ? *fixed
                                                  : int(QRandomGenerator::global()->bounded(7)));
        // Shown at 0.0 before the request leaves, and it stays there for as long as the server
        // takes. The ticket is kept so that animate() can close this dialog later.
        m_ticket = DialogHelper::showLoadingDialog(m_card, m_texts.progress, 0.0);
        auto request = m_install ? ModuleService::installModule(m_params.code)
                                 : ModuleService::uninstallModule(m_params.code);
        request.then(this, [this](const ZavoResponseDTO<bool> &envelope) {
            // The result is stored, not acted on: a failure plays the same animation as a success
            // and is told only in finish(). The card may be null by now, hence data() on the
            // guarded pointer.
            m_result = ApiHelpers::readResponse(envelope, m_card.data()).result();
            animate();
        });
    }

    // Shows one step, then schedules itself for the next. With 11 steps at 100 ms the dialog
    // closes about 1.1 seconds after the answer. The timer is bound to this object, so no step
    // fires once the run is destroyed.
    void animate()
    {
        // Tested before a step is shown, so the last value stays visible for one full delay. The
        // dialog is closed before finish() opens the result message, and this happens whether or
        // not the card still exists.
        if (m_next >= m_steps.size()) {
            DialogHelper::hideLoadingDialog(m_ticket);
            return finish();
        }
        DialogHelper::updateLoadingProgress(m_steps[m_next++]);
        QTimer::singleShot(moduleCardStepMs(), this, [this] { animate(); });
    }

    void finish()
    {
        // An empty result counts as a failure, just like false.
        const bool done = m_result == true;
        // Without a card there is nothing to attach a message to, so a failure ends silently here.
        // A success still calls afterChangeWhenGone, which stands in for the two callbacks used
        // below.
        if (!m_card) {
            if (done && m_params.afterChangeWhenGone)
                m_params.afterChangeWhenGone();
            return deleteLater();
        }
        if (!done) {
            DialogHelper::error(m_card, m_texts.failure, m_texts.failureTitle);
            return deleteLater();
        }
        DialogHelper::success(m_card, m_texts.success, m_texts.successTitle);
        // The callback is started without waiting for the success message to be dismissed. The
        // reference points into this object's own parameters, which live until the returned future
        // ends and deleteLater runs.
        const auto &after = m_install ? m_params.afterInstall : m_params.afterUninstall;
        if (!after)
            return deleteLater();
        // Done either way: a reload dropped with its page cancels the future.
        after().then(this, [this] { deleteLater(); }).onCanceled(this, [this] { deleteLater(); });
    }

    // Turns null by itself when the card is destroyed, so it must be tested again after each
    // asynchronous wait.
    QPointer<ModuleCard> m_card;
    ModuleCardParams m_params;
    bool m_install;
    ModuleChangeTexts m_texts;
    QList<double> m_steps;
    qsizetype m_next = 0;
    LoadingTicket m_ticket = 0;
    std::optional<bool> m_result;
};

// The horizontal Expanding policy lets the buttons fill the shares of the row that the constructor
// gives them by stretch. The object name is also the handle by which a button can be found from
// outside.
ZavoElevatedButton *moduleCardButton(const QString &label, const QString &name, QWidget *parent)
{
    auto *button = new ZavoElevatedButton(label, parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

// The parameters are moved into m_params, so the body must read m_params and never the emptied
// argument. The installed state is read only here: a run does not alter the chip or the buttons,
// and leaves any refresh to its callbacks.
ModuleCard::ModuleCard(ModuleCardParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("moduleCard_") + m_params.code);
    const Scale scale = Scale::of(this);
    const bool dark = ZavoTheme::isDark();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));

    auto *head = new QHBoxLayout;
    auto *tile = new QWidget(content);
    tile->setObjectName(QStringLiteral("moduleIconTile"));
    tile->setFixedSize(int(scale.sf(40)), int(scale.sf(40)));
    tile->setAttribute(Qt::WA_StyledBackground);
    // The style is limited to the tile's object name so that the icon widget inside does not
    // inherit the background and rounded corners.
    tile->setStyleSheet(QStringLiteral("#moduleIconTile { background: %1; border-radius: 6px; }")
                            .arg(Palette::css(Palette::kBrandButton)));
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new KitIconWidget(m_params.icon, QColor(Qt::white), scale.sf(24), tile),
                          0,
                          Qt::AlignCenter);
    head->addWidget(tile);
    const QString name = moduleDisplayName(m_params.code);
    auto *title = new QLabel(tx(QStringLiteral("Plugin %1"), QStringLiteral("Module %1")).arg(name),
                             content);
    title->setObjectName(QStringLiteral("moduleCardTitle"));
    title->setFont(ZavoTheme::font(TextStyle::titleMedium, scale, QFont::Bold));
    head->addWidget(title);
    // Details made only of spaces count as none, so no button opens an empty dialog. m_info is
    // assigned only when the button exists.
    if (!m_params.details.trimmed().isEmpty()) {
        auto *info = new QToolButton(content);
        info->setObjectName(QStringLiteral("moduleCardInfo"));
        setInfoMarkIcon(info, int(scale.sf(18)));
        info->setToolTip(QStringLiteral("Info"));
        info->setAccessibleName(QStringLiteral("Info"));
        info->setAutoRaise(true);
        connect(info, &QToolButton::clicked, this, &ModuleCard::showDetails);
        head->addWidget(info);
        m_info = info;
    }
    head->addStretch(1);
    if (m_params.installed) {
        auto *chip = new ZavoChip(tx("Installed", "Installé"),
                                  QColor(Palette::kGreenDark),
                                  ZavoChipStyle::tinted,
                                  content);
        chip->setObjectName(QStringLiteral("moduleInstalledChip"));
        head->addWidget(chip);
        m_installedChip = chip;
    }
    column->addLayout(head);

    auto *description = moduleHelpLine(m_params.description, content);
    description->setObjectName(QStringLiteral("moduleCardDescription"));
    // A one-line or empty description still takes this height, which keeps the chip and buttons
    // below from moving up. The text is aligned to the top of that space.
    description->setMinimumHeight(int(scale.sh(36)));
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(description);

    auto *category = new ZavoChip(moduleCategoryLabel(m_params.category),
                                  dark ? QColor(0xFFD4D4D4) : QColor(Palette::kNavyDeep),
                                  ZavoChipStyle::tinted,
                                  content);
    category->setObjectName(QStringLiteral("moduleCategoryChip"));
    column->addWidget(category, 0, Qt::AlignLeft);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(int(scale.sw(10)));
    // The settings button exists only when a handler was given, so its click can call the handler
    // without testing it. It is enabled only for an installed module.
    if (m_params.onSettings) {
        m_settings = moduleCardButton(tx("Settings", "Paramètres"),
                                      QStringLiteral("moduleSettingsButton"),
                                      content);
        m_settings->setBackgroundColor(QColor(Qt::transparent));
        m_settings->setForegroundColor(ZavoTheme::current().onSurface);
        m_settings->setBorderSide(BorderSide{QColor(Palette::kBrandButton), 1});
        m_settings->setEnabled(m_params.installed);
        connect(m_settings, &QAbstractButton::clicked, this, [this] {
            m_params.onSettings(m_params.code);
        });
        buttons->addWidget(m_settings, 1);
    } else {
        // The stretch takes the place of the settings button with the same weight, so the install
        // button keeps its half of the row.
        buttons->addStretch(1);
    }
    // Both variants are held in m_install; the object name and the connected slot tell them apart.
    if (m_params.installed) {
        m_install = moduleCardButton(tx("Uninstall", "Désinstaller"),
                                     QStringLiteral("moduleUninstallButton"),
                                     content);
        m_install->setBackgroundColor(QColor(Palette::kRedLight));
        connect(m_install, &QAbstractButton::clicked, this, &ModuleCard::handleUninstall);
    } else {
        m_install = moduleCardButton(tx("Install", "Installer"),
                                     QStringLiteral("moduleInstallButton"),
                                     content);
        connect(m_install, &QAbstractButton::clicked, this, &ModuleCard::handleInstall);
    }
    buttons->addWidget(m_install, 1);
    column->addLayout(buttons);

    auto *card = new ZavoCard(content, this);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

void ModuleCard::handleInstall()
{
    run(true);
}

void ModuleCard::handleUninstall()
{
    run(false);
}

// The run is not stored in the card: it belongs to the application and deletes itself when it
// ends.
void ModuleCard::run(bool install)
{
    (new ModuleChangeRun(this, install))->start();
}

void ModuleCard::showDetails()
{
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Info"));
    auto *body = new QLabel(m_params.details);
    body->setObjectName(QStringLiteral("moduleDetailsText"));
    body->setWordWrap(true);
    // Word wrap needs a known width to work out the height, so long details grow downwards instead
    // of widening the dialog.
    body->setFixedWidth(int(Scale::of(this).sw(500)));
    DialogHelper::customDialog(this, header, body, moduleDialogOptions());
}

void ModuleCard::setProgressStepMs(int milliseconds)
{
    moduleCardStepMs() = milliseconds;
}

void ModuleCard::setExtraTenths(std::optional<int> tenths)
{
    moduleCardExtraTenths() = tenths;
}

// Returns the fractions t / duration for t rising by 0.1 from zero. With extraTenths 5 the
// duration is 1.5, so the values begin 0, 0.067, 0.133. With 0 the rounding of the repeated sum
// yields 11 values, not 10. At -10 or below the list is empty and the dialog closes at once.
QList<double> ModuleCard::progressSteps(int extraTenths)
{
    // Counted as the animation counts: tenths added one by one, so the last
    // step of a whole second lands just below it.
    const double duration = 1.0 + 0.1 * extraTenths;
    QList<double> steps;
    for (double t = 0.0; t < duration; t += 0.1)
        steps << 1 - (duration - t) / duration;
    return steps;
}

} // namespace zavo

#include "moc_module_card.cpp"
