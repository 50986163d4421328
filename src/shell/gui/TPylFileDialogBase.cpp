#include "shell/gui/TPylFileDialogBase.h"

#include <QTimer>
#include <memory>

#include "shell/gui/MainFormAccess.h"

bool TPylFileDialogBase::Execute(QWidget* parent)
{
    TFileDlgOptions options;
    options.Mode = mode_;
    options.Title = Title;
    options.Filter = Filter;
    options.FilterIndex = FilterIndex;
    options.InitialDir = InitialDir;
    options.DefaultExt = DefaultExt;
    options.FileName = FileName;
    options.RegKey = RegKey;
    options.OnShowFileInfo = OnShowFileInfo;
    options.HideFileInfo = HideFileInfo;

    // The form writes its size and recent folders when destroyed, after
    // Cancel as well.
    auto form = std::make_unique<TPylNewFileDlg>(options, parent ? parent : MainForm());
    if (OnDialogShown) {
        TPylNewFileDlg* f = form.get();
        QTimer::singleShot(0, f, [this, f] { OnDialogShown(*f); });
    }
    const bool ok = form->exec() == QDialog::Accepted;
    if (ok) {
        FileName = form->FileName();
        FilterIndex = form->FilterIndex();
        readResults(*form);
    }
    return ok;
}
