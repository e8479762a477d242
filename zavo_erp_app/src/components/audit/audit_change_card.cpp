#include "components/audit/audit_change_card.h"

#include "components/audit/audit_helper.h"
#include "extensions/scale.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_card.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

QWidget *rowWidget(const AuditRow &row, const Scale &scale, QWidget *parent);

QWidget *diffWidget(const AuditRow &row, const Scale &scale, QWidget *parent)
{
    switch (row.diff) {
    case AuditRow::Diff::unchanged:
        return AuditHelper::buildChildField(row.after, parent);
    case AuditRow::Diff::added:
        return AuditHelper::buildNewField(row.after, parent);
    case AuditRow::Diff::removed:
        return AuditHelper::buildDeleteField(row.before, parent);
    case AuditRow::Diff::changed:
        break;
    }
    auto *flow = new QWidget(parent);
    flow->setObjectName(QStringLiteral("auditChange"));
    auto *layout = new ChipFlowLayout(flow, int(scale.sw(8)), int(scale.sh(4)));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AuditHelper::buildDeleteField(row.before, flow));
    const int arrow = int(scale.sf(14));
    auto *icon = new QLabel(flow);
    icon->setPixmap(
        kitIcon(KitIcon::dropdownArrow, QColor::fromRgba(AuditHelper::unchangedColor), arrow)
            .pixmap(arrow, arrow)
            .transformed(QTransform().rotate(-90)));
    layout->addWidget(icon);
    layout->addWidget(AuditHelper::buildNewField(row.after, flow));
    return flow;
}

QWidget *scalarRow(const AuditRow &row, const Scale &scale, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("auditScalarRow"));
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(int(scale.sw(16 * row.depth)), 0, 0, 0);
    layout->setSpacing(0);
    QLabel *label = row.depth == 0 ? AuditHelper::buildHeaderField(row.label, widget)
                                   : AuditHelper::buildPropertyField(row.label, widget);
    label->setFixedWidth(int(scale.sw(std::clamp(230 - 16 * row.depth, 80, 230))));
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addWidget(diffWidget(row, scale, widget), 1);
    return widget;
}

QWidget *itemBox(const AuditRow &row, const Scale &scale, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("auditItemBox"));
    followTheme(box, [box] {
        const ThemeSpec &theme = ZavoTheme::current();
        box->setStyleSheet(
            QStringLiteral(
                "#auditItemBox { background: %1; border: 1px solid %2; border-radius: 6px; }")
                .arg(withAlpha(theme.surface, 0.35).name(QColor::HexArgb),
                     withAlpha(theme.outline, 0.12).name(QColor::HexArgb)));
    });
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(int(scale.sw(8)),
                               int(scale.sh(4)),
                               int(scale.sw(8)),
                               int(scale.sh(4)));
    layout->setSpacing(int(scale.sh(4)));
    for (const AuditRow &child : row.children)
        layout->addWidget(rowWidget(child, scale, box));
    return box;
}

QWidget *rowWidget(const AuditRow &row, const Scale &scale, QWidget *parent)
{
    switch (row.kind) {
    case AuditRow::Kind::header: {
        QLabel *label = AuditHelper::buildHeaderField(row.label, parent);
        label->setContentsMargins(int(scale.sw(16 * row.depth)), 0, 0, 0);
        return label;
    }
    case AuditRow::Kind::scalar:
        return scalarRow(row, scale, parent);
    case AuditRow::Kind::itemBox:
        return itemBox(row, scale, parent);
    case AuditRow::Kind::deleteSummary:
        return AuditHelper::buildDeleteField(row.before, parent);
    }
    return nullptr;
}

QWidget *sectionHeader(const QString &title, QWidget *parent)
{
    auto *label = new QLabel(title, parent);
    label->setObjectName(QStringLiteral("auditSectionHeader"));
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    followTheme(label, [label] {
        label->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(withAlpha(ZavoTheme::current().onSurface, 0.6).name(QColor::HexArgb)));
    });
    return label;
}

} // namespace

QWidget *buildAuditChangeCard(const QList<AuditSection> &sections, QWidget *parent)
{
    if (sections.isEmpty())
        return nullptr;
    const Scale scale = Scale::of(parent);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sh(4)));
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (i > 0) {
            auto *divider = new QFrame(content);
            divider->setFixedHeight(1);
            followTheme(divider, [divider] {
                divider->setStyleSheet(
                    QStringLiteral("background: %1; border: none;")
                        .arg(withAlpha(ZavoTheme::current().outline, 0.15).name(QColor::HexArgb)));
            });
            layout->addWidget(divider);
        }
        layout->addWidget(sectionHeader(sections[i].title, content));
        for (const AuditRow &row : sections[i].rows)
            layout->addWidget(rowWidget(row, scale, content));
    }
    auto *card = new ZavoCard(content, parent);
    card->setObjectName(QStringLiteral("auditChangeCard"));
    card->setPadding(QMarginsF(scale.sw(8), scale.sh(8), scale.sw(8), scale.sh(8)));
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

} // namespace zavo
