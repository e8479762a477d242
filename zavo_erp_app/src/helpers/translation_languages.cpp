/*
 * Builds a warning panel whose retry button reads the translation languages again. A successful
 * read updates AppConfig, removes the panel and calls the caller back; a failed one leaves the
 * panel ready for another try.
 */
#include "helpers/translation_languages.h"

#include "components/small/read_failure_panel.h"
#include "helpers/api_helpers.h"
#include "services/app_config.h"
#include "services/configuration/configuration_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QFuture>
#include <QPointer>

#include <memory>

namespace zavo {

namespace {

// Reads the folder's translation languages again and keeps them for the
// session; the future holds whether they were read, a failure told over
// `context`.
QFuture<bool> readTranslationLanguagesAgain(QWidget *context)
{
    QPointer<QWidget> shown(context);
    return ConfigurationService::getLanguages()
        .then(context, [shown](const ZavoResponseDTO<ZavoList<Language>> &envelope) {
            const auto page = ApiHelpers::readResponse(envelope, shown.data(), false, true).result();
            // Leaving before the assignments keeps the previous list and the unread mark after a
            // failure.
            if (!page)
                return false;
            AppConfig::availableLanguages() = page->dataList;
            AppConfig::availableLanguagesUnread() = false;
            return true;
        });
}

} // namespace

ReadFailurePanel *translationLanguagesUnreadPanel(QWidget *parent,
                                                  std::function<void(bool keys)> read)
{
    auto *panel = new ReadFailurePanel({"The translation languages could not be read.",
                                        "Les langues de traduction n'ont pas pu être lues."},
                                       parent);
    // Shared by the click handler and the continuation, so that clicks made during a read are
    // ignored.
    auto reading = std::make_shared<bool>(false);
    QObject::connect(panel, &ReadFailurePanel::retryClicked, panel, [panel, reading, read] {
        if (*reading)
            return;
        *reading = true;
        readTranslationLanguagesAgain(panel).then(panel, [panel, reading, read](bool done) {
            *reading = false;
            if (!done)
                return;
            // Asked before hiding, since a hidden widget loses the focus.
            const bool keys = panel->retryButton()->hasFocus();
            panel->hide();
            // Deletion waits for the event loop because this continuation is still running on the
            // panel; `read` is called before the panel is gone.
            panel->deleteLater();
            read(keys);
        });
    });
    return panel;
}

} // namespace zavo
