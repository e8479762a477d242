#pragma once

// A field bound to a master record by its code (a customer, a supplier): the
// submitted code is asked of the server, the magnifier opens the record's
// list, and whatever comes back is applied — none empties the field, closing
// the list without a choice included. A look-up that failed applies nothing.
#include "components/selectors/entity_selector.h"
#include "helpers/api_helpers.h"
#include "helpers/typed_data_guard.h"

#include <QFuture>
#include <QPointer>

#include <functional>
#include <optional>

namespace zavo {

template<class T>
struct CodeRecordTraits
{
    PickerKind kind;
    QString dialogTitle;
    std::function<QFuture<ZavoResponseDTO<T>>(const QString &code)> byCode;
    std::function<QFuture<ZavoResponseDTO<T>>(qint64 id)> byId;
    std::function<QString(const T &)> code;
    // The name shown beside the field and its tooltip.
    std::function<QString(const T &)> name;
    std::function<QString(const T &)> tooltip;
};

template<class T>
class CodeRecordSelector : public EntitySelector
{
public:
    using OnChanged = std::function<void(const std::optional<T> &)>;

    const std::optional<T> &record() const { return m_record; }
    void setOnChanged(OnChanged handler) { m_onChanged = std::move(handler); }

protected:
    CodeRecordSelector(CodeRecordTraits<T> traits,
                       const EntitySelectorOptions &options,
                       std::optional<qint64> initialId,
                       QWidget *parent)
        : EntitySelector(options, parent)
        , m_traits(std::move(traits))
    {
        if (initialId)
            readById(*initialId);
    }

    void resolve(const QString &text) override
    {
        // The record given at start could not be read: the empty field asks
        // for it again rather than for no record.
        if (const auto id = unreadInitialId(); id && text.trimmed().isEmpty()) {
            readById(*id);
            return;
        }
        QPointer<CodeRecordSelector> self(this);
        m_traits.byCode(text).then(this, [self, text](const ZavoResponseDTO<T> &envelope) {
            if (!self)
                return;
            const std::optional<T> found
                = ApiHelpers::readResponse(envelope, self, false, true).result();
            if (self->text() != text)
                return;
            // An empty code stands for no record, whatever the answer.
            if (!text.trimmed().isEmpty()
                && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->showUnread();
                return;
            }
            self->apply(found);
        });
    }

    void showSelection() override
    {
        PickerRequest request;
        request.initialSearch = text().trimmed();
        openPicker(m_traits.kind,
                   m_traits.dialogTitle,
                   request,
                   [this](std::optional<std::any> picked) {
                       const T *found = picked ? std::any_cast<T>(&*picked) : nullptr;
                       apply(found ? std::optional<T>(*found) : std::nullopt);
                   });
    }

    void apply(const std::optional<T> &found)
    {
        m_record = found;
        showResolved(found ? m_traits.code(*found) : QString());
        if (m_traits.name)
            setName(found ? m_traits.name(*found) : QString(),
                    found && m_traits.tooltip ? m_traits.tooltip(*found) : QString());
        if (m_onChanged)
            m_onChanged(found);
    }

private:
    void readById(qint64 id)
    {
        QPointer<CodeRecordSelector> self(this);
        m_traits.byId(id).then(this, [self, id](const ZavoResponseDTO<T> &envelope) {
            if (!self)
                return;
            if (auto found = ApiHelpers::readResponse(envelope, self, false, true).result()) {
                TypedDataGuard::fillAsLoaded(self, [&] { self->apply(found); });
                return;
            }
            if (ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed)
                self->initialReadFailed(id);
        });
    }

    CodeRecordTraits<T> m_traits;
    OnChanged m_onChanged;
    std::optional<T> m_record;
};

} // namespace zavo
