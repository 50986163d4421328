#include "model/TAzi2Dat.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>

#include "model/AziConstants.h"
#include "model/AziFileIO.h"
#include "model/AziText.h"
#include "model/DataServices.h"
#include "model/DaySerial.h"
#include "model/ModelErrors.h"
#include "model/StreamIO.h"
#include "model/TAziCircular.h"
#include "model/TAziClipboard.h"
#include "model/TAziDataObserver.h"
#include "model/TAziFill.h"
#include "model/TAziGroup.h"
#include "model/TAziTempGroup.h"
#include "model/THugeLongIntArray.h"
#include "model/TypeGuessing.h"
#include "model/VarTypeChange.h"
#include "model/VariableFactory.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SilentAbort.h"
#include "shell/core/TBusyBracket.h"
#include "shell/core/TProcScope.h"
#include "shell/core/TStatusCtrls.h"

namespace {

// Busy state and progress without a status text, restored on every way out.
class TProgressScope {
public:
    explicit TProgressScope(qint64 max)
    {
        StatusCtrls().SetBusy(true);
        StatusCtrls().SetProgressMax(max);
    }
    ~TProgressScope()
    {
        StatusCtrls().ResetProgress();
        StatusCtrls().SetBusy(false);
    }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;
};

const char* const corruptMessage =
    "An error has occured that may have corrupted the working copy of the data. \r\n\r\n"
    "Please check your data before saving to disk.";

// The data set whose variables the subgrouping variables find through their lookup.
TAzi2Dat* lookupData = nullptr;

// A copy of the same class; `extra` cells of room beyond the cases let an
// insertion that follows grow the copy without moving its storage again.
std::unique_ptr<TAziVariable> CloneVariable(const TAziVariable& v, int extra = 0)
{
    const int capacity = v.Count() + std::max(extra, 0);
    std::unique_ptr<TAziVariable> copy =
        CreateVariableByClassName(v.ClassName(), QStringLiteral("New"), capacity);
    if (!copy) {
        copy = v.Create(QStringLiteral("New"), capacity);
    }
    copy->Assign(v);
    return copy;
}

std::unique_ptr<TAziTempGroup> CloneTempGroup(const TAziTempGroup& g, int extra = 0)
{
    auto copy =
        std::make_unique<TAziTempGroup>(QStringLiteral("New"), g.Count() + std::max(extra, 0));
    copy->Assign(g);
    copy->SetSourceIndex(g.SourceIndex());
    copy->SetDateGrouping(g.DateGrouping());
    return copy;
}

bool IsTextKind(int type)
{
    return type == vtLabel || type == vtSubgroup;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------

TAzi2Dat::TAzi2Dat() = default;

TAzi2Dat::TAzi2Dat(int type, int capacity, const QString& title) : title_(title)
{
    TAziVariable* v = AddVariable(type);
    if (v) {
        v->SetCapacity(capacity, -1);
    }
}

TAzi2Dat::~TAzi2Dat()
{
    UnlockFile();
    if (lookupData == this) {
        lookupData = nullptr;
    }
}

void TAzi2Dat::InstallLookup()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        TAziTempGroup::SetVariableLookup(
            {[] { return lookupData ? lookupData->GetVarCount() : 0; },
             [](int i) { return lookupData ? lookupData->GetVariable(i) : nullptr; }});
    }
    lookupData = this;
}

// ---- Observers -------------------------------------------------------------------

