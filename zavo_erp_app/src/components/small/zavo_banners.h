#pragma once

// Warning and information banners: an icon and a wrapping message in a tinted,
// outlined box.
#include <QWidget>

class QLabel;

namespace zavo {

class KitIconWidget;

class ZavoBanner : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { warning, information };
    ZavoBanner(Kind kind, const QString &message, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    Kind kind() const { return m_kind; }
    QColor accent() const;
    QColor fill() const;
    QLabel *messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    Kind m_kind;
    KitIconWidget *m_icon = nullptr;
    QLabel *m_message = nullptr;
};

class ZavoWarningBox : public ZavoBanner
{
public:
    explicit ZavoWarningBox(const QString &message, QWidget *parent = nullptr)
        : ZavoBanner(Kind::warning, message, parent)
    {}
};

class ZavoInformationBox : public ZavoBanner
{
public:
    explicit ZavoInformationBox(const QString &message, QWidget *parent = nullptr)
        : ZavoBanner(Kind::information, message, parent)
    {}
};

} // namespace zavo
