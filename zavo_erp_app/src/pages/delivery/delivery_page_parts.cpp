#include "pages/delivery/delivery_page_parts.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>

namespace zavo {

namespace {
constexpr QRgb kDeliveryActive = 0xFF22C55E;
constexpr QRgb kDeliveryInactive = 0xFF737373;
constexpr QRgb kDeliveryDeleteRed = 0xFFF87171;
} // namespace

ZavoCellChip deliveryStatusChip(bool active, const QString &activeText, const QString &inactiveText)
{
    ZavoCellChip chip;
    chip.text = active ? activeText : inactiveText;
    chip.color = QColor::fromRgba(active ? kDeliveryActive : kDeliveryInactive);
    chip.style = ZavoChipStyle::tinted;
    return chip;
}

ZavoDataCell deliveryCodeCell(const QString &code)
{
    ZavoDataCell cell(code);
    cell.foreground = ZavoTheme::current().textFieldHint;
    return cell;
}

DeliveryActionBar::DeliveryActionBar(bool withDelete, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    if (withDelete) {
        m_delete = new ZavoElevatedButton(tx("Delete", "Supprimer"), this);
        m_delete->setObjectName(QStringLiteral("deliveryDelete"));
        m_delete->setBackgroundColor(QColor::fromRgba(kDeliveryDeleteRed));
        m_delete->setForegroundColor(QColor(Qt::white));
        connect(m_delete, &QAbstractButton::clicked, this, &DeliveryActionBar::deleteClicked);
        row->addWidget(m_delete);
    }
    m_cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("deliveryCancel"));
    m_cancel->setBackgroundColor(QColor(Qt::transparent));
    m_cancel->setForegroundColor(ZavoTheme::current().onSurface);
    m_cancel->setBorderSide(BorderSide{QColor(Palette::kBrandButton), 1});
    connect(m_cancel, &QAbstractButton::clicked, this, &DeliveryActionBar::cancelClicked);
    row->addWidget(m_cancel);
    m_save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), this);
    m_save->setObjectName(QStringLiteral("deliverySave"));
    connect(m_save, &QAbstractButton::clicked, this, &DeliveryActionBar::saveClicked);
    row->addWidget(m_save);
    setState(false, false);
}

void DeliveryActionBar::setState(bool canSave, bool saving)
{
    m_save->setIcon(kitIcon(saving ? KitIcon::clock : KitIcon::save, Qt::white));
    m_save->setEnabled(canSave && !saving);
    if (m_delete)
        m_delete->setEnabled(!saving);
}

DeliveryReadFailure::DeliveryReadFailure(ReadFailureText message, QWidget *parent)
    : ReadFailurePanel(message, parent)
{
    setObjectName(QStringLiteral("deliveryReadFailure"));
    retryButton()->setObjectName(QStringLiteral("deliveryRetry"));
}

} // namespace zavo

#include "moc_delivery_page_parts.cpp"
