/*
 * Edits the product's shelf-life settings and its label printing choice. Each control calls a
 * handler that writes to the edited product and ends in finish(); the notification then leads back
 * to refresh(), which sets the controls from the product. The product is thus the one source of
 * truth and the widgets keep no state of their own. The handlers keep the fields consistent:
 * disabling shelf life clears its type, application and day count, and choosing arrival clears the
 * day count. Two validation rules cover what they leave open, a missing type and a missing day
 * count.
 */
#include "pages/product/product_detail_view/product_traceability_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "models/_general/form_validator_registry.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kShelfLifeDisabled = QStringLiteral("DISABLED");
const QString kShelfLifeOptional = QStringLiteral("OPTIONAL");
const QString kShelfLifeRequired = QStringLiteral("REQUIRED");
const QString kShelfLifeSale = QStringLiteral("SALE");
const QString kShelfLifeArrival = QStringLiteral("ARRIVAL");
// A segment's position is the index into these arrays, both when it is pressed and when refresh()
// checks it. Their order must match the button labels in buildShelfLifeCard().
const char *kShelfLifeTypeCodes[2] = {"DLC", "DDM"};
const char *kShelfLifeApplicationCodes[2] = {"ARRIVAL", "SALE"};

} // namespace

ProductTraceabilityView::ProductTraceabilityView(ProductDetailChangeNotifier &notifier,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("productTraceabilityView"));
    // The registry must exist before the checks below are added, and the cards before them too,
    // since the checks are attached to their widgets.
    formKey = new FormValidatorRegistry(this);
    auto *cards = new QVBoxLayout;
    cards->addWidget(buildShelfLifeCard());
    cards->addWidget(buildLabelCard());
    cards->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->addLayout(cards, 1);
    row->addStretch(1);

    // A date type is required as long as shelf life is not disabled. The empty string marks the
    // choice as invalid without a message, whereas nullopt means valid.
    formKey->addCheck(m_typeChoice, [this]() -> std::optional<QString> {
        const auto &product = m_notifier.object();
        if (!product || product->durationManagement == kShelfLifeDisabled || product->durationType)
            return std::nullopt;
        return QString();
    });
    // The day count is required only when shelf life is enabled and applies on sale. In the other
    // cases the field is disabled, and an error there could not be corrected by the user.
    formKey->addField(
        m_computation->lineEdit(),
        [this](const std::optional<QString> &text) -> std::optional<QString> {
            // The product is read at validation time, so the rule follows the current settings and
            // not those present when the tab was built.
            const auto &product = m_notifier.object();
            const bool active = product && product->durationManagement != kShelfLifeDisabled
                                && product->durationApplication == kShelfLifeSale;
            if (active && text.value_or(QString()).trimmed().isEmpty())
                return QString();
            return std::nullopt;
        },
        nullptr,
        false);
    // This comes last because refresh() uses the widgets of both cards without checking for null.
    initFormViewPage(&m_notifier);
}

ProductTraceabilityView::~ProductTraceabilityView()
{
    disposeFormViewPage();
}

