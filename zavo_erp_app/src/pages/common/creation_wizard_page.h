#pragma once

// The frame of a three-step creation wizard (customer, supplier): the steps
// over one body, "Previous" (hidden on the first step, validates nothing) and
// "Next", which validates the step being left and focuses its first failing
// field, or moves on; on the last step it runs the creation, during which it
// is disabled so that nothing is posted twice.
#include <QWidget>

namespace zavo {

class WizardStepView;
class ZavoElevatedButton;
class ZavoStepper;

class CreationWizardPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kStepCount = 3;

    int currentStep() const { return m_step; }
    bool isCreating() const { return m_creating; }
    WizardStepView *stepView(int index) const;
    ZavoElevatedButton *nextButton() const { return m_next; }
    ZavoElevatedButton *previousButton() const { return m_previous; }
    ZavoStepper *stepper() const { return m_stepper; }

    void onStepContinue();
    void onStepCancel();

signals:
    // The creation request ended; `created` is false when it failed.
    void creationFinished(bool created);

protected:
    // Buttons are named `namePrefix` + "Next" / "Previous".
    CreationWizardPage(const QString &namePrefix, QWidget *parent = nullptr);
    // Installs the three steps (owned afterwards) with their titles.
    void setSteps(WizardStepView *general, WizardStepView *administrative, WizardStepView *commercial);
    // Sends the body; calls creationEnded() when the answer is in.
    virtual void create() = 0;
    void creationEnded(bool created);

    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showStep(int index);
    void retranslate();
    void applySize();

    WizardStepView *m_steps[kStepCount] = {};
    ZavoStepper *m_stepper = nullptr;
    ZavoElevatedButton *m_previous = nullptr;
    ZavoElevatedButton *m_next = nullptr;
    int m_step = 0;
    bool m_creating = false;
};

} // namespace zavo
