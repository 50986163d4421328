#pragma once

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "model/StreamIO.h"
#include "shell/core/MessageServices.h"
#include "shell/core/TScriptedMessages.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/gui/TDesktop.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "shell/gui/TFileCommands.h"
#include "shell/gui/TPylNewFileDlg.h"

// A notepad stand-in that joins the desktop through the record mechanism:
// its record is the window record followed by its text. writeFails makes
// the record fail as a full disk would.
class RecordNotepad : public TPylForm {
public:
    RecordNotepad() : TPylForm(QStringLiteral("TNotepadForm")) { resize(240, 160); }
    QString text;
    bool modified = false;
    bool writeFails = false;
    bool GetModified() const override { return modified; }
    void SaveToStream(QDataStream& stream) override
    {
        TPylForm::SaveToStream(stream);
        AziStream::WriteString(stream, text);
        if (writeFails)
            stream.setStatus(QDataStream::WriteFailed);
    }
    void LoadFromStream(QDataStream& stream) override
    {
        TPylForm::LoadFromStream(stream);
        text = AziStream::ReadString(stream);
    }
};

// Calls `act` once with the first modal dialog of class T that shows.
template <class T>
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(T&)> act) : act_(std::move(act))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible() || seen_.contains(w))
                return;
            seen_ << w;
            ++runs;
            act_(*w);
        });
        timer_.start();
    }
    int runs = 0;

private:
    std::function<void(T&)> act_;
    QList<T*> seen_;
    QTimer timer_;
};

// A main window with the desktop flows, scripted messages, a temporary
// folder and the stand-in notepad registered.
class DesktopFixture {
public:
    DesktopFixture()
    {
        IniFile().Clear();
        ResetShellState();
        frame = std::make_unique<TAziFrame>();
        grouped.Install();
        frame->show();
        SetMessageServices(&messages);
        TDesktopWindowClass notepad;
        notepad.Kind = TWindowKind::Notepad;
        notepad.Create = [this](TAziFrame& f, const QString& title) {
            auto* w = new RecordNotepad;
            w->setWindowTitle(title.isEmpty() ? QStringLiteral("Notepad") : title);
            f.AddDocumentWindow(w, TWindowKind::Notepad);
            ++notepadsCreated;
            return w;
        };
        TDesktopWindowClass::Register(notepad);
        QApplication::processEvents();
    }
    ~DesktopFixture()
    {
        TDesktopWindowClass::Unregister(TWindowKind::Notepad);
        StatusCtrls().FinishBusy();
        ForceEndWait();
        grouped.Remove();
        frame.reset();
        SetMessageServices(nullptr);
        QApplication::processEvents();
    }

    TFileCommands& commands() { return frame->FileCommands(); }
    TDesktop& desktop() { return frame->FileCommands().Desktop(); }
    TAziWorkspace& ws() { return frame->Workspace(); }
    QString path(const QString& name) const { return dir.filePath(name); }

    // A data file of two variables with `cases` cases.
    QString writeData(const QString& name, const QString& title = QStringLiteral("Bearings"))
    {
        auto data = MakeData({vtAngles, vtLinear}, 12);
        data->SetTitle(title);
        const QString file = path(name);
        EXPECT_TRUE(data->WriteAziFile(file, 2));
        return file;
    }

    RecordNotepad* notepad() const
    {
        return dynamic_cast<RecordNotepad*>(frame->Workspace().Notepad.data());
    }
    RecordNotepad* openNotepad()
    {
        return static_cast<RecordNotepad*>(
            TDesktopWindowClass::Find(TWindowKind::Notepad)->Create(*frame, QString()));
    }

    // Class names of the document windows from the bottom-most to the top-most.
    QStringList stackingOrder() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : frame->ClientArea()->subWindowList(QMdiArea::StackingOrder))
            names << static_cast<TPylForm*>(sub->widget())->ClassName();
        return names;
    }
    QMdiSubWindow* subOf(TPylForm* form) const
    {
        return qobject_cast<QMdiSubWindow*>(form->parentWidget());
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& r : messages.Records())
            texts << r.text;
        return texts;
    }
    // The shell is idle: nothing busy, no status text left, no gauge, no
    // desktop being read or written.
    void expectIdle(const char* what)
    {
        EXPECT_FALSE(StatusCtrls().IsBusy()) << what;
        EXPECT_EQ(StatusCtrls().StatusStackDepth(), 0) << what;
        EXPECT_EQ(StatusCtrls().ProgressPosition(), 0) << what;
        EXPECT_EQ(StatusCtrls().GaugePercent(), 0) << what;
        EXPECT_FALSE(ws().LoadingDesktop) << what;
        EXPECT_FALSE(ws().SavingDesktop) << what;
    }

    QTemporaryDir dir;
    TScriptedMessages messages;
    PresetGroupedServices grouped;
    std::unique_ptr<TAziFrame> frame;
    int notepadsCreated = 0;
};

// The message of a desktop file that cannot be read.
inline const QString kCorrupted =
    QStringLiteral("An error has occured reading the desktop file %1; the file may be corrupted.");

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
