#include "shell/gui/TDesktop.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QTemporaryFile>
#include <exception>
#include <memory>

#include "model/AziFileIO.h"
#include "model/StreamIO.h"
#include "model/TAzi2Dat.h"
#include "model/TAziDataHeader.h"
#include "shell/core/DesktopFormat.h"
#include "shell/core/FileAccessCheck.h"
#include "shell/core/MessageServices.h"
#include "shell/core/RegularFileCheck.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TPylIniFile.h"
#include "shell/core/TSafeFile.h"
#include "shell/core/TStatusCtrls.h"
#include "shell/core/TVersionFileStream.h"
#include "shell/core/WaitCursor.h"
#include "shell/gui/AziFileInfo.h"
#include "shell/gui/PathShortening.h"
#include "shell/gui/TAziClientArea.h"
#include "shell/gui/TAziFrame.h"
#include "shell/gui/TDesktopWindowClass.h"
#include "shell/gui/TPylNewSaveDialog.h"
#include "shell/gui/TStatusWin.h"

namespace {

constexpr int kTitleLength = 60;

QString notFound(const QString& name)
{
    return QStringLiteral("File %1 not found").arg(name);
}

QString unknownError(int error, const QString& name)
{
    return QStringLiteral("Unknown error (%1) opening file %2.").arg(error).arg(name);
}

QString inUseQuestion(const QString& name)
{
    return QStringLiteral("File %1 is in use by another user; open read only?").arg(name);
}

QString newerVersionMessage()
{
    return QStringLiteral(
        "You need a newer version of Azimara to read this desktop file. The latest version is "
        "available from the Azimara home page, https://www.quorvane.com/azimara.");
}

// The busy state for the life of a scope.
class TBusyScope {
public:
    TBusyScope() { StatusCtrls().SetBusy(true); }
    ~TBusyScope() { End(); }
    // Ends the busy state before the scope does.
    void End()
    {
        if (busy_)
            StatusCtrls().SetBusy(false);
        busy_ = false;
    }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool busy_ = true;
};

// Sets a flag for the life of a scope.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};

// Whether a file can be created in a folder: creates and deletes one.
bool folderWritable(const QString& fileName)
{
    QTemporaryFile probe(QFileInfo(fileName).absolutePath() + QStringLiteral("/~PylXXXXXX"));
    return probe.open();
}

bool fileWritable(const QString& fileName)
{
    const TFileAccess access = FileAccessCheck(fileName).Access;
    return access == TFileAccess::Openable || access == TFileAccess::Absent;
}

void checkRead(QDataStream& stream)
{
    if (stream.status() != QDataStream::Ok)
        throw std::runtime_error("Unexpected end of file encountered");
}

void checkWrite(QDataStream& stream, QFile& file)
{
    if (stream.status() != QDataStream::Ok || file.error() != QFileDevice::NoError)
        throw std::runtime_error("Error writing file");
}

}  // namespace

TDesktop::TDesktop(TAziFrame& frame) : frame_(frame), plainTitle_(frame.windowTitle()) {}

TDesktop::~TDesktop()
{
    Uninstall();
}

void TDesktop::Install()
{
    TAziWorkspace& ws = frame_.Workspace();
    ws.CloseAll = [this] { return CloseAll(); };
    ws.OpenDataFile = [this](const QString& name, bool ask, bool readOnly, bool createStatus) {
        OpenDataFile(name, ask, readOnly, createStatus);
    };
    ws.OpenDesktop = [this](const QString& name, bool readOnly) { OpenDesktop(name, readOnly); };
    ws.SaveDesktop = [this](const QString& name) { SaveDesktop(name); };
    ws.SaveDesktopAs = [this] { SaveDesktopAs(); };
    ws.UpdateTitle = [this] { UpdateTitle(); };
    installed_ = true;
}

void TDesktop::Uninstall()
{
    if (!installed_)
        return;
    installed_ = false;
    TAziWorkspace& ws = frame_.Workspace();
    ws.CloseAll = [this] { return frame_.DefaultCloseAll(); };
    ws.OpenDataFile = nullptr;
    ws.OpenDesktop = nullptr;
    ws.SaveDesktop = nullptr;
    ws.SaveDesktopAs = nullptr;
    ws.UpdateTitle = nullptr;
}

