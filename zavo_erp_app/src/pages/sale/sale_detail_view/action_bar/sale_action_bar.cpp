/*
 * Builds a row of ten buttons once and afterwards only restyles it: text, enabled state, colour,
 * border and visibility are recomputed together in refresh(). That runs at construction, when
 * setState() hands in a new mode or selection count, on a language change, and when the notifier
 * reports an edit that alters documentKey(). A click goes through press(), which calls the
 * matching callback received at construction. The enum, the addButton() calls and the table in
 * refresh() must keep one order, since buttons are found by position.
 */
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"

#include <QEvent>
#include <QHBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kSlateBlue = Palette::kBrandButton;
constexpr QRgb kModeOnBorder = 0xFFFFB300; // amber, while a mode is on

QString count(int value)
{
    return QString::number(value);
}

} // namespace

// Keeps a plain pointer to the notifier without owning it, so the notifier has to outlive the
// bar's use of it.
SaleActionBar::SaleActionBar(SaleDetailChangeNotifier &provider,
                             SaleActionBarActions actions,
                             QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("saleActionBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(Scale::of(this).sw(8)));

    // addButton() appends to m_buttons, so these calls must follow the enum order: billing is enum
    // value 6 and has to be the seventh button added. The stretch goes into the layout, not into
    // that list, and shifts nothing.
    addButton(Button::selectionMode, "saleActionSelectionMode", kSlateBlue);
    addButton(Button::confirmSelected, "saleActionConfirmSelected", Palette::kGreenDark);
    addButton(Button::deconfirmSelected, "saleActionDeconfirmSelected", Palette::kOrange);
    addButton(Button::deleteSelected, "saleActionDeleteSelected", Palette::kRed);
    addButton(Button::moveSelected, "saleActionMoveSelected", Palette::kBlue);
    addButton(Button::printLabels, "saleActionPrintLabels", Palette::kNavy);
    row->addStretch(1);
    addButton(Button::billing, "saleActionBilling", kSlateBlue);
    addButton(Button::print, "saleActionPrint", Palette::kNavy);
    addButton(Button::confirmationMode, "saleActionConfirmationMode", kSlateBlue);
    addButton(Button::addProduct, "saleActionAddProduct", Palette::kBrandButton);

    // Every edit of the document notifies; only its status, invoice and
    // customer change what the bar shows.
    connect(&provider, &FormChangeNotifierBase::changed, this, [this] {
        if (documentKey() != m_documentKey)
            refresh();
    });
    refresh();
}

ZavoElevatedButton *SaleActionBar::addButton(Button which, const char *objectName, QRgb colour)
{
    auto *button = new ZavoElevatedButton(QString(), this);
    button->setObjectName(QLatin1String(objectName));
    // The accent is kept on the button because refresh() drops the background while the button is
    // disabled and needs the colour back when it is enabled again.
    button->setProperty("accent", QColor::fromRgb(colour));
    layout()->addWidget(button);
    connect(button, &QAbstractButton::clicked, this, [this, which] { press(which); });
    m_buttons.append(button);
    return button;
}

ZavoElevatedButton *SaleActionBar::button(Button which) const
{
    return m_buttons.value(int(which));
}

void SaleActionBar::setState(const SaleActionBarState &state)
{
    m_state = state;
    refresh();
}

// An unknown or empty status falls through to the order note. refresh() passes an empty status
// when there is no document, but the button is then disabled.
QString SaleActionBar::printLabel(const QString &status)
{
    if (status == QLatin1String("Q"))
        return tx("Print a quote", "Imprimer un devis");
    if (status == QLatin1String("C") || status == QLatin1String("V") || status == QLatin1String("F"))
        return tx("Print a delivery note", "Imprimer un bon de livraison");
    return tx("Print an order note", "Imprimer un bon de commande");
}

bool SaleActionBar::canDirectBill() const
{
    const auto &document = m_provider->object();
    return document && document->status == QLatin1String("C") && m_provider->customer
           && m_provider->customer->billingDirect;
}

void SaleActionBar::press(Button which)
{
    // A callback that was not supplied is skipped, since calling an empty std::function throws
    // std::bad_function_call.
    const auto run = [](const std::function<void()> &action) {
        if (action)
            action();
    };
    switch (which) {
    case Button::selectionMode:
        return run(m_actions.toggleSelectionMode);
    case Button::confirmSelected:
        return run(m_actions.confirmSelected);
    case Button::deconfirmSelected:
        return run(m_actions.deconfirmSelected);
    case Button::deleteSelected:
        return run(m_actions.deleteSelected);
    case Button::moveSelected:
        return run(m_actions.moveSelected);
    case Button::printLabels:
        return run(m_actions.printSelectedLabels);
    case Button::billing:
        // This button has two jobs: on an invoiced document it calls print with no status,
        // otherwise it runs invoiceAndPrint.
        if (m_state.invoiced) {
            if (m_actions.print)
                m_actions.print(std::nullopt); // the invoice
            return;
        }
        return run(m_actions.invoiceAndPrint);
    case Button::print:
        if (m_actions.print && m_provider->object())
            m_actions.print(m_provider->object()->status);
        return;
    case Button::confirmationMode:
        return run(m_actions.toggleConfirmationMode);
    case Button::addProduct:
        return run(m_actions.addProduct);
    }
}

// Condenses what matters into a short string, so that unrelated edits cost one comparison. A "C"
// document without an invoice whose customer is billed directly gives "C/-B"; once its invoice id
// is set it gives "C/IB". No document gives an empty string.
QString SaleActionBar::documentKey() const
{
    const auto &document = m_provider->object();
    if (!document)
        return QString();
    return document->status + QLatin1Char('/') + (document->invoiceId ? u'I' : u'-')
           + (canDirectBill() ? u'B' : u'-');
}

void SaleActionBar::refresh()
{
    m_documentKey = documentKey();
    const auto &document = m_provider->object();
    const QString status = document ? document->status : QString();
    const bool quote = status == QLatin1String("Q");
    const bool selecting = m_state.selectionMode;
    const int n = m_state.selectedCount;
    const int d = m_state.deconfirmableCount;

    struct Face
    {
        bool shown;
        QString text;
        bool enabled;
        bool modeOn = false;
    };
    // A bulk button shows when three things hold: selection mode is on, the document allows the
    // action, and its callback was supplied.
    const auto bulk = [selecting](const std::function<void()> &action, bool offered) {
        return selecting && offered && bool(action);
    };
    // One row per button, in enum order. With a quote and 3 lines selected, confirm, deconfirm and
    // move are hidden while delete and labels count 3. Deconfirming counts deconfirmableCount
    // instead, so 3 selected order lines of which 1 is deconfirmable enable it with the figure 1.
    const Face faces[] = {
        {true, tx("Selection mode", "Mode sélection"), !m_state.invoiced, selecting},
        {bulk(m_actions.confirmSelected, !quote),
         uiIsFrench() ? QStringLiteral("Confirmer les ") + count(n) + QStringLiteral(" lignes")
                      : QStringLiteral("Confirm ") + count(n) + QStringLiteral(" lines"),
         n >= 1},
        {bulk(m_actions.deconfirmSelected, !quote),
         QStringLiteral("Déconfirmer ") + count(d) + QStringLiteral(" lignes"),
         d >= 1},
        {bulk(m_actions.deleteSelected, true),
         uiIsFrench() ? QStringLiteral("Supprimer les ") + count(n) + QStringLiteral(" lignes")
                      : QStringLiteral("Delete ") + count(n) + QStringLiteral(" lines"),
         n >= 1},
        {bulk(m_actions.moveSelected, !quote),
         uiIsFrench() ? QStringLiteral("Déplacer les ") + count(n) + QStringLiteral(" lignes")
                      : QStringLiteral("Move ") + count(n) + QStringLiteral(" lines"),
         n >= 1},
        {bulk(m_actions.printSelectedLabels, true),
         QStringLiteral("Imprimer ") + count(n) + QStringLiteral(" étiquettes"),
         n >= 1},
        {!selecting,
         m_state.invoiced ? QStringLiteral("Rééditer la facture (F11)")
                          : QStringLiteral("Facturation directe (F11)"),
         m_state.invoiced || canDirectBill()},
        {!selecting, printLabel(status) + QStringLiteral(" (F12)"), document.has_value()},
        {!selecting && !quote,
         tx("Confirmation mode", "Mode confirmation"),
         !m_state.invoiced,
         m_state.confirmationMode},
        {true, tx("Add a product (F2)", "Ajouter un article (F2)"), !selecting && !m_state.invoiced},
    };

    // Pairs button i with row i; a button added without a row would read past the end of faces.
    for (int i = 0; i < m_buttons.size(); ++i) {
        ZavoElevatedButton *button = m_buttons[i];
        const Face &face = faces[i];
        button->setText(face.text);
        button->setEnabled(face.enabled);
        // A disabled button takes the theme's disabled colours.
        button->setBackgroundColor(face.enabled
                                       ? std::optional<QColor>(button->property("accent")
                                                                   .value<QColor>())
                                       : std::nullopt);
        button->setBorderSide(face.modeOn ? std::optional<BorderSide>(
                                  BorderSide{QColor::fromRgb(kModeOnBorder), 3})
                                          : std::nullopt);
        button->setProperty("modeOn", face.modeOn);
        button->setVisible(face.shown);
    }
    // A missing badge becomes an empty text, so a badge set earlier is replaced when the state no
    // longer carries one.
    const QString badge = m_state.confirmationKeyBadge.value_or(QString());
    if (button(Button::confirmationMode)->badgeText() != badge)
        button(Button::confirmationMode)->setBadgeText(badge);
}

void SaleActionBar::changeEvent(QEvent *event)
{
    // Button texts are chosen by language when refresh() runs, so a language switch has to run it
    // again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zavo

#include "moc_sale_action_bar.cpp"
