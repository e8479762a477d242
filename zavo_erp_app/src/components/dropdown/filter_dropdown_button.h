#pragma once

// The period switch of dashboard charts: "By month" (0) or "By year" (1).
#include <QWidget>

#include <functional>
#include <optional>

namespace zavo {

class ZavoDropdownButton;

class FilterDropdownButton : public QWidget
{
    Q_OBJECT
public:
    FilterDropdownButton(int initialValue,
                         std::function<void(std::optional<int>)> onChanged = {},
                         QWidget *parent = nullptr);

    // A rebuild by the page with its own copy of the value: the user's choice stays.
    void setInitialValue(int value);
    std::optional<int> currentValue() const { return m_current; }
    QString shownText() const;
    ZavoDropdownButton *button() const { return m_button; }

protected:
    void changeEvent(QEvent *event) override;

private:
    // Rebuilds the entries in the current language and corrects the current value.
    void getItems();

    int m_initial;
    std::optional<int> m_current;
    std::function<void(std::optional<int>)> m_onChanged;
    ZavoDropdownButton *m_button = nullptr;
};

} // namespace zavo
