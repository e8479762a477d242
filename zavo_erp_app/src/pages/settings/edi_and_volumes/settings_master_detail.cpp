#include "pages/settings/edi_and_volumes/settings_master_detail.h"

#include "components/record_sheet/leave_question.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "extensions/visible_text.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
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

QColor settingsSelectedRowColour()
{
    return QColor(Palette::kBrand);
}

namespace {

QFont twoLineTitleFont(QFont font)
{
    font.setBold(true);
    return font;
}

QFont twoLineSubtitleFont(QFont font)
{
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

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
        const QFont bold = twoLineTitleFont(option.font);
        const QFont small = twoLineSubtitleFont(option.font);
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
                          boldMetrics.elidedText(visibleText(title), Qt::ElideRight, inner.width()));
        painter->setFont(small);
        painter->setPen(second);
        painter->drawText(QRect(inner.left(),
                                top + boldMetrics.height() + 2,
                                inner.width(),
                                smallMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(visibleText(subtitle),
                                                  Qt::ElideRight,
                                                  inner.width()));
        painter->restore();
    };
    // The 8 pixels each side of the two lines.
    cell.paintedWidth = [title, subtitle](const QFont &font) {
        return 16
               + std::max(QFontMetricsF(twoLineTitleFont(font)).horizontalAdvance(visibleText(title)),
                          QFontMetricsF(twoLineSubtitleFont(font))
                              .horizontalAdvance(visibleText(subtitle)));
    };
    return cell;
}

QLabel *settingsSectionHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("settingsSectionHeading"));
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    font.setBold(true);
    label->setFont(font);
    followReadableInk(label, QColor(Palette::kNeutral400));
    return label;
}

QLabel *settingsEmptyDetail(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("settingsEmptyDetail"));
    label->setAlignment(Qt::AlignCenter);
    followReadableInk(label, QColor(Palette::kNeutral400));
    return label;
}

SettingsMasterParts layOutSettingsMaster(QWidget *view,
                                         const SettingsMasterTexts &texts,
                                         const std::function<QWidget *(QWidget *content)> &makeList,
                                         const std::function<QWidget *()> &makeDetail)
{
    SettingsMasterParts parts;
    const Scale scale = Scale::of(view);
    parts.stack = new QStackedLayout(view);
    auto *loading = new QWidget(view);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ZavoLoader(loading), 0, Qt::AlignCenter);
    parts.stack->addWidget(loading);

    auto *content = new QWidget(view);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(16)));
    parts.header = new SettingsMasterHeader(texts.title, texts.addTooltip, content);
    column->addWidget(parts.header);
    auto *row = new QHBoxLayout;
    row->setSpacing(int(scale.sw(16)));
    QWidget *list = makeList(content);
    list->setFixedWidth(int(scale.sw(400)));
    row->addWidget(list);
    parts.detailStack = new QStackedWidget(content);
    parts.detailStack->addWidget(settingsEmptyDetail(texts.emptyDetail, parts.detailStack));
    parts.detailStack->addWidget(makeDetail());
    row->addWidget(parts.detailStack, 1);
    column->addLayout(row, 1);
    parts.stack->addWidget(content);
    return parts;
}

QWidget *settingsTwoCardDetail(QWidget *view, QWidget *top, QWidget *bottom)
{
    auto *detail = new QWidget(view);
    auto *column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(view).sh(16)));
    column->addWidget(top, 1);
    column->addWidget(bottom, 1);
    return detail;
}

QScrollArea *settingsScrolled(QWidget *body)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    return scroll;
}

std::pair<ZavoElevatedButton *, ZavoElevatedButton *> addSettingsCreationButtons(QWidget *dialog,
                                                                                 QVBoxLayout *column,
                                                                                 const char *prefix)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"), dialog);
    cancel->setObjectName(QLatin1String(prefix) + QStringLiteral("Cancel"));
    auto *create = settingsActionButton(tx("Create", "Créer"), Palette::kSuccess, QIcon(), dialog);
    create->setObjectName(QLatin1String(prefix) + QStringLiteral("Submit"));
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    column->addLayout(buttons);
    return {cancel, create};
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

void settingsSwitchRecord(QWidget *view,
                          bool holdsEdits,
                          std::function<void()> show,
                          std::function<void()> keep)
{
    if (!holdsEdits) {
        show();
        return;
    }
    // Another record's settings would be written over what was typed.
    QPointer<QWidget> alive(view);
    askQuitWithoutSaving(view).then(view, [alive, show = std::move(show), keep = std::move(keep)](bool drop) {
        if (alive)
            (drop ? show : keep)();
    });
}

} // namespace zavo
