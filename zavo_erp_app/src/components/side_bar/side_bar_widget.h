#pragma once

#include "models/sidebar_item_model.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QPointer>
#include <QWidget>

class QListView;
class QVariantAnimation;

namespace zavo {

class Scale;
class SideBarMenuModel;
class SideBarProvider;
class ShellRouteWrapper;

// The side bar: the entries `provider` asks for (Home and the main menu, a
// detail page's sub-menu, or nothing when hidden), as a list the keyboard
// walks with the arrows; Enter, Space or a click runs the entry under it.
// A main-menu entry goes to its location (replacing it); a sub-menu entry
// tells the page which screen to show. Notices go to `shell` when given.
class SideBarWidget : public QWidget
{
    Q_OBJECT
public:
    SideBarWidget(SideBarProvider &provider,
                  QPointer<ShellRouteWrapper> shell,
                  bool isHidden,
                  QWidget *parent = nullptr);

    void setSideBarHidden(bool hidden);
    bool isSideBarHidden() const { return m_hidden; }
    // 0 when hidden, else 250 width units.
    double getSidebarSize() const;

    QListView *view() const { return m_view; }
    SideBarMenuModel *model() const { return m_model; }
    // Labels of the shown entries, in order; labels of the selected ones.
    QStringList entryLabels() const;
    QStringList selectedLabels() const;
    // How an entry's label is drawn in `room`: one line when it fits, else
    // broken between words on two lines; what still does not fit is cut.
    static QStringList labelLines(const QString &label, const QFont &font, const QRectF &room);
    // The lines of `label` as an entry of this side bar draws them now.
    QStringList shownLines(const QString &label) const;
    // Runs the entry of `label` as a click would; false when none shows.
    bool activate(const QString &label);
    bool isSliding() const;
    // Recomputes the sizes from the window's size.
    void applyScale();
    // Scrolls the list so that the selected entry shows.
    void showSelectedEntry();

    // Where an entry's icon, label and chevron go inside its tile; the label
    // is cut with an ellipsis only when two lines of its rectangle cannot hold it.
    struct EntryParts
    {
        QRectF icon, label, chevron;
    };
    static EntryParts entryParts(const QRectF &tile, const Scale &scale);
    static QRectF entryTile(const QRect &rowRect, const Scale &scale);
    static QFont labelFont(const Scale &scale);
    // Whether `label` shows whole in `room`: on one line, or on two lines
    // broken between words.
    static bool labelShowsWhole(const QString &label, const QRectF &room, const QFont &font);

    QSize sizeHint() const override;
    // The ring around the entry that has the keyboard: it must show on the
    // selected entry's fill as well as on the drawer.
    static QColor focusRingColour(bool selected);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void placeView();
    void runEntry(int row);
    bool isSelected(const SidebarItemModel &item, bool isTop) const;
    void handleNavigation(const SidebarItemModel &item, bool isTop);
    void connectRouter();

    SideBarProvider &m_provider;
    QPointer<ShellRouteWrapper> m_shell;
    bool m_hidden;
    SideBarMenuModel *m_model;
    QListView *m_view;
    QVariantAnimation *m_slide;
    double m_slideOffset = 0;
    int m_menuGeneration;
    QPointer<QObject> m_routerConnected;
};

} // namespace zavo
