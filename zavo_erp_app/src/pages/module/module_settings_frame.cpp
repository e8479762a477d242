/*
 * Holds what the settings views have in common: a stack that shows a loader first and the form
 * later, the two buttons under the form, and the way the dialog ends. A derived view loads its
 * module, builds a form that includes buttonRow(), and passes it to showForm(). Save calls the
 * derived save(), which sends its request through sendSettings(); that path holds the dialog until
 * the answer is applied and ends in closeSaved() on success.
 */
#include "pages/module/module_settings_frame.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/module/module_texts.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

ModuleSettingsFrame::ModuleSettingsFrame(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    auto *loader = new ZavoLoader(m_stack);
    loader->setObjectName(QStringLiteral("moduleSettingsLoader"));
    // The loader has to be the first page added, because isLoading() recognises it by index 0.
    m_stack->addWidget(loader);
    layout->addWidget(m_stack);
}

bool ModuleSettingsFrame::isLoading() const
{
    return m_stack->currentIndex() == 0;
}

// The stack takes the form over as its child. The loader stays in place at index 0, so the form
// has index 1 and isLoading() turns false.
void ModuleSettingsFrame::showForm(QWidget *form)
{
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
}

// The returned row has no owner until the caller adds it to a layout. The buttons belong to
// `parent` and are also kept in m_cancel and m_save for the accessors.
QHBoxLayout *ModuleSettingsFrame::buttonRow(QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Scale::of(this).sw(12)));
    m_cancel = new ZavoElevatedButton(QString(), parent);
    m_cancel->setObjectName(QStringLiteral("moduleSettingsCancel"));
    m_cancel->setBackgroundColor(QColor(Qt::transparent));
    m_cancel->setForegroundColor(ZavoTheme::current().onSurface);
    m_cancel->setBorderSide(BorderSide{QColor(Palette::kBrandButton), 1});
    m_cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The label starts empty and is set through followLanguage(), so the text has one source for
    // the first display and for a change of language.
    followLanguage(m_cancel, [this] { m_cancel->setText(tx("Cancel", "Annuler")); });
    connect(m_cancel, &QAbstractButton::clicked, this, &ModuleSettingsFrame::closeDialog);
    m_save = new ZavoElevatedButton(QString(), parent);
    m_save->setObjectName(QStringLiteral("moduleSettingsSave"));
    m_save->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followLanguage(m_save, [this] { m_save->setText(tx("Save", "Sauvegarder")); });
    // The call goes through the virtual save(), so the button reaches the derived view's version.
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    row->addWidget(m_cancel, 1);
    row->addWidget(m_save, 1);
    return row;
}

QWidget *ModuleSettingsFrame::illustration(KitIcon icon, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("moduleIllustration"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the panel's object name, which keeps the gradient and the rounded
    // corners off the icon inside it.
    panel->setStyleSheet(
        QStringLiteral("#moduleIllustration { border-radius: 8px; background: qlineargradient("
                       "x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }")
            .arg(Palette::css(Palette::kBrandButton), Palette::css(Palette::kBrandDeep)));
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new KitIconWidget(icon, Qt::white, Scale::of(parent).sf(96), panel),
                      0,
                      Qt::AlignCenter);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return panel;
}

void ModuleSettingsFrame::closeDialog()
{
    DialogHelper::close(this);
}

void ModuleSettingsFrame::holdWayOutUntil(QFuture<void> applied)
{
    TypedDataGuard::holdUntilAnswered(this, std::move(applied));
}

void ModuleSettingsFrame::closeSaved(const QString &code)
{
    // The notice comes first, while this view is still in its open dialog; closing follows.
    DialogHelper::showNotification(this, moduleSettingsSavedText(code), ToastKind::success);
    closeDialog();
}

} // namespace zavo

#include "moc_module_settings_frame.cpp"