QWidget *ProductTraceabilityView::settingRow(QLabel *&title,
                                             const QString &hint,
                                             QWidget *control,
                                             QLabel **hintLabel)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    // The new label is handed back through the reference parameter, so that refresh() can recolour
    // it; its text is set by the caller.
    title = new QLabel(row);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *hintText = new QLabel(hint, row);
    hintText->setWordWrap(true);
    // Only a row whose hint changes later asks for the hint label.
    if (hintLabel)
        *hintLabel = hintText;
    texts->addWidget(title);
    texts->addWidget(hintText);
    layout->addLayout(texts, 1);
    layout->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget *ProductTraceabilityView::buildShelfLifeCard()
{
    const Scale scale = Scale::of(this);
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Traceability — Shelf life", "Traçabilité — DLC"));
    m_enabled = new ZavoSwitch(tx("Enabled", "Activée"), false, [this](bool on) {
        onEnabledChanged(on);
    });
    m_enabled->setObjectName(QStringLiteral("traceabilityEnabled"));
    card->setHeaderTrailing(m_enabled);

    // Builds a pair of checkable buttons and stores them in the given array. No button group keeps
    // them exclusive: a click toggles just the pressed button, and refresh() then sets both from
    // the product.
    auto segments =
        [](QPushButton **buttons, const QStringList &labels, std::function<void(int)> pressed) {
            auto *choice = new QWidget;
            auto *layout = new QHBoxLayout(choice);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            for (int index = 0; index < 2; ++index) {
                buttons[index] = new QPushButton(labels[index], choice);
                buttons[index]->setCheckable(true);
                // clicked comes from the user and not from setChecked(), so refresh() can set the
                // buttons without calling the handlers again.
                QObject::connect(buttons[index], &QPushButton::clicked, choice, [pressed, index] {
                    pressed(index);
                });
                layout->addWidget(buttons[index]);
            }
            return choice;
        };
    m_typeChoice = segments(m_type, {QStringLiteral("DLC"), QStringLiteral("DDM")}, [this](int i) {
        onDurationTypeChanged(QString::fromLatin1(kShelfLifeTypeCodes[i]));
    });
    m_typeChoice->setObjectName(QStringLiteral("traceabilityType"));
    QWidget *application
        = segments(m_application, {tx("Arrival", "Achat"), tx("Sale", "Vente")}, [this](int i) {
              onDurationApplicationChanged(QString::fromLatin1(kShelfLifeApplicationCodes[i]));
          });
    m_computation = new ZavoNumberForm(QString(), this);
    m_computation->setObjectName(QStringLiteral("traceabilityComputation"));
    m_computation->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(0));
    m_computation->setFixedWidth(int(scale.sw(140)));
    m_computation->setSubmitOnFocusChange(true);
    connect(m_computation, &ZavoNumberForm::submitted, this, [this](const QString &text) {
        onDurationComputationSubmitted(text);
    });
    m_required = new ZavoSwitch(QString(), false, [this](bool on) { onMandatoryChanged(on); });
    m_required->setObjectName(QStringLiteral("traceabilityRequired"));

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(
        settingRow(m_titles[0], tx("Use-by date", "Date limite de consommation"), m_typeChoice));
    column->addWidget(settingRow(m_titles[1], QString(), application, &m_applicationHint));
    column->addWidget(settingRow(m_titles[2],
                                 tx("Only for a shelf life computed on sale",
                                    "Uniquement pour une durée calculée à la vente"),
                                 m_computation));
    column->addWidget(
        settingRow(m_titles[3],
                   tx("The date is blocking: the line cannot be validated without it.",
                      "La saisie de la DLC est bloquante : impossible de valider sans DLC."),
                   m_required));
    // The titles can be set only now, because settingRow() creates the labels that these pointers
    // refer to.
    m_titles[0]->setText(tx("Date type", "Type de date"));
    m_titles[1]->setText(tx("Applies to", "S'applique sur"));
    m_titles[2]->setText(tx("Computation (days)", "Calcul (jours)"));
    m_titles[3]->setText(tx("Entry required", "Saisie obligatoire"));
    card->setContent(content);
    return card;
}

QWidget *ProductTraceabilityView::buildLabelCard()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Traceability — Label", "Traçabilité — Étiquette"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(new QLabel(tx("Label printing", "Impression étiquette"), content));
    m_label = new QComboBox(content);
    m_label->setObjectName(QStringLiteral("traceabilityLabel"));
    m_label->addItem(tx("No", "Non"), QStringLiteral("NO"));
    m_label->addItem(tx("Yes, without product detail", "Oui, sans détail article"),
                     QStringLiteral("WITHOUT_DETAIL"));
    m_label->addItem(tx("Yes", "Oui"), QStringLiteral("YES"));
    // activated is emitted for a user's choice only; the setCurrentIndex() in refresh() does not
    // trigger it and so causes no loop.
    connect(m_label, &QComboBox::activated, this, [this](int index) {
        onPrintTraceabilityLabelChanged(m_label->itemData(index).toString());
    });
    column->addWidget(m_label);
    card->setContent(content);
    return card;
}

void ProductTraceabilityView::onEnabledChanged(bool on)
{
    Product *product = m_notifier.editObject();
    if (!product)
        return;
    if (on) {
        // Enabling starts from a complete set of values, optional entry of a DLC on arrival, which
        // passes both validation rules at once.
        product->durationManagement = kShelfLifeOptional;
        product->durationType = QStringLiteral("DLC");
        product->durationApplication = kShelfLifeArrival;
    } else {
        // Everything that depends on shelf life is cleared with it, so a disabled product carries
        // no leftover type or day count. Enabling again starts from the defaults, not from the
        // earlier choices.
        product->durationManagement = kShelfLifeDisabled;
        product->durationType.reset();
        product->durationApplication.reset();
        product->durationComputation.reset();
    }
    finish();
}

void ProductTraceabilityView::onDurationTypeChanged(const QString &code)
{
    Product *product = m_notifier.editObject();
    if (!product || product->durationManagement == kShelfLifeDisabled)
        return;
    product->durationType = code;
    finish();
}