void TAzi2Dat::AddObserver(TAziDataObserver* observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void TAzi2Dat::RemoveObserver(TAziDataObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TAzi2Dat::NotifyDataFileChanged(int param)
{
    const auto list = observers_;
    for (TAziDataObserver* o : list) {
        o->DataFileChanged(fileName_, param);
    }
}

void TAzi2Dat::NotifyDataChanged()
{
    const auto list = observers_;
    for (TAziDataObserver* o : list) {
        o->DataChanged();
    }
}

// ---- Variables and cases -----------------------------------------------------------

TAziVariable* TAzi2Dat::GetVariable(int i) const
{
    if (i < 1 || i > GetVarCount()) {
        return nullptr;
    }
    return variables_[static_cast<size_t>(i - 1)].get();
}

int TAzi2Dat::IndexOf(const TAziVariable* variable) const
{
    for (int i = 0; i < GetVarCount(); ++i) {
        if (variables_[static_cast<size_t>(i)].get() == variable) {
            return i + 1;
        }
    }
    return 0;
}

QString TAzi2Dat::GetVarName(int i) const
{
    const TAziVariable* v = GetVariable(i);
    return v ? v->Name() : QString();
}

void TAzi2Dat::SetVarName(int i, const QString& text)
{
    if (TAziVariable* v = GetVariable(i)) {
        v->SetName(text);
    }
}

int TAzi2Dat::GetCaseCount() const
{
    if (variables_.empty()) {
        lastCaseCount_ = 0;
        return 0;
    }
    const int n = variables_.front()->Count();
    lastCaseCount_ = n;
    for (const TVarPtr& v : variables_) {
        if (v->Count() != n) {
            throw EAziDataNotSynced(
                QStringLiteral("Variables do not all have the same number of observations"));
        }
    }
    return n;
}

int TAzi2Dat::MaxCount() const
{
    int n = 0;
    for (const TVarPtr& v : variables_) {
        n = std::max(n, v->Count());
    }
    return n;
}

TAziVariable* TAzi2Dat::AddVariable(int type, const QString& name, int at)
{
    if (type < vtAngles || type > vtSubgroup) {
        return nullptr;
    }
    TVarPtr v;
    try {
        v = CreateVariable(type, name, 20);
    } catch (const std::exception&) {
        return nullptr;
    }
    return InsertVariable(std::move(v), at);
}

TAziVariable* TAzi2Dat::InsertVariable(std::unique_ptr<TAziVariable> v, int at)
{
    if (!v) {
        return nullptr;
    }
    TAziVariable* raw = v.get();
    if (at >= 1 && at <= GetVarCount()) {
        variables_.insert(variables_.begin() + (at - 1), std::move(v));
        // Only a real insertion moves the variables behind it.
        if (subgroupingVar_ && subgroupingVar_->SourceIndex() >= at) {
            subgroupingVar_->SetSourceIndex(subgroupingVar_->SourceIndex() + 1);
        }
    } else {
        variables_.push_back(std::move(v));
    }
    return raw;
}

void TAzi2Dat::AddVariables(int type, int at, int n)
{
    const int cases = GetCaseCount();
    for (int k = 0; k < n; ++k) {
        TAziVariable* v = AddVariable(type, QString(), at);
        if (!v) {
            throw std::bad_alloc();
        }
        v->SetCapacity(cases, -1);
        for (int i = 1; i <= cases; ++i) {
            v->SetMissing(i);
        }
    }
}

void TAzi2Dat::ForgetVariable(const TAziVariable* v)
{
    if (pairVariable1_ == v) {
        pairVariable1_ = nullptr;
    }
    if (pairVariable2_ == v) {
        pairVariable2_ = nullptr;
    }
}

void TAzi2Dat::DeleteVariables(int at, int n)
{
    for (int k = 0; k < n; ++k) {
        if (at < 1 || at > GetVarCount()) {
            break;
        }
        if (subgroupingVar_ && subgroupingVar_->SourceIndex() == at) {
            ClearSubgrouping();
        }
        ForgetVariable(GetVariable(at));
        variables_.erase(variables_.begin() + (at - 1));
        if (subgroupingVar_ && subgroupingVar_->SourceIndex() >= at) {
            subgroupingVar_->SetSourceIndex(subgroupingVar_->SourceIndex() - 1);
        }
    }
}

void TAzi2Dat::SetSize(int cases, int vars)
{
    if (vars < 0) {
        vars = 0;
    }
    if (GetVarCount() < vars) {
        AddVariables(vtAngles, -1, vars - GetVarCount());
    } else if (GetVarCount() > vars) {
        DeleteVariables(vars + 1, GetVarCount() - vars);
    }
    const int now = GetCaseCount();
    if (now < cases) {
        InsertRows(now + 1, cases - now);
    } else if (now > cases && cases >= 0) {
        DeleteRows(cases + 1, now - cases);
    }
}

void TAzi2Dat::CheckRowIndex(int at, int cases) const
{
    if (at < 0 || at > cases + 1) {
        throw ERangeError(
            QString::asprintf("Matrix row index out of range (index is %d, max is %d)", at, cases));
    }
}

void TAzi2Dat::InsertRows(int at, int n)
{
    TProcScope scope(QStringLiteral("Data.InsertRows"));
    ReplaceRows(TRowOp::Insert, at, n);
}

void TAzi2Dat::DeleteRows(int at, int n)
{
    TProcScope scope(QStringLiteral("Data.DeleteRows"));
    ReplaceRows(TRowOp::Delete, at, n);
}

void TAzi2Dat::ReplaceRows(TRowOp op, int at, int n)
{
    const int cases = GetCaseCount();
    CheckRowIndex(at, cases);
    if (n <= 0) {
        return;
    }
    if (at == 0) {
        // Case 0 is no case: insertion goes before case 1, deletion removes nothing.
        if (op == TRowOp::Delete) {
            return;
        }
        at = 1;
    }
    if (op == TRowOp::Delete && at > cases) {
        return;
    }
    TProgressScope busy(0);

    // Work on copies, so that a failure leaves the data as they were.
    std::vector<TVarPtr> copies;
    copies.reserve(variables_.size());
    const int room = op == TRowOp::Insert ? n : 0;
    for (const TVarPtr& v : variables_) {
        TVarPtr copy = CloneVariable(*v, room);
        if (op == TRowOp::Insert) {
            copy->InsertValues(at, n);
        } else {
            copy->DeleteValues(at, n);
        }
        copies.push_back(std::move(copy));
    }
    std::unique_ptr<TAziTempGroup> groupCopy;
    if (subgroupingVar_) {
        groupCopy = CloneTempGroup(*subgroupingVar_, room);
        if (op == TRowOp::Insert) {
            groupCopy->InsertValues(at, n);
        } else {
            groupCopy->DeleteValues(at, n);
        }
    }

    SwapInCopies(copies, groupCopy);
}

void TAzi2Dat::SwapInCopies(std::vector<TVarPtr>& copies, std::unique_ptr<TAziTempGroup>& groupCopy)
{
    try {
        for (size_t k = 0; k < variables_.size(); ++k) {
            if (pairVariable1_ == variables_[k].get()) {
                pairVariable1_ = copies[k].get();
            }
            if (pairVariable2_ == variables_[k].get()) {
                pairVariable2_ = copies[k].get();
            }
            variables_[k].swap(copies[k]);
        }
        if (groupCopy) {
            subgroupingVar_.swap(groupCopy);
        }
    } catch (...) {
        throw EAziDataCorrupt(QString::fromLatin1(corruptMessage));
    }
}

void TAzi2Dat::KeepCases(const std::vector<char>& keep, int kept)
{
    THugeLongIntArray perm(kept);
    int j = 0;
    for (size_t i = 0; i < keep.size(); ++i) {
        if (keep[i]) {
            perm[++j] = static_cast<qint32>(i);
        }
    }
    std::vector<TVarPtr> copies;
    copies.reserve(variables_.size());
    for (const TVarPtr& v : variables_) {
        TVarPtr copy = CloneVariable(*v);
        copy->ApplyPermutation(perm, 1, kept);
        copy->SetCapacity(kept, kept);
        copies.push_back(std::move(copy));
    }
    std::unique_ptr<TAziTempGroup> groupCopy;
    if (subgroupingVar_) {
        groupCopy = CloneTempGroup(*subgroupingVar_);
        if (groupCopy->Count() >= static_cast<int>(keep.size())) {
            groupCopy->ApplyPermutation(perm, 1, kept);
            groupCopy->SetCapacity(kept, kept);
        }
    }
    SwapInCopies(copies, groupCopy);
}

void TAzi2Dat::ClearVariables()
{
    variables_.clear();
    pairVariable1_ = nullptr;
    pairVariable2_ = nullptr;
    // The subgrouping's source is gone with the variables.
    subgroupingVar_.reset();
}

void TAzi2Dat::ReplaceVariable(int index, TVarPtr replacement)
{
    TVarPtr& slot = variables_[static_cast<size_t>(index - 1)];
    if (pairVariable1_ == slot.get()) {
        pairVariable1_ = replacement.get();
    }
    if (pairVariable2_ == slot.get()) {
        pairVariable2_ = replacement.get();
    }
    slot = std::move(replacement);
}

void TAzi2Dat::ChangeVarType(int index, int type, double width, bool grouped, bool warn)
{
    const TAziVariable* v = GetVariable(index);
    if (!v) {
        return;
    }
    ReplaceVariable(index, ::ChangeVarType(*v, type, width, grouped, warn));
    if (subgroupingVar_ && subgroupingVar_->SourceIndex() == index) {
        RebuildSubgroups();
    }
}

void TAzi2Dat::Assign(const TAzi2Dat& source)
{
    TProcScope scope(QStringLiteral("Data.Assign"));
    title_ = source.title_;
    readOnly_ = source.readOnly_;
    modifiedCount_ = source.modifiedCount_;
    UnlockFile();
    for (int i = 1; i <= source.GetVarCount(); ++i) {
        const TAziVariable* s = source.GetVariable(i);
        TAziVariable* d = GetVariable(i);
        if (!d) {
            d = AddVariable(s->VarType(), s->Name(), -1);
        }
        d->Assign(*s);
    }
}

void TAzi2Dat::CopyBlockTo(TAzi2Dat& dest, int firstVar, int lastVar, int firstRow,
                           int lastRow) const
{
    dest.ClearVariables();
    firstVar = std::max(firstVar, 1);
    lastVar = std::min(lastVar, GetVarCount());
    const int cases = firstRow > 0 ? MaxCount() : 0;
    const int last = std::min(lastRow, cases);
    for (int k = firstVar; k <= lastVar; ++k) {
        const TAziVariable* s = GetVariable(k);
        TAziVariable* d = dest.AddVariable(s->VarType(), s->Name(), -1);
        if (!d) {
            throw std::bad_alloc();
        }
        if (firstRow <= 0) {
            d->Assign(*s);
            continue;
        }
        if (last >= firstRow) {
            d->SetCapacity(last - firstRow + 1, -1);
        }
        for (int r = firstRow; r <= last; ++r) {
            if (r > s->Count()) {
                d->SetMissing(r - firstRow + 1);
            } else {
                d->SetAsVariant(r - firstRow + 1, s->GetAsVariant(r));
            }
        }
    }
}

void TAzi2Dat::PasteBlockFrom(const TAzi2Dat& source, int at, int row)
{
    if (row > 0) {
        const int sourceCases = source.MaxCount();
        if (at < 0) {
            InsertRows(row, sourceCases);
            at = 1;
        }
        for (int k = 1; k <= source.GetVarCount(); ++k) {
            const TAziVariable* s = source.GetVariable(k);
            TAziVariable* d = GetVariable(at + k - 1);
            if (!d) {
                break;
            }
            const int last = row + s->Count() - 1;
            if (last > d->Capacity()) {
                d->SetCapacity(last, -1);
            }
            for (int i = 1; i <= s->Count(); ++i) {
                d->SetAsVariant(row + i - 1, s->GetAsVariant(i));
            }
        }
        return;
    }
    for (int k = 1; k <= source.GetVarCount(); ++k) {
        const TAziVariable* s = source.GetVariable(k);
        const int pos = at >= 1 ? at + k - 1 : -1;
        TAziVariable* d = AddVariable(s->VarType(), s->Name(), pos);
        if (!d) {
            throw std::bad_alloc();
        }
        d->Assign(*s);
    }
}

void TAzi2Dat::TrimCapacity()
{
    for (const TVarPtr& v : variables_) {
        v->SetCapacity(v->Count(), -1);
    }
}

// ---- File and state ------------------------------------------------------------------

void TAzi2Dat::LoadFromFile(const QString& name)
{
    TProcScope scope(QStringLiteral("Data.LoadFromFile"));
    try {
        TAziDataHeader header;
        if (!AziFileIO().ReadAziFileHeader(name, header, true)) {
            throw EErrorReadingAziFile(
                QStringLiteral("File %1 does not appear to be a Azimara data file; first line not "
                               "of required format.")
                    .arg(name));
        }
        AziFileIO().ReadAziFile(*this, name, header);
    } catch (...) {
        ClearVariables();
        throw;
    }
}

bool TAzi2Dat::WriteAziFile(const QString& name, int mode)
{
    return AziFileIO().WriteAziFile(*this, name, mode);
}

bool TAzi2Dat::LockFile()
{
    UnlockFile();
    if (fileName_.isEmpty()) {
        return false;
    }
    int fd = ::open(QFile::encodeName(fileName_).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (fd == 0) {
        // 0 means "no lock"; keep the file under another descriptor.
        const int other = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
        ::close(fd);
        if (other < 0) {
            return false;
        }
        fd = other;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == -1) {
        ::close(fd);
        return false;
    }
    lockHandle_ = fd;
    return true;
}

void TAzi2Dat::UnlockFile()
{
    if (lockHandle_ != 0) {
        ::close(lockHandle_);
        lockHandle_ = 0;
    }
}

bool TAzi2Dat::IsFileLocked(const QString& fileName)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void TAzi2Dat::ChangeModified(bool up)
{
    if (up) {
        ++modifiedCount_;
        prepared_ = false;
    } else {
        --modifiedCount_;
    }
}

bool TAzi2Dat::Save(int mode)
{
    switch (mode) {
        case 0:
            return IsModified() ? SaveToOwnFile() : true;
        case 1:
            if (fileName_.isEmpty()) {
                return SaveAs();
            }
            if (QFileInfo::exists(fileName_)) {
                const QString text =
                    QStringLiteral("%1 already exists. \r\nDo you want to replace it?")
                        .arg(fileName_);
                if (ShowMessageDlg(text, mtWarning, mbYes | mbNo) != mrYes) {
                    return SaveAs();
                }
            }
            return SaveToOwnFile();
        default:
            return SaveAs();
    }
}

bool TAzi2Dat::AskSave()
{
    if (!IsModified()) {
        return true;
    }
    const int answer = ShowMessageDlg(QStringLiteral("Data have been modified; save to disk?"),
                                      mtConfirmation, mbYes | mbNo | mbCancel);
    if (answer == mrYes) {
        return SaveToOwnFile();
    }
    if (answer == mrNo) {
        return true;
    }
    throw SilentAbort();
}

bool TAzi2Dat::SaveToOwnFile()
{
    if (fileName_.isEmpty()) {
        return SaveAs();
    }
    if (!WriteAziFile(fileName_, 2)) {
        return false;
    }
    NotifyDataFileChanged(1);
    ClearModified();
    return true;
}

bool TAzi2Dat::SaveAs()
{
    TAziDataServices::TSaveRequest request;
    request.title = QStringLiteral("Save data as");
    request.defaultExt = QStringLiteral(".azi");
    request.filter = QStringLiteral("Data files (*.azi)|*.azi");
    request.initialName = QFileInfo(fileName_).fileName();
    request.fileInfoPanel = true;
    QString name;
    if (!DataServices().SaveDialog(request, name)) {
        throw SilentAbort();
    }
    if (!WriteAziFile(name, 2)) {
        return false;
    }
    ClearModified();
    NotifyDataFileChanged(1);
    return true;
}

void TAzi2Dat::ConfirmGrouping()
{
    for (const TVarPtr& v : variables_) {
        const int type = v->VarType();
        if (type != vtAngles && type != vtAxial && type != vtTime) {
            continue;
        }
        auto* c = dynamic_cast<TAziCircular*>(v.get());
        if (!c || !c->DetectGrouping()) {
            continue;
        }
        const double detected = c->GroupWidth();
        bool grouped = true;
        double width = detected;
        if (!DataServices().ConfirmGroupedData(c->Name(), detected, grouped, width)) {
            // Asked again next time.
            c->SetGroupWidth(0);
            continue;
        }
        if (grouped) {
            width = TAziCircular::NormaliseGroupWidth(width);
            if (!c->FitsGroupWidth(width)) {
                const QString text = QString::asprintf(
                    "The data in variable \"%s\" do not appear to fit the requested group width "
                    "of %g. A value of %g seems to be a better fit. \r\n\r\nChange the group width "
                    "to %g?",
                    c->Name().toUtf8().constData(), width, detected, detected);
                if (ShowMessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes) {
                    width = detected;
                }
            }
        } else {
            width = 0;
        }
        c->SetGroupWidth(width);
        c->SetGroupingConfirmed(true);
        ChangeModified(true);
    }
}

void TAzi2Dat::RemoveBlankCases()
{
    const int cases = GetCaseCount();
    std::vector<char> keep(static_cast<size_t>(cases), 1);
    int kept = cases;
    // Walk from the last case to the first; every run of blank cases goes.
    for (int i = cases; i >= 1; --i) {
        bool blank = true;
        for (const TVarPtr& v : variables_) {
            if (!v->IsMissing(i)) {
                blank = false;
                break;
            }
        }
        if (blank) {
            keep[static_cast<size_t>(i - 1)] = 0;
            --kept;
        }
        if ((cases - i + 1) % 10 == 0) {
            StatusCtrls().StepProgress(10);
        }
    }
    if (kept < cases) {
        TProcScope scope(QStringLiteral("Data.DeleteRows"));
        KeepCases(keep, kept);
    }
}

void TAzi2Dat::Prepare()
{
    TProcScope scope(QStringLiteral("Data.Prepare"));
    if (prepared_) {
        return;
    }
    ConfirmGrouping();
    {
        TBusyBracket bracket(QStringLiteral("Removing blank rows..."), GetCaseCount());
        for (const TVarPtr& v : variables_) {
            if (v->VarType() == vtSubgroup) {
                static_cast<TAziGroup*>(v.get())->RemoveUnusedLabels();
            }
        }
        RemoveBlankCases();
    }
    prepared_ = true;
    if (subgroupingVar_) {
        RebuildSubgroups();
    }
    NotifyDataChanged();
}

// ---- Binary snapshot -----------------------------------------------------------------

void TAzi2Dat::SaveToStream(QDataStream& stream) const
{
    AziStream::WriteString(stream, title_);
    AziStream::WriteInt32(stream, GetVarCount());
    for (const TVarPtr& v : variables_) {
        AziStream::WriteByte(stream, v->VarType());
        v->SaveToStream(stream);
    }
}

void TAzi2Dat::LoadFromStream(QDataStream& stream)
{
    const QString title = AziStream::ReadString(stream);
    const qint32 n = AziStream::ReadInt32(stream);
    std::vector<TVarPtr> list;
    for (qint32 k = 0; k < n; ++k) {
        const int type = AziStream::ReadByte(stream);
        if (type < vtAngles || type > vtSubgroup) {
            throw EAziUnknownVariableType(
                QStringLiteral("An unknown variable type has been read from the stream."));
        }
        TVarPtr v = CreateVariable(type, QString(), 1);
        v->LoadFromStream(stream);
        list.push_back(std::move(v));
    }
    variables_ = std::move(list);
    title_ = title;
    pairVariable1_ = nullptr;
    pairVariable2_ = nullptr;
    if (subgroupingVar_) {
        if (SubgroupingSource()) {
            RebuildSubgroups();
        } else {
            subgroupingVar_.reset();
        }
    }
}

void TAzi2Dat::SaveToStream(QIODevice& device) const
{
    QDataStream s(&device);
    SaveToStream(s);
}

void TAzi2Dat::LoadFromStream(QIODevice& device)
{
    QDataStream s(&device);
    LoadFromStream(s);
}

// ---- Subgrouping ---------------------------------------------------------------------

TAziVariable* TAzi2Dat::SubgroupingSource() const
{
    return subgroupingVar_ ? GetVariable(subgroupingVar_->SourceIndex()) : nullptr;
}

void TAzi2Dat::SetSubgroupingVar(TAziVariable* variable, int dateGrouping)
{
    const int index = IndexOf(variable);
    if (!variable || index == 0 || (subgroupingVar_ && SubgroupingSource() == variable)) {
        return;
    }
    ClearSubgrouping();
    InstallLookup();
    subgroupingVar_ = std::make_unique<TAziTempGroup>(variable->Name(), GetCaseCount());
    subgroupingVar_->SetSourceIndex(index);
    subgroupingVar_->SetDateGrouping(static_cast<quint8>(dateGrouping));
    RebuildSubgroups();
    const int labels = subgroupingVar_->LabelCount();
    if (labels > 20) {
        const QString text = QString::asprintf(
            "Using variable %s as a subgrouping variable will result in %d subgroups. Do you wish "
            "to continue?",
            variable->Name().toUtf8().constData(), labels);
        if (ShowMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrYes) {
            ClearSubgrouping();
        }
    }
    NotifyDataFileChanged(0);
    ChangeModified(true);
}

void TAzi2Dat::ClearSubgrouping()
{
    if (subgroupingVar_) {
        ChangeModified(true);
    }
    subgroupingVar_.reset();
    NotifyDataFileChanged(0);
}

void TAzi2Dat::RebuildSubgroups()
{
    TAziTempGroup* g = subgroupingVar_.get();
    const TAziVariable* src = SubgroupingSource();
    if (!g || !src) {
        return;
    }
    const int sourceIndex = g->SourceIndex();
    const quint8 dateGrouping = g->DateGrouping();
    if (src->VarType() == vtDate && dateGrouping >= 1 && dateGrouping <= 4) {
        QStringList labels;
        switch (dateGrouping) {
            case 1:
                for (int d = 1; d <= 7; ++d) {
                    labels << LongDayName(d);
                }
                break;
            case 2:
                for (int m = 1; m <= 12; ++m) {
                    labels << LongMonthName(m);
                }
                break;
            case 3:
                for (int w = 1; w <= 53; ++w) {
                    labels << QString::number(w);
                }
                break;
            default:
                for (int d = 1; d <= 366; ++d) {
                    labels << QString::number(d);
                }
                break;
        }
        g->SetCapacity(0, 0);
        g->Labels() = labels;
        g->SetCapacity(std::max(src->Capacity(), src->Count()), -1);
        for (int i = 1; i <= src->Count(); ++i) {
            if (src->IsMissing(i) || src->IsEmpty(i)) {
                g->SetCode(i, MissingInt);
                continue;
            }
            const double serial = src->GetAsDateTime(i);
            int code = 0;
            switch (dateGrouping) {
                case 1:
                    code = DayOfTheWeek(serial) - 1;
                    break;
                case 2: {
                    int y = 0, m = 0, d = 0;
                    DecodeDate(serial, y, m, d);
                    code = m - 1;
                    break;
                }
                case 3:
                    code = WeekOfYear(serial) - 1;
                    break;
                default:
                    code = DayOfYear(serial) - 1;
                    break;
            }
            g->SetCode(i, code);
        }
    } else {
        g->SetCapacity(std::max(src->Capacity(), src->Count()), -1);
        g->Assign(*src);
    }
    g->SetSourceIndex(sourceIndex);
    g->SetDateGrouping(dateGrouping);
}

// ---- Copy and paste ------------------------------------------------------------------

QString TAzi2Dat::CopyText(TAziClipboard& clipboard, int firstVar, int lastVar, int firstRow,
                           int lastRow)
{
    TProcScope scope(QStringLiteral("Data.CopyText"));
    clipboard.Clear();
    firstVar = std::max(firstVar, 1);
    lastVar = std::min(lastVar, GetVarCount());
    firstRow = std::max(firstRow, 0);
    clipTypes_.Clear();
    for (int k = firstVar; k <= lastVar; ++k) {
        clipTypes_.Add(k - firstVar + 1, GetVariable(k)->VarType());
    }
    clipboard.SetData(TAziClipVarTypes::FormatName(), clipTypes_.ToBytes());

    lastRow = std::min(lastRow, MaxCount());
    TProgressScope progress(std::max(0, lastRow - firstRow + 1));
    QString text;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int k = firstVar; k <= lastVar; ++k) {
            const TAziVariable* v = GetVariable(k);
            if (k > firstVar) {
                text += QLatin1Char('\t');
            }
            if (r == 0) {
                text += v->Name();
            } else if (r > v->Count()) {
                text += QLatin1Char(' ');
            } else {
                text += v->GetText(r);
            }
        }
        text += QLatin1String("\r\n");
        StatusCtrls().StepProgress(1);
    }
    clipboard.SetText(text);
    return text;
}

QStringList TAzi2Dat::SplitLines(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

void TAzi2Dat::PasteText(const QStringList& lines, int firstVar, int lastVar, int firstRow,
                         const TAziClipboard* clipboard)
{
    TProcScope scope(QStringLiteral("Data.PasteText"));
    firstVar = std::max(firstVar, 1);
    lastVar = std::min(lastVar, GetVarCount());
    if (lastVar < firstVar || lines.isEmpty()) {
        return;
    }
    firstRow = std::max(firstRow, 0);

    // Column types copied with the data go to target variables still all missing.
    if (clipboard && clipboard->HasFormat(TAziClipVarTypes::FormatName()) &&
        clipTypes_.FromBytes(clipboard->Data(TAziClipVarTypes::FormatName()))) {
        for (const TAziClipVarTypes::TRecord& rec : clipTypes_.Records()) {
            const int index = firstVar + rec.column - 1;
            const TAziVariable* v = GetVariable(index);
            if (v && rec.type >= vtAngles && rec.type <= vtSubgroup && v->VarType() != rec.type &&
                v->IsAllMissing()) {
                ChangeVarType(index, rec.type, -1, false, false);
            }
        }
    } else if (std::any_of(variables_.begin(), variables_.end(), [](const TVarPtr& v) {
                   return v->VarType() == vtAngles && v->IsAllMissing();
               })) {
        // Without copied types, empty Angles columns take the types the text suggests.
        GuessTypes(*this, lines, firstVar, lastVar);
    }

    // Every variable gets the rows the paste reaches, so the cases stay in step.
    const int lastRow = firstRow + static_cast<int>(lines.size()) - 1;
    if (lastRow > GetCaseCount()) {
        SetSize(lastRow, GetVarCount());
    }

    TProgressScope progress(lines.size());
    bool lossy = false;
    int r = firstRow;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        if (!line.isEmpty()) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            for (int k = firstVar; k <= lastVar; ++k) {
                const int f = k - firstVar;
                const QString field = f < fields.size() ? fields[f] : QString();
                TAziVariable* v = GetVariable(k);
                if (r == 0) {
                    if (f < fields.size() && !field.trimmed().isEmpty()) {
                        v->SetName(field);
                    }
                    continue;
                }
                // A blank field (CopyText writes one space past a variable's end) is an
                // empty cell, not a loss.
                const bool blank = field.trimmed().isEmpty();
                v->SetText(r, blank ? QString() : field);
                if (!blank && v->IsMissing(r)) {
                    lossy = true;
                }
            }
        }
        ++r;
        StatusCtrls().StepProgress(1);
    }
    if (lossy) {
        AskWithDontShow(QStringLiteral("Some data being pasted are not compatible with the type of "
                                       "variable.These have been replaced with missing values. "
                                       "Choose Edit|Undo if this is not acceptable. "),
                        QStringLiteral("TypeConvMissing"), mtWarning, mbOK);
    }
}

