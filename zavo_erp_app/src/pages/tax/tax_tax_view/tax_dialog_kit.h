#pragma once

// What the tax, regime and rate dialogs share: their code and name fields,
// the green save button, and the save itself, which keeps the dialog and
// what was typed when the server refuses, lets one save be in flight at a
// time, and closes the dialog once the server has stored the record.
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

// The longest code, name and complement of the taxes area.
inline constexpr int kTaxCodeLength = 15;
inline constexpr int kTaxNameLength = 50;
inline constexpr int kTaxComplementsLength = 255;

// Upper case as typed, letters, digits, "-", "_" and "/" only, required.
ZavoTextForm *taxCodeField(QWidget *parent);
// Required, at most 50 characters.
ZavoTextForm *taxNameField(const QString &label, QWidget *parent);
// "Ajouter" / "Add" for a new record, "Modifier" / "Update" otherwise.
ZavoElevatedButton *taxSaveButton(bool isNew, QWidget *parent);
// The message of a required choice, shown under its drop-down while set.
QLabel *taxChoiceError(QWidget *parent);

// One save of a dialog at a time. The envelope's error, or an answer without
// the record, shows as a red notification and the dialog stays; a stored
// record closes the dialog.
class TaxDialogSave
{
public:
    bool inFlight() const { return m_inFlight; }

    template<class T>
    void send(QWidget *dialog, QFuture<ZavoResponseDTO<T>> call)
    {
        m_inFlight = true;
        QPointer<QWidget> guard(dialog);
        bool *flag = &m_inFlight;
        call.then(dialog, [guard, flag](const ZavoResponseDTO<T> &envelope) {
            if (!guard)
                return;
            *flag = false;
            if (changeMade(envelope, guard.data()))
                DialogHelper::close(guard.data(), QVariant(true));
        });
    }

private:
    bool m_inFlight = false;
};

} // namespace zavo
