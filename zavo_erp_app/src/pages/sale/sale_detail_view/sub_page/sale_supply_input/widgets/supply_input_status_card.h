#pragma once
// The supply status of the line on the editor's identity section: a dot, the
// caption, the status and a subtitle (received quantity, the status's
// complements or the hint to open the follow-up), with a chevron when it
// opens the follow-up dialog.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"

#include <QString>

#include <optional>

class QLabel;

namespace zavo {

class KitIconWidget;
class SupplyTrackingDraft;
class ZavoCircle;
class ZavoNumberTextInputFormatter;

class SupplyInputStatusCard : public SupplyTapFrame
{
    Q_OBJECT
public:
    explicit SupplyInputStatusCard(QWidget *parent = nullptr);

    // Redraws the card; `unsaved` marks values confirmed but not stored yet,
    // `unread` a follow-up that could not be read, which is not one without status.
    void display(const SupplyTrackingDraft &tracking,
                 const ZavoNumberTextInputFormatter &quantityFormatter,
                 const std::optional<QString> &unitLabel,
                 bool tappable,
                 bool unsaved = false,
                 bool unread = false);

    static QString subtitle(const SupplyTrackingDraft &tracking,
                            const ZavoNumberTextInputFormatter &quantityFormatter,
                            const std::optional<QString> &unitLabel,
                            bool tappable);

    QString valueText() const;
    QString subtitleText() const;

private:
    ZavoCircle *m_dot;
    QLabel *m_caption;
    QLabel *m_value;
    QLabel *m_subtitle;
    KitIconWidget *m_chevron;
};

} // namespace zavo
