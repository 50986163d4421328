#include <functional>

#include "VariableTestFixture.h"
#include "model/ModelErrors.h"
#include "model/TAziFloat.h"
#include "model/TAziGroup.h"
#include "model/VariableFactory.h"

using VariableTextFormTest = VariableTest;

namespace {

// A variable with one cell: set from a raw number, or missing when nan.
std::unique_ptr<TAziVariable> withValue(int type, double raw)
{
    auto v = CreateVariable(type, "v");
    if (std::isnan(raw))
        v->SetMissing(1);
    else
        static_cast<TAziFloat&>(*v).SetDat(1, raw);
    return v;
}

const double NaN = std::nan("");

}  // namespace

TEST_F(VariableTextFormTest, TextFormsOfNumericKinds)
{
    // 187.5 degrees is 12:30:00; 38445 is 3 April 2005 (Python:
    // (date(2005,4,3) - date(1899,12,30)).days); 22.5 degrees is NNE, the 6th
    // alphabetical compass name.
    struct Case {
        int type;
        double raw;
        const char *text, *file, *cell, *edit;
    };
    const Case cases[] = {
        {vtLinear, 2.5, "2.500", "2.500", "2.5", "2.500"},
        {vtLinear, 1234567.5, "1234567.500", "1234567.500", "1234567.5", "1234567.500"},
        {vtLinear, -0.25, "-0.250", "-0.250", "-0.25", "-0.250"},
        {vtAngles, 90, "90.000", "90.000", "90", "90.000"},
        {vtAxial, 45.5, "45.500", "45.500", "45.5", "45.500"},
        {vtTime, 187.5, "12:30:00 PM", "12:30:00", "123000", "12:30 PM"},
        {vtTime, 0, "12:00:00 AM", "00:00:00", "000000", "12:00 AM"},
        {vtDayOfWeek, 360.0 / 7 * 7 - 360.0 / 14, "Sunday", "7", "7", "Sunday"},
        {vtMonthOfYear, 345, "December", "12", "12", "December"},
        {vtWeekOfYear, 10.5, "10", "10", "10", "10"},  // rounded, halves to even
        {vtWeekOfYear, 11.5, "12", "12", "12", "12"},
        {vtDayOfYear, 366, "366", "366", "366", "366"},
        {vtCompass, 22.5, "NNE", "22.500", "6", "NNE"},
        {vtCompass, 0, "N", "0.000", "4", "N"},
        {vtDate, 38445, "4/3/2005", "2005-04-03", "04032005", "4/3/2005"},
    };
    for (const Case& c : cases) {
        const auto v = withValue(c.type, c.raw);
        EXPECT_EQ(v->GetText(1), c.text) << c.type << " " << c.raw;
        EXPECT_EQ(v->GetFileText(1), c.file) << c.type << " " << c.raw;
        EXPECT_EQ(v->GetCellValue(1), c.cell) << c.type << " " << c.raw;
        EXPECT_EQ(v->GetEditText(1), c.edit) << c.type << " " << c.raw;
        // Missing: the empty text in every form except the file form.
        const auto m = withValue(c.type, NaN);
        EXPECT_EQ(m->GetText(1), "") << c.type;
        EXPECT_EQ(m->GetFileText(1), ".") << c.type;
        EXPECT_EQ(m->GetCellValue(1), "") << c.type;
        EXPECT_EQ(m->GetEditText(1), "") << c.type;
    }
}

TEST_F(VariableTextFormTest, TextFormsOfTextKinds)
{
    auto label = CreateVariable(vtLabel, "l");
    label->SetText(1, "a b");
    label->SetMissing(2);
    EXPECT_EQ(label->GetText(1), "a b");
    EXPECT_EQ(label->GetFileText(1), "\"a b\"");
    EXPECT_EQ(label->GetCellValue(1), "a b");
    EXPECT_EQ(label->GetFileText(2), ".");
    EXPECT_EQ(label->GetText(2), "");

    TAziGroup g("g");
    g.SetText(1, "x");
    g.SetText(2, "y");
    g.SetMissing(3);
    EXPECT_EQ(g.GetText(2), "y");
    EXPECT_EQ(g.GetFileText(2), "1");
    EXPECT_EQ(g.GetCellValue(2), "2") << "position in the drop-down list";
    EXPECT_EQ(g.GetEditText(2), "y");
    EXPECT_EQ(g.GetFileText(3), ".");
    EXPECT_EQ(g.GetCellValue(3), "");
}

