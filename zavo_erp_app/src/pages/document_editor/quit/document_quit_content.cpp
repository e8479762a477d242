#include "pages/document_editor/quit/document_quit_content.h"

#include "extensions/num_extensions.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kQuitAccent = Palette::kBlueLight;
constexpr QRgb kBillingAccent = 0xFF4ADE80;
constexpr QRgb kPrintAccent = 0xFFC084FC;
constexpr QRgb kWarningColour = 0xFFFD7F0B;

QLabel *label(const QString &text, const QFont &font, const char *name, QWidget *parent)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    widget->setFont(font);
    return widget;
}

} // namespace

DocumentQuitContent::DocumentQuitContent(DocumentQuitOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("documentQuitContent"));
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(parent);
    setFixedWidth(qRound(scale.sw(520)));
    const int pad = qRound(scale.sf(20));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(qRound(scale.sf(14)));
    column->addWidget(buildHeader());
    if (QWidget *warnings = buildWarnings())
        column->addWidget(warnings);

    auto *tiles = new QVBoxLayout;
    tiles->setSpacing(qRound(scale.sf(8)));
    m_optionList = buildOptions();
    for (const QuitOptionData &option : std::as_const(m_optionList)) {
        auto *tile = new QuitOptionTile(option, this);
        tile->setObjectName(QStringLiteral("quitOption_") + option.shortcutLabel);
        m_tiles.append(tile);
        tiles->addWidget(tile);
    }
    column->addLayout(tiles);
    column->addWidget(buildFooter());
}

QList<QuitOptionData> DocumentQuitContent::buildOptions()
{
    QList<QuitOptionData> list;
    list.append({KitIcon::logOut,
                 tx("Quit the order", "Quitter la commande"),
                 tx("Closes the order and returns to the list.",
                    "Ferme la commande et revient à la liste."),
                 QStringLiteral("Entrée"),
                 QColor::fromRgb(kQuitAccent),
                 [this] { quit(); }});
    if (m_options.directBillingOffered)
        list.append({KitIcon::receipt,
                     tx("Quit with direct billing", "Quitter avec facturation directe"),
                     tx("Immediately generates the related invoice.",
                        "Génère immédiatement la facture associée."),
                     QStringLiteral("F11"),
                     QColor::fromRgb(kBillingAccent),
                     [this] { runAndQuit(m_options.directBillingAction); }});
    if (!m_options.printLabel.isEmpty())
        list.append({KitIcon::print,
                     QStringLiteral("Quitter + ") + m_options.printLabel,
                     tx("Prints the document then closes the order.",
                        "Imprime le document puis ferme la commande."),
                     QStringLiteral("F12"),
                     QColor::fromRgb(kPrintAccent),
                     [this] { runAndQuit(m_options.printAction); }});
    return list;
}

QString DocumentQuitContent::warningText(const FeeWaiverWarning &warning)
{
    const QString name = warning.name.value_or(QString());
    const QString billed = NumExtensions::frenchCurrency(warning.billedAmount);
    const QString threshold = NumExtensions::frenchCurrency(warning.waiverThreshold);
    if (uiIsFrench())
        return name + QStringLiteral(" : des frais de ") + billed
               + QStringLiteral(" seront facturés sur cette commande, le montant de franco est "
                                "fixé à ")
               + threshold + QStringLiteral(".");
    return name + QStringLiteral(": a fee of ") + billed
           + QStringLiteral(" will be billed on this order, the free-of-charge threshold is set at ")
           + threshold + QStringLiteral(".");
}

QStringList DocumentQuitContent::warningLines() const
{
    return m_warningLines;
}

QWidget *DocumentQuitContent::buildHeader()
{
    const Scale scale = Scale::of(parentWidget());
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(scale.sf(12)));
    auto *icon
        = new KitIconWidget(KitIcon::logOut, QColor::fromRgb(kQuitAccent), scale.sf(32), header);
    followThemeColour(icon, readableThemeColour(QColor::fromRgb(kQuitAccent)));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(qRound(scale.sf(4)));
    texts->addWidget(label(tx("Quit order ?", "Quitter la commande ?"),
                           ZavoTheme::font(TextStyle::titleLarge, scale, QFont::DemiBold),
                           "quitTitle",
                           header));
    auto *subtitle = label(tx("Choose how you want to close this order.",
                              "Choisissez la façon dont vous souhaitez clôturer cette commande."),
                           ZavoTheme::font(TextStyle::bodyMedium, scale),
                           "quitSubtitle",
                           header);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    return header;
}

