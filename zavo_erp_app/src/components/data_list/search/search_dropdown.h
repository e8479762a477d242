#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>

#include <optional>

class QPropertyAnimation;

namespace zavo {

// The list that hangs under the search box while a field or a value is being
// chosen. A child of the box's window, never a popup and never focusable, so
// typing stays in the box. Entries are painted; a press on one reports its
// index (at once, on the press, so it applies even if the box loses the focus).
class SearchDropdown : public QAbstractScrollArea
{
    Q_OBJECT
public:
    struct Look
    {
        double width = 300; // logical pixels
        double maxHeight = 600;
        double entryHeight = 40;
        int highlightAlpha = 76; // of the Palette::kBrandPale highlight, out of 255
        double fontPixels = 14;
        double radius = 8;
    };

    SearchDropdown(QWidget *anchor, double offsetY, Look look);

    void setEntries(QStringList texts, std::optional<int> highlighted);
    const QStringList &entries() const { return m_texts; }
    std::optional<int> highlighted() const { return m_highlighted; }
    // Scrolls (over 250 ms, ease in and out) so the highlighted entry sits in the
    // middle of the viewport.
    void scrollToHighlight();
    // The scroll target for the highlighted entry, clamped to the scroll range.
    int scrollTarget() const;
    QRect entryRect(int index) const; // in viewport coordinates
    void place();

signals:
    void entryPressed(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSize();

    QPointer<QWidget> m_anchor;
    double m_offsetY;
    Look m_look;
    QStringList m_texts;
    std::optional<int> m_highlighted;
    QPropertyAnimation *m_scroll = nullptr;
};

} // namespace zavo
