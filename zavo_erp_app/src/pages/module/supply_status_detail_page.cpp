/*
 * Edits one supply status in a dialog page, with a small clickable colour dot used for both the
 * preview and the swatches. The constructor fills the fields from the given status, or from
 * defaults when there is none, and the checkboxes and the category list write straight into
 * members. Saving gathers fields and members into one record and sends it as an update or a
 * creation; deleting asks for confirmation first. Both requests share a busy flag that disables
 * the buttons until the answer arrives, and both close the dialog with true on success, while
 * Cancel closes it with false.
 */
#include "pages/module/supply_status_detail_page.h"

#include "components/key_tap.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/supply_status_style_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "services/provisioning/provisioning_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The category list offers these values in this order.
constexpr SupplyStatusCategoryEnum kEditorCategories[] = {SupplyStatusCategoryEnum::pending,
                                                          SupplyStatusCategoryEnum::inProgress,
                                                          SupplyStatusCategoryEnum::toReceive,
                                                          SupplyStatusCategoryEnum::done,
                                                          SupplyStatusCategoryEnum::cancelled};

} // namespace

// The size is fixed from sizeHint, which reads the diameter, so the diameter has to be initialised
// before the body runs.
SupplyStatusColourDot::SupplyStatusColourDot(double diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    setFixedSize(sizeHint());
}

void SupplyStatusColourDot::setColour(std::optional<QRgb> colour)
{
    m_colour = colour;
    update();
}

void SupplyStatusColourDot::setRinged(bool ringed)
{
    m_ringed = ringed;
    update();
}

void SupplyStatusColourDot::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

QSize SupplyStatusColourDot::sizeHint() const
{
    // The 6 extra pixels leave 3 on each side for the ring, which is drawn 2 outside the circle
    // with a pen 2 wide, so it reaches 3 out. A diameter of 24 gives a side of 30: the circle
    // starts at 3 and the ring's outer edge at 0.
    const int side = int(m_diameter) + 6;
    return QSize(side, side);
}

void SupplyStatusColourDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - m_diameter) / 2,
                        (height() - m_diameter) / 2,
                        m_diameter,
                        m_diameter);
    // Without a colour the fill is transparent, so a bordered dot shows as an empty outline and an
    // unbordered one shows nothing but its ring, if it has one.
    painter.setPen(m_bordered ? QPen(QColor(0xFF737373), 1) : Qt::NoPen);
    painter.setBrush(m_colour ? QColor::fromRgba(*m_colour) : QColor(Qt::transparent));
    painter.drawEllipse(circle);
    if (m_ringed) {
        // Drawn after the fill with no brush, so that the ring leaves the colour inside it
        // visible.
        painter.setPen(QPen(QColor(Palette::kBrandDeep), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

void SupplyStatusColourDot::mouseReleaseEvent(QMouseEvent *event)
{
    // The button must be released over the dot: pressing it and dragging away before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// Two things depend on this list. The letters must stay upper case, because refreshColour compares
// the entries with upper-cased text, and the order must match m_swatches, which the constructor
// fills by walking this same list.
const QStringList &SupplyStatusDetailPage::swatches()
{
    static const QStringList list{QStringLiteral("#C4483D"),
                                  QStringLiteral("#C97B3D"),
                                  QStringLiteral("#C48A3D"),
                                  QStringLiteral("#8A5FD0"),
                                  QStringLiteral("#4A73C9"),
                                  QStringLiteral("#2E98A6"),
                                  QStringLiteral("#3D9B57"),
                                  QStringLiteral("#8A8580"),
                                  QStringLiteral("#8E8299")};
    return list;
}

// An empty `status` opens the page to create one, and a filled one to edit it; m_status keeps that
// choice for the whole life of the page. A filled `deleteBlockedReason` disables Delete and
// becomes its tooltip.
SupplyStatusDetailPage::SupplyStatusDetailPage(std::optional<SupplyStatus> status,
                                               std::optional<QString> deleteBlockedReason,
                                               QWidget *parent)
    : QWidget(parent)
    , m_status(std::move(status))
    , m_blockedReason(std::move(deleteBlockedReason))
{
    setObjectName(QStringLiteral("SupplyStatusDetailPage"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(720)));
    // A new status starts as pending and active, with both quick-action options off.
    m_categoryValue = m_status ? m_status->category : QStringLiteral("PENDING");
    m_actif = m_status ? m_status->actif : true;
    m_quickAction = m_status && m_status->quickAction;
    m_askReceivedQuantity = m_status && m_status->askReceivedQuantity;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));
    auto textField = [this](const QString &label, const QString &name, int maxLength) {
        auto *field = new ZavoTextForm(label, this);
        field->setObjectName(name);
        field->setApplyValidators(false);
        // A limit of 0 leaves the field's own maximum untouched; the order field uses this.
        if (maxLength > 0)
            field->setMaxLength(maxLength);
        return field;
    };

    auto *first = new QHBoxLayout;
    m_code = textField(QStringLiteral("Code"), QStringLiteral("statusCode"), 15);
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>()});
    m_code->setText(m_status ? m_status->code : QString());
    // The code can be typed while creating a status and is locked once the status exists.
    m_code->setReadOnly(m_status.has_value());
    m_label = textField(tx("Label", "Libellé"), QStringLiteral("statusLabel"), 50);
    m_label->setText(m_status ? m_status->name.value_or(QString()) : QString());
    m_order = textField(tx("Order", "Ordre"), QStringLiteral("statusOrder"), 0);
    // This is a hint for input methods such as on-screen keyboards and does not stop letters typed
    // on a keyboard; statusToSave deals with text that is not a number.
    m_order->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_order->setText(m_status ? QString::number(m_status->position) : QStringLiteral("0"));
    first->addWidget(m_code, 1);
    first->addWidget(m_label, 2);
    first->addWidget(m_order, 1);
    column->addLayout(first);

    m_description = textField(QStringLiteral("Description"),
                              QStringLiteral("statusDescription"),
                              50);
    m_description->setText(m_status ? m_status->complements.value_or(QString()) : QString());
    column->addWidget(m_description);

    column->addWidget(moduleBlockTitle(tx("Category", "Catégorie"), this));
    column->addWidget(moduleHelpLine(
        tx("Only the category drives behaviour: “pending” and “in progress” feed the purchase "
           "needs, “to receive” the receptions screen, “done” and “cancelled” close the line.",
           "Seule la catégorie engage du comportement : « en attente » et « en cours » "
           "alimentent les besoins d'achat, « à réceptionner » l'écran des réceptions, « fini » "
           "et « annulé » clôturent la ligne."),
        this));
    QList<DropdownEntry> categories;
    for (const SupplyStatusCategoryEnum category : kEditorCategories) {
        DropdownEntry entry;
        entry.value = supplyStatusCategoryCode(category);
        entry.label = supplyStatusCategoryLabel(category);
        categories << entry;
    }
    auto *categoryField = new ZavoDropdownButtonFormField(
        tx("Category", "Catégorie"),
        categories,
        m_categoryValue,
        [this](const QVariant &value) {
            // An invalid value means nothing was chosen, and the previous category is kept.
            if (value.isValid())
                m_categoryValue = value.toString();
        },
        this);
    categoryField->setObjectName(QStringLiteral("statusCategory"));
    m_category = categoryField->button();
    column->addWidget(categoryField);

    auto *colourRow = new QHBoxLayout;
    m_colour = textField(tx("Colour", "Couleur"), QStringLiteral("statusColour"), 9);
    m_colour->setPlaceholder(QStringLiteral("#C4483D"));
    m_colour->setText(m_status ? m_status->color.value_or(QString()) : QString());
    m_colour->setFixedWidth(int(scale.sw(160)));
    colourRow->addWidget(m_colour);
    m_preview = new SupplyStatusColourDot(scale.sf(34), this);
    m_preview->setObjectName(QStringLiteral("statusColourPreview"));
    m_preview->setBordered(true);
    colourRow->addWidget(m_preview);
    colourRow->addSpacing(int(scale.sw(12)));
    for (const QString &swatch : swatches()) {
        auto *dot = new SupplyStatusColourDot(scale.sf(24), this);
        dot->setObjectName(QStringLiteral("statusSwatch"));
        dot->setColour(parseSupplyStatusColor(swatch));
        dot->setCursor(Qt::PointingHandCursor);
        // One action serves both the mouse and the keyboard. It refreshes by itself because
        // textEdited, by Qt's convention, reports typing and not text set by code.
        const auto take = [this, swatch] {
            m_colour->setText(swatch);
            refreshColour();
        };
        connect(dot, &SupplyStatusColourDot::clicked, this, take);
        tapByKeys(dot, take);
        colourRow->addWidget(dot);
        m_swatches << dot;
    }
    colourRow->addStretch(1);
    column->addLayout(colourRow);
    connect(m_colour, &ZavoTextForm::textEdited, this, [this] { refreshColour(); });
    // Runs once the preview and all swatches exist, so that a stored colour is shown and ringed
    // from the start.
    refreshColour();

    m_activeBox = new ZavoCheckbox(tx("Active", "Actif"), m_actif, this);
    m_activeBox->setObjectName(QStringLiteral("statusActive"));
    connect(m_activeBox, &ZavoCheckbox::toggled, this, [this](bool on) { m_actif = on; });
    m_quickBox = new ZavoCheckbox(tx("Quick action", "Action rapide"), m_quickAction, this);
    m_quickBox->setObjectName(QStringLiteral("statusQuickAction"));
    m_askBox = new ZavoCheckbox(tx("Ask for the received quantity", "Demander la quantité reçue"),
                                m_askReceivedQuantity,
                                this);
    m_askBox->setObjectName(QStringLiteral("statusAskQuantity"));
    // The received quantity can be asked for only as part of a quick action. Turning the quick
    // action off clears the member as well as the box, so the value to save does not hang on the
    // box emitting a signal. Turning it on again enables the box but does not bring the earlier
    // tick back.
    connect(m_quickBox, &ZavoCheckbox::toggled, this, [this](bool on) {
        m_quickAction = on;
        if (!on) {
            m_askReceivedQuantity = false;
            m_askBox->setValue(false);
        }
        m_askBox->setEnabled(on);
    });
    connect(m_askBox, &ZavoCheckbox::toggled, this, [this](bool on) { m_askReceivedQuantity = on; });
    // Sets the starting state by hand, as the handler above runs on a later toggle and not for the
    // value the box was built with.
    m_askBox->setEnabled(m_quickAction);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_activeBox);
    boxes->addWidget(m_quickBox);
    boxes->addWidget(m_askBox);
    boxes->addStretch(1);
    column->addLayout(boxes);
    column->addWidget(moduleHelpLine(
        tx("A quick action shows as a button on the Receptions screen and always asks for "
           "confirmation before being applied.",
           "Une action rapide s'affiche en bouton sur l'écran Réceptions et demande toujours une "
           "confirmation avant d'être appliquée."),
        this));

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto *buttons = new QHBoxLayout;
    // A status being created has nothing to delete, so m_delete stays unset and the code that
    // refreshes the buttons tests for it.
    if (m_status) {
        m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), this);
        m_delete->setObjectName(QStringLiteral("statusDelete"));
        m_delete->setIcon(kitIcon(KitIcon::bin, Qt::white));
        m_delete->setBackgroundColor(QColor(Palette::kError));
        m_delete->setForegroundColor(QColor(Qt::white));
        // A blocking reason replaces the general explanation, so hovering the disabled button
        // tells why it cannot be used.
        m_delete->setToolTip(m_blockedReason.value_or(
            tx("Delete this status. Refused while provisioning lines still carry it.",
               "Supprimer ce statut. Refusé s'il est encore porté par des lignes "
               "d'approvisionnement.")));
        connect(m_delete, &QAbstractButton::clicked, this, &SupplyStatusDetailPage::deleteStatus);
        buttons->addWidget(m_delete);
    }
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("statusCancel"));
    m_cancel->setBackgroundColor(QColor(Qt::transparent));
    m_cancel->setForegroundColor(ZavoTheme::current().onSurface);
    m_cancel->setBorderSide(BorderSide{QColor(Palette::kBrandButton), 1});
    m_cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The value handed to closeWith tells the opener whether something changed: false here, true
    // after a successful save or deletion.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        DialogHelper::closeWith(this, false);
    });
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), this);
    m_save->setObjectName(QStringLiteral("statusSave"));
    m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_save, &QAbstractButton::clicked, this, &SupplyStatusDetailPage::save);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);
    // Comes last because it needs the Save button and, when there is one, the Delete button; it
    // applies a blocking reason before the page is first shown.
    refreshButtons();
}

