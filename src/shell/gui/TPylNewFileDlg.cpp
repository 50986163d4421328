#include "shell/gui/TPylNewFileDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/core/FileDialogRules.h"
#include "shell/core/KeyPathStore.h"
#include "shell/core/MessageServices.h"
#include "shell/core/SettingsLayout.h"
#include "shell/core/TPylIniFile.h"
#include "shell/gui/MainFormAccess.h"

namespace {

constexpr int designedWidth = 700;
constexpr int designedHeight = 500;
constexpr int infoPanelHeight = 50;
constexpr int infoLeft = 8;
constexpr int infoValueLeft = 78;

QString regKeyOf(const TFileDlgOptions& options)
{
    return options.RegKey.isEmpty() ? QString::fromLatin1(DefaultDialogKeyPath) : options.RegKey;
}

QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QLabel* infoLabel(QWidget* parent, const char* name, bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

}  // namespace

TPylNewFileDlg::TPylNewFileDlg(const TFileDlgOptions& options, QWidget* parent)
    : QDialog(parent), options_(options), defaultExt_(options.DefaultExt)
{
    setObjectName(QStringLiteral("PylNewFileDlg"));
    setWindowTitle(options_.Title.isEmpty()
                       ? (options_.Mode == TFileDlgOptions::Save ? QStringLiteral("Save As")
                                                                 : QStringLiteral("Open"))
                       : options_.Title);
    setSizeGripEnabled(true);
    buildControls();
    prepare();
}

TPylNewFileDlg::~TPylNewFileDlg()
{
    std::shared_ptr<TPylIniFile> store = OpenKeyPath(regKeyOf(options_));
    Keys::FileDlgSize.Write(*store, DialogSizeText(size()));
    WriteRecentFolders(*store, recentFolders_);
    store->UpdateFile();
    // The models go before the icon provider they use.
    FolderTree->setModel(nullptr);
    FileList->setModel(nullptr);
    delete treeModel_;
    delete listModel_;
}

void TPylNewFileDlg::buildControls()
{
    // Recent folders above the kit's part of the form.
    HistCombo = new QComboBox(this);
    HistCombo->setObjectName(QStringLiteral("HistCombo"));
    HistCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* histLabel = new QLabel(QStringLiteral("Recent &directories"), this);
    histLabel->setBuddy(HistCombo);

    LookIn = new QComboBox(this);
    LookIn->setObjectName(QStringLiteral("LookIn"));
    LookIn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* lookInLabel = new QLabel(QStringLiteral("Look &in:"), this);
    lookInLabel->setBuddy(LookIn);
    UpButton = new QToolButton(this);
    UpButton->setObjectName(QStringLiteral("UpButton"));
    UpButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    UpButton->setToolTip(QStringLiteral("Up one level"));

    auto* top = new QGridLayout;
    top->addWidget(histLabel, 0, 0);
    top->addWidget(HistCombo, 0, 1, 1, 2);
    top->addWidget(lookInLabel, 1, 0);
    top->addWidget(LookIn, 1, 1);
    top->addWidget(UpButton, 1, 2);
    top->setColumnStretch(1, 1);

    // Folder tree and file list.
    treeModel_ = new QFileSystemModel(this);
    treeModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    treeModel_->setRootPath(QDir::rootPath());
    treeModel_->setIconProvider(&iconProvider_);
    connect(treeModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (currentFolder_ == path || currentFolder_.startsWith(path + QLatin1Char('/')) ||
            path == QDir::rootPath())
            revealInTree();
    });
    listModel_ = new QFileSystemModel(this);
    listModel_->setIconProvider(&iconProvider_);
    listModel_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    listModel_->setNameFilterDisables(false);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    FolderTree = new QTreeView(splitter_);
    FolderTree->setObjectName(QStringLiteral("FolderTree"));
    FolderTree->setModel(treeModel_);
    for (int c = 1; c < treeModel_->columnCount(); ++c)
        FolderTree->hideColumn(c);
    FolderTree->setHeaderHidden(true);
    FolderTree->setRootIndex(treeModel_->index(QDir::rootPath()));
    FileList = new QListView(splitter_);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setModel(listModel_);
    FileList->setViewMode(QListView::ListMode);
    FileList->setFlow(QListView::TopToBottom);
    FileList->setWrapping(true);
    FileList->setResizeMode(QListView::Adjust);
    FileList->setUniformItemSizes(true);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 2);

    // File name and type.
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(FileNameEdit);
    FileTypeCombo = new QComboBox(this);
    FileTypeCombo->setObjectName(QStringLiteral("FileTypeCombo"));
    auto* typeLabel =
        new QLabel(options_.Mode == TFileDlgOptions::Save ? QStringLiteral("Save as &type:")
                                                          : QStringLiteral("Files of &type:"),
                   this);
    typeLabel->setBuddy(FileTypeCombo);
    for (const TFilterEntry& e : ParseDialogFilter(options_.Filter))
        FileTypeCombo->addItem(e.description, e.patterns);
    if (FileTypeCombo->count() == 0)
        FileTypeCombo->addItem(QStringLiteral("All files (*.*)"), QStringList{QStringLiteral("*")});
    extensions_ = SaveDialogExtensions(options_.Filter);

    auto* okButton = new QPushButton(
        options_.Mode == TFileDlgOptions::Save ? QStringLiteral("&Save") : QStringLiteral("&Open"),
        this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    ReadOnlyCheck = new QCheckBox(QStringLiteral("Open as &read-only"), this);
    ReadOnlyCheck->setObjectName(QStringLiteral("ReadOnlyCheck"));
    ReadOnlyCheck->setVisible(options_.Mode == TFileDlgOptions::Open);

    auto* bottom = new QGridLayout;
    bottom->addWidget(nameLabel, 0, 0);
    bottom->addWidget(FileNameEdit, 0, 1);
    bottom->addWidget(okButton, 0, 2);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(FileTypeCombo, 1, 1);
    bottom->addWidget(cancelButton, 1, 2);
    bottom->addWidget(ReadOnlyCheck, 2, 1);
    bottom->setColumnStretch(1, 1);

    // The file-information panel.
    FileInfoPanel = new QFrame(this);
    FileInfoPanel->setObjectName(QStringLiteral("FileInfoPanel"));
    FileInfoPanel->setFrameShape(QFrame::StyledPanel);
    FileInfoPanel->setFrameShadow(QFrame::Sunken);
    FileInfoPanel->setFixedHeight(infoPanelHeight);
    TitleLabel = infoLabel(FileInfoPanel, "TitleLabel", false);
    FileTitle = infoLabel(FileInfoPanel, "FileTitle", true);
    VarLab = infoLabel(FileInfoPanel, "VarLab", false);
    Vars = infoLabel(FileInfoPanel, "Vars", true);
    CaseLab = infoLabel(FileInfoPanel, "CaseLab", false);
    Cases = infoLabel(FileInfoPanel, "Cases", true);
    FileInfoPanel->setVisible(!options_.HideFileInfo);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter_, 1);
    layout->addLayout(bottom);
    layout->addWidget(FileInfoPanel);

    connect(okButton, &QPushButton::clicked, this, &TPylNewFileDlg::accept);
    connect(cancelButton, &QPushButton::clicked, this, &TPylNewFileDlg::reject);
    connect(UpButton, &QToolButton::clicked, this, [this] {
        QDir dir(currentFolder_);
        if (dir.cdUp())
            SetCurrentFolder(dir.absolutePath());
    });
    connect(LookIn, &QComboBox::activated, this,
            [this](int index) { SetCurrentFolder(LookIn->itemData(index).toString()); });
    connect(HistCombo, &QComboBox::activated, this, &TPylNewFileDlg::ChooseRecentFolder);
    connect(FolderTree, &QTreeView::clicked, this, &TPylNewFileDlg::treeClicked);
    connect(FileList, &QListView::activated, this, &TPylNewFileDlg::listActivated);
    connect(FileList, &QListView::clicked, this, &TPylNewFileDlg::showInfo);
    connect(FileList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { showInfo(current); });
    connect(FileTypeCombo, &QComboBox::currentIndexChanged, this, [this] {
        applyTypeFilter();
        if (options_.Mode == TFileDlgOptions::Save)
            applyExtensionRule();
    });
}