// ---- Queries -------------------------------------------------------------------------

bool TAzi2Dat::CanCorrelate() const
{
    int circular = 0;
    int floats = 0;
    for (const TVarPtr& v : variables_) {
        if (v->IsAllMissing()) {
            continue;
        }
        if (v->IsCircular()) {
            ++circular;
        }
        if (v->VarType() >= vtAngles && v->VarType() <= vtLinear) {
            ++floats;
        }
    }
    return circular >= 1 && floats >= 2;
}

bool TAzi2Dat::CanCompareSamples() const
{
    int circular = 0;
    for (const TVarPtr& v : variables_) {
        if (v->IsCircular() && !v->IsAllMissing()) {
            ++circular;
        }
    }
    return circular > 1 || (circular >= 1 && subgroupingVar_);
}

bool TAzi2Dat::CanCorrelateCircLin() const
{
    bool circular = false;
    bool linear = false;
    for (const TVarPtr& v : variables_) {
        if (v->IsAllMissing()) {
            continue;
        }
        circular = circular || v->IsCircular();
        linear = linear || v->VarType() == vtLinear;
    }
    return circular && linear;
}

bool TAzi2Dat::HasDateVariable() const
{
    return std::any_of(variables_.begin(), variables_.end(),
                       [](const TVarPtr& v) { return v->VarType() == vtDate; });
}

