#pragma once

// A themed drop-down form field: a label on its outline, 40 high, full width.
#include "components/dropdown/zavo_dropdown_button.h"

class QLabel;

namespace zavo {

class ZavoDropdownButtonFormField : public QWidget
{
    Q_OBJECT
public:
    ZavoDropdownButtonFormField(const QString &label,
                                QList<DropdownEntry> items,
                                QVariant selected,
                                std::function<void(const QVariant &)> onChanged,
                                QWidget *parent = nullptr);
    ZavoDropdownButton *button() const { return m_button; }
    QString label() const { return m_label; }
    QSize sizeHint() const override;
    // Never narrower than its label on the outline, which it would cut.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The label on the outline at the window's text size, and the room it needs.
    void fitCaption();

    static constexpr int kCaptionInset = 10; // the label's left on the outline, kept at its right too

    QString m_label;
    ZavoDropdownButton *m_button = nullptr;
    QLabel *m_caption = nullptr;
};

} // namespace zavo