// ---- Small operations ------------------------------------------------------------------------

void TDesktop::RememberLastDir()
{
    Keys::LastDir.Write(QDir::currentPath());
}

void TDesktop::UpdateTitle()
{
    if (fileName_.isEmpty())
        return;
    QString title = plainTitle_ + QStringLiteral(" - ") + ShortenPath(fileName_, kTitleLength);
    if (readOnly_)
        title += QStringLiteral(" (read only)");
    frame_.setWindowTitle(title);
}

bool TDesktop::IsDesktopModified() const
{
    if (readOnly_)
        return false;
    const TAziWorkspace& ws = frame_.Workspace();
    for (const TPylForm* w : {ws.ResultsWin.data(), ws.GraphWin.data(), ws.Notepad.data()})
        if (w && w->GetModified())
            return true;
    return !fileName_.isEmpty() && ws.DataSet() && ws.DataSet()->IsModified();
}

void TDesktop::forgetDesktop()
{
    lock_.Release();
    fileName_.clear();
    readOnly_ = false;
    inUse_ = false;
    TAziWorkspace& ws = frame_.Workspace();
    ws.DesktopName.clear();
    ws.DesktopReadOnly = false;
    frame_.setWindowTitle(plainTitle_);
}

void TDesktop::setDesktop(const QString& name, bool readOnly, bool inUse)
{
    fileName_ = name;
    readOnly_ = readOnly;
    inUse_ = inUse;
    TAziWorkspace& ws = frame_.Workspace();
    ws.DesktopName = name;
    ws.DesktopReadOnly = readOnly;
    if (!readOnly)
        lock_.Lock(name);
    if (ws.AddRecentFile)
        ws.AddRecentFile(name);
}

TPylForm* TDesktop::createWindow(TWindowKind kind, const QString& text)
{
    if (kind == TWindowKind::StatusWindow) {
        auto* win = new TStatusWin(frame_.Workspace());
        QMdiSubWindow* sub = frame_.AddDocumentWindow(win, TWindowKind::StatusWindow);
        sub->adjustSize();
        return win;
    }
    const TDesktopWindowClass* cls = TDesktopWindowClass::Find(kind);
    if (!cls || !cls->Create)
        throw std::runtime_error("No window of this kind can be created");
    return cls->Create(frame_, text);
}

// ---- Open a data file ------------------------------------------------------------------------

void TDesktop::OpenDataFile(const QString& name, bool ask, bool readOnly, bool createStatusWin)
{
    if (!QFileInfo::exists(name))
        ShowError(notFound(name), 0, true);
    if (!CloseAll())
        throw SilentAbort();
    lastDataFile_ = name;
    TAziWorkspace& ws = frame_.Workspace();
    TBusyScope busy;

    // A file that cannot be opened for writing is read from a copy.
    bool copy = false;
    const TFileAccessResult access = FileAccessCheck(name);
    switch (access.Access) {
        case TFileAccess::OtherError:
            ShowError(unknownError(access.Error, name), 0, true);
            break;
        case TFileAccess::Absent:
            ShowError(notFound(name), 0, true);
            break;
        case TFileAccess::InUse:
            if (ask && ShowMessageDlg(inUseQuestion(name), mtConfirmation,
                                      mbYes | mbNo | mbCancel) != mrYes)
                throw SilentAbort();
            copy = true;
            break;
        case TFileAccess::AccessDenied:
        case TFileAccess::NetworkDenied:
            copy = true;
            break;
        case TFileAccess::Openable:
            break;
    }
    QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/~PylXXXXXX.azi"));
    QString readName = name;
    if (copy) {
        QFile source(name);
        if (!temp.open() || !source.open(QIODevice::ReadOnly) || temp.write(source.readAll()) < 0 ||
            !temp.flush())
            ShowError(unknownError(temp.error(), name), 0, true);
        readName = temp.fileName();
        readOnly = true;
    }

    TAziDataHeader header;
    AziFileIO().ReadAziFileHeader(readName, header, false);
    if (header.Version == 1) {
        ShowInfo(QStringLiteral("The file %1 is a Azimara ver. 1 file. It will be converted to a "
                                "ver. 2 file when it is saved.")
                     .arg(name));
        if (header.CaseCount > 1) {
            const int answer = AskWithDontShow(
                QStringLiteral(
                    "Azimara ver. 2 can consolidate the samples in your Azimara ver. 1 file into "
                    "one column of data, along with a grouping variable. This will give more "
                    "flexibility when analysing and graphing your data.\r\n\r\nWould you like "
                    "to do this?"),
                QStringLiteral("ConsolidateVer1"), mtConfirmation, mbYes | mbNo);
            if (answer == mrYes)
                Keys::GroupVer1.Write(true);
            else if (answer == mrNo)
                Keys::GroupVer1.Write(false);
        }
    }

    auto data = std::make_unique<TAzi2Dat>();
    data->SetReadOnly(readOnly);
    data->LoadFromFile(readName);
    data->SetReadOnly(readOnly);
    if (copy)
        data->SetFileName(name);

    frame_.AttachDataSet(std::move(data), createStatusWin);
    if (!ws.LoadingDesktop && ws.AddRecentFile)
        ws.AddRecentFile(name);
    if (!ws.LoadingDesktop && !ws.Notepad && Keys::ShowNotepad.Read()) {
        if (const TDesktopWindowClass* notepad = TDesktopWindowClass::Find(TWindowKind::Notepad))
            if (notepad->Create)
                notepad->Create(frame_, name);
    }
    frame_.RefreshStatusWin();
}

