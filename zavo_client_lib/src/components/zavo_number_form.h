#pragma once

#include "components/zavo_text_form.h"

#include <memory>

namespace zavo {

class ZavoNumberTextInputFormatter;

// The numeric field: a text field whose input goes through a number formatter
// (3 decimals and negatives by default). It selects its whole text when it gains
// focus, and completes the decimals with zeros whenever it has no focus ("12"
// becomes "12,00" with 2 decimals). Tab and Shift+Tab have their own signals and,
// while the page does not listen to them, move focus. It never converts its text to a number: pages read it with
// formatter()->formatToDouble().
class ZavoNumberForm : public ZavoTextForm
{
    Q_OBJECT
public:
    explicit ZavoNumberForm(const QString &label = {}, QWidget *parent = nullptr);
    ~ZavoNumberForm() override;

    void setFormatter(std::shared_ptr<const ZavoNumberTextInputFormatter> formatter);
    const ZavoNumberTextInputFormatter &formatter() const { return *m_formatter; }

    // The text in the formatter's form with its decimals completed ("3.0" shows
    // "3" without decimals), or the text itself when it is empty, refused or
    // would lose digits (a stored value beyond the formatter's range).
    QString completedText(const QString &text) const;
    // Whether the formatter takes the text as the number it reads: a text set
    // by the page that it does not take is shown as it is, and marked.
    bool takesAsItsOwn(const QString &text) const;

signals:
    // Shift+Tab; Tab alone is tabPressed.
    void shiftTabPressed();

protected:
    bool handleKey(QKeyEvent *event) override;
    void onFocusGained() override;
    void onFocusLost() override;

private:
    void scheduleCompletion();
    void updateStoredMark();
    void completeNow(bool leaving = false);

    std::shared_ptr<const ZavoNumberTextInputFormatter> m_formatter;
    bool m_completionScheduled = false;
};

} // namespace zavo
