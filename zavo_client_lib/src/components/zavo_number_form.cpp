#include "components/zavo_number_form.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "translations/zavo_package_localizations.h"

#include <QKeyEvent>
#include <QTimer>

namespace zavo {

ZavoNumberForm::ZavoNumberForm(const QString &label, QWidget *parent)
    : ZavoTextForm(label, parent)
{
    setValidator(
        [](const std::optional<QString> &text) { return ZavoValidators::isNumberValidator(text); });
    setShowErrorText(false);
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    setFormatter(nullptr);
    // A text set by the page is completed once the current event is handled, so the
    // page reading its text back at once still sees what it set.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!lineEdit()->hasFocus())
            scheduleCompletion();
        updateStoredMark();
    });
}

ZavoNumberForm::~ZavoNumberForm() = default;

void ZavoNumberForm::setFormatter(std::shared_ptr<const ZavoNumberTextInputFormatter> formatter)
{
    m_formatter = formatter
                      ? std::move(formatter)
                      : std::make_shared<ZavoNumberTextInputFormatter>(3,
                                                                       ZavoNumberFormatterOptions{}
                                                                           .negatives());
    setFormatters({m_formatter});
    scheduleCompletion();
    updateStoredMark();
}

bool ZavoNumberForm::takesAsItsOwn(const QString &text) const
{
    if (text.trimmed().isEmpty() || text == QLatin1String("-"))
        return true;
    const QString out = m_formatter
                            ->formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                                               ZavoTextEditValue::withoutSelection(text))
                            .text;
    return !out.isEmpty() && out != QLatin1String("-")
           && m_formatter->formatToDouble(out, true) == m_formatter->formatToDouble(text, true);
}

void ZavoNumberForm::updateStoredMark()
{
    setMark(takesAsItsOwn(text())
                ? QString()
                : ZavoPackageLocalizations::getTranslation(QStringLiteral("field_kept_unreadable")));
}

QString ZavoNumberForm::completedText(const QString &text) const
{
    if (!takesAsItsOwn(text))
        return text;
    QString out = m_formatter
                      ->formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                                         ZavoTextEditValue::withoutSelection(text))
                      .text;
    if (out.isEmpty())
        return text;
    // A whole-number field shows "3" for the "3.0" a line holds.
    const int decimals = m_formatter->decimals();
    if (decimals == 0)
        return out;
    if (!out.contains(QLatin1Char(',')))
        out += QLatin1Char(',');
    const qsizetype target = out.indexOf(QLatin1Char(',')) + decimals + 1;
    while (out.size() < target)
        out += QLatin1Char('0');
    return out;
}

void ZavoNumberForm::scheduleCompletion()
{
    if (m_completionScheduled)
        return;
    m_completionScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_completionScheduled = false;
        completeNow();
    });
}

void ZavoNumberForm::completeNow(bool leaving)
{
    // Worked out from the text shown now, and never while the field has focus: a
    // number typed since the completion was asked for stays as typed.
    if (!leaving && lineEdit()->hasFocus())
        return;
    const QString completed = completedText(text());
    if (completed != text())
        lineEdit()->refreshText(completed);
}

bool ZavoNumberForm::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (listens(&ZavoTextForm::enterPressed)) {
            confirmVisit();
            emit enterPressed();
        } else {
            submitFromEnter();
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!listens(&ZavoTextForm::escapePressed))
            return false;
        emit escapePressed();
        return true;
    }
    const bool shiftTab = key == Qt::Key_Backtab
                          || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (shiftTab) {
        if (listens(&ZavoNumberForm::shiftTabPressed)) {
            emit shiftTabPressed();
        } else {
            submitBeforeTab();
            moveFocus(false);
        }
        return true;
    }
    if (key == Qt::Key_Tab) {
        if (listens(&ZavoTextForm::tabPressed)) {
            emit tabPressed();
        } else {
            submitBeforeTab();
            moveFocus(true);
        }
        return true;
    }
    return false;
}

void ZavoNumberForm::onFocusGained()
{
    ZavoTextForm::onFocusGained();
    if (text().isEmpty())
        return;
    lineEdit()->selectAll();
    // A mouse press that gave the focus places the caret after this; select again
    // once it is handled, unless the user already typed.
    const QString shown = text();
    QTimer::singleShot(0, this, [this, shown] {
        if (lineEdit()->hasFocus() && text() == shown)
            lineEdit()->selectAll();
    });
}

void ZavoNumberForm::onFocusLost()
{
    // The page receives the text as typed ("12"), then the field shows "12,00".
    ZavoTextForm::onFocusLost();
    completeNow(true);
}

} // namespace zavo

#include "moc_zavo_number_form.cpp"
