#pragma once

#include <QWidget>

class QListWidget;
class QStackedWidget;
class QPushButton;
class QTimer;

namespace zavo::gallery {

// The gallery's main window: the page list on the left, the current page on the
// right and a theme switch at the top.
class GalleryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GalleryWindow(bool dark, QWidget *parent = nullptr);

    bool showPage(const QString &name);
    void setDark(bool dark);
    bool isDark() const { return m_dark; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRow(int row);

    bool m_dark = false;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_themeButton = nullptr;
    std::vector<QWidget *> m_built;
    QTimer *m_reapply = nullptr;
};

// Applies the light or dark theme to the whole application.
void applyTheme(bool dark);

} // namespace zavo::gallery