void TPylNewFileDlg::prepare()
{
    resize(designedWidth, designedHeight);
    // The folder tree takes a third of the width.
    splitter_->setSizes({designedWidth / 3, designedWidth - designedWidth / 3});

    std::shared_ptr<TPylIniFile> store = OpenKeyPath(regKeyOf(options_));
    recentFolders_ = ReadRecentFolders(*store);
    const QString initial =
        cleanFolder(options_.InitialDir.isEmpty() ? QDir::currentPath() : options_.InitialDir);
    AddRecentFolder(recentFolders_, initial);
    fillHistCombo();
    clearInfo();
    QSize stored;
    if (ParseDialogSize(Keys::FileDlgSize.Read(*store), stored))
        resize(stored);

    FileNameEdit->setText(options_.FileName);
    const int typeIndex = std::clamp(options_.FilterIndex, 1, FileTypeCombo->count()) - 1;
    {
        const QSignalBlocker block(FileTypeCombo);
        FileTypeCombo->setCurrentIndex(typeIndex);
    }
    SetCurrentFolder(initial);
    applyTypeFilter();
    if (options_.Mode == TFileDlgOptions::Save)
        applyExtensionRule();
}

void TPylNewFileDlg::showEvent(QShowEvent* event)
{
    if (!prepared_) {
        prepared_ = true;
        CenterWidgetOnMainForm(this);
    }
    QDialog::showEvent(event);
    stretchFileTitle();
}

void TPylNewFileDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    stretchFileTitle();
}

void TPylNewFileDlg::fillHistCombo()
{
    const QSignalBlocker block(HistCombo);
    HistCombo->clear();
    HistCombo->addItems(recentFolders_);
    HistCombo->setCurrentIndex(recentFolders_.isEmpty() ? -1 : 0);
}

void TPylNewFileDlg::fillLookIn()
{
    const QSignalBlocker block(LookIn);
    LookIn->clear();
    QDir dir(currentFolder_);
    QStringList chain;
    do {
        chain.prepend(dir.absolutePath());
    } while (dir.cdUp());
    for (int i = 0; i < chain.size(); ++i) {
        const QString name = i == 0 ? chain[i] : QDir(chain[i]).dirName();
        LookIn->addItem(QString(i * 2, QLatin1Char(' ')) + name, chain[i]);
    }
    LookIn->setCurrentIndex(LookIn->count() - 1);
}

void TPylNewFileDlg::revealInTree()
{
    // The tree's model reads folders in the background: opened again each
    // time one of the current folder's ancestors has been read.
    const QModelIndex index = treeModel_->index(currentFolder_);
    if (!index.isValid())
        return;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        FolderTree->expand(p);
    FolderTree->setCurrentIndex(index);
    FolderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TPylNewFileDlg::SetCurrentFolder(const QString& folder)
{
    const QString f = cleanFolder(folder);
    if (!QFileInfo(f).isDir())
        return;
    currentFolder_ = f;
    FileList->setRootIndex(listModel_->setRootPath(f));
    revealInTree();
    fillLookIn();
    clearInfo();
}

QString TPylNewFileDlg::FileNameText() const
{
    return FileNameEdit->text();
}

void TPylNewFileDlg::SetFileNameText(const QString& text)
{
    FileNameEdit->setText(text);
}

int TPylNewFileDlg::FilterIndex() const
{
    return FileTypeCombo->currentIndex() + 1;
}

void TPylNewFileDlg::SetFilterIndex(int index)
{
    FileTypeCombo->setCurrentIndex(std::clamp(index, 1, FileTypeCombo->count()) - 1);
}

void TPylNewFileDlg::applyTypeFilter()
{
    listModel_->setNameFilters(FileTypeCombo->currentData().toStringList());
}

void TPylNewFileDlg::applyExtensionRule()
{
    const int i = FileTypeCombo->currentIndex();
    if (i < 0 || i >= extensions_.size())
        return;
    const QString ext = extensions_[i];
    const QString text = FileNameEdit->text();
    const bool isFolder =
        !text.trimmed().isEmpty() && QFileInfo(ResolveBoxText(text, currentFolder_)).isDir();
    const QString changed = ApplyTypeExtension(text, ext, isFolder);
    if (changed != text)
        FileNameEdit->setText(changed);
    if (IsConcreteExtension(ext))
        defaultExt_ = ext.mid(1);
}

void TPylNewFileDlg::ChooseRecentFolder(int index)
{
    if (index < 0 || index >= recentFolders_.size())
        return;
    const QString folder = recentFolders_[index];
    AddRecentFolder(recentFolders_, folder);
    fillHistCombo();
    SetCurrentFolder(folder);
}

void TPylNewFileDlg::treeClicked(const QModelIndex& index)
{
    SetCurrentFolder(treeModel_->filePath(index));
}

bool TPylNewFileDlg::SelectFile(const QString& path)
{
    const QModelIndex index = listModel_->index(QFileInfo(path).absoluteFilePath());
    if (!index.isValid() || index.parent() != FileList->rootIndex())
        return false;
    FileList->setCurrentIndex(index);
    showInfo(index);
    return true;
}

void TPylNewFileDlg::clearInfo()
{
    for (QLabel* l : {TitleLabel, FileTitle, VarLab, Vars, CaseLab, Cases})
        l->clear();
}

void TPylNewFileDlg::showInfo(const QModelIndex& index)
{
    clearInfo();
    if (!index.isValid())
        return;
    const QFileInfo item = listModel_->fileInfo(index);
    if (item.isFile())
        FileNameEdit->setText(item.fileName());
    if (!options_.OnShowFileInfo)
        return;
    TInfoStrings info;
    options_.OnShowFileInfo(this, item, currentFolder_, info);
    TitleLabel->setText(info[TInfoStrings::TitleLabel]);
    FileTitle->setText(info[TInfoStrings::FileTitle]);
    VarLab->setText(info[TInfoStrings::VarLab]);
    CaseLab->setText(info[TInfoStrings::CaseLab]);
    Vars->setText(info[TInfoStrings::Vars]);
    Cases->setText(info[TInfoStrings::Cases]);
    stretchFileTitle();
}

void TPylNewFileDlg::stretchFileTitle()
{
    const int lineHeight = fontMetrics().height() + 2;
    const int row0 = 5;
    const int row1 = row0 + lineHeight + 4;
    TitleLabel->adjustSize();
    TitleLabel->move(infoLeft, row0);
    const int titleLeft = std::max(infoValueLeft, TitleLabel->x() + TitleLabel->width() + 6);
    FileTitle->setGeometry(titleLeft, row0, std::max(0, FileInfoPanel->width() - titleLeft - 5),
                           lineHeight);
    VarLab->adjustSize();
    VarLab->move(infoLeft, row1);
    Vars->adjustSize();
    Vars->move(std::max(infoValueLeft, VarLab->x() + VarLab->width() + 6), row1);
    const int caseLeft = std::max(infoValueLeft + 120, Vars->x() + Vars->width() + 24);
    CaseLab->adjustSize();
    CaseLab->move(caseLeft, row1);
    Cases->adjustSize();
    Cases->move(caseLeft + std::max(60, CaseLab->width() + 6), row1);
}

void TPylNewFileDlg::listActivated(const QModelIndex& index)
{
    const QFileInfo item = listModel_->fileInfo(index);
    if (item.isDir()) {
        SetCurrentFolder(item.absoluteFilePath());
        return;
    }
    FileNameEdit->setText(item.fileName());
    accept();
}

bool TPylNewFileDlg::ReadOnlyChecked() const
{
    return ReadOnlyCheck->isChecked();
}

bool TPylNewFileDlg::finishFileName(QString& path)
{
    const bool hasExt = !QFileInfo(path).suffix().isEmpty();
    if (options_.Mode == TFileDlgOptions::Open) {
        if (!QFileInfo::exists(path) && !hasExt && !defaultExt_.isEmpty() &&
            QFileInfo(path + QLatin1Char('.') + defaultExt_).isFile())
            path += QLatin1Char('.') + defaultExt_;
        if (!QFileInfo(path).isFile()) {
            ShowMessageDlg(QStringLiteral("%1\r\nFile not found.\r\nPlease verify the correct file "
                                          "name was given.")
                               .arg(path),
                           mtWarning, mbOK);
            return false;
        }
        return true;
    }
    if (!hasExt && !defaultExt_.isEmpty())
        path += QLatin1Char('.') + defaultExt_;
    const QFileInfo target(path);
    if (target.exists()) {
        // Read-only: no write bit at all (the read-only attribute), or not
        // writable by this user.
        const bool anyWriteBit =
            target.permissions() &
            (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
        if (!anyWriteBit || !target.isWritable()) {
            ShowMessageDlg(QStringLiteral("%1\r\nThis file is set read-only.\r\nTry again with a "
                                          "different file name.")
                               .arg(path),
                           mtWarning, mbOK);
            return false;
        }
        if (ShowMessageDlg(
                QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(path),
                mtWarning, mbYes | mbNo) != mrYes)
            return false;
    }
    return true;
}

void TPylNewFileDlg::accept()
{
    QString text = FileNameEdit->text().trimmed();
    if (text.isEmpty()) {
        const QFileInfo selected = listModel_->fileInfo(FileList->currentIndex());
        if (!FileList->currentIndex().isValid() || !selected.isFile())
            return;
        text = selected.fileName();
    }
    // A pattern typed in the name box filters the list.
    if (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'))) {
        listModel_->setNameFilters(text.split(QLatin1Char(';'), Qt::SkipEmptyParts));
        return;
    }
    const QString resolved = ResolveBoxText(text, currentFolder_);
    if (QFileInfo(resolved).isDir()) {
        SetCurrentFolder(resolved);
        FileNameEdit->clear();
        return;
    }
    if (!BoxPathExists(text, currentFolder_)) {
        ShowMessageDlg(PathNotFoundMessage(text), mtWarning, mbOK);
        return;
    }
    QString path = resolved;
    if (!finishFileName(path))
        return;
    AddRecentFolder(recentFolders_, currentFolder_);
    fileName_ = path;
    QDialog::accept();
}
