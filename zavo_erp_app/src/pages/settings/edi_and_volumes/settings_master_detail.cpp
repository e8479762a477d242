#include "pages/settings/edi_and_volumes/settings_master_detail.h"

#include "components/audit/audit_view.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoCard *settingsCardAround(QWidget *content, QWidget *parent)
{
    auto *card = new ZavoCard(content, parent);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

ZavoElevatedButton *settingsIconButton(KitIcon icon, QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QString(), parent);
    button->setIcon(kitIcon(icon, Qt::white));
    const Scale scale = Scale::of(parent);
    button->setFixedButtonSize(QSizeF(scale.sw(44), scale.sh(30)));
    return button;
}

} // namespace

SettingsMasterHeader::SettingsMasterHeader(const QString &title,
                                           const QString &addTooltip,
                                           QWidget *parent)
    : QWidget(parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title, content);
    label->setObjectName(QStringLiteral("settingsMasterTitle"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    row->addWidget(label);
    row->addStretch(1);
    m_history = settingsIconButton(KitIcon::clock, content);
    m_history->setObjectName(QStringLiteral("settingsMasterHistory"));
    m_history->setToolTip(tx("History", "Historique"));
    m_add = settingsIconButton(KitIcon::add, content);
    m_add->setObjectName(QStringLiteral("settingsMasterAdd"));
    m_add->setToolTip(addTooltip);
    row->addWidget(m_history);
    row->addWidget(m_add);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(settingsCardAround(content, this));
}

SettingsTitledCard::SettingsTitledCard(const QString &title, QWidget *body, QWidget *parent)
    : QWidget(parent)
{
    m_frame = new QWidget;
    m_column = new QVBoxLayout(m_frame);
    m_column->setContentsMargins(0, 0, 0, 0);
    const Scale scale = Scale::of(this);
    m_column->setSpacing(int(scale.sh(12)));
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(title, m_frame);
    label->setObjectName(QStringLiteral("settingsCardTitle"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    top->addWidget(label);
    top->addStretch(1);
    m_trailing = new QHBoxLayout;
    m_trailing->setSpacing(int(scale.sw(8)));
    top->addLayout(m_trailing);
    m_column->addLayout(top);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(settingsCardAround(m_frame, this));
    setBody(body);
}

void SettingsTitledCard::addTrailing(QWidget *widget)
{
    m_trailing->addWidget(widget);
}

void SettingsTitledCard::setBody(QWidget *body)
{
    if (m_body == body)
        return;
    if (m_body)
        m_body->deleteLater();
    m_body = body;
    if (m_body)
        m_column->addWidget(m_body, 1);
}

ZavoElevatedButton *settingsActionButton(const QString &text,
                                         QRgb colour,
                                         const QIcon &icon,
                                         QWidget *parent)
{
    auto *button = new ZavoElevatedButton(text, parent);
    button->setBackgroundColor(QColor(colour));
    button->setForegroundColor(QColor(Qt::white));
    if (!icon.isNull())
        button->setIcon(icon);
    return button;
}

ZavoFilterMap settingsWholeListFilters()
{
    return makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
}

QColor settingsSelectedRowColour()
{
    return QColor(Palette::kBrand);
}

ZavoDataCell settingsTwoLineCell(const QString &title, const QString &subtitle, bool selected)
{
    ZavoDataCell cell(title);
    cell.payload = subtitle;
    cell.tooltip = subtitle;
    cell.paint = [title, subtitle, selected](QPainter *painter,
                                              const QRect &rect,
                                              const QStyleOptionViewItem &option) {
        painter->save();
        const QRect inner = rect.adjusted(8, 4, -8, -4);
        QFont bold = option.font;
        bold.setBold(true);
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.85);
        const QFontMetrics boldMetrics(bold);
        const QFontMetrics smallMetrics(small);
        const int total = boldMetrics.height() + smallMetrics.height() + 2;
        const int top = inner.top() + std::max(0, (inner.height() - total) / 2);
        const QColor first = selected ? QColor(Qt::white) : option.palette.color(QPalette::Text);
        QColor second = selected ? QColor(Qt::white) : QColor(Palette::kNeutral400);
        if (selected)
            second.setAlphaF(0.7);
        painter->setFont(bold);
        painter->setPen(first);
        painter->drawText(QRect(inner.left(), top, inner.width(), boldMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          boldMetrics.elidedText(title, Qt::ElideRight, inner.width()));
        painter->setFont(small);
        painter->setPen(second);
        painter->drawText(QRect(inner.left(),
                                top + boldMetrics.height() + 2,
                                inner.width(),
                                smallMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(subtitle, Qt::ElideRight, inner.width()));
        painter->restore();
    };
    return cell;
}

QLabel *settingsSectionHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(Palette::kNeutral400));
    label->setPalette(palette);
    return label;
}

QLabel *settingsEmptyDetail(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("settingsEmptyDetail"));
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(Palette::kNeutral400));
    label->setPalette(palette);
    return label;
}

QFuture<std::optional<bool>> openSettingsCreationDialog(QWidget *context,
                                                        const QString &title,
                                                        QWidget *content)
{
    const Scale scale = Scale::of(context);
    content->setFixedWidth(int(scale.sw(600)));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return DialogHelper::custom<bool>(context, header, content);
}

void openSettingsHistory(QWidget *context,
                         const QString &title,
                         const AuditScope &scope,
                         const QString &objectName)
{
    auto *view = new AuditView(std::nullopt, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(objectName);
    const Scale scale = Scale::of(context);
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    DialogHelper::customDialog(context, header, view, options);
}

} // namespace zavo
