#include "pages/common/creation_wizard_page.h"

#include "components/stepper/zavo_stepper.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/common/wizard_step_view.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

CreationWizardPage::CreationWizardPage(const QString &namePrefix, QWidget *parent)
    : QWidget(parent)
{
    m_previous = new ZavoElevatedButton(QString(), this);
    m_previous->setObjectName(namePrefix + QStringLiteral("Previous"));
    m_next = new ZavoElevatedButton(QString(), this);
    m_next->setObjectName(namePrefix + QStringLiteral("Next"));
    connect(m_previous, &QAbstractButton::clicked, this, [this] { onStepCancel(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { onStepContinue(); });
    connect(m_next, &ZavoElevatedButton::escapePressed, this, [this] {
        if (WizardStepView *view = stepView(m_step))
            view->focusLastMandatoryField();
    });
}

void CreationWizardPage::setSteps(WizardStepView *general,
                                  WizardStepView *administrative,
                                  WizardStepView *commercial)
{
    m_steps[0] = general;
    m_steps[1] = administrative;
    m_steps[2] = commercial;
    connect(general, &WizardStepView::closeRequested, this, [this] { DialogHelper::close(this); });

    QList<ZavoStep> steps;
    const QString titles[kStepCount] = {tx("Addresses", "Adresses"),
                                        tx("Administrative", "Administratif"),
                                        QStringLiteral("Commercial")};
    for (int i = 0; i < kStepCount; ++i) {
        ZavoStep step;
        step.title = titles[i];
        step.content = m_steps[i];
        steps.append(step);
        m_steps[i]->setFocusNextButton([this] { m_next->setFocus(Qt::OtherFocusReason); });
        m_steps[i]->setFocusPreviousButton([this] {
            if (m_previous->isVisible())
                m_previous->setFocus(Qt::OtherFocusReason);
        });
    }
    m_stepper = new ZavoStepper(steps, ZavoStepperType::horizontal, 0, {}, 24, this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_stepper, 1);
    column->addLayout(buttons);

    Scale::follow(this);
    applySize();
    retranslate();
    showStep(0);
}

WizardStepView *CreationWizardPage::stepView(int index) const
{
    if (index < 0 || index >= kStepCount)
        return nullptr;
    return m_steps[index];
}

void CreationWizardPage::showStep(int index)
{
    m_step = index;
    QList<ZavoStepState> states;
    QList<bool> active;
    for (int i = 0; i < kStepCount; ++i) {
        states.append(i < index ? ZavoStepState::complete
                                : (i == index ? ZavoStepState::editing : ZavoStepState::indexed));
        active.append(i <= index);
    }
    m_stepper->setConfiguration(index, states, active);
    m_previous->setVisible(index > 0);
}

void CreationWizardPage::onStepCancel()
{
    if (m_step > 0 && !m_creating)
        showStep(m_step - 1);
}

void CreationWizardPage::onStepContinue()
{
    if (m_creating)
        return; // one creation at a time: a second press never posts twice
    WizardStepView *view = stepView(m_step);
    const QStringList failing = view->validateGranularly();
    if (!failing.isEmpty()) {
        view->focusField(failing.first());
        return;
    }
    if (m_step < kStepCount - 1) {
        showStep(m_step + 1);
        QPointer<WizardStepView> next(stepView(m_step));
        QTimer::singleShot(0, this, [next] {
            if (next)
                next->focusFirstMandatoryField();
        });
        return;
    }
    m_creating = true;
    m_next->setEnabled(false);
    create();
}

void CreationWizardPage::creationEnded(bool created)
{
    m_creating = false;
    m_next->setEnabled(true);
    emit creationFinished(created);
}

// 900 design units wide, as high as a modal's content, in the window it shows in.
void CreationWizardPage::applySize()
{
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(900)));
    setMinimumHeight(int(ZavoTheme::getModalContentSize(scale).height()));
}

bool CreationWizardPage::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == Scale::rescaleEventType())
        applySize();
    return QWidget::event(event);
}

void CreationWizardPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CreationWizardPage::retranslate()
{
    m_previous->setText(tx("Previous", "Précédent"));
    m_next->setText(tx("Next", "Suivant"));
}

} // namespace zavo

#include "moc_creation_wizard_page.cpp"