bool TAzi2Dat::HasSubgroupVariable() const
{
    return std::any_of(variables_.begin(), variables_.end(),
                       [](const TVarPtr& v) { return v->VarType() == vtSubgroup; });
}

bool TAzi2Dat::AllSameType() const
{
    return std::all_of(variables_.begin(), variables_.end(), [this](const TVarPtr& v) {
        return v->VarType() == variables_.front()->VarType();
    });
}

bool TAzi2Dat::IsSubgroupLayout() const
{
    if (!HasSubgroupVariable()) {
        return false;
    }
    int type = -1;
    bool groupSeen = false;
    for (const TVarPtr& v : variables_) {
        if (v->VarType() == vtSubgroup && !groupSeen) {
            groupSeen = true;  // the subgroup variable itself
            continue;
        }
        if (type == -1) {
            type = v->VarType();
        } else if (v->VarType() != type) {
            return false;
        }
    }
    return true;
}

int TAzi2Dat::MaxNameLength() const
{
    int n = 0;
    for (const TVarPtr& v : variables_) {
        n = std::max(n, static_cast<int>(v->Name().size()));
    }
    return n;
}

const QStringList& TAzi2Dat::GetSummary()
{
    summaryLines_.clear();
    summaryLines_ << QStringLiteral("File: ") + fileName_;
    summaryLines_ << QStringLiteral("Title: ") + title_;
    QString counts =
        QStringLiteral("%1 variables and %2 observations").arg(GetVarCount()).arg(GetCaseCount());
    if (subgroupingVar_) {
        counts += QStringLiteral("  subgrouped by variable \"%1\"").arg(subgroupingVar_->Name());
    }
    summaryLines_ << counts;
    summaryLines_ << QStringLiteral("Variables:");
    for (const TVarPtr& v : variables_) {
        summaryLines_ << QStringLiteral("  %1 - type %2").arg(v->Name(), v->GetTypeName());
    }
    return summaryLines_;
}