// ---- Save a desktop --------------------------------------------------------------------------

QString TDesktop::ChooseDesktopName()
{
    TPylNewSaveDialog dialog;
    dialog.Title = QStringLiteral("Save desktop as");
    dialog.InitialDir = LastDir();
    dialog.OnShowFileInfo = ShowAzimaraFileInfo;
    dialog.FileName = fileName_;
    dialog.DefaultExt = QStringLiteral("adk");
    dialog.Filter = QStringLiteral("Desktop files (*.adk)|*.adk");
    dialog.RegKey = IniFile().GetKeyPath();
    dialog.OnDialogShown = OnFileDialogShown;
    if (!dialog.Execute())
        return QString();
    return dialog.FileName;
}

void TDesktop::SaveDesktopAs()
{
    const QString name = ChooseDesktopName();
    if (name.isEmpty())
        throw SilentAbort();
    SaveDesktop(name);
}

void TDesktop::SaveDesktop(const QString& chosen)
{
    TAziWorkspace& ws = frame_.Workspace();
    TAzi2Dat* data = ws.DataSet();
    if (!data)
        return;
    QString name = QFileInfo(chosen).absoluteFilePath();

    // The own lock would make the file look in use.
    const QString locked = lock_.FileName();
    lock_.Release();
    const auto giveUp = [&] {
        if (!locked.isEmpty())
            lock_.Lock(locked);
        throw SilentAbort();
    };
    for (;;) {
        if (QFileInfo::exists(name) && !fileWritable(name)) {
            if (ShowMessageDlg(
                    QStringLiteral("The file %1 is read-only. Save to another filename?").arg(name),
                    mtWarning, mbYes | mbNo) != mrYes)
                giveUp();
        } else if (!folderWritable(name)) {
            if (ShowMessageDlg(
                    QStringLiteral(
                        "The current directory is not writeable; please choose a new one."),
                    mtWarning, mbOK | mbCancel) != mrOK)
                giveUp();
        } else {
            break;
        }
        const QString other = ChooseDesktopName();
        if (other.isEmpty())
            giveUp();
        name = QFileInfo(other).absoluteFilePath();
    }

    forgetDesktop();
    RememberLastDir();

    // The data first: data never saved go beside the desktop.
    if (data->FileName().isEmpty()) {
        const QFileInfo fi(name);
        data->SetFileName(fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() +
                          QStringLiteral(".azi"));
        bool saved = false;
        try {
            saved = data->Save(1);
        } catch (const SilentAbort&) {
        }
        if (!saved) {
            data->SetFileName(QString());
            throw SilentAbort();
        }
    } else {
        bool saved = false;
        try {
            saved = data->Save(0);
        } catch (const SilentAbort&) {
        }
        if (!saved)
            throw SilentAbort();
    }
    frame_.RefreshStatusWin();

    {
        // The desktop goes to a temporary file that replaces the old one only when complete.
        TSafeFile out(name);
        TVersionFileStream file(QString(), TDesktopHeader::CurrentVersion);
        TBusyScope busy;
        TFlagScope saving(ws.SavingDesktop);
        struct TResetProgress {
            ~TResetProgress() { StatusCtrls().ResetProgress(); }
        } resetProgress;
        const auto failed = [&] {
            file.close();
            out.Discard();
            Keys::LastDesk.Write(QString());
        };
        try {
            if (!out.Open())
                throw std::runtime_error("Cannot create the desktop file");
            out.Device().close();
            file.setFileName(out.TempName());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                out.Fail(file.errorString());
                throw std::runtime_error("Cannot create the desktop file");
            }
            writeDesktop(file, *data);
            file.close();
            if (file.error() != QFileDevice::NoError)
                out.Fail(file.errorString());
            if (!out.Commit())
                throw std::runtime_error("Error writing file");
        } catch (const SilentAbort&) {
            failed();
            throw;
        } catch (const std::exception&) {
            if (file.error() != QFileDevice::NoError)
                out.Fail(file.errorString());
            failed();
            ShowError(out.Failed() ? out.ErrorText()
                                   : QStringLiteral("Error writing file; the disk may be full"),
                      0, true);
        }
    }

    setDesktop(name, false, false);
    Keys::LastDesk.Write(name);
    frame_.RefreshStatusWin();
}

