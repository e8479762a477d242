#pragma once

// Creates, changes or deletes one provisioning status of the catalogue. It is
// shown in a dialog and closes with true after a save or a deletion, false on
// Cancel; each change reaches the server at once.
#include "models/provisioning/provisioning.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoCheckbox;
class ZavoDropdownButton;
class ZavoElevatedButton;
class ZavoTextForm;

// One colour circle of the editor: the preview of the typed colour, or a
// swatch to pick, ringed while it is the typed one.
class SupplyStatusColourDot : public QWidget
{
    Q_OBJECT
public:
    SupplyStatusColourDot(double diameter, QWidget *parent = nullptr);
    void setColour(std::optional<QRgb> colour); // none: transparent
    std::optional<QRgb> colour() const { return m_colour; }
    void setRinged(bool ringed);
    bool isRinged() const { return m_ringed; }
    void setBordered(bool bordered);
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_diameter;
    std::optional<QRgb> m_colour;
    bool m_ringed = false;
    bool m_bordered = false;
};

class SupplyStatusDetailPage : public QWidget
{
    Q_OBJECT
public:
    // The colours offered, as stored: "#C4483D", ...
    static const QStringList &swatches();

    SupplyStatusDetailPage(std::optional<SupplyStatus> status,
                           std::optional<QString> deleteBlockedReason,
                           QWidget *parent = nullptr);

    // The record Save sends, from the fields as they are.
    SupplyStatus statusToSave() const;
    bool isBusy() const { return m_busy; }

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *labelField() const { return m_label; }
    ZavoTextForm *orderField() const { return m_order; }
    ZavoTextForm *descriptionField() const { return m_description; }
    ZavoTextForm *colourField() const { return m_colour; }
    ZavoDropdownButton *categoryChoice() const { return m_category; }
    SupplyStatusColourDot *preview() const { return m_preview; }
    const QList<SupplyStatusColourDot *> &swatchDots() const { return m_swatches; }
    ZavoCheckbox *activeBox() const { return m_activeBox; }
    ZavoCheckbox *quickActionBox() const { return m_quickBox; }
    ZavoCheckbox *askQuantityBox() const { return m_askBox; }
    ZavoElevatedButton *deleteButton() const { return m_delete; } // none for a new status
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

    void save();
    void deleteStatus();

private:
    void refreshColour();
    void refreshButtons();
    void setBusy(bool busy);

    std::optional<SupplyStatus> m_status;
    std::optional<QString> m_blockedReason;
    QString m_categoryValue;
    bool m_actif = true;
    bool m_quickAction = false;
    bool m_askReceivedQuantity = false;
    bool m_busy = false;

    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label = nullptr;
    ZavoTextForm *m_order = nullptr;
    ZavoTextForm *m_description = nullptr;
    ZavoTextForm *m_colour = nullptr;
    ZavoDropdownButton *m_category = nullptr;
    SupplyStatusColourDot *m_preview = nullptr;
    QList<SupplyStatusColourDot *> m_swatches;
    ZavoCheckbox *m_activeBox = nullptr;
    ZavoCheckbox *m_quickBox = nullptr;
    ZavoCheckbox *m_askBox = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
};

} // namespace zavo
