/*
 * Shows one of four stacked pages for a volume's contents: the request button (index 0), the
 * loader (1), the entry list (2) and the text for an empty volume (3). The constructor adds them
 * in that order and display() picks among them by number, so the two must change together. A
 * loaded listing becomes list rows holding an icon, a name and an info line, which the delegate
 * then paints by hand. A click on the button goes out as viewRequested; nothing is fetched here,
 * and the owner calls display() again as the load advances.
 */
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_files_view.h"

#include "components/zavo_loader.h"
#include "extensions/visible_text.h"
#include "l10n/tx.h"
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_texts.h"
#include "styles/picture_icon.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Keeps the info line beside the name on the same list item. display() writes it, and both the
// delegate and shownEntries() read it back, so the three must agree on the role.
constexpr int kInfoRole = Qt::UserRole + 1;

// Draws the icon in code on a transparent 40 by 40 square: a tab behind a lighter body for a
// folder, a sheet with text lines for anything else.
QIcon volumeEntryIcon(bool directory)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (directory) {
        painter.setBrush(QColor(Palette::kCautionStrong));
        painter.drawRoundedRect(QRectF(4, 8, 16, 8), 2, 2);
        painter.setBrush(QColor(Palette::kCaution));
        painter.drawRoundedRect(QRectF(4, 12, 32, 22), 3, 3);
    } else {
        painter.setBrush(QColor(Palette::kNeutral400));
        painter.drawRoundedRect(QRectF(9, 4, 22, 32), 3, 3);
        painter.setBrush(Qt::white);
        // The three bars start at y = 14, 20 and 26 and are 2 high, so the last ends at 28, inside
        // the sheet that runs from 4 to 36.
        for (int line = 0; line < 3; ++line)
            painter.drawRect(QRectF(13, 14 + line * 6, 14, 2));
    }
    return pictureIcon(pixmap);
}

// The name on one line cut with an ellipsis, the info line small and grey below.
class VolumeEntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Three font heights leave room for two lines, the margins and the icon. With a font 16
        // high the row is 48; paint() takes 4 off top and bottom, leaving 40, and the icon gets
        // 36.
        return QSize(option.rect.width(), option.fontMetrics.height() * 3);
    }

    // Paints the whole row without calling the base class, so selection and hover leave no mark on
    // it.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The view hands over its own painter, so the pen and font changed below must be put back
        // before it is used again.
        painter->save();
        const QRect rect = option.rect.adjusted(8, 4, -8, -4);
        const int iconSize = rect.height() - 4;
        index.data(Qt::DecorationRole).value<QIcon>().paint(
            painter, QRect(rect.left(), rect.top() + 2, iconSize, iconSize));
        const QRect text = rect.adjusted(iconSize + 10, 0, 0, 0);
        const QFontMetrics metrics(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        // The name sits at the bottom of the upper half and the info line at the top of the lower
        // half, so the two meet in the middle whatever the row's height.
        painter->drawText(QRect(text.left(), text.top(), text.width(), text.height() / 2),
                          Qt::AlignLeft | Qt::AlignBottom,
                          metrics.elidedText(visibleText(index.data().toString()),
                                             Qt::ElideRight,
                                             text.width()));
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.85);
        painter->setFont(small);
        painter->setPen(QColor(Palette::kNeutral400));
        painter->drawText(QRect(text.left(), text.center().y(), text.width(), text.height() / 2),
                          Qt::AlignLeft | Qt::AlignTop, index.data(kInfoRole).toString());
        painter->restore();
    }
};

} // namespace

RemoteVolumeFilesView::RemoteVolumeFilesView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RemoteVolumeFilesView"));
    m_stack = new QStackedLayout(this);

    auto *before = new QWidget(this);
    auto *beforeColumn = new QVBoxLayout(before);
    m_view = new ZavoElevatedButton(tx("View the contents of the volume",
                                       "Visualiser le contenu du volume"),
                                    before);
    m_view->setObjectName(QStringLiteral("remoteVolumeView"));
    m_view->setIcon(volumeEntryIcon(true));
    beforeColumn->addWidget(m_view, 0, Qt::AlignCenter);
    connect(m_view, &QAbstractButton::clicked, this, &RemoteVolumeFilesView::viewRequested);
    m_stack->addWidget(before);

    auto *loading = new QWidget(this);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ZavoLoader(loading), 0, Qt::AlignCenter);
    m_stack->addWidget(loading);

    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("remoteVolumeEntries"));
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    m_entries->setItemDelegate(new VolumeEntryDelegate(m_entries));
    m_entries->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_entries);

    m_empty = new QLabel(tx("No files found on this volume", "Aucun fichier trouvé dans ce volume"),
                         this);
    m_empty->setObjectName(QStringLiteral("remoteVolumeNoFiles"));
    // The member is declared as a plain QWidget, hence the cast to reach the label's alignment.
    static_cast<QLabel *>(m_empty)->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_empty);
}

// The loading state is tested first and returns without touching the rows. A loaded state that
// comes without entries falls back to the button page.
void RemoteVolumeFilesView::display(State state, const std::optional<QList<RemoteVolumeItem>> &entries)
{
    if (state == State::loading) {
        m_stack->setCurrentIndex(1);
        return;
    }
    if (state == State::notLoaded || !entries) {
        m_stack->setCurrentIndex(0);
        return;
    }
    // The rows are rebuilt from nothing, otherwise a refresh would append the new listing to the
    // old one.
    m_entries->clear();
    for (const RemoteVolumeItem &entry : *entries) {
        auto *item = new QListWidgetItem(
            volumeEntryIcon(entry.kind() == RemoteVolumeItemType::directory), entry.name);
        item->setData(kInfoRole, remoteVolumeFileInfo(entry));
        // The row may cut a long name, so the tooltip carries it whole.
        item->setToolTip(entry.name);
        m_entries->addItem(item);
    }
    // A listing with no entries is still a loaded one: it gets the text page, not the button
    // again.
    m_stack->setCurrentIndex(entries->isEmpty() ? 3 : 2);
}

// Reads the rows whatever page is in front, so during a refresh it still returns the previous
// listing. The names are uncut, as in "a.txt | 1.5 KB • 03/02/2025".
QStringList RemoteVolumeFilesView::shownEntries() const
{
    QStringList shown;
    for (int row = 0; row < m_entries->count(); ++row) {
        const QListWidgetItem *item = m_entries->item(row);
        shown << item->text() + QStringLiteral(" | ") + item->data(kInfoRole).toString();
    }
    return shown;
}

} // namespace zavo

#include "moc_remote_volume_files_view.cpp"