// Brings the preview and the swatch rings in line with the text field. The ring needs an exact
// match after upper-casing: "#c4483d" rings the first swatch, while the same text with a space in
// front rings none. A colour outside the list clears all the rings.
void SupplyStatusDetailPage::refreshColour()
{
    const QString text = m_colour->text();
    m_preview->setColour(parseSupplyStatusColor(text));
    const QString upper = text.toUpper();
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setRinged(swatches()[i] == upper);
}

void SupplyStatusDetailPage::refreshButtons()
{
    m_save->setEnabled(!m_busy);
    if (m_delete) {
        // Save depends on the busy flag alone. Delete also needs the absence of a blocking reason,
        // so it stays disabled when a request ends if the status was blocked from the start.
        const bool usable = !m_busy && !m_blockedReason;
        m_delete->setEnabled(usable);
        // The kit's button keeps an explicit colour when disabled: fade it.
        m_delete->setBackgroundColor(
            QColor::fromRgba(usable ? Palette::kError : Palette::withAlpha(Palette::kError, 0x70)));
    }
}

// Sets the flag and the buttons together, so they cannot disagree; changing m_busy directly would
// leave the buttons as they were.
void SupplyStatusDetailPage::setBusy(bool busy)
{
    m_busy = busy;
    refreshButtons();
}