void ProductTraceabilityView::onDurationApplicationChanged(const QString &code)
{
    Product *product = m_notifier.editObject();
    if (!product || product->durationManagement == kShelfLifeDisabled)
        return;
    product->durationApplication = code;
    // Days count only for a date computed on sale. Going from sale with 30 days to arrival drops
    // the 30, and going back to sale leaves the field empty until a number is entered.
    if (code == kShelfLifeArrival)
        product->durationComputation.reset();
    finish();
}

void ProductTraceabilityView::onDurationComputationSubmitted(const QString &text)
{
    Product *product = m_notifier.editObject();
    if (!product)
        return;
    bool ok = false;
    // Only a whole number is kept: " 30 " gives 30, while an empty text, "abc" or "1.5" clears the
    // day count.
    const int days = text.trimmed().toInt(&ok);
    product->durationComputation = ok ? std::optional<int>(days) : std::nullopt;
    finish();
}

void ProductTraceabilityView::onMandatoryChanged(bool on)
{
    Product *product = m_notifier.editObject();
    if (!product || product->durationManagement == kShelfLifeDisabled) {
        // The switch may already have moved under the user's click, so it is set back to what the
        // product says. With no product, refresh() changes nothing.
        refresh();
        return;
    }
    // One field holds both switches: disabled, optional and required. Writing it while shelf life
    // is disabled would enable it, hence the check above.
    product->durationManagement = on ? kShelfLifeRequired : kShelfLifeOptional;
    finish();
}

void ProductTraceabilityView::onPrintTraceabilityLabelChanged(const QString &code)
{
    Product *product = m_notifier.editObject();
    if (!product || code.isEmpty())
        return;
    product->printTraceabilityLabel = code;
    finish();
}

void ProductTraceabilityView::finish()
{
    m_notifier.checkState(); // notifies: the fields follow through updateControllersValue
}

void ProductTraceabilityView::updateControllersValue()
{
    refresh();
}

void ProductTraceabilityView::refresh()
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    // Any value other than DISABLED counts as enabled, including OPTIONAL and REQUIRED.
    const bool enabled = product->durationManagement != kShelfLifeDisabled;
    const bool sale = product->durationApplication == kShelfLifeSale;
    m_enabled->setValue(enabled);
    m_required->setValue(product->durationManagement == kShelfLifeRequired);
    for (int index = 0; index < 2; ++index) {
        // An unset type or application equals neither code, so both buttons of the pair are left
        // unchecked.
        m_type[index]->setChecked(product->durationType
                                  == QString::fromLatin1(kShelfLifeTypeCodes[index]));
        m_type[index]->setEnabled(enabled);
        m_application[index]->setChecked(product->durationApplication
                                         == QString::fromLatin1(kShelfLifeApplicationCodes[index]));
        m_application[index]->setEnabled(enabled);
    }
    m_applicationHint->setText(
        sale ? tx("Computed automatically on sale", "Calculée automatiquement à la vente")
             : tx("Entered when goods are received", "Saisie à la réception de la marchandise"));
    // OPTIONAL with SALE opens the day field, OPTIONAL with ARRIVAL keeps it closed, and DISABLED
    // closes every shelf-life control except the main switch.
    m_computation->setEnabled(enabled && sale);
    const QString days = product->durationComputation
                             ? QString::number(*product->durationComputation)
                             : QString();
    // The text is replaced only when it differs, so a refresh caused by another control does not
    // rewrite a field that is already right.
    if (m_computation->text() != days)
        m_computation->setText(days);
    m_required->setEnabled(enabled);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    const QColor normal = palette().color(QPalette::Active, QPalette::WindowText);
    // Same order as m_titles: date type, application, computation, entry required. The titles are
    // recoloured by hand because the labels themselves are not disabled.
    const bool active[4] = {enabled, enabled, enabled && sale, enabled};
    for (int index = 0; index < 4; ++index) {
        QPalette colours = m_titles[index]->palette();
        colours.setColor(QPalette::WindowText, active[index] ? normal : disabled);
        m_titles[index]->setPalette(colours);
    }
    // A code missing from the combo box gives -1, which shows no choice instead of a wrong one.
    const int label = m_label->findData(product->printTraceabilityLabel);
    m_label->setCurrentIndex(label);
}

QWidget *ProductTraceabilityView::firstInvalidField() const
{
    // Checked from top to bottom, so the first invalid field is the highest on the card. The type
    // choice is a plain container, so its first button is returned in its place; null means that
    // neither rule fails.
    if (formKey->errorOf(m_typeChoice))
        return m_type[0];
    if (formKey->errorOf(m_computation->lineEdit()))
        return m_computation;
    return nullptr;
}

} // namespace zavo

#include "moc_product_traceability_view.cpp"
