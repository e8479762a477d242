#pragma once

// The traceability tab of the product sheet: whether the product has a
// shelf-life date (use-by or best-before), entered at receipt or computed at
// sale from a number of days, whether it is mandatory, and which
// traceability label is printed. Every change goes into the edited product.
#include "models/_general/form_view_page_state.h"
#include "notifier/product/product_detail_change_notifier.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace zavo {

class ZavoNumberForm;
class ZavoSwitch;

class ProductTraceabilityView
    : public QWidget
    , public FormViewPageState<ProductDetailChangeNotifier>
{
    Q_OBJECT
public:
    explicit ProductTraceabilityView(ProductDetailChangeNotifier &notifier,
                                     QWidget *parent = nullptr);
    ~ProductTraceabilityView() override;

    // The whole form, every invalid field marked; true when valid.
    bool validateForm() { return validate(); }
    QWidget *firstInvalidField() const;

    ZavoSwitch *enabledSwitch() const { return m_enabled; }
    ZavoSwitch *requiredSwitch() const { return m_required; }
    QPushButton *typeButton(int index) const { return m_type[index]; }
    QPushButton *applicationButton(int index) const { return m_application[index]; }
    ZavoNumberForm *computationField() const { return m_computation; }
    QComboBox *labelChoice() const { return m_label; }

    void onEnabledChanged(bool on);
    void onDurationTypeChanged(const QString &code);
    void onDurationApplicationChanged(const QString &code);
    void onDurationComputationSubmitted(const QString &text);
    void onMandatoryChanged(bool on);
    void onPrintTraceabilityLabelChanged(const QString &code);

protected:
    void updateControllersValue() override;

private:
    QWidget *buildShelfLifeCard();
    QWidget *buildLabelCard();
    QWidget *settingRow(QLabel *&title,
                        const QString &hint,
                        QWidget *control,
                        QLabel **hintLabel = nullptr);
    void finish();
    void refresh();

    ProductDetailChangeNotifier &m_notifier;
    ZavoSwitch *m_enabled = nullptr;
    ZavoSwitch *m_required = nullptr;
    QPushButton *m_type[2] = {nullptr, nullptr};
    QPushButton *m_application[2] = {nullptr, nullptr};
    QWidget *m_typeChoice = nullptr;
    ZavoNumberForm *m_computation = nullptr;
    QComboBox *m_label = nullptr;
    QLabel *m_titles[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *m_applicationHint = nullptr;
    bool m_refreshing = false;
};

} // namespace zavo