// ---- Data manipulations --------------------------------------------------------------

void TAzi2Dat::Sort(int key, int secondKey, int firstVar, int lastVar, bool keyAscending,
                    bool secondAscending)
{
    TProcScope scope(QStringLiteral("Data.Sort"));
    TAziVariable* keyVar = GetVariable(key);
    if (!keyVar) {
        return;
    }
    TrimCapacity();
    const int cases = GetCaseCount();
    if (firstVar == -1) {
        firstVar = 1;
    }
    if (lastVar == -1) {
        lastVar = GetVarCount();
    }
    firstVar = std::max(firstVar, 1);
    lastVar = std::min(lastVar, GetVarCount());
    TAziVariable* secondVar = secondKey > 0 ? GetVariable(secondKey) : nullptr;
    const int passes = secondVar ? 2 : 1;
    TBusyBracket bracket(QStringLiteral("Sorting..."),
                         static_cast<qint64>(passes) * (lastVar - firstVar + 2));

    // The merge sort is stable: sorting by the second key first, then by the
    // key, orders by the key and, among equal keys, by the second key.
    auto pass = [&](TAziVariable* by, bool ascending) {
        THugeLongIntArray perm;
        by->SortValues(1, cases, &perm, ascending, true);
        StatusCtrls().StepProgress(1);
        for (int k = firstVar; k <= lastVar; ++k) {
            TAziVariable* v = GetVariable(k);
            if (v != by) {
                v->ApplyPermutation(perm, 1, cases);
            }
            StatusCtrls().StepProgress(1);
        }
    };
    if (secondVar) {
        pass(secondVar, secondAscending);
    }
    pass(keyVar, keyAscending);
}