TEST_F(VariableTextFormTest, EditTextsFollowTheDataEditorSettings)
{
    const auto lin = withValue(vtLinear, 2.125);  // created with 3 decimals
    IniFile().WriteInteger("WindowsInfo", "TDataEditor_Deci", 1);
    IniFile().WriteBool("WindowsInfo", "TDataEditorShowSeconds", true);
    EXPECT_EQ(lin->GetEditText(1), "2.1") << "the editor's decimals, not the variable's";
    EXPECT_EQ(lin->GetText(1), "2.125");
    EXPECT_EQ(withValue(vtTime, 187.5)->GetEditText(1), "12:30:00 PM");
    IniFile().DeleteKey("WindowsInfo", "TDataEditor_Deci");
    IniFile().DeleteKey("WindowsInfo", "TDataEditorShowSeconds");
}

TEST_F(VariableTextFormTest, UserTextParsers)
{
    // Expected raw value after SetText; NaN means missing.
    struct Case {
        int type;
        const char* text;
        double raw;
    };
    const Case cases[] = {
        {vtLinear, "2.5", 2.5},
        {vtLinear, "-1e3", -1000},
        {vtLinear, "abc", NaN},
        {vtLinear, "", NaN},
        {vtAngles, "359", 359},
        {vtAngles, "400", NaN},
        {vtAngles, "-1", NaN},
        {vtTime, "12:30", 187.5},
        {vtTime, "1230", 187.5},
        {vtTime, "930", NaN},  // three characters get no separator
        {vtTime, "24:00", 0},
        {vtTime, "12.45", 191.25},
        {vtTime, "abc", NaN},
        {vtTime, "0", 0},
        {vtTime, "", NaN},
        {vtDayOfWeek, "thu", 360.0 / 7 * 4 - 360.0 / 14},
        {vtDayOfWeek, "7", 360.0 / 7 * 7 - 360.0 / 14},
        {vtDayOfWeek, "8", NaN},
        {vtDayOfWeek, "", NaN},
        {vtMonthOfYear, "ju", 165},  // June
        {vtMonthOfYear, "Sept", 255},
        {vtMonthOfYear, "Sepx", NaN},
        {vtMonthOfYear, "12", 345},
        {vtWeekOfYear, "12", 12},
        {vtWeekOfYear, "", NaN},
        {vtDayOfYear, "366", 366},
        {vtCompass, "nne", 22.5},
        {vtCompass, "100", 90},
        {vtCompass, "", NaN},
        {vtCompass, "North", NaN},
        {vtCompass, "400", NaN},
        {vtDate, "4/3/2005", 38445},
        {vtDate, "Apr 3 2005", 38445},
        {vtDate, "12/30/1899", 0},  // day zero itself is a date
        {vtDate, "abc", NaN},
        {vtDate, "", NaN},
    };
    for (const Case& c : cases) {
        auto v = CreateVariable(c.type, "v");
        v->SetText(1, c.text);
        const double got = static_cast<TAziFloat&>(*v).GetDat(1);
        if (std::isnan(c.raw)) {
            EXPECT_TRUE(v->IsMissing(1)) << c.type << " '" << c.text << "' gave " << got;
        } else {
            EXPECT_NEAR(got, c.raw, 1E-9) << c.type << " '" << c.text << "'";
        }
        EXPECT_EQ(v->Count(), 1);
    }
}

TEST_F(VariableTextFormTest, WeekAndDayOfYearTextMustBeAWholeNumber)
{
    for (int type : {vtWeekOfYear, vtDayOfYear})
        for (const char* text : {"1.5", "abc", "400"}) {
            auto v = CreateVariable(type, "v");
            EXPECT_THROW(v->SetText(1, text), EConvertError) << type << " " << text;
        }
}

