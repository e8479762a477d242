#pragma once

// What the two breakdown pages share over the entry frame: the list with its
// "Ajouter" (F2) button, the highlighted record current in the form, the last
// answer that Add searches for a record of the same key, a call sent and the
// list read again, and the deletion's question and aftermath. Each page
// brings its columns, its fields, its load and its calls.
#include "components/data_list/zavo_data_list.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/deletion_in_flight.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/accounting/breakdown_entry_frame.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

template<class Record>
class BreakdownListPage : public BreakdownEntryFrame
{
public:
    ZavoDataList<Record> *list() const { return m_list; }
    ZavoDataListController<Record> *controller() const { return m_controller.get(); }
    const std::optional<Record> &currentRecord() const { return m_current; }

    virtual void onAdd() = 0;
    virtual void onUpdate() = 0;

protected:
    explicit BreakdownListPage(QWidget *parent)
        : BreakdownEntryFrame(parent)
        , m_controller(std::make_unique<ZavoDataListController<Record>>())
    {}

    // The list from the page's columns, filters, load and rows; the search
    // takes the focus once the page is shown.
    void buildList(ZavoDataListConfig<Record> config,
                   const QString &addName,
                   const QString &listName)
    {
        auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
        add->setObjectName(addName);
        add->setIcon(kitIcon(KitIcon::add, Qt::white));
        add->setBadgeText(QStringLiteral("F2"));
        QObject::connect(add, &QAbstractButton::clicked, this, [this] {
            clearHighlight();
            focusField(0);
        });
        config.showHeader = true;
        config.showSearch = true;
        config.trailing = add;
        config.keyboardNavigation = true;
        config.showFooter = true;
        config.onTap = [this](const Record &, int index) { m_controller->selectIndex(index); };
        config.onHighlightChanged = [this](const std::optional<Record> &record,
                                           std::optional<int>) { select(record); };
        config.onEscape = [this] { closePage(); };
        config.controller = m_controller.get();
        m_list = new ZavoDataList<Record>(std::move(config), this);
        m_list->setObjectName(listName);
        QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
    }

    // The highlighted record, or none, onto the form.
    virtual void select(const std::optional<Record> &record) = 0;

    void onSubmit() override
    {
        if (isEditing())
            onUpdate();
        else
            onAdd();
    }

    // Without the last answer a key already recorded would be created twice.
    bool lastAnswerLoaded()
    {
        if (m_lastAnswer)
            return true;
        DialogHelper::showNotification(this,
                                       tx("The breakdowns could not be loaded: reload the list "
                                          "before adding.",
                                          "Les ventilations n'ont pas pu être chargées : "
                                          "rechargez la liste avant d'ajouter."),
                                       ToastKind::error);
        return false;
    }

    // The form keeps its content whatever the answer; the list shows the server's state.
    void sendAndReload(QFuture<ZavoResponseDTO<Record>> call)
    {
        QPointer<BreakdownEntryFrame> self(this);
        call.then(this, [this, self](const ZavoResponseDTO<Record> &reply) {
            if (!self)
                return;
            // An answer without the record changed nothing: told, and the list still reloads.
            changeMade(reply, this);
            m_controller->reload();
        });
    }

    // "Supprimer la ventilation comptable ?"; on yes, the deletion `remove`
    // sends (finished once its answer is applied). Asked again, or left,
    // while one travels, the page waits for it.
    void confirmDeletion(std::function<QFuture<void>()> remove)
    {
        if (m_deletion.travels())
            return;
        QPointer<BreakdownEntryFrame> self(this);
        DialogHelper::confirm(this,
                              tx("Do you want to delete this accounting breakdown?",
                                 "Voulez-vous supprimer la ventilation comptable ?"),
                              tx("Delete accounting breakdown?",
                                 "Supprimer la ventilation comptable ?"))
            .then(this, [this, self, remove = std::move(remove)](std::optional<bool> answer) {
                if (self && answer == true)
                    m_deletion.send(this, remove);
            });
    }

    // The page closes once a deletion under way is answered, Escape pressed
    // again meanwhile or not.
    void closeOnceDeleted(std::function<void()> close)
    {
        m_deletion.leaveWhenAnswered(this, std::move(close));
    }

    // A route page's back arrow, another section, signing out and closing the
    // window wait as its Escape does.
    void holdWaysOutWhileDeleting() { m_deletion.guardWaysOut(this); }

    // The list read again after a deletion, its first row highlighted.
    void reloadAndSelectFirst()
    {
        QPointer<BreakdownEntryFrame> self(this);
        m_controller->reload().then(this, [this, self] {
            QTimer::singleShot(0, this, [this, self] {
                if (self)
                    m_controller->selectIndex(0);
            });
        });
    }

    void clearHighlight() override
    {
        m_controller->selectIndex(std::nullopt);
        select(std::nullopt);
    }

    void focusSearch() override { m_controller->focusSearch(); }
    bool searchHasFocus() const override
    {
        return m_controller->hasFocusInSearch().value_or(false);
    }

    std::optional<Record> m_current;
    std::optional<ZavoList<Record>> m_lastAnswer;
    std::unique_ptr<ZavoDataListController<Record>> m_controller;

private:
    ZavoDataList<Record> *m_list = nullptr;
    DeletionInFlight m_deletion;
};

} // namespace zavo