void TAzi2Dat::ConsolidateSamples()
{
    TProcScope scope(QStringLiteral("Data.ConsolidateSamples"));
    const int n = GetVarCount();
    if (n < 2) {
        return;
    }
    if (!AllSameType()) {
        ShowError(QStringLiteral("To consolidate the data into subgrouping format all variables "
                                 "must be of the same type. This file has different types of "
                                 "data. Please convert all circular variables to the same type "
                                 "and remove all non-circular ones"),
                  0, true);
        return;
    }
    const int type = GetVariable(1)->VarType();
    int total = 0;
    for (int k = 1; k <= n; ++k) {
        const TAziVariable* v = GetVariable(k);
        for (int i = 1; i <= v->Count(); ++i) {
            if (!v->IsMissing(i) && !v->IsEmpty(i)) {
                ++total;
            }
        }
    }
    TAziVariable* data = AddVariable(type, QStringLiteral("Data"), -1);
    TAziVariable* group = AddVariable(vtSubgroup, QStringLiteral("Group"), -1);
    if (!data || !group) {
        throw std::bad_alloc();
    }
    data->SetCapacity(total, -1);
    group->SetCapacity(total, -1);
    for (int k = 1; k <= n; ++k) {
        const TAziVariable* v = GetVariable(k);
        for (int i = 1; i <= v->Count(); ++i) {
            if (v->IsMissing(i) || v->IsEmpty(i)) {
                continue;
            }
            // Texts stay texts: a label column read as a number would be lost.
            if (IsTextKind(type)) {
                data->AppendText(v->GetText(i));
            } else {
                data->AppendFloat(v->GetAsVariant(i).toDouble());
            }
            group->AppendText(v->Name());
        }
    }
    DeleteVariables(1, n);
}

