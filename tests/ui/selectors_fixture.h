/*
 * Replaces the pickers with recorders for the time of a test. Opening a selector's list runs the
 * installed builder, which appends the request and its callbacks to opened and hands back a
 * focusable label as the list; the test then ends the choice by calling one of the stored
 * callbacks. TearDown removes the builders before the base is torn down, because they capture
 * this. Static helpers type keys and wrap records in the server's answer form.
 */
#pragma once

// Selector fields in a shown window against a scripted server, with stand-in
// lists installed for every picker kind: a test reads what a field asked of
// its list and answers as the list would (a pick, a confirm, a cancel).
#include "components/selectors/list_pickers.h"
#include "helpers/dialog_helper_layer.h"
#include "models/json/json_fwd.h"
#include "profile_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace zavo::test {

struct OpenedPicker
{
    PickerKind kind;
    PickerRequest request;
    PickerCallbacks callbacks;
};

class SelectorFixture : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it is checked
        // here before the window is used.
        if (HasFatalFailure())
            return;
        for (PickerKind kind : {PickerKind::product,
                                PickerKind::customer,
                                PickerKind::supplier,
                                PickerKind::lot,
                                PickerKind::sale,
                                PickerKind::saleInvoice,
                                PickerKind::arrival,
                                PickerKind::arrivalInvoice})
            ListPickers::install(kind,
                                 [this, kind](const PickerRequest &request,
                                              PickerCallbacks callbacks) {
                                     opened.append({kind, request, std::move(callbacks)});
                                     auto *list = new QLabel(QStringLiteral("stand-in list"));
                                     list->setObjectName(QStringLiteral("standInList"));
                                     // A QLabel takes no focus by default; with this policy the
                                     // list can take it from the field.
                                     list->setFocusPolicy(Qt::StrongFocus);
                                     return list;
                                 });
        holder = new QWidget;
        column = new QVBoxLayout(holder);
        next = new QLineEdit(holder);
        next->setObjectName(QStringLiteral("nextField"));
        column->addWidget(next);
        show(holder);
    }
    void TearDown() override
    {
        // Walks the enum by number from 0 to arrivalInvoice; a kind added after that one needs
        // this bound moved too, or its builder outlives the fixture.
        for (int kind = 0; kind <= int(PickerKind::arrivalInvoice); ++kind)
            ListPickers::install(PickerKind(kind), {});
        ProfileFixture::TearDown();
    }

    // Puts a selector above the next field and focuses its text.
    template<class S>
    S *place(S *selector)
    {
        // Index 0 keeps next last in the column. The focus is left alone here; typeInto() or
        // setFocus() moves it.
        column->insertWidget(0, selector);
        selector->show();
        QApplication::processEvents();
        return selector;
    }
    static void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        QApplication::processEvents();
        // Sends key events, so the field's own limits on characters and case apply. The text
        // already there is not cleared first.
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(field, c.toLatin1());
            else // testlib maps only ASCII characters to keys
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void press(QWidget *field, Qt::Key key)
    {
        QTest::keyClick(field, key);
        QApplication::processEvents();
    }
    bool dialogOpen() const { return ModalLayer::topLayer(window.get()) != nullptr; }
    // Waits until the answers sent to `path` reach `count` and have been read.
    void settle(int milliseconds = 150) { QTest::qWait(milliseconds); }

    template<class T>
    static QByteArray envelopeOf(const T &record)
    {
        return QByteArray::fromStdString("{\"response\":" + zavo::json::encode(record).dump() + "}");
    }
    template<class T>
    static QByteArray pageOf(const QList<T> &records)
    {
        // Joins the records with commas: two give a totalListCount of 2, none gives 0 and an empty
        // dataList. The count is that of the records passed, so a page made here is the whole
        // result.
        std::string list;
        for (const T &record : records)
            list += (list.empty() ? "" : ",") + zavo::json::encode(record).dump();
        return QByteArray::fromStdString("{\"response\":{\"totalListCount\":"
                                         + std::to_string(records.size()) + ",\"dataList\":[" + list
                                         + "]}}");
    }
    static QByteArray nullEnvelope() { return R"({"response":null})"; }

    // Kept in order of opening and not emptied between openings: the second one is opened[1].
    QList<OpenedPicker> opened;
    QWidget *holder = nullptr;
    QVBoxLayout *column = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace zavo::test
