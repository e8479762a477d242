#pragma once

// The end of a creation wizard's last step: the server's answer is read (a
// refusal is shown and the wizard stays), `ended` learns whether the record was
// created, and a created record closes the wizard's dialog with it. Nothing runs
// once the wizard is gone; a way out taken meanwhile waits for the answer.
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"

#include <QPointer>

#include <functional>

namespace zavo {

template<class Record>
void endCreationWith(QWidget *wizard,
                     QFuture<ZavoResponseDTO<Record>> answer,
                     std::function<void(bool created)> ended)
{
    QPointer<QWidget> self(wizard);
    QFuture<void> answered
        = answer
              .then(wizard,
                    [self, ended](const ZavoResponseDTO<Record> &envelope) -> QFuture<void> {
                        if (!self)
                            return QtFuture::makeReadyFuture();
                        return ApiHelpers::readResponse(envelope, self.data(), false, true)
                            .then(self.data(), [self, ended](const std::optional<Record> &created) {
                                if (!self)
                                    return;
                                ended(created.has_value());
                                if (created)
                                    DialogHelper::closeWith(self.data(), *created);
                            });
                    })
              .unwrap();
    TypedDataGuard::holdUntilAnswered(wizard, std::move(answered));
}

} // namespace zavo
