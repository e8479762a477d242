#pragma once

// The bar across the bottom of the shell: the rights notice, the staging
// marker and the version label (five taps on it show a heart, one more brings
// the label back).
#include "styles/zavo_palette.h"

#include <QColor>
#include <QWidget>

class QLabel;

namespace zavo {

class FooterWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kStagingColour = Palette::kStaging;
    static constexpr int kTapsForHeart = 5;

    explicit FooterWidget(QWidget *parent = nullptr);

    // Reads the environment and the theme again (the shell calls it when
    // either may have changed; theme changes are followed on their own).
    void refresh();

    int tapCount() const { return m_tapCount; }
    bool showsHeart() const { return m_showHeart; }
    QColor backgroundColour() const;

    QLabel *noticeLabel() const { return m_notice; }
    QLabel *modeLabel() const { return m_mode; }
    QLabel *versionLabel() const { return m_version; }

    // The long notice is shown only while the footer is wider than this.
    static double longNoticeMinWidth();
    static QString shortNotice();
    static QString longNotice();
    static QString versionText(const QString &version);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onTapTextEasterEgg();
    void refreshTexts();
    void refreshStyle();

    QLabel *m_notice;
    QLabel *m_mode;
    QLabel *m_version;
    int m_tapCount = 0;
    bool m_showHeart = false;
};

} // namespace zavo