QWidget *DocumentQuitContent::buildWarnings()
{
    if (!m_options.feeWaiverWarnings || m_options.feeWaiverWarnings->isEmpty())
        return nullptr;
    const Scale scale = Scale::of(parentWidget());
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("quitFeeWarnings"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#quitFeeWarnings{background:%1;border-radius:8px;}"
                                      "#quitFeeWarnings QLabel{color:white;}")
                           .arg(Palette::css(kWarningColour)));
    auto *row = new QHBoxLayout(box);
    const int pad = qRound(scale.sf(12));
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    row->addWidget(new KitIconWidget(KitIcon::warning, Qt::white, scale.sf(24), box),
                   0,
                   Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(qRound(scale.sf(4)));
    for (const FeeWaiverWarning &warning : *m_options.feeWaiverWarnings) {
        const QString text = warningText(warning);
        m_warningLines.append(text);
        auto *line = label(text,
                           ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::Medium),
                           "quitFeeWarningLine",
                           box);
        line->setWordWrap(true);
        lines->addWidget(line);
    }
    row->addLayout(lines, 1);
    return box;
}

QWidget *DocumentQuitContent::buildFooter()
{
    const Scale scale = Scale::of(parentWidget());
    auto *footer = new QWidget(this);
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, qRound(scale.sf(4)), 0, 0);
    row->setSpacing(qRound(scale.sf(8)));
    auto *bulb = new KitIconWidget(KitIcon::lightbulb,
                                   QColor::fromRgb(Palette::kYellow),
                                   scale.sf(18),
                                   footer);
    followThemeColour(bulb, readableThemeColour(QColor::fromRgb(Palette::kYellow)));
    row->addWidget(bulb);
    auto *tip = label(tx("Tip: use keyboard shortcuts to go faster.",
                         "Astuce : utilisez les raccourcis clavier pour aller plus vite."),
                      ZavoTheme::font(TextStyle::bodySmall, scale),
                      "quitTip",
                      footer);
    followTheme(tip, [tip] {
        const QColor muted = ZavoTheme::isDark() ? QColor::fromRgb(Palette::kSlate400)
                                                 : QColor::fromRgb(Palette::kNeutral500);
        tip->setStyleSheet(QStringLiteral("color:%1;").arg(muted.name()));
    });
    // The tip takes what the button leaves, on two lines when it must.
    tip->setWordWrap(true);
    row->addWidget(tip, 1);

    // A text button: the accent colour on the dialog's own background, its
    // cross in the colour of its label.
    m_cancel = new QPushButton(tx("Cancel", "Annuler"), footer);
    followThemeIcon(m_cancel, KitIcon::cross, themeColour(&ThemeSpec::outlinedButtonForeground), 16);
    m_cancel->setObjectName(QStringLiteral("quitCancel"));
    m_cancel->setProperty("zavoVariant", QStringLiteral("text"));
    m_cancel->setFlat(true);
    m_cancel->setCursor(Qt::PointingHandCursor);
    // Reached by Tab after the options, never by a click: the keys stay with
    // the content, where Enter quits, until Tab brings them here, where Enter cancels.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_cancel->setAutoDefault(true);
    // Focused, it is framed in the focus colour; unfocused, the frame's room is kept.
    followTheme(m_cancel, [cancel = m_cancel] {
        cancel->setStyleSheet(
            QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 6px; }"
                           " QPushButton:focus { border-color: %1; }")
                .arg(ZavoInputStyles::focusColour().name()));
    });
    m_cancel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (!m_running)
            DialogHelper::closeWith(this, false);
    });
    row->addWidget(m_cancel);
    return footer;
}

void DocumentQuitContent::quit()
{
    if (!m_running)
        DialogHelper::closeWith(this, true);
}

void DocumentQuitContent::runAndQuit(const std::function<QFuture<void>()> &action)
{
    if (m_running)
        return;
    m_running = true;
    // The action starts after this frame, with the dialog still open under
    // whatever the action opens (the billing date, the preview).
    QTimer::singleShot(0, this, [this, action] {
        QFuture<void> running;
        try {
            running = action ? action() : QtFuture::makeReadyFuture();
        } catch (...) {
            m_running = false;
            return;
        }
        running.then(this, [this](QFuture<void> finished) {
            try {
                finished.waitForFinished();
            } catch (...) {
                // The action reported its own failure; the user may try again.
                m_running = false;
                return;
            }
            DialogHelper::closeWith(this, true);
        });
    });
}

void DocumentQuitContent::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool ours = key == Qt::Key_Return || key == Qt::Key_Enter
                      || (key == Qt::Key_F11 && m_options.directBillingOffered)
                      || (key == Qt::Key_F12 && !m_options.printLabel.isEmpty());
    if (!ours) {
        QWidget::keyPressEvent(event); // ignored: Escape reaches the dialog, F11 or F12 unoffered do nothing
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        quit();
    else if (key == Qt::Key_F11)
        runAndQuit(m_options.directBillingAction);
    else
        runAndQuit(m_options.printAction);
}

} // namespace zavo

#include "moc_document_quit_content.cpp"
