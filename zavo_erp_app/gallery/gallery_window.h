#pragma once

#include <QWidget>

class QListWidget;
class QStackedWidget;
class QPushButton;
class QTimer;

namespace zavo::gallery {

// The gallery's main window: the page list on the left, the current page on the
// right and a theme switch at the top.
class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GalleryWindow(bool dark, QWidget *parent = nullptr);

    bool showPage(const QString &name);
    void setDark(bool dark);
    bool isDark() const { return dark_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRow(int row);

    bool dark_ = false;
    QListWidget *list_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QPushButton *themeButton_ = nullptr;
    std::vector<QWidget *> built_;
    QTimer *reapply_ = nullptr;
};

// Applies the light or dark theme to the whole application.
void applyTheme(bool dark);

} // namespace zavo::gallery
