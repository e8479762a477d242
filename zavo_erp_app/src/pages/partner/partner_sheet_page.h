#pragma once

// What the customer and supplier sheets share as pages: the record sheet frame
// with the domain's header and its "Action" button, the record read by its code
// after the first frame (a sheet that cannot open leaves), the busy flag of a
// save under way, and the signals walks and callers follow.
#include <QString>
#include <QWidget>

#include <functional>

template<typename T>
class QFuture;

namespace zavo {

class AppContext;
class FormChangeNotifierBase;
class RecordSheetFrame;
class ZavoElevatedButton;
template<class T>
struct ZavoResponseDTO;

class PartnerSheetPage : public QWidget
{
    Q_OBJECT
public:
    ~PartnerSheetPage() override;

    RecordSheetFrame *frame() const { return m_frame; }
    ZavoElevatedButton *actionButton() const { return m_action; }

    // The "Action" menu under its button.
    virtual void showActions() = 0;

signals:
    // The record is on screen (or the load failed and the sheet left).
    void loaded(bool found);
    void saved();

protected:
    PartnerSheetPage(AppContext &context, QString code, QWidget *parent);

    // What the frame's buttons ask of the domain's sheet.
    struct Requests
    {
        std::function<void()> save;
        std::function<void()> remove;
    };
    // Puts the frame over `notifier` on the page with `header` and the action
    // button named `actionName`, and starts load() after the first frame.
    void buildFrame(FormChangeNotifierBase &notifier,
                    QWidget *header,
                    const QString &actionName,
                    Requests requests);
    virtual void load() = 0;
    // Reads the record of `request` and gives it to `show`. Without one the
    // sheet leaves, saying `notFound` first (when given) if the server did not
    // explain why. Defined in partner_sheet_flows.h.
    template<class Record>
    void loadRecord(QFuture<ZavoResponseDTO<Record>> request,
                    QString notFound,
                    std::function<void(const Record &)> show);

    AppContext &m_context;
    const QString m_code;
    RecordSheetFrame *m_frame = nullptr;
    ZavoElevatedButton *m_action = nullptr;
    bool m_saving = false;

private:
    void finishLoad(bool found);
};

} // namespace zavo
