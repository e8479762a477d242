#pragma once

#include <QWidget>

#include <optional>

namespace zavo {

// The title bar of modal dialogs: title and optional subtitle on the primary
// colour, and a close button that never takes the keyboard focus.
class ZavoDialogModalHeader : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoDialogModalHeader(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return m_title; }
    void setSubtitle(const QString &subtitle);
    void setTitleFont(std::optional<QFont> font);    // default title medium
    void setBarHeight(std::optional<double> height); // default 40 (sh)
    void setTitleAlignment(Qt::Alignment alignment); // default centre-left
    // The close button emits closeRequested, then by default closes the dialog
    // the bar is in, with no result; a bar that does not close leaves it to the page.
    void setClosesDialog(bool closes) { m_closesDialog = closes; }

    // The title and subtitle as the bar draws them, on one baseline.
    struct TextLine
    {
        QString text; // as shown, elided to its room
        QFont font;
        QRectF box;
    };
    struct Texts
    {
        TextLine title, subtitle;
        double baseline = 0;
    };
    Texts texts() const;

    QRectF closeButtonRect() const;
    QColor barColor() const;
    // The subtitle's ink: the title's, faded, yet readable on the bar.
    QColor subtitleColor() const;

    QSize sizeHint() const override;

signals:
    void closeRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void close();

    QString m_title, m_subtitle;
    std::optional<QFont> m_titleFont;
    std::optional<double> m_height;
    Qt::Alignment m_alignment = Qt::AlignVCenter | Qt::AlignLeft;
    bool m_closesDialog = true;
};

} // namespace zavo