void TDesktop::writeDesktop(TVersionFileStream& file, TAzi2Dat& data)
{
    TAziWorkspace& ws = frame_.Workspace();
    QDataStream s(&file);
    const auto written = [](TWindowKind kind, const TPylForm* w) {
        if (!w)
            return false;
        const TDesktopWindowClass* cls = TDesktopWindowClass::Find(kind);
        return !cls || !cls->HasRecord || cls->HasRecord(*w);
    };
    const auto pages = [](TWindowKind kind, const TPylForm* w) {
        const TDesktopWindowClass* cls = TDesktopWindowClass::Find(kind);
        return cls && cls->PageCount ? cls->PageCount(*w) : 0;
    };
    TPylForm* editor = ws.DataEditor;
    TPylForm* notepad = ws.Notepad;
    TPylForm* graph = ws.GraphWin;
    TPylForm* results = ws.ResultsWin;

    TDesktopHeader h;
    h.EditorPresent = written(TWindowKind::DataEditor, editor);
    h.NotepadPresent = written(TWindowKind::Notepad, notepad);
    h.GraphPresent = written(TWindowKind::GraphWindow, graph);
    h.ResultsPresent = written(TWindowKind::ResultsWindow, results);
    if (h.GraphPresent)
        h.GraphPagesLessOne =
            static_cast<quint16>(std::max(pages(TWindowKind::GraphWindow, graph) - 1, 0));
    if (h.ResultsPresent)
        h.ResultsSheets = static_cast<quint16>(pages(TWindowKind::ResultsWindow, results));
    h.WindowCount = h.CountWindows();
    StatusCtrls().SetProgressMax(h.ProgressMax());

    const QByteArray head = h.Encode();
    s.writeRawData(head.constData(), static_cast<int>(head.size()));
    AziStream::WriteString(s, data.FileName());
    if (!ws.StatusWin)
        throw std::runtime_error("No status window");
    ws.StatusWin->SaveToStream(s);
    StatusCtrls().StepProgress(1);
    if (h.EditorPresent) {
        editor->SaveToStream(s);
        StatusCtrls().StepProgress(1);
    }
    AziStream::WriteStringList(s, ws.NotesText);
    for (const auto& [present, window] :
         {std::pair{h.NotepadPresent, notepad}, std::pair{h.GraphPresent, graph},
          std::pair{h.ResultsPresent, results}}) {
        if (!present)
            continue;
        window->SaveToStream(s);
        StatusCtrls().StepProgress(1);
    }
    for (QMdiSubWindow* sub : frame_.ClientArea()->subWindowList(QMdiArea::StackingOrder))
        if (const auto* form = qobject_cast<const TPylForm*>(sub->widget()))
            AziStream::WriteString(s, form->ClassName());
    AziStream::WriteDouble(s, DesktopFileDate(data.FileName()));
    checkWrite(s, file);
    if (!file.flush())
        throw std::runtime_error("Error writing file");
}

