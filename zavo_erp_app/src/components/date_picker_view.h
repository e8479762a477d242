#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;

// The body of a small dialog asking for one date (invoicing date, delivery date of a
// duplicate): a labelled date field, today at start, and "Ok". "Ok" closes the dialog
// and reports the date once; without a readable date it sends the user back to the field.
class DatePickerView : public QWidget
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QDateTime &)>;

    DatePickerView(const QString &label, Callback callback, QWidget *parent = nullptr);

    // Shows the view under a modal header titled `title`.
    static DatePickerView *show(QWidget *context,
                                const QString &title,
                                const QString &label,
                                Callback callback);

    ZavoDateFormField *dateField() const { return m_field; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    std::optional<QDateTime> chosenDate() const { return m_chosen; }
    void pressOk();

private:
    ZavoDateFormField *m_field = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
    std::optional<QDateTime> m_chosen;
    Callback m_callback;
    bool m_done = false;
};

} // namespace zavo