// Builds the record from what the page shows now and leaves m_status untouched, so a refused save
// loses neither the typed text nor the loaded values. A cleared text field is sent as an empty
// string, not as an absent value.
SupplyStatus SupplyStatusDetailPage::statusToSave() const
{
    SupplyStatus status;
    // An id of 0 goes with a status that is being created.
    status.id = m_status ? m_status->id : 0;
    // Trimmed and upper-cased here as well, so the form of the code that is sent does not depend
    // on the field's formatter alone: " new " becomes "NEW".
    status.code = m_code->text().trimmed().toUpper();
    status.name = m_label->text().trimmed();
    status.complements = m_description->text().trimmed();
    status.color = m_colour->text().trimmed();
    status.actif = m_actif;
    status.category = m_categoryValue;
    status.quickAction = m_quickAction;
    status.askReceivedQuantity = m_askReceivedQuantity;
    bool whole = false;
    const qint64 position = m_order->text().trimmed().toLongLong(&whole);
    // Text that is not a whole number falls back to the loaded position, or to 0 for a new status.
    // With a loaded position of 4, "12" gives 12, while "12a" or an empty field gives 4.
    status.position = whole ? position : (m_status ? m_status->position : 0);
    return status;
}

// Sends the record and keeps the dialog open until the answer is known. The busy check stops a
// second request while one is still running, whichever of save or delete started it.
void SupplyStatusDetailPage::save()
{
    if (m_busy)
        return;
    const SupplyStatus status = statusToSave();
    setBusy(true);
    auto request = m_status ? ProvisioningService::updateStatus(status)
                            : ProvisioningService::newStatus(status);
    // Leaving meanwhile waits for the answer: a stored status closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(
        this, request.then(this, [this](const ZavoResponseDTO<SupplyStatus> &envelope) {
            // Released before the answer is examined, so that after a refusal the page can be
            // corrected and saved again.
            setBusy(false);
            if (!changeMade(envelope, this))
                return;
            // Shown before closing, while the page it is attached to is still in its dialog.
            DialogHelper::showNotification(this,
                                           tx("Status saved.", "Statut enregistré."),
                                           ToastKind::success);
            DialogHelper::closeWith(this, true);
        }));
}

// Goes through two waits, first the confirmation and then the server's answer. The checks at the
// top also cover a call that does not come from the enabled button, and m_status must be filled
// because its label and id are read below.
void SupplyStatusDetailPage::deleteStatus()
{
    if (!m_status || m_blockedReason || m_busy)
        return;
    const QString label = m_status->label();
    const QString message = tx(QStringLiteral("Delete the status “%1”? Deletion is refused while "
                                              "lines still carry it."),
                               QStringLiteral("Supprimer le statut « %1 » ? La suppression est "
                                              "refusée s'il est encore porté par des lignes."))
                                .arg(label);
    DialogHelper::confirm(this, message, tx("Delete", "Supprimer"))
        .then(this, [this](std::optional<bool> answer) {
            // The answer is optional: a dialog left without choosing gives no value and, like
            // false, stops here. The busy flag is tested again because a save may have started
            // while the question was open.
            if (answer != true || m_busy)
                return;
            // Set after the confirmation and not before it, so declining leaves the page usable
            // with nothing to undo.
            setBusy(true);
            // Leaving meanwhile waits for the answer: a deleted status closes
            // the dialog, a refusal is told before it goes.
            TypedDataGuard::holdUntilAnswered(this,
                                              ProvisioningService::deleteStatus(m_status->id)
                                                  .then(this,
                                                        [this](
                                                            const ZavoResponseDTO<bool> &envelope) {
                                                            // As in save, the buttons come back first; a refused
                                                            // deletion leaves the dialog open with its fields as
                                                            // they were.
                                                            setBusy(false);
                                                            if (changeMade(envelope, this))
                                                                DialogHelper::closeWith(this, true);
                                                        }));
        });
}

} // namespace zavo

#include "moc_supply_status_detail_page.cpp"
