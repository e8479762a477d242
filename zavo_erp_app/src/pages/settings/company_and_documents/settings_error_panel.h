#pragma once

// What a settings view of one record shows while it has nothing to edit:
// the reason, and the button that reads the record again.
#include <QWidget>

class QLabel;

namespace zavo {

class ZavoElevatedButton;

class SettingsErrorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsErrorPanel(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    ZavoElevatedButton *refreshButton() const { return m_refresh; }

signals:
    void refreshRequested();

private:
    QLabel *m_text = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
};

} // namespace zavo