TEST_F(VariableTextFormTest, FileTokenParsers)
{
    // Expected raw value, NaN for missing; or the exception text.
    struct Case {
        int type;
        const char* token;
        double raw;
        const char* error;
    };
    const Case cases[] = {
        {vtLinear, "3,75", 3.75, nullptr},
        {vtLinear, "3,75,1", 0, "'3.75,1' is not a valid floating point value"},
        {vtLinear, ".", NaN, nullptr},
        {vtLinear, "", 0, "Unexpected end of file encountered"},
        {vtAngles, "400", 0, "An invalid angle (400) was encountered in procedure SetDat"},
        {vtWeekOfYear, "12,5", 12.5, nullptr},
        {vtDayOfYear, "367", 0, "An invalid Day of Year (367) was encountered in procedure SetDat"},
        {vtCompass, "100", 100, nullptr},  // the angle as it stands, not snapped
        {vtTime, "12:30", 187.5, nullptr},
        {vtTime, "12:30:30", 187.625, nullptr},
        {vtTime, "9:30:00", 0, "'9:30:00' is not a valid time"},
        {vtTime, ".", NaN, nullptr},
        {vtTime, "", 0, "Unexpected end of file encountered"},
        {vtDayOfWeek, "3", 360.0 / 7 * 3 - 360.0 / 14, nullptr},
        {vtDayOfWeek, ".", NaN, nullptr},
        {vtMonthOfYear, "2", 45, nullptr},
        {vtDate, "2005-04-03", 38445, nullptr},
        {vtDate, "2005-13-01", 0,
         "'2005-13-01' is not a valid ISO date (should be in the format yyyy-mm-dd)"},
        {vtDate, ".", NaN, nullptr},
    };
    for (const Case& c : cases) {
        auto v = CreateVariable(c.type, "v");
        if (c.error) {
            try {
                v->SetFileText(1, c.token);
                ADD_FAILURE() << c.type << " '" << c.token << "'";
            } catch (const EAziError& e) {
                EXPECT_EQ(e.message(), c.error) << c.type << " '" << c.token << "'";
            }
            continue;
        }
        v->SetFileText(1, c.token);
        if (std::isnan(c.raw)) {
            EXPECT_TRUE(v->IsMissing(1)) << c.type << " '" << c.token << "'";
        } else {
            EXPECT_NEAR(static_cast<TAziFloat&>(*v).GetDat(1), c.raw, 1E-9)
                << c.type << " '" << c.token << "'";
        }
    }
    // Day and month numbers out of range and non-numbers raise conversion errors.
    for (int type : {vtDayOfWeek, vtMonthOfYear})
        for (const char* token : {"13", "x"}) {
            auto v = CreateVariable(type, "v");
            EXPECT_THROW(v->SetFileText(1, token), EConvertError) << type << " " << token;
        }
    // Empty tokens of any type are a premature end of file.
    for (int type = 1; type <= 12; ++type)
        EXPECT_THROW(CreateVariable(type, "v")->SetFileText(1, ""), EErrorReadingAziFile) << type;
}

TEST_F(VariableTextFormTest, FileTokensOfTextKinds)
{
    auto label = CreateVariable(vtLabel, "l");
    label->SetFileText(1, ".");
    label->SetFileText(2, "say \"x\"");
    EXPECT_TRUE(label->IsMissing(1));
    EXPECT_EQ(label->GetText(2), "say 'x'");

    TAziGroup g("g");
    g.Labels() = QStringList{"a", "b", "c"};
    struct Case {
        const char* token;
        int code;
    };
    const Case cases[] = {
        {"2", 2}, {"0", 0}, {"7", MissingInt}, {"-1", MissingInt}, {".", MissingInt}};
    for (const Case& c : cases) {
        g.SetFileText(1, c.token);
        EXPECT_EQ(g.GetCode(1), c.code) << c.token;
    }
    EXPECT_THROW(g.SetFileText(1, "x"), EConvertError);
}

TEST_F(VariableTextFormTest, FileTextsReadBackToTheSameValue)
{
    struct Case {
        int type;
        double raw;
    };
    const Case cases[] = {{vtLinear, 12.125},  {vtAngles, 359.5},
                          {vtTime, 187.5},     {vtDayOfWeek, 25.714285714285715},
                          {vtMonthOfYear, 15}, {vtWeekOfYear, 53},
                          {vtDayOfYear, 1},    {vtCompass, 337.5},
                          {vtDate, 38445}};
    for (const Case& c : cases) {
        const auto v = withValue(c.type, c.raw);
        auto back = CreateVariable(c.type, "b");
        back->SetFileText(1, v->GetFileText(1));
        EXPECT_NEAR(static_cast<TAziFloat&>(*back).GetDat(1), c.raw, 1E-9) << c.type;
    }
}

TEST_F(VariableTextFormTest, DecimalCommaLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TRegional::Reload();
    const auto v = withValue(vtLinear, 2.5);
    EXPECT_EQ(v->GetText(1), "2,500");
    EXPECT_EQ(v->GetFileText(1), "2.500") << "file forms keep the decimal point";
    auto w = CreateVariable(vtLinear, "w");
    w->SetText(1, "3,5");
    EXPECT_EQ(static_cast<TAziFloat&>(*w).GetDat(1), 3.5);
    w->SetFileText(2, "3.25");
    EXPECT_EQ(static_cast<TAziFloat&>(*w).GetDat(2), 3.25);
}