void TAzi2Dat::EqualizeCounts()
{
    int most = 0;
    for (const TVarPtr& v : variables_) {
        v->Pack();
        most = std::max(most, v->Count());
    }
    for (const TVarPtr& v : variables_) {
        // Trim first, so that every cell up to the new count is grown as missing.
        v->SetCapacity(v->Count(), -1);
        v->SetCapacity(most, most);
    }
}

void TAzi2Dat::SeparateSubgroups()
{
    TProcScope scope(QStringLiteral("Data.SeparateSubgroups"));
    int gIndex = 0;
    for (int k = 1; k <= GetVarCount(); ++k) {
        if (GetVariable(k)->VarType() == vtSubgroup) {
            gIndex = k;
            break;
        }
    }
    if (gIndex == 0) {
        return;
    }
    const int former = GetVarCount();
    const auto* g = static_cast<const TAziGroup*>(GetVariable(gIndex));
    const QStringList labels = g->Labels();
    const int L = static_cast<int>(labels.size());
    bool anyMissing = g->HasMissing() || g->Count() < MaxCount();

    for (int k = 1; k <= former; ++k) {
        if (k == gIndex) {
            continue;
        }
        const TAziVariable* v = GetVariable(k);
        const QString name = v->Name();
        const int type = v->VarType();
        std::vector<TAziVariable*> targets;
        for (const QString& label : labels) {
            targets.push_back(AddVariable(type, name + QLatin1Char('-') + label, -1));
        }
        TAziVariable* noGroup =
            anyMissing ? AddVariable(type, name + QStringLiteral("-No group"), -1) : nullptr;
        for (TAziVariable* t : targets) {
            if (!t) {
                throw std::bad_alloc();
            }
        }
        if (anyMissing && !noGroup) {
            throw std::bad_alloc();
        }
        v = GetVariable(k);  // the list may have moved, the variables have not
        for (int i = 1; i <= v->Count(); ++i) {
            if (v->IsMissing(i) || v->IsEmpty(i)) {
                continue;
            }
            const int code = i <= g->Count() ? g->GetCode(i) : MissingInt;
            TAziVariable* t =
                (code >= 0 && code < L) ? targets[static_cast<size_t>(code)] : noGroup;
            if (!t) {
                continue;
            }
            // Subgroup codes mean nothing without their labels: texts travel as texts.
            if (IsTextKind(type)) {
                t->AppendText(v->GetText(i));
            } else {
                t->AppendFloat(v->GetAsFloat(i));
            }
        }
    }
    DeleteVariables(1, former);
    EqualizeCounts();
    ClearSubgrouping();
}

void TAzi2Dat::Fill(const TFillDataParams& params)
{
    TAziFill(*this).Run(params);
}
