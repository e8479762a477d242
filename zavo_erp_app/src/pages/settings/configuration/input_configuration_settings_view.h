#pragma once

// The input settings: how the codes of new suppliers, customers and products
// are entered and the pattern automatic codes follow, the invoice reference
// lengths, the sale and purchase entry layouts with their tare rule, and the
// data region. A saved layout or tare rule reaches the running session at once.
#include "pages/settings/configuration/configuration_sub_view.h"

#include <QHash>

namespace zavo {

class ReadFailurePanel;
class ZavoDropdownButton;
class ZavoNumberForm;
class ZavoSwitch;

class InputConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit InputConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    // By setting key ("customer.code_input_type", "sale.input.type", "data.timezone"...).
    ZavoDropdownButton *dropdown(const QString &key) const { return m_dropdowns.value(key); }
    ZavoSwitch *tareSwitch(const QString &key) const { return m_switches.value(key); }
    // A pattern or reference field: "<entity>.prefix", ".base", ".length",
    // ".suffix" with the entity "supplier", "customer", "product",
    // "sale_invoice" or "arrival_invoice".
    ZavoTextForm *patternField(const QString &name) const { return m_fields.value(name); }
    QWidget *patternBox(const QString &entity) const { return m_boxes.value(entity); }
    bool patternInError(const QString &entity) const { return m_errors.value(entity, false); }

protected:
    void applyRows() override;
    bool editsValid() const override;
    QFuture<void> afterSuccessfulSave() override;

private:
    QWidget *codeLine(const QString &entity, const char *english, const char *french,
                      const char *placeholder, QWidget *parent);
    QWidget *invoiceLine(const QString &entity, const char *english, const char *french,
                         QWidget *parent);
    QWidget *layoutLine(const QString &side, const char *english, const char *french,
                        const char *tareEnglish, const char *tareFrench, QWidget *parent);
    QWidget *modulesUnreadPanel(QWidget *parent);
    QWidget *zoneLine(QWidget *parent);
    ZavoTextForm *partField(const QString &name, bool numeric, QWidget *parent);
    QWidget *labelled(const char *english, const char *french, QWidget *field, QWidget *parent);
    void commitPattern(const QString &entity);
    void commitInvoice(const QString &entity);
    void setError(const QString &entity, bool error);
    void showState();
    void showSaleLayoutChoice();
    bool supplyInputOn() const;

    QHash<QString, ZavoDropdownButton *> m_dropdowns;
    QHash<QString, ZavoSwitch *> m_switches;
    QHash<QString, ZavoTextForm *> m_fields;
    QHash<QString, QWidget *> m_boxes;
    QHash<QString, bool> m_errors;
    ReadFailurePanel *m_modulesUnread = nullptr;
};

} // namespace zavo