// ---- Open a desktop --------------------------------------------------------------------------

void TDesktop::OpenDesktop(const QString& given, bool readOnly)
{
    TAziWorkspace& ws = frame_.Workspace();
    const QString name = QFileInfo(given).absoluteFilePath();
    if (const QString notFile = NotRegularFileMessage(name); !notFile.isEmpty())
        ShowError(notFile, 0, true);
    TFlagScope loading(ws.LoadingDesktop);
    Keys::LastDesk.Write(QString());

    const QString locked = lock_.FileName();
    lock_.Release();
    const TFileAccessResult access = FileAccessCheck(name);
    if (!locked.isEmpty())
        lock_.Lock(locked);

    bool inUse = false;
    switch (access.Access) {
        case TFileAccess::OtherError:
            ShowError(unknownError(access.Error, name), 0, true);
            break;
        case TFileAccess::Absent:
            ShowError(notFound(name), 0, true);
            break;
        case TFileAccess::InUse:
            if (ShowMessageDlg(inUseQuestion(name), mtConfirmation, mbYes | mbNo | mbCancel) !=
                mrYes)
                throw SilentAbort();
            readOnly = true;
            inUse = true;
            break;
        case TFileAccess::AccessDenied:
        case TFileAccess::NetworkDenied:
            readOnly = true;
            break;
        case TFileAccess::Openable:
            break;
    }

    if (!CloseAll())
        throw SilentAbort();
    TVersionFileStream file(name);
    if (!file.open(QIODevice::ReadOnly))
        ShowError(unknownError(file.error(), name), 0, true);
    {
        TBusyScope busy;
        // A record that fails part-way leaves neither its status texts nor
        // the gauge behind.
        const int statusDepth = StatusCtrls().StatusStackDepth();
        const auto restoreStatus = [statusDepth] {
            while (StatusCtrls().StatusStackDepth() > statusDepth)
                StatusCtrls().PopStatus();
            StatusCtrls().ResetProgress();
        };
        try {
            readDesktop(file, name, inUse);
        } catch (const SilentAbort&) {
            restoreStatus();
            busy.End();
            closeAll(false);
            throw;
        } catch (const std::exception&) {
            restoreStatus();
            busy.End();
            closeAll(false);
            if (file.Version() < 4)
                ShowError(QStringLiteral("An error has occured reading the desktop file %1; the "
                                         "file may be corrupted.")
                              .arg(name),
                          0, true);
            else
                ShowError(newerVersionMessage(), 0, true);
        }
    }
    file.close();
    setDesktop(name, readOnly, inUse);
    frame_.RefreshStatusWin();
}

