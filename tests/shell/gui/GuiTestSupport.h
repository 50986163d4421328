#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "model/AziConstants.h"
#include "model/DataServices.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDataServices.h"
#include "model/TAziVariable.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/WaitCursor.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TAziStatusBar.h"
#include "worksheets/gui/TPylForm.h"

// A document window whose answers to the main window's questions are set by
// the test.
class FakeDocWindow : public TPylForm {
public:
    explicit FakeDocWindow(const QString& className = QStringLiteral("TFakeDocWindow"))
        : TPylForm(className)
    {
        resize(200, 120);
    }
    bool empty = false;
    bool selectedText = false;
    bool modified = false;
    int deletePages = 0;
    bool IsEmpty() const override { return empty; }
    bool HasSelectedText() const override { return selectedText; }
    bool GetModified() const override { return modified; }
    void DeletePage() override { ++deletePages; }
};

// Answers the next message box (or error window) that opens: presses the
// given standard button, after ticking the "Don't show this again" box when
// asked. Records the text it saw.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer(QMessageBox::StandardButton button, bool tick = false)
        : button_(button), tick_(tick)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    QString text;       // of the last box
    QStringList texts;  // of every box, in order
    QString title;
    QRect geometry;
    bool hadCheckBox = false;
    int answered = 0;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        text = box->text();
        texts << text;
        title = box->windowTitle();
        geometry = box->frameGeometry();
        if (QCheckBox* check = box->checkBox()) {
            hadCheckBox = true;
            check->setChecked(tick_);
        }
        ++answered;
        if (QAbstractButton* b = box->button(button_))
            b->click();
        else
            box->reject();
    }
    QMessageBox::StandardButton button_;
    bool tick_;
    QTimer timer_;
};

// A fresh settings store and a shown main window for every test.
// The shell's global services as a fresh program has them: idle, no wait
// cursor, an empty status line (a confirmed abort of an earlier test leaves
// "Aborting..." behind, and a new main window shows the controller's text).
inline void ResetShellState()
{
    StatusCtrls().FinishBusy();
    ForceEndWait();
    while (StatusCtrls().StatusStackDepth() > 0)
        StatusCtrls().PopStatus();
    StatusCtrls().PopStatus();
}

// The grouped-data question answered with its preset (grouped, suggested
// width) so that preparing data never waits for a dialog nobody answers; the
// save dialog stays with the services the main window installed. Tests of
// the grouped-data dialog install their own services.
class PresetGroupedServices : public TAziDataServices {
public:
    void Install()
    {
        inner_ = &DataServices();
        SetDataServices(this);
    }
    void Remove()
    {
        if (&DataServices() == this)
            SetDataServices(inner_);
    }
    bool ConfirmGroupedData(const QString&, double suggestedWidth, bool& grouped,
                            double& width) override
    {
        ++asked;
        grouped = true;
        width = suggestedWidth;
        return true;
    }
    bool SaveDialog(const TSaveRequest& request, QString& fileName) override
    {
        return inner_ ? inner_->SaveDialog(request, fileName) : false;
    }
    int asked = 0;

private:
    TAziDataServices* inner_ = nullptr;
};

class FrameFixture {
public:
    FrameFixture()
    {
        IniFile().Clear();
        ResetShellState();
        frame = std::make_unique<TAziFrame>();
        grouped.Install();
        frame->show();
        QApplication::processEvents();
    }
    ~FrameFixture()
    {
        StatusCtrls().FinishBusy();
        ForceEndWait();
        grouped.Remove();
        frame.reset();
        QApplication::processEvents();
    }

    // Adds a fake document window of a kind and makes it the active one.
    FakeDocWindow* addWindow(TWindowKind kind)
    {
        auto* w = new FakeDocWindow;
        QMdiSubWindow* sub = frame->AddDocumentWindow(w, kind);
        frame->ClientArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return w;
    }

    PresetGroupedServices grouped;
    std::unique_ptr<TAziFrame> frame;
};

// A data set of the given variable types with `cases` cases; a variable whose
// type is listed in `emptyTypes` position-wise (true) holds only missing
// values.
inline std::unique_ptr<TAzi2Dat> MakeData(const std::vector<int>& types, int cases,
                                          const std::vector<bool>& allMissing = {})
{
    auto data = std::make_unique<TAzi2Dat>();
    for (size_t v = 0; v < types.size(); ++v) {
        TAziVariable* var = data->AddVariable(types[v]);
        const bool missing = v < allMissing.size() && allMissing[v];
        for (int i = 1; i <= cases; ++i) {
            if (missing || !(IsCircularType(types[v]) || types[v] == vtLinear))
                var->SetMissing(i);
            else
                var->SetAsFloat(i, 10.0 * ((i * 7) % 30));
        }
    }
    return data;
}
