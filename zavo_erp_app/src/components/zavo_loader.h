#pragma once

// The animated logo loader: a pulsing logo, an optional message and an
// optional progress bar with its percentage. Shown in place of content while
// data loads, and inside the loading overlay.
#include <QWidget>

#include <optional>

class QLabel;
class QVariantAnimation;

namespace zavo {

class ZavoLoader : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoLoader(QWidget *parent = nullptr,
                        std::optional<QString> message = std::nullopt,
                        std::optional<double> progress = std::nullopt,
                        std::optional<double> logoWidth = std::nullopt,
                        std::optional<double> logoHeight = std::nullopt);

    void updateLoadingState(std::optional<QString> message, std::optional<double> progress);
    void updateProgress(std::optional<double> progress);
    void updateMessage(std::optional<QString> message);

    std::optional<QString> message() const { return m_message; }
    std::optional<double> progress() const { return m_progress; }
    // "46%" for 0.456; empty without progress.
    QString progressText() const;
    static QString progressText(double progress);

    // Animation value t (0 -> 1 -> 0) and what it gives: logo scale and opacity.
    static double logoScale(double t);
    static double logoOpacity(double t);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Geometry
    {
        QRectF logo, message, bar, percent;
    };
    Geometry geometry() const;
    void relayout();

    std::optional<QString> m_message;
    std::optional<double> m_progress;
    std::optional<double> m_logoWidth;
    std::optional<double> m_logoHeight;
    QVariantAnimation *m_animation;
    double m_t = 0;
};

} // namespace zavo
