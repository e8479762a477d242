#pragma once

// The creation form of a month's goods-trade declaration: month, year and
// flow, the two kinds of orders to include and remarks. It opens on the
// month before today's; Add sends it and closes the dialog with the new
// declaration, a refusal keeps the dialog open with the user's choices.
#include "models/intrastat/intrastat_entity.h"

#include <QDate>
#include <QWidget>

namespace zavo {

class ZavoCheckbox;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoTextForm;

class IntrastatAddView : public QWidget
{
    Q_OBJECT
public:
    explicit IntrastatAddView(const QDate &today, QWidget *parent = nullptr);

    // The year and month of the first day of the month before `today`.
    static QDate previousMonth(const QDate &today);

    int year() const { return m_year; }
    int month() const { return m_month; }
    QString flow() const { return m_flow; }
    ZavoDropdownButtonFormField *monthField() const { return m_monthField; }
    ZavoDropdownButtonFormField *yearField() const { return m_yearField; }
    ZavoDropdownButtonFormField *flowField() const { return m_flowField; }
    ZavoElevatedButton *addButton() const { return m_add; }

    void createIntrastat();

private:
    void refreshYears();

    int m_year = 0;
    int m_month = 1;
    QString m_flow = QString::fromLatin1(kIntrastatDispatch);
    bool m_includeConfirmed = true;
    bool m_includeInvoiced = true;
    ZavoDropdownButtonFormField *m_monthField = nullptr;
    ZavoDropdownButtonFormField *m_yearField = nullptr;
    ZavoDropdownButtonFormField *m_flowField = nullptr;
    ZavoTextForm *m_notes = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::IntrastatEntity)
