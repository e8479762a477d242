#pragma once

// The content of the dialog "Nouvelle déclaration de déchet": a date (now,
// at first) and a warehouse; "Créer" creates the declaration without lines
// and closes the dialog with it. A failed creation keeps the dialog open
// with its date and warehouse, so "Créer" can be pressed again.
#include "models/json/zavo_date_time.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoTextFormSelector;
class WasteBusyMark;

class WasteDeclarationNewView : public QWidget
{
    Q_OBJECT
public:
    explicit WasteDeclarationNewView(QWidget *parent = nullptr);

    ZavoDateTime declarationDate() const { return m_date; }
    std::optional<qint64> warehouseId() const { return m_warehouseId; }
    bool isCreating() const { return m_creating; }

    ZavoDateFormField *dateField() const { return m_dateField; }
    ZavoTextFormSelector *warehouseField() const { return m_warehouse; }
    ZavoElevatedButton *createButton() const { return m_create; }
    QWidget *initialFocus() const;

    // The date field's report; none leaves the date as it was.
    void takeDate(const std::optional<QDateTime> &date);
    void create();

private:
    void refresh();

    ZavoDateTime m_date;
    std::optional<qint64> m_warehouseId;
    bool m_creating = false;
    ZavoDateFormField *m_dateField = nullptr;
    QLineEdit *m_warehouseIdText = nullptr;
    ZavoTextFormSelector *m_warehouse = nullptr;
    ZavoElevatedButton *m_create = nullptr;
    WasteBusyMark *m_busy = nullptr;
};

// A small turning arc, shown while a request runs.
class WasteBusyMark : public QWidget
{
public:
    explicit WasteBusyMark(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_angle = 0;
    int m_timer = 0;
    void timerEvent(QTimerEvent *event) override;
};

} // namespace zavo
