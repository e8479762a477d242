#pragma once

// The cards of the dashboards home: folder cards (drop targets for
// dashboards), draggable dashboard cards, template tiles and breadcrumb chips.
// Each paints itself from the theme and reports a press through a signal.
#include "models/statistic/stat_dashboard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMimeData;
class QToolButton;

namespace zavo {

// The MIME type of a dragged dashboard; the data is its id in decimal.
inline constexpr const char *kStatDashboardMime = "application/x-zavo-stat-dashboard";

class ElidedLabel;

enum class StatCardKind { folder, dashboard, templateTile, chip };

// A rounded card with an icon, a title, a caption and, for folders and
// dashboards, a menu button.
class StatListCard : public QWidget
{
    Q_OBJECT

public:
    StatListCard(StatCardKind kind, const QString &title, QWidget *parent = nullptr);

    StatCardKind kind() const { return m_kind; }
    QString title() const;
    void setCaption(const QString &caption);
    QString caption() const;
    void setDetail(const QString &detail); // the dashboard's description
    void setPathLabel(const QString &label);
    QString pathLabel() const;
    void setAccent(const QColor &accent) { m_accent = accent; update(); }
    // Template tiles: a kit icon (KitIcon) in place of the dashboard mark.
    void setKitIcon(std::optional<int> icon) { m_kitIcon = icon; update(); }
    void setCurrent(bool current); // chips: the position shown
    bool isCurrent() const { return m_current; }
    QToolButton *menuButton() const { return m_menu; }

    // Folder cards: which dashboards they take (by id) and what a drop does.
    void setDropRule(std::function<bool(qint64)> accepts, std::function<void(qint64)> dropped);
    bool isDropHighlighted() const { return m_dropHover; }
    // Dashboard cards: the id a drag carries.
    void setDragId(std::optional<qint64> id) { m_dragId = id; }
    std::optional<qint64> dragId() const { return m_dragId; }

    QSize sizeHint() const override;

signals:
    void activated();
    void menuRequested(QWidget *anchor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::optional<qint64> draggedId(const QMimeData *mime) const;
    void startDrag();
    void applyColours();

    StatCardKind m_kind;
    ElidedLabel *m_title = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_detail = nullptr;
    ElidedLabel *m_path = nullptr;
    QToolButton *m_menu = nullptr;
    QColor m_accent;
    bool m_current = false;
    bool m_dropHover = false;
    bool m_pressed = false;
    QPoint m_pressAt;
    std::optional<qint64> m_dragId;
    std::optional<int> m_kitIcon;
    std::function<bool(qint64)> m_accepts;
    std::function<void(qint64)> m_dropped;
};

// The grid of the content: width ÷ 260 columns (1 to 8), 12 apart, tiles 12:7.
class StatCardGrid : public QWidget
{
public:
    explicit StatCardGrid(QWidget *parent = nullptr);

    static int columnsFor(int width);
    void setCards(const QList<QWidget *> &cards);
    const QList<QWidget *> &cards() const { return m_cards; }
    int columns() const { return columnsFor(width()); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QList<QWidget *> m_cards;
};

} // namespace zavo
