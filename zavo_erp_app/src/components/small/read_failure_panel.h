#pragma once

#include <QWidget>

namespace zavo {

class ZavoBanner;
class ZavoElevatedButton;

// The warning a ReadFailurePanel shows, in both wordings, so that it follows
// the language while shown.
struct ReadFailureText
{
    const char *english = "";
    const char *french = "";
};

// Shown in place of what a page cannot offer because a read it needs failed,
// so that nothing built from missing values can be typed or saved: the
// warning `message` and "Réessayer", which asks for the read again.
class ReadFailurePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ReadFailurePanel(ReadFailureText message, QWidget *parent = nullptr);
    ZavoElevatedButton *retryButton() const { return m_retry; }
    QString message() const;

signals:
    void retryClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    ReadFailureText m_text;
    ZavoBanner *m_warning = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
};

} // namespace zavo
