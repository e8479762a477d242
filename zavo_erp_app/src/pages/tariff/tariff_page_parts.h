#pragma once

// Small pieces the tariff pages share: labelled drop-downs with their error
// line, number fields over one input rule, the record pickers in a dialog and
// the text forms of numbers.
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/selectors/list_pickers.h"

#include <QString>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoNumberForm;
class ZavoNumberTextInputFormatter;

// A drop-down with its label above it and a red line under it for its error.
class TariffChoiceField : public QWidget
{
    Q_OBJECT
public:
    TariffChoiceField(const QString &label, QList<DropdownEntry> entries, QWidget *parent = nullptr);

    ZavoDropdownButton *button() const { return m_button; }
    QVariant value() const { return m_button->value(); }
    QString code() const { return m_button->value().toString(); }
    void setValue(const QVariant &value) { m_button->setValue(value); }
    void setEntries(QList<DropdownEntry> entries) { m_button->setEntries(std::move(entries)); }
    // Shows the message (an empty text hides the line).
    void setError(const QString &message);
    QString errorText() const;

signals:
    void chosen(const QVariant &value);

private:
    ZavoDropdownButton *m_button = nullptr;
    QLabel *m_error = nullptr;
};

// Entries of code lists: each code with its label, in the order given.
QList<DropdownEntry> codeEntries(const QList<std::pair<QString, QString>> &codesAndLabels);

// A number field under `formatter`, submitting on every focus loss.
ZavoNumberForm *tariffNumberField(std::shared_ptr<const ZavoNumberTextInputFormatter> formatter,
                                  QWidget *parent);

// A decimal as the engine's inputs are written in fields and cells: the
// shortest text that reads back to the number ("1.25", "10"), "" when none.
QString plainDecimal(const std::optional<double> &value);
// With `decimals` places and a point ("12.50"), rounded half away from zero
// on the decimal the number stands for, as the price engine rounds the price
// a sale takes: a computed 15.895 reads 15.90, not the 15.89 of its binary value.
QString fixedDecimal(double value, int decimals);

// A server's file name reduced to its last part (no folder, either slash),
// `fallback` when nothing is left.
QString proposedFileName(const std::optional<QString> &serverName, const QString &fallback);

// Opens the list of `kind` in a large dialog; `picked` gets the chosen record.
void pickRecord(QWidget *context,
                PickerKind kind,
                const QString &title,
                std::function<void(const std::any &record)> picked,
                int heightLess = 0);

} // namespace zavo