void TDesktop::readDesktop(TVersionFileStream& file, const QString& name, bool inUse)
{
    TAziWorkspace& ws = frame_.Workspace();
    QDataStream s(&file);
    TDesktopHeader h;
    if (!h.Decode(file.read(TDesktopHeader::Size))) {
        ForceEndWait();
        ShowError(QStringLiteral("File %1 is not a valid Azimara desktop file.").arg(name), 0,
                  true);
    }
    file.SetVersion(h.Version);

    const QString stored = AziStream::ReadString(s);
    const QString dataFile = LocateDesktopDataFile(stored, name);
    if (dataFile.isEmpty() && !stored.isEmpty())
        ShowError(QStringLiteral("Data file %1 not found. Azimara will display your previous "
                                 "graphs and results, but cannot show the original data.")
                      .arg(stored));
    if (!dataFile.isEmpty())
        OpenDataFile(dataFile, !inUse, false, false);
    else
        frame_.AttachDataSet(std::make_unique<TAzi2Dat>(), false);

    // The windows are built without repainting the document area.
    TAziClientArea* area = frame_.ClientArea();
    area->setUpdatesEnabled(false);
    struct TRepaint {
        TAziClientArea* area;
        ~TRepaint()
        {
            area->setUpdatesEnabled(true);
            area->update();
            for (QMdiSubWindow* sub : area->subWindowList())
                sub->update();
        }
    } repaint{area};
    StatusCtrls().SetProgressMax(h.ProgressMax());

    TPylForm* status = createWindow(TWindowKind::StatusWindow, QString());
    status->LoadFromStream(s);
    checkRead(s);
    StatusCtrls().StepProgress(1);

    StatusCtrls().PushStatus(QStringLiteral("Loading data into editor..."));
    if (h.EditorPresent) {
        createWindow(TWindowKind::DataEditor, QString())->LoadFromStream(s);
        checkRead(s);
        StatusCtrls().StepProgress(1);
    }
    StatusCtrls().PopStatus();

    ws.NotesText = AziStream::ReadStringList(s);
    checkRead(s);

    const struct {
        bool present;
        TWindowKind kind;
        const char* status;
    } later[] = {
        {h.NotepadPresent, TWindowKind::Notepad, "Loading notepad contents..."},
        {h.GraphPresent, TWindowKind::GraphWindow, "Loading graphs..."},
        {h.ResultsPresent, TWindowKind::ResultsWindow, "Loading results..."},
    };
    for (const auto& w : later) {
        if (!w.present)
            continue;
        StatusCtrls().PushStatus(QString::fromLatin1(w.status));
        createWindow(w.kind, QString())->LoadFromStream(s);
        checkRead(s);
        StatusCtrls().StepProgress(1);
        StatusCtrls().PopStatus();
    }
    StatusCtrls().ResetProgress();
    readStackingOrder(s);

    if (!dataFile.isEmpty()) {
        const double date = AziStream::ReadDouble(s);
        if (date != DesktopFileDate(dataFile))
            ShowInfo(QStringLiteral("Warning - Data file %1 has changed since this desktop was "
                                    "saved; results and graphs may not match data.")
                         .arg(dataFile));
    }
}

void TDesktop::readStackingOrder(QDataStream& stream)
{
    TAziClientArea* area = frame_.ClientArea();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (qobject_cast<TPylForm*>(sub->widget()))
            windows << sub;
    QStringList order;
    for (qsizetype i = 0; i < windows.size(); ++i)
        order << AziStream::ReadString(stream);
    checkRead(stream);
    // Bottom-most first: each window brought to the front in turn.
    for (const QString& className : order)
        for (QMdiSubWindow* sub : windows)
            if (static_cast<TPylForm*>(sub->widget())->ClassName() == className)
                area->setActiveSubWindow(sub);
}

// ---- Close everything ------------------------------------------------------------------------

void TDesktop::runSaveDesktopCommand()
{
    if (!fileName_.isEmpty() && !readOnly_)
        SaveDesktop(fileName_);
    else
        SaveDesktopAs();
}

bool TDesktop::CloseAll()
{
    return closeAll(true);
}

bool TDesktop::closeAll(bool askToSave)
{
    TFlagScope closing(closing_);
    TAziWorkspace& ws = frame_.Workspace();
    TAzi2Dat* data = ws.DataSet();
    if (data && ws.StatusWin) {
        if (askToSave && IsDesktopModified()) {
            const int answer = AskWithDontShow(
                QStringLiteral("Desktop has been modified; save to disk?"),
                QStringLiteral("DesktopNotSaved"), mtConfirmation, mbYes | mbNo | mbCancel);
            if (answer == mrCancel)
                return false;
            if (answer == mrYes) {
                try {
                    runSaveDesktopCommand();
                } catch (const SilentAbort&) {
                    // The desktop was not saved: nothing is closed.
                    return false;
                }
            }
        }
        // The data set's own question comes before any window closes, so
        // that a Cancel leaves every window open.
        if (askToSave && data->IsModified() && !StatusCtrls().IsBusy()) {
            try {
                if (!data->AskSave())
                    return false;
            } catch (const SilentAbort&) {
                return false;
            }
        }
        if (!askToSave || data->IsModified())
            data->ClearModified();
        Keys::ShowNotepad.Write(ws.Notepad != nullptr);
    }
    if (!frame_.DefaultCloseAll())
        return false;
    lastDataFile_.clear();
    forgetDesktop();
    ws.NotesText.clear();
    return true;
}
