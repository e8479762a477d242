#pragma once

// Warning, information and instruction banners: an icon and a wrapping
// message in a tinted, outlined box. An information banner tells a fact that
// holds (a sender address set), with a check mark; an instruction tells the
// user what to do next, with the information icon.
#include <QWidget>

class QLabel;

namespace zavo {

class ZavoBanner : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { warning, information, instruction };
    ZavoBanner(Kind kind, const QString &message, QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;
    Kind kind() const { return m_kind; }
    QColor accent() const;
    QColor fill() const;
    QWidget *iconWidget() const { return m_icon; }
    QLabel *messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void relayout();

    Kind m_kind;
    QWidget *m_icon = nullptr;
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

class ZavoInstructionBox : public ZavoBanner
{
public:
    explicit ZavoInstructionBox(const QString &message, QWidget *parent = nullptr)
        : ZavoBanner(Kind::instruction, message, parent)
    {}
};

} // namespace zavo
