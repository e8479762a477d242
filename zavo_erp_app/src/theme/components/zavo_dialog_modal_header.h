#pragma once

#include <QWidget>
#include <optional>

namespace zavo {

// The title bar of modal dialogs: title and optional subtitle on the primary
// colour, and a close button that never takes the keyboard focus.
class ZavoDialogModalHeader : public QWidget {
    Q_OBJECT
public:
    explicit ZavoDialogModalHeader(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const { return title_; }
    void setSubtitle(const QString &subtitle);
    void setTitleFont(std::optional<QFont> font); // default title medium
    void setBarHeight(std::optional<double> height); // default 40 (sh)
    void setTitleAlignment(Qt::Alignment alignment); // default centre-left
    // The close button emits closeRequested, then by default closes the dialog
    // the bar is in, with no result; a bar that does not close leaves it to the page.
    void setClosesDialog(bool closes) { closesDialog_ = closes; }

    QRectF closeButtonRect() const;
    QColor barColor() const;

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

    QString title_, subtitle_;
    std::optional<QFont> titleFont_;
    std::optional<double> height_;
    Qt::Alignment alignment_ = Qt::AlignVCenter | Qt::AlignLeft;
    bool closesDialog_ = true;
};

} // namespace zavo
