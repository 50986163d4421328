#include "worksheets/gui/TAziSpreadForm.h"

#include "model/AziText.h"
#include "model/StreamIO.h"
#include "model/TAziGroup.h"
#include "model/TAziVariable.h"
#include "shell/core/TPylIniFile.h"
#include "worksheets/grid/TPylSpreadDLL.h"
#include "worksheets/gui/TDataFormat.h"
#include "worksheets/gui/TSSAziFormatChangeUndoItem.h"

namespace {

const QString Section = QString::fromLatin1(TPylForm::SettingsSection);

}  // namespace

TAziSpreadForm::TAziSpreadForm(const QString& className, QWidget* parent)
    : TSpreadForm(className, parent)
{
}

void TAziSpreadForm::SetShowSeconds(bool on)
{
    FShowSeconds = on;
    IniFile().WriteBool(Section, ClassName() + QStringLiteral("ShowSeconds"), on);
}

// ---- Cell types ----------------------------------------------------------------------------

TSpreadCellType TAziSpreadForm::CellTypeOf(TAziVarType type, const TAziVariable* variable) const
{
    const TNameLists& names = NameLists();
    switch (type) {
        case vtAngles:
        case vtAxial:
            return TSpreadCellType::NumberType(Decimals(), 0, 360, false);
        case vtTime:
            return TSpreadCellType::TimeType(FShowSeconds);
        case vtDate:
            return TSpreadCellType::DateType();
        case vtDayOfWeek:
            return TSpreadCellType::ListType(names.LongDays, 8);
        case vtMonthOfYear:
            return TSpreadCellType::ListType(names.LongMonths, 13);
        case vtWeekOfYear:
            return TSpreadCellType::IntegerType(1, 53);
        case vtDayOfYear:
            return TSpreadCellType::IntegerType(1, 366);
        case vtCompass:
            return TSpreadCellType::ListType(names.Compass, 17);
        case vtLabel:
            return TSpreadCellType::TextType(255);
        case vtSubgroup:
            if (const auto* group = dynamic_cast<const TAziGroup*>(variable))
                return ListOfLines(group->Labels(), true);
            return ListOfLines({}, true);
        case vtLinear:
        case vtUnknown:
            break;
    }
    return NumberType(Decimals());
}

TSpreadCellType TAziSpreadForm::VarTypeListType()
{
    QStringList names;
    for (int code = vtAngles; code <= vtSubgroup; ++code)
        names << AziTypeName(code);
    return TSpreadCellType::ListType(names.join(QLatin1Char('\t')), 12);
}

void TAziSpreadForm::SetVarCellType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2,
                                    const TAziVariable& variable)
{
    grid->SetCellTypeRange(col1, row1, col2, row2, CellTypeOf(variable.VarType(), &variable));
}

void TAziSpreadForm::SetVarTypeListType(TPylSpreadDLL* grid, int col1, int row1, int col2, int row2)
{
    grid->SetCellTypeRange(col1, row1, col2, row2, VarTypeListType());
}

void TAziSpreadForm::FillCell(TPylSpreadDLL* grid, int col, int row, const TAziVariable& variable,
                              int i)
{
    grid->SetCellType(col, row, CellTypeOf(variable.VarType(), &variable));
    if (i < 1 || i > variable.Count() || variable.IsMissing(i) || variable.IsEmpty(i)) {
        grid->ClearData(col, row);
        return;
    }
    switch (variable.VarType()) {
        case vtAngles:
        case vtAxial:
        case vtLinear:
            grid->SetText(col, row, variable.GetText(i));
            break;
        default:
            grid->SetValue(col, row, variable.GetCellValue(i));
            break;
    }
}

// ---- Format --------------------------------------------------------------------------------

void TAziSpreadForm::ChangeFormat(int decimals, bool showSeconds)
{
    PushUndoItem(std::make_unique<TSSAziFormatChangeUndoItem>(this, SheetIndex(), Decimals(),
                                                              decimals, FShowSeconds, showSeconds),
                 true);
    SetLayoutChanged(true);
}

void TAziSpreadForm::RunFormatDialog()
{
    TDataFormat dialog(this);
    dialog.SetDecimals(Decimals());
    dialog.SetIncludeSeconds(FShowSeconds);
    if (dialog.exec() == QDialog::Accepted)
        ChangeFormat(dialog.Decimals(), dialog.IncludeSeconds());
}

// ---- Settings and desktop record -----------------------------------------------------------

void TAziSpreadForm::SaveSettings()
{
    TSpreadForm::SaveSettings();
    IniFile().WriteBool(Section, ClassName() + QStringLiteral("ShowSeconds"), FShowSeconds);
}

void TAziSpreadForm::LoadSettings()
{
    FShowSeconds = IniFile().ReadBool(Section, ClassName() + QStringLiteral("ShowSeconds"), false);
    TSpreadForm::LoadSettings();
}

void TAziSpreadForm::SaveToStream(QDataStream& stream)
{
    TSpreadForm::SaveToStream(stream);
    AziStream::WriteBool(stream, FShowSeconds);
}

void TAziSpreadForm::LoadFromStream(QDataStream& stream)
{
    TSpreadForm::LoadFromStream(stream);
    FShowSeconds = AziStream::ReadBool(stream);
}
