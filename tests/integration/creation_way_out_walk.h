#pragma once

// What the walks of a creation dialog left while its record travels share:
// Escape or a click beside the dialog, each with the creation answered late,
// stored or refused (late_save_walk.h), for each dialog of a walk's table (a
// `Subject` with a `name`), and the names each case prints under.
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zavo::testing {

enum class Leaving { escape, clickBeside };

// Escape where the focus is (on the dialog when it is nowhere), or a click
// on the barrier beside the dialog.
inline void leaveBy(ModalLayer *layer, Leaving leaving)
{
    if (leaving == Leaving::clickBeside) {
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(2, 2));
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : layer, Qt::Key_Escape);
}

template<class Subject>
struct CreationWayOut
{
    const Subject *subject = nullptr;
    Leaving leaving = Leaving::escape;
    SaveAnswer answer;
};

// Each dialog of `subjects` left each way, its creation answered each way.
template<class Subject, size_t N>
std::vector<CreationWayOut<Subject>> eachWayOut(const Subject (&subjects)[N])
{
    std::vector<CreationWayOut<Subject>> all;
    for (const Subject &subject : subjects)
        for (const Leaving leaving : {Leaving::escape, Leaving::clickBeside})
            for (const SaveAnswer &answer : kSaveAnswers)
                all.push_back({&subject, leaving, answer});
    return all;
}

template<class Subject>
void PrintTo(const CreationWayOut<Subject> &param, std::ostream *out)
{
    *out << param.subject->name
         << (param.leaving == Leaving::escape ? ", Escape, " : ", click beside, ")
         << param.answer.what;
}

template<class Subject>
std::string wayOutName(const ::testing::TestParamInfo<CreationWayOut<Subject>> &info)
{
    return std::string(info.param.subject->name)
           + (info.param.leaving == Leaving::escape ? "_Escape_" : "_clickBeside_")
           + info.param.answer.what;
}

// A walk of `Subject`'s dialogs on `Walk`, its creation answered late.
template<class Subject, class Walk>
class CreationWayOutWalk
    : public LateSaveWalk<Walk>
    , public ::testing::WithParamInterface<CreationWayOut<Subject>>
{
protected:
    const Subject &subject() const { return *this->GetParam().subject; }
    bool refused() const { return this->GetParam().answer.refused; }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(this->window.get()); }
    void leave(ModalLayer *layer) const { leaveBy(layer, this->GetParam().leaving); }
};

// The same in the shell signed in as `login()`.
template<class Subject>
class SignedInCreationWayOutWalk : public CreationWayOutWalk<Subject, HostedAppTest>
{
protected:
    virtual QString login() const { return QStringLiteral("admin"); }
    void SetUp() override
    {
        CreationWayOutWalk<Subject, HostedAppTest>::SetUp();
        if (this->IsSkipped())
            return;
        this->startSignedInShell(login(), login());
    }
};

} // namespace zavo::testing
