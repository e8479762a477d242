#pragma once

// A multi-step form: numbered step indicators with titles and connectors, the
// current step's content (the others kept alive with their values) and the
// page's controls under it. The page owns the current step and the step
// states and hands new ones with setConfiguration().
#include "styles/zavo_palette.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QVariantAnimation;

namespace zavo {

enum class ZavoStepState { indexed, editing, complete, disabled, error };
enum class ZavoStepperType { vertical, horizontal };

struct ZavoStep
{
    QString title;
    QWidget *content = nullptr; // owned by the stepper once given
    ZavoStepState state = ZavoStepState::indexed;
    bool active = false;    // reached: colours the indicator and the connector after it
    bool focusable = false; // the header may take focus (never when disabled)
};

struct ZavoControlsDetails
{
    int currentStep = 0;
    int stepIndex = 0;
};

class ZavoStepIndicator;

class ZavoStepper : public QWidget
{
    Q_OBJECT
public:
    using ControlsBuilder
        = std::function<QWidget *(QWidget *context, const ZavoControlsDetails &details)>;

    static constexpr QRgb kErrorDark = Palette::kErrorTextDark;
    static constexpr int kIndicatorWidth = 24;
    static constexpr int kHorizontalHeaderHeight = 72;
    static constexpr int kAnimationMs = 200;

    ZavoStepper(QList<ZavoStep> steps,
                ZavoStepperType type,
                int currentStep,
                ControlsBuilder controlsBuilder,
                double stepIconHeight = 24,
                QWidget *parent = nullptr);

    // A new configuration: the current step and each step's state, active and
    // focusable flags (titles and contents stay).
    void setConfiguration(int currentStep,
                          const QList<ZavoStepState> &states,
                          const QList<bool> &active);

    int currentStep() const { return m_current; }
    int count() const { return int(m_steps.size()); }
    const ZavoStep &step(int index) const { return m_steps.at(index); }
    ZavoStepState oldState(int index) const
    {
        return m_oldStates.value(index, m_steps.at(index).state);
    }
    ZavoStepIndicator *indicator(int index) const { return m_indicators.value(index); }
    QWidget *header(int index) const { return m_headers.value(index); }
    // Connector after step `index` (horizontal), none after the last step.
    QWidget *connectorAfter(int index) const { return m_connectors.value(index); }
    QColor circleColour(int index) const;
    QColor connectorColour(bool active) const;
    QColor titleColour(int index) const;
    double stepIconHeight() const { return m_iconHeight; }

signals:
    void headerTapped(int index);

private:
    void buildHorizontal();
    void buildVertical();
    // The title of step `index` in the colour of its state and the current theme.
    void colourTitle(int index);
    void refresh();

    QList<ZavoStep> m_steps;
    ZavoStepperType m_type;
    int m_current;
    ControlsBuilder m_controlsBuilder;
    double m_iconHeight;
    QHash<int, ZavoStepState> m_oldStates;
    QList<ZavoStepIndicator *> m_indicators;
    QList<QWidget *> m_headers;
    QList<QWidget *> m_titles;
    QList<QWidget *> m_connectors;
    QList<QWidget *> m_bodies; // vertical layout: the body of each step
    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr; // horizontal layout: around the steps' bodies
    QVBoxLayout *m_controlsHost = nullptr;
    QPointer<QWidget> m_controls;
};

// The round (or, in error, triangular) indicator of one step. A change to or
// from error cross-fades in 200 ms.
class ZavoStepIndicator : public QWidget
{
    Q_OBJECT
public:
    ZavoStepIndicator(ZavoStepper *stepper, int index);
    void setState(ZavoStepState oldState, ZavoStepState state);
    bool isCrossFading() const;
    bool showsTriangle() const { return m_state == ZavoStepState::error; }
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintCircle(QPainter &painter, ZavoStepState state, double opacity);
    void paintTriangle(QPainter &painter, double opacity);

    ZavoStepper *m_stepper;
    int m_index;
    ZavoStepState m_old = ZavoStepState::indexed;
    ZavoStepState m_state = ZavoStepState::indexed;
    double m_progress = 1.0;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace zavo
