#pragma once

// The clone dialog: the new product's code (or the server's numbering) and
// label 1; it closes with the new product's code after the server made it.
// The form is offered once the folder's numbering of products is read.
#include <QWidget>

class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

enum class CodeInputType { manual, hybrid, automatic };

class ProductCloneView : public QWidget
{
    Q_OBJECT
public:
    ProductCloneView(qint64 sourceProductId, const QString &label1, QWidget *parent = nullptr);

    CodeInputType mode() const { return m_mode; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *labelField() const { return m_label; }
    ZavoElevatedButton *cloneButton() const { return m_clone; }

    // "auto", "hybrid" or anything else (manual), as the setting reads.
    void applyCodeInputType(const QString &value);

private:
    QWidget *buildForm(const QString &label1);
    QWidget *buildUnread();
    void readCodeInputType();
    void showForm();
    void onClone();

    qint64 m_sourceId;
    CodeInputType m_mode = CodeInputType::manual;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label = nullptr;
    ZavoElevatedButton *m_clone = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_unread = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
    bool m_sending = false;
};

} // namespace zavo
