#pragma once

// The settings of the AI reading of supplier invoices: extra extraction
// instructions and three switches; new instructions offer to read again the
// invoices that have not led to an order.
#include "pages/settings/configuration/configuration_sub_view.h"

#include <QHash>

class QPlainTextEdit;

namespace zavo {

class ZavoSwitch;

class AiConfigurationSettingsView : public ConfigurationSubView
{
    Q_OBJECT
public:
    explicit AiConfigurationSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    QPlainTextEdit *instructionsField() const { return m_instructions; }
    ZavoSwitch *switchOf(const QString &key) const { return m_switches.value(key); }

protected:
    void applyRows() override;
    QFuture<void> afterSuccessfulSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool edited(const QString &key) const;
    QFuture<void> proposeReprocess();
    QFuture<void> askReprocess(qint64 waiting);

    QPlainTextEdit *m_instructions = nullptr;
    QHash<QString, ZavoSwitch *> m_switches;
};

} // namespace zavo
