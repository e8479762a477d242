#pragma once

#include <QWidget>

namespace zavo {

class ZavoElevatedButton;

// Shown in place of what a page cannot offer because a read it needs failed,
// so that nothing built from missing values can be typed or saved: the
// warning `message` and "Réessayer", which asks for the read again.
class ReadFailurePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ReadFailurePanel(const QString &message, QWidget *parent = nullptr);
    ZavoElevatedButton *retryButton() const { return m_retry; }

signals:
    void retryClicked();

private:
    ZavoElevatedButton *m_retry = nullptr;
};

} // namespace zavo
